// 1,000 field mock-ups (buttons, check and radio boxes, drop-down lists, lists, sliders, text
// fields and group boxes, in turn) over a 1920 x 1080 picture, through the field painters on
// a memory drawing context, against the toolkit's Fusion style drawing the same controls with
// the same captions on a QPainter over an image of the same size. And 500 canvas objects
// (filled boxes, lines and circles) each rendered alone into a 24-bit packed bitmap for its
// shadow, against plain QPainter drawing the same shape on a key-coloured 24-bit image.
#include "gui_bench.h"

#include "app/windows/cpr_win.h"
#include "canvas/graphic_types.h"
#include "fields/field_painter.h"
#include "fields/field_type_painters.h"
#include "fields/object_dib.h"
#include "imaging/imaging_calls.h"
#include "imaging/zarn_img.h"
#include "platform/base/movable_memory.h"
#include "platform/gui/bitmap.h"
#include "platform/gui/draw_context.h"
#include "platform/gui/fonts.h"
#include "records/field_type_codes.h"
#include "records/gpk_records.h"

#include <QComboBox>
#include <QImage>
#include <QPainter>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <array>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// Times two drawing jobs, form fields on one large picture and single shapes in small bitmaps,
// each against plain Qt. The functions mock_page and shape_page build their objects on first use,
// and both sides of a pair read the same ones, so positions, sizes and types agree. The set-up
// callback in main installs the field painters and binds the imaging calls, and the names it
// passes in pairs are those of the registered functions.
constexpr int kFields = 1000, kWidth = 1920, kHeight = 1080;
constexpr int kCellWidth = 120, kCellHeight = 40;
constexpr int kShapes = 500;
// Pure green reads the same in either byte order, and the QPainter side fills its images with the
// same colour.
constexpr ColorRef kKey = 0x00FF00;
// Object i takes entry i % 8, so each type occurs 125 times among the 1,000 fields.
constexpr std::array<int, 8> kTypes{FIELD_BUTTON,    FIELD_CHECK_BOX, FIELD_RADIO_BOX,
                                    FIELD_COMBO_BOX, FIELD_LIST,      FIELD_SLIDER,
                                    FIELD_TEXT,      FIELD_GROUP_BOX};
const char *const kCaption = "Caption";

// The objects point at this struct's font and the window at its view, so it must stay at one
// address once it is filled in.
struct MockPage {
    std::unique_ptr<CPR_WIN> window = std::make_unique<CPR_WIN>();
    std::vector<GpkObject> objects = std::vector<GpkObject>(kFields);
    Font font;
    QWidget view;
};

// The first call must come after the application object exists, since the struct holds a QWidget.
// It is never deleted, so no widget is destroyed after the application has gone.
MockPage &mock_page() {
    // Made once and kept for the process: its widget cannot move.
    static MockPage *const page = [] {
        auto *made = new MockPage;
        MockPage &p = *made;
        LogFont logfont;
        logfont.lfHeight = -12;
        std::strcpy(logfont.lfFaceName, "Arial");
        p.font = create_font(logfont);
        p.window->kind = WINDOW_CANVAS;
        p.window->view = &p.view;
        const int columns = kWidth / kCellWidth;
        for (int i = 0; i < kFields; ++i) {
            GpkObject &o = p.objects[std::size_t(i)];
            // 16 columns by 27 rows give 432 cells, after which the objects start again at the
            // first cell and lie on top of earlier ones. As 432 is a multiple of 8, stacked
            // objects have the same type. Object 500 falls in cell 68, column 4 and row 4, at x =
            // 484 and y = 164.
            const int cell = i % (columns * (kHeight / kCellHeight));
            o.type = G_FIELD;
            o.field_type = kTypes[std::size_t(i) % kTypes.size()];
            o.subtype = o.field_type == FIELD_COMBO_BOX ? 3 : 0;
            o.dev_x = o.x = 4 + (cell % columns) * kCellWidth;
            o.dev_y = o.y = 4 + (cell / columns) * kCellHeight;
            o.dev_w = o.w = kCellWidth - 10;
            o.dev_h = o.h = kCellHeight - 10;
            o.font = &p.font;
            o.bgc = 0xFFFFFF;
            o.transparent = 1;
            // Only buttons, check boxes, radio boxes and group boxes get a caption. The name
            // points at a string literal with its const cast away, so painters may read it but
            // must never write to it or free it.
            if (o.field_type != FIELD_TEXT && o.field_type != FIELD_LIST &&
                o.field_type != FIELD_SLIDER && o.field_type != FIELD_COMBO_BOX)
                o.name = const_cast<char *>(kCaption);
        }
        return made;
    }();
    return *page;
}

