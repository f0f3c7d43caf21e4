// A page with a pattern fill, a dotted grid, a gradient box and a tile box on an offscreen
// canvas view, grabbed before and after scrolling.
#include "canvas_view_fixture.h"

#include "canvas/drawing_style.h"
#include "canvas/object_imaging_hooks.h"
#include "canvas/set_commands.h"
#include "canvas/texture_fills.h"
#include "imaging/bitmaps/bitmap_loading.h"
#include "platform/gui/bitmap.h"
#include "platform/gui/draw_context.h"
#include "platform/gui/system_tables.h"
#include "testing/hook_swap.h"
#include "testing/temp_folder.h"

#include <QImage>

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace {

constexpr ColorRef WHITE = 0xFFFFFF, PATTERN = 0x00AA00, GRID = 0x0000C0;
constexpr QRgb TILE_CORNER = 0xFFFF00FF, TILE_REST = 0xFFFFFF00;

class PageFillView : public CanvasViewTest {
protected:
    PageFillView() : saved_imaging(ImagingHooks()) {
        InstallTextureFillHooks(ImagingHooks());
        fixed_page(640, 480);
        window.windowFlags = 0x3; // both scroll bars allowed
        window.layoutBox->background = WHITE;
        window.gridVisible = 1;
        window.gridOptions = 3;
        window.gridStepX = window.gridStepY = 10;
        window.gridColor = GRID;
        // A diagonal: in each row of eight the pixel on the diagonal is clear.
        std::array<std::uint8_t, 16> rows{};
        for (int y = 0; y < 8; ++y)
            rows[std::size_t(2 * y)] = std::uint8_t(~(0x80u >> y)),
                                 rows[std::size_t(2 * y + 1)] = 0xFF;
        pattern = create_mono_bitmap(8, 8, rows.data());
        window.pageTile = new CTextureStipple("diagonal", pattern.get(), WHITE, PATTERN, 8, 8);

        QImage tile(5, 5, QImage::Format_RGB32);
        tile.fill(TILE_REST);
        tile.setPixel(0, 0, TILE_CORNER);
        const std::string tile_file = folder.file("tile.png");
        EXPECT_TRUE(tile.save(QString::fromStdString(tile_file)));
        gradient_box = box(100, 100, 80, 60, 0);
        gradient_box->texture = new CTextureGradient(0x000000, 0xFF0000, 90);
        tile_box = box(300, 200, 50, 50, 0);
        tile_box->texture = new CTextureTile(tile_file, WHITE, false);
    }
    ~PageFillView() override {
        for (GpkObject *o : {gradient_box, tile_box}) {
            o->texture->Release();
            o->texture = nullptr;
        }
        window.pageTile->Release();
        window.pageTile = nullptr;
    }
    void scroll_by(int pixels) {
        for (int bar : {SB_HORZ, SB_VERT}) {
            const int now =
                bar == SB_HORZ ? view->scrollPosition().x() : view->scrollPosition().y();
            view->OnScroll(bar, SB_THUMBPOSITION, now + pixels);
            view->OnScroll(bar, SB_ENDSCROLL, 0);
        }
    }
    std::uint32_t at(const QImage &grab, int x, int y) const {
        return page_pixel(grab, x, y) & 0xFFFFFF;
    }

    HookSwap<ObjectImagingHooks> saved_imaging;
    testing_support::TempFolder folder{"tessary-page-fill"};
    std::shared_ptr<Bitmap> pattern;
    GpkObject *gradient_box = nullptr, *tile_box = nullptr;
};

TEST_F(PageFillView, GridPatternAndFillsAsTheUserSeesThemAndAfterScrolling) {
    open(400, 300);
    show();
    const QImage before = grabbed();
    save(before, "page_fill_view");
    ASSERT_GE(window.pageOriginX, 10);
    ASSERT_GE(window.pageOriginY, 10);
    const std::uint32_t grid = color_to_rgb(GRID) & 0xFFFFFF;
    const std::uint32_t workspace = color_to_rgb(GetSysColor(COLOR_APPWORKSPACE)) & 0xFFFFFF;
    EXPECT_EQ(at(before, 10, 10), grid);
    EXPECT_EQ(at(before, 250, 60), grid);
    EXPECT_NE(at(before, 255, 60), grid);
    EXPECT_EQ(at(before, 203, 51), color_to_rgb(PATTERN) & 0xFFFFFF) << "on the diagonal";
    EXPECT_EQ(at(before, 204, 51), 0xFFFFFFu);
    EXPECT_EQ(at(before, -1, 30), 0u) << "the frame left of the page";
    EXPECT_EQ(at(before, 30, -1), 0u) << "the frame above the page";
    EXPECT_EQ(at(before, -2, 30), workspace) << "outside the page, no dots";
    EXPECT_EQ(at(before, -10, -10), workspace);
    EXPECT_EQ(at(before, 300, 200), TILE_CORNER & 0xFFFFFF) << "the tile starts at the box";
    EXPECT_EQ(at(before, 305, 205), TILE_CORNER & 0xFFFFFF);
    EXPECT_EQ(at(before, 301, 200), TILE_REST & 0xFFFFFF);
    EXPECT_LT(qBlue(page_pixel(before, 102, 130)), 30) << "the gradient starts black";
    EXPECT_GT(qBlue(page_pixel(before, 178, 130)), 225) << "and ends blue";

    const QPoint origin(window.pageOriginX, window.pageOriginY);
    scroll_by(7);
    const QImage after = grabbed();
    save(after, "page_fill_view_scrolled");
    ASSERT_EQ(QPoint(window.pageOriginX, window.pageOriginY), origin - QPoint(7, 7));
    for (int y = 40; y < 240; ++y)
        for (int x = 40; x < 360; ++x)
            ASSERT_EQ(at(after, x, y), before.pixel(origin.x() + x, origin.y() + y) & 0xFFFFFF)
                << "page point " << x << ", " << y;
}

} // namespace

