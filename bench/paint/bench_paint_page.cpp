// A page of 2,000 objects painted into a 1600 x 1200 image at zoom 100 and 150: through the
// object painter (the window's lent context, the primitive drawers, the box outline and the
// plain text field), and the same page with plain QPainter calls and with Cairo. Each side
// clears the image and draws the same items in the same order per iteration.
#include "cairo_colour.h"
#include "cairo_frames.h"
#include "paint_page.h"

#include "app/windows/cpr_win.h"
#include "canvas/graphic_types.h"
#include "canvas/object_imaging_hooks.h"
#include "fields/object_painter.h"
#include "platform/gui/bitmap.h"
#include "platform/gui/draw_context.h"
#include "platform/gui/fonts.h"
#include "records/cpr_field.h"
#include "records/gpk_records.h"

#include <QPainter>

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <cmath>
#include <cstdlib>
#include <memory>

using namespace paint_bench;

namespace {

// Splits 0xRRGGBB into its three channels: 0x306090 becomes 48, 96, 144.
ColorRef as_ref(std::uint32_t rgb) {
    return make_color(int(rgb >> 16 & 0xFF), int(rgb >> 8 & 0xFF), int(rgb & 0xFF));
}

// The canvas objects of a page, with the field records and texts they point to.
struct CanvasPage {
    // Field objects point at the labels in here, so the items must stay in place as long as the
    // objects are painted.
    std::vector<Item> items;
    std::vector<GpkObject> objects;
    std::vector<CPR_FIELD> fields;
    // One entry per object, left empty for all but polylines.
    std::vector<std::vector<std::int32_t>> points;
    Font font;
};
// Rows of a mono bitmap are padded to 16 bits, so each tile row takes two bytes and only the first
// carries pixels. The bits are inverted because a mono pattern paints its 0 bits in the text
// colour and its 1 bits in the background colour: 0x81 is stored as 0x7E, and its two ink pixels
// come out as zeros.
std::shared_ptr<Bitmap> tile_bitmap() {
    std::uint8_t rows[16] = {};
    for (int y = 0; y < 8; ++y)
        rows[y * 2] = std::uint8_t(~kTileRows[y]);
    return create_mono_bitmap(8, 8, rows);
}

// Fills the rectangle with the tile, ink as text colour and white as background. The texture
// argument stays unnamed because the page passes the address of its font there, which must not be
// read as a texture. The context is shared by the whole page, so brush and colours are put back
// before returning.
void paint_bench_texture(CTextureObject *, DrawContext *dc, const EdgeRect &r, double, double) {
    static const std::shared_ptr<Bitmap> tile = tile_bitmap();
    const Brush before = dc->selectBrush(pattern_brush(tile));
    const ColorRef text = dc->setTextColor(as_ref(kTileInk));
    const ColorRef back = dc->setBkColor(0xFFFFFF);
    dc->patBlt(r.left, r.top, r.right - r.left, r.bottom - r.top, PATCOPY);
    dc->setBkColor(back);
    dc->setTextColor(text);
    dc->selectBrush(before);
}

// Turns the shared items into canvas objects that borrow their points, field records, font and
// texts from the same page. The page lives on the heap, so handing over the pointer leaves those
// addresses valid.
std::unique_ptr<CanvasPage> make_canvas_page(int zoom) {
    auto page = std::make_unique<CanvasPage>();
    page->items = make_page(zoom);
    const std::size_t n = page->items.size();
    // All vectors get their full size before any address is taken; growing one later would leave
    // the objects with dangling pointers.
    page->objects.resize(n);
    page->fields.resize(n);
    page->points.resize(n);
    LogFont logfont;
    // A negative height asks for the character height rather than the line cell, matching the
    // pixel size the peers set.
    logfont.lfHeight = -kTextPixels;
    page->font = create_font(logfont);
    for (std::size_t i = 0; i < n; ++i) {
        const Item &item = page->items[i];
        GpkObject &o = page->objects[i];
        o.dev_x = item.x;
        o.dev_y = item.y;
        o.dev_w = item.w;
        o.dev_h = item.h;
        // This is the unzoomed width; item.line_width is already 2 at zoom 150.
        o.line_width = 1;
        o.bgc = as_ref(item.fill);
        o.bdc = as_ref(item.pen);
        switch (item.kind) {
        case Kind::Box:
            o.type = G_BOXFILL;
            break;
        case Kind::TexturedBox:
            o.type = G_BOXFILL;
            o.line_width = 0;
            o.texture = reinterpret_cast<CTextureObject *>(&page->font); // any non-null fill
            break;
        case Kind::Circle:
            o.type = G_CIRCLE;
            // Circles carry their outline colour in bgc, replacing the fill set above, while boxes
            // carry it in bdc. Polylines do the same.
            o.bgc = as_ref(item.pen);
            break;
        case Kind::Polyline:
            o.type = G_POLYLINE;
            o.bgc = as_ref(item.pen);
            page->points[i].assign(item.points.begin(), item.points.end());
            o.dev_points = page->points[i].data();
            // The array holds x and y in turn, so its 10 numbers make 5 points.
            o.count = int(item.points.size() / 2);
            break;
        case Kind::TextField:
            o.type = G_FIELD;
            o.field_type = 2;
            o.control = &page->fields[i];
            page->fields[i].type = 2;
            page->fields[i].borderStyle = 1;
            page->fields[i].box = std::make_unique<LayoutBox>(nullptr);
            page->fields[i].box->background = as_ref(item.fill);
            page->fields[i].box->text = as_ref(item.text);
            page->fields[i].box->lineHeight = kTextPixels + 4;
            // The rectangle is stored as edges, not as a size. The peers fill w + 1 by h + 1
            // pixels for a field, so that they cover the right and bottom edges too.
            page->fields[i].rect[0] = item.x;
            page->fields[i].rect[1] = item.y;
            page->fields[i].rect[2] = item.x + item.w;
            page->fields[i].rect[3] = item.y + item.h;
            o.fgc = as_ref(item.text);
            o.font = &page->font;
            o.display_text = const_cast<char *>(item.label.c_str());
            break;
        }
    }
    return page;
}

void BM_PaintPage(benchmark::State &state) {
    const int zoom = int(state.range(0));
    std::unique_ptr<CanvasPage> page = make_canvas_page(zoom);
    ImagingHooks().paintTexture = paint_bench_texture;
    auto dc = create_memory_context();
    auto surface = create_compatible_bitmap(*dc, kWidth, kHeight);
    dc->selectBitmap(surface);
    CPR_WIN window;
    window.kind = WINDOW_CANVAS;
    window.zoomX = window.zoomY = zoom;
    window.pageRect[2] = kWidth;
    window.pageRect[3] = kHeight;
    // The window paints into this context until ReturnOutsideDC, so the context and its bitmap
    // must outlive the loan.
    window.UseOutsideDC(dc.get(), nullptr);
    for (auto _ : state) {
        dc->fillRect({0, 0, kWidth, kHeight}, solid_brush(0xFFFFFF));
        for (GpkObject &o : page->objects)
            PaintObject(&window, &o);
        // Flushing inside the loop charges queued drawing to the iteration that issued it.
        dc->flush();
        benchmark::DoNotOptimize(surface->image().constBits());
    }
    window.ReturnOutsideDC(nullptr);
    // Saved after the timed loop: with the variable set to "a", zoom 100 writes "a_ours_100.png".
    if (const char *out = std::getenv("BENCH_PAINT_PICTURE"))
        surface->image().save(QString("%1_ours_%2.png").arg(out).arg(zoom));
}

QImage tile_image() {
    QImage tile(8, 8, QImage::Format_RGB32);
    // Bit 7 - x is pixel x, so row 0, 0x81, has ink at x = 0 and x = 7.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            tile.setPixel(x, y, kTileRows[y] >> (7 - x) & 1 ? 0xFF000000u | kTileInk : 0xFFFFFFFFu);
    return tile;
}

void BM_QPainterPage(benchmark::State &state) {
    const int zoom = int(state.range(0));
    const std::vector<Item> page = make_page(zoom);
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    const QBrush tile(tile_image());
    QFont font;
    font.setPixelSize(kTextPixels);
    for (auto _ : state) {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.fillRect(image.rect(), Qt::white);
        p.setFont(font);
        for (const Item &s : page) {
            const int lw = s.line_width;
            const QRect box(s.x, s.y, s.w, s.h);
            // Width 0 is Qt's cosmetic pen, one pixel wide under any transform.
            QPen pen(QColor::fromRgb(s.pen), lw == 1 ? 0 : lw);
            switch (s.kind) {
            case Kind::Box:
                p.fillRect(box, QColor::fromRgb(s.fill));
                p.setPen(pen);
                p.setBrush(Qt::NoBrush);
                // The outline is pulled inwards so that the stroke stays on the box. At width 1
                // only the right and bottom move, by 1, since drawRect reaches one pixel past the
                // rectangle's size; at width 2 all four sides move in by 1.
                p.drawRect(box.adjusted(lw / 2, lw / 2, -(lw + 1) / 2, -(lw + 1) / 2));
                break;
            case Kind::Circle:
                p.setPen(pen);
                p.setBrush(Qt::NoBrush);
                p.drawEllipse(box);
                break;
            case Kind::Polyline: {
                p.setPen(pen);
                QPoint points[5];
                for (int i = 0; i < 5; ++i)
                    points[i] =
                        QPoint(s.points[std::size_t(2 * i)], s.points[std::size_t(2 * i + 1)]);
                p.drawPolyline(points, 5);
                break;
            }
            case Kind::TextField:
                p.fillRect(QRect(s.x, s.y, s.w + 1, s.h + 1), QColor::fromRgb(s.fill));
                p.setPen(QColor::fromRgb(s.text));
                p.drawText(QRect(s.x, s.y, s.w, s.h), Qt::AlignLeft | Qt::AlignTop,
                           QString::fromStdString(s.label));
                break;
            case Kind::TexturedBox:
                // The tile is anchored at the image's origin, not at the box corner, so
                // neighbouring boxes show one continuous pattern.
                p.fillRect(box, tile);
                break;
            }
        }
        p.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}

void BM_CairoPage(benchmark::State &state) {
    const int zoom = int(state.range(0));
    const std::vector<Item> page = make_page(zoom);
    cairo_pattern_t *pattern = cairo_tile_pattern(tile_image());
    cairo_frames(state, kWidth, kHeight, CAIRO_ANTIALIAS_NONE, [&](cairo_t *cr) {
        cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                               CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(cr, kTextPixels);
        for (const Item &s : page) {
            const double lw = s.line_width, half = lw / 2;
            cairo_set_line_width(cr, lw);
            switch (s.kind) {
            case Kind::Box:
                cairo_rectangle(cr, s.x, s.y, s.w, s.h);
                cairo_rgb(cr, s.fill);
                cairo_fill(cr);
                // Cairo centres a stroke on its path, so the path lies half a line width inside:
                // at width 2 it starts at x + 1 and is w - 2 wide, and the stroke covers x to x +
                // w.
                cairo_rectangle(cr, s.x + half, s.y + half, s.w - lw, s.h - lw);
                cairo_rgb(cr, s.pen);
                cairo_stroke(cr);
                break;
            case Kind::Circle:
                // The unit circle is scaled into the item's ellipse. The path keeps its shape
                // after the restore, and stroking only then keeps the line width from being scaled
                // with it.
                cairo_save(cr);
                cairo_translate(cr, s.x + s.w / 2.0, s.y + s.h / 2.0);
                cairo_scale(cr, s.w / 2.0, s.h / 2.0);
                cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
                cairo_restore(cr);
                cairo_rgb(cr, s.pen);
                cairo_stroke(cr);
                break;
            case Kind::Polyline:
                // Adding 0.5 puts the line through pixel centres instead of the borders between
                // pixels.
                cairo_move_to(cr, s.points[0] + 0.5, s.points[1] + 0.5);
                for (std::size_t i = 2; i < s.points.size(); i += 2)
                    cairo_line_to(cr, s.points[i] + 0.5, s.points[i + 1] + 0.5);
                cairo_rgb(cr, s.pen);
                cairo_stroke(cr);
                break;
            case Kind::TextField:
                cairo_rectangle(cr, s.x, s.y, s.w + 1, s.h + 1);
                cairo_rgb(cr, s.fill);
                cairo_fill(cr);
                // A clip can only shrink, so it is undone by the restore; without that, later
                // items would be cut to this field.
                cairo_save(cr);
                cairo_rectangle(cr, s.x, s.y, s.w, s.h);
                cairo_clip(cr);
                // Cairo places text by its baseline, hence one text height below the top.
                cairo_move_to(cr, s.x, s.y + kTextPixels);
                cairo_rgb(cr, s.text);
                cairo_show_text(cr, s.label.c_str());
                cairo_restore(cr);
                break;
            case Kind::TexturedBox:
                cairo_rectangle(cr, s.x, s.y, s.w, s.h);
                cairo_set_source(cr, pattern);
                cairo_fill(cr);
                break;
            }
        }
    });
    cairo_pattern_destroy(pattern);
}

// The arguments become part of the names, as in "BM_PaintPage/100", and bench_paint_main.cpp pairs
// the results by those names, so both places have to change together.
BENCHMARK(BM_PaintPage)->Arg(100)->Arg(150)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QPainterPage)->Arg(100)->Arg(150)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CairoPage)->Arg(100)->Arg(150)->Unit(benchmark::kMillisecond);

} // namespace
