/*
 * Builds the list of items that the painters draw, from a generator seeded afresh on each call, so
 * equal zooms give equal pages. Sizes and positions are picked in unzoomed units and scaled as
 * they are stored.
 */
#include "paint_page.h"

#include <random>

namespace paint_bench {

const std::uint8_t kTileRows[8] = {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81};

std::vector<Item> make_page(int zoom) {
    std::mt19937 random(20261217);
    auto pick = [&random](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    // Rounds to the nearest pixel, halves upwards: 1 at zoom 150 gives int(1.5 + 0.5) = 2.
    auto zoomed = [zoom](int v) { return int(v * zoom / 100.0 + 0.5); };
    auto colour = [&] { return std::uint32_t(random() & 0xFFFFFF); };
    std::vector<Item> page;
    // The unzoomed area that fits the image: zoom 150 gives 1066 by 800, so a zoomed item still
    // ends inside 1600 by 1200.
    const int logical_width = kWidth * 100 / zoom, logical_height = kHeight * 100 / zoom;
    for (int i = 0; i < 2000; ++i) {
        Item item{};
        if (i < 650)
            item.kind = Kind::Box;
        else if (i < 1150)
            item.kind = Kind::Circle;
        else if (i < 1750)
            item.kind = Kind::Polyline;
        else if (i < 1950)
            item.kind = Kind::TextField;
        else
            item.kind = Kind::TexturedBox;
        const int w = item.kind == Kind::TextField ? pick(60, 140) : pick(8, 120);
        const int h = item.kind == Kind::TextField ? 18 : pick(8, 90);
        const int x = pick(0, logical_width - w - 1), y = pick(0, logical_height - h - 1);
        item.x = zoomed(x);
        item.y = zoomed(y);
        item.w = zoomed(w);
        item.h = zoomed(h);
        item.line_width = std::max(1, zoomed(1));
        // Both colours are drawn for every kind, used or not; dropping a draw would change all
        // items after it.
        item.pen = colour();
        item.fill = colour();
        item.text = 0x202020;
        if (item.kind == Kind::Polyline)
            for (int p = 0; p < 5; ++p) {
                item.points.push_back(zoomed(x + pick(0, w)));
                item.points.push_back(zoomed(y + pick(0, h)));
            }
        if (item.kind == Kind::TextField) item.label = "Field " + std::to_string(i);
        page.push_back(std::move(item));
    }
    return page;
}

} // namespace paint_bench