void BM_FieldMockups(benchmark::State &state) {
    MockPage &page = mock_page();
    std::unique_ptr<DrawContext> dc = create_memory_context();
    std::shared_ptr<Bitmap> bitmap = create_color_bitmap(kWidth, kHeight);
    dc->selectBitmap(bitmap);
    for (auto _ : state) {
        // The background is painted anew in each iteration, so a frame never builds on the last
        // one, and the Qt side clears its image likewise.
        dc->fillRect({0, 0, kWidth, kHeight}, solid_brush(0xFFFFFF));
        for (GpkObject &o : page.objects)
            PaintField(page.window.get(), dc.get(), &o);
        // Finishes pending drawing before the pixels are looked at, so that its cost falls inside
        // the iteration.
        dc->flush();
        benchmark::DoNotOptimize(bitmap->image().constBits());
    }
    state.SetItemsProcessed(state.iterations() * kFields);
}

// Picks the Qt control for the object's field type and draws it in the object's device rectangle.
// Style options are built anew for each control, so that work is part of the time.
void fusion_control(QStyle &style, QPainter &p, const GpkObject &o, QWidget &combo_widget) {
    const QRect r(o.dev_x, o.dev_y, o.dev_w, o.dev_h);
    switch (o.field_type) {
    case FIELD_BUTTON: {
        QStyleOptionButton button;
        button.rect = r;
        button.text = kCaption;
        style.drawControl(QStyle::CE_PushButton, &button, &p);
        break;
    }
    case FIELD_CHECK_BOX:
    case FIELD_RADIO_BOX: {
        QStyleOptionButton check;
        check.rect = r;
        check.text = kCaption;
        check.state = QStyle::State_Off | QStyle::State_Enabled;
        style.drawControl(o.field_type == FIELD_CHECK_BOX ? QStyle::CE_CheckBox
                                                          : QStyle::CE_RadioButton,
                          &check, &p);
        break;
    }
    case FIELD_COMBO_BOX: {
        QStyleOptionComboBox combo;
        // The closed combo box is drawn 24 pixels high, not the 30 of its object.
        combo.rect = QRect(r.x(), r.y(), r.width(), 24);
        combo.subControls = QStyle::SC_All;
        style.drawComplexControl(QStyle::CC_ComboBox, &combo, &p, &combo_widget);
        break;
    }
    case FIELD_LIST:
    case FIELD_SLIDER: {
        QStyleOptionFrame frame;
        frame.rect = r;
        frame.lineWidth = 2;
        // Lists and sliders share this case: a list is a frame with a vertical bar at its right
        // edge, a slider just a horizontal bar over the whole rectangle.
        if (o.field_type == FIELD_LIST) style.drawPrimitive(QStyle::PE_Frame, &frame, &p);
        QStyleOptionSlider bar;
        // QRect::right() is the last column inside, x + width - 1. For a list at x = 4 and 110
        // wide it is 113, so the bar covers columns 97 to 112.
        bar.rect = o.field_type == FIELD_LIST ? QRect(r.right() - 16, r.y(), 16, r.height()) : r;
        bar.orientation = o.field_type == FIELD_LIST ? Qt::Vertical : Qt::Horizontal;
        bar.minimum = 0;
        bar.maximum = 10;
        bar.pageStep = 5;
        bar.subControls = QStyle::SC_All;
        style.drawComplexControl(QStyle::CC_ScrollBar, &bar, &p);
        break;
    }
    case FIELD_TEXT: {
        QStyleOptionFrame frame;
        frame.rect = r;
        frame.lineWidth = 2;
        style.drawPrimitive(QStyle::PE_PanelLineEdit, &frame, &p);
        style.drawItemText(&p, r, Qt::AlignCenter, frame.palette, true, "text");
        break;
    }
    // Of the types in kTypes only the group box gets here; a type added there without a case would
    // be drawn as one too.
    default: {
        QStyleOptionGroupBox group;
        group.rect = r;
        group.text = kCaption;
        group.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        style.drawComplexControl(QStyle::CC_GroupBox, &group, &p);
        break;
    }
    }
}

void BM_FusionControls(benchmark::State &state) {
    MockPage &page = mock_page();
    // A widget does not take ownership of the style it is given. The combo box is declared after
    // the style and so destroyed before it.
    const std::unique_ptr<QStyle> style(QStyleFactory::create("Fusion"));
    QComboBox combo_widget;
    combo_widget.setStyle(style.get());
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter p(&image);
        p.setFont(page.font.qfont);
        for (const GpkObject &o : page.objects)
            fusion_control(*style, p, o, combo_widget);
        // The painter must end before the image is read here and filled again in the next
        // iteration.
        p.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetItemsProcessed(state.iterations() * kFields);
}

// The corner points live in a vector beside the objects, which keep raw pointers into it. Both
// vectors get their full size at the start and must not grow, or those pointers would dangle.
struct ShapePage {
    std::unique_ptr<CPR_WIN> window = std::make_unique<CPR_WIN>();
    std::vector<GpkObject> objects = std::vector<GpkObject>(kShapes);
    std::vector<std::array<std::int32_t, 4>> points =
        std::vector<std::array<std::int32_t, 4>>(kShapes);
    QWidget view;
};