namespace {

using PageGridView = CanvasViewTest;

TEST_F(PageGridView, ShowingTheGridScrollsByGridStepsOutsideInputMode) {
    fixed_page(800, 900);
    window.windowFlags = 0x3;
    window.gridStepX = 10;
    window.gridStepY = 12;
    open(400, 300);
    view->validate();
    ShowGrid(&window);
    EXPECT_EQ(window.gridVisible, 1);
    EXPECT_EQ(view->pageStep(), QSize(100, 120));
    EXPECT_EQ(view->lineStep(), QSize(10, 12));
    EXPECT_FALSE(view->invalidRegion().isEmpty());
    view->validate();
    ShowGrid(&window);
    EXPECT_TRUE(view->invalidRegion().isEmpty()) << "a shown grid is left alone";
    HideGrid(&window);
    EXPECT_EQ(window.gridVisible, 0);
    EXPECT_FALSE(view->invalidRegion().isEmpty());

    window.mode = MODE_INPUT;
    window.gridStepX = window.gridStepY = 30;
    view->validate();
    ShowGrid(&window);
    EXPECT_EQ(window.gridVisible, 1);
    EXPECT_EQ(view->lineStep(), QSize(10, 12)) << "input mode only shows the flag";
    EXPECT_TRUE(view->invalidRegion().isEmpty());
}

TEST_F(PageGridView, MonochromeBitmapsTakeTheStyleAndContextColours) {
    open(100, 100);
    auto dc = create_memory_context();
    auto target = create_compatible_bitmap(*dc, 40, 20);
    dc->selectBitmap(target);
    dc->setBkColor(0x00FF00);
    // Left half 0 bits, right half 1 bits.
    std::array<std::uint8_t, 8> rows{};
    for (int y = 0; y < 4; ++y)
        rows[std::size_t(2 * y)] = 0x0F;
    auto bitmap = create_mono_bitmap(8, 4, rows.data());
    ResetCurrentStyle(&window);
    window.currentStyle->bgc = 0x0000FF;
    window.UseOutsideDC(dc.get(), view.get());
    StretchBitmapToWindow(&window, bitmap.get(), 0, 0, 40, 20);
    StretchBitmapToWindow(&window, nullptr, 0, 0, 40, 20);
    window.ReturnOutsideDC(view.get());
    dc->flush();
    EXPECT_EQ(target->image().pixel(5, 10) & 0xFFFFFF, 0xFF0000u) << "0 pixels: the style's";
    EXPECT_EQ(target->image().pixel(35, 10) & 0xFFFFFF, 0x00FF00u) << "1 pixels: the context's";
}

} // namespace