// Built once and kept for the whole process, under the same rule as mock_page: the application
// must exist before the first call.
ShapePage &shape_page() {
    static ShapePage *const page = [] {
        auto *made = new ShapePage;
        ShapePage &p = *made;
        p.window->kind = WINDOW_CANVAS;
        p.window->view = &p.view;
        for (int i = 0; i < kShapes; ++i) {
            GpkObject &o = p.objects[std::size_t(i)];
            const std::uint32_t types[] = {G_BOXFILL, G_LINE, G_CIRCLE};
            o.type = types[i % 3];
            // Twenty shapes to a row, 90 apart across and 40 down. Sizes run from 60 to 76 by 30
            // to 36, so neighbours never overlap; the last shape is at x = 1720 and y = 970.
            o.dev_x = o.x = 10 + (i % 20) * 90;
            o.dev_y = o.y = 10 + (i / 20) * 40;
            o.dev_w = o.w = 60 + i % 17;
            o.dev_h = o.h = 30 + i % 7;
            o.line_width = 2;
            // ColorRef keeps red in its lowest byte, so this is red 0xC0, green 0x40 and blue
            // 0x20, the brush colour on the Qt side.
            o.bgc = 0x2040C0;
            o.fgc = 0x000000;
            o.bdc = 0x000000;
            p.points[std::size_t(i)] = {o.dev_x, o.dev_y, o.dev_x + o.dev_w - 1,
                                        o.dev_y + o.dev_h - 1};
            // Page and device points are one and the same array, so a change through either
            // pointer shows in both.
            o.points = o.dev_points = p.points[std::size_t(i)].data();
            o.count = 2;
        }
        return made;
    }();
    return *page;
}

void BM_RenderObjectToDib(benchmark::State &state) {
    ShapePage &page = shape_page();
    for (auto _ : state) {
        for (GpkObject &o : page.objects) {
            // Each object gets a bitmap of its own, which is freed at once, so allocation and
            // release are timed along with the drawing.
            const MemHandle dib = RenderObjectToDib(page.window.get(), &o, kKey);
            benchmark::DoNotOptimize(dib);
            mem_free(dib);
        }
    }
    state.SetItemsProcessed(state.iterations() * kShapes);
}

void BM_QPainterShapeImages(benchmark::State &state) {
    ShapePage &page = shape_page();
    for (auto _ : state) {
        for (const GpkObject &o : page.objects) {
            const bool widened = shape_of(o.type) != G_BOX;
            // Lines and circles need room for their pen, so the image grows by twice the line
            // width: object 1, a line of 61 by 31, gets 65 by 35. Filled boxes keep their own
            // size.
            const int grow = widened ? 2 * o.line_width : 0;
            QImage image(o.dev_w + grow, o.dev_h + grow, QImage::Format_RGB888);
            image.fill(QColor(0, 255, 0));
            QPainter p(&image);
            p.setPen(QPen(Qt::black, o.line_width));
            // Only the box is filled. The empty brush leaves the inside of a circle in the key
            // colour.
            p.setBrush(shape_of(o.type) == G_BOX ? QBrush(QColor(0xC0, 0x40, 0x20)) : QBrush());
            if (shape_of(o.type) == G_LINE)
                p.drawLine(0, 0, o.dev_w - 1, o.dev_h - 1);
            else if (shape_of(o.type) == G_CIRCLE)
                p.drawEllipse(1, 1, o.dev_w + 1, o.dev_h + 1);
            else
                p.fillRect(0, 0, o.dev_w, o.dev_h, p.brush());
            p.end();
            benchmark::DoNotOptimize(image.constBits());
        }
    }
    state.SetItemsProcessed(state.iterations() * kShapes);
}

// Looks an ordinal up in the imaging library's table by linear search and returns null when it is
// absent. It serves only the binding at start-up, not the timed loops.
void *zarn_img_entry(std::uint32_t ordinal) {
    std::uint32_t count = 0;
    const OrdinalExport *table = zarnImg_ordinal_table(&count);
    for (std::uint32_t i = 0; i < count; ++i)
        if (table[i].ordinal == ordinal) return table[i].function;
    return nullptr;
}

BENCHMARK(BM_FieldMockups)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FusionControls)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderObjectToDib)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QPainterShapeImages)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
    return RunGuiBenchmarks(argc, argv,
                            {{"BM_FieldMockups", "BM_FusionControls"},
                             {"BM_RenderObjectToDib", "BM_QPainterShapeImages"}},
                            [] {
                                InstallFieldTypePainters();
                                // The result of the binding is handed back to RunGuiBenchmarks as
                                // the outcome of the set-up.
                                return BindImagingCalls(zarn_img_entry);
                            });
}
