// A page with one field of each type, as the user sees it on the design canvas and as it comes
// out of the printer (a PDF read back with pdftoppm).
#include "fields/tests/painter_fixture.h"

#include "engine/script_values.h"
#include "fields/object_painter.h"
#include "platform/gui/system_tables.h"
#include "records/field_type_codes.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>

#include <deque>
#include <memory>

namespace {

// The PDF is printed and read back at the same 96 dots per inch, so one canvas pixel is one pixel
// of the printed picture and cell_of fits both. A4 landscape is about 1123 by 794 pixels at that
// resolution, so the page fits on one sheet.
constexpr int PAGE_WIDTH = 640, PAGE_HEIGHT = 480, PRINT_DPI = 96;

// Both tests paint the same objects, first through the bitmap and then through a printer. The
// constructor sets out the fields without controls; a test that needs live contents adds them
// itself.
class FieldPageTest : public PainterTest {
protected:
    FieldPageTest() {
        bitmap = create_color_bitmap(PAGE_WIDTH, PAGE_HEIGHT);
        dc->selectBitmap(bitmap);
        // blank and has_dark measure against white, so the bitmap must start white.
        dc->fillRect({0, 0, PAGE_WIDTH, PAGE_HEIGHT}, solid_brush(WHITE));
        int slot = 0;
        for (const Placed &p : PAGE) {
            // Four fields to a row, 160 pixels apart across and 66 down. The check box is entry 5
            // and lands at 10 + 160 = 170, 12 + 66 = 78. Cells of 140 by 50 leave gaps of 20 and
            // 16 pixels, so checks just outside a cell do not touch its neighbours.
            GpkObject *o =
                field_object(p.type, 10 + 160 * (slot % 4), 12 + 66 * (slot / 4), 140, 50);
            if (p.name) o->name = engine_text_copy(p.name);
            o->bgc = WHITE;
            objects.push_back(o);
            ++slot;
        }
        list = object_of(FIELD_LIST);
        combo = object_of(FIELD_COMBO_BOX);
        combo->subtype = 3;
    }
    // Live controls that tell what they show, for printing.
    void give_list_and_combo_controls() {
        FakeQueryControl *items = live_record(list);
        items->top = 0;
        items->items = {{0, "Apple"}, {1, "Banana"}};
        FakeQueryControl *chosen = live_record(combo);
        chosen->items = {{0, "Chosen"}};
        // Index 0 selects "Chosen", the text that the printed combo box is expected to show.
        chosen->selection = 0;
    }
    ~FieldPageTest() override {
        // The controls point into records, which is destroyed before the base class's destructor
        // runs. Clearing them keeps that destructor from meeting dangling pointers.
        for (GpkObject *o : objects)
            o->control = nullptr;
    }
    // Gives the first object of the type, or null if PAGE has none. The callers use the result
    // unchecked, so a type they ask for must stay in PAGE.
    GpkObject *object_of(int type) {
        for (GpkObject *o : objects)
            if (o->field_type == type) return o;
        return nullptr;
    }
    FakeQueryControl *live_record(GpkObject *o) {
        CPR_FIELD &field = records.emplace_back();
        QWidget &widget = widgets.emplace_back();
        field.type = o->field_type;
        field.control = &widget;
        o->control = &field;
        return new FakeQueryControl(&field, &widget);
    }
    void paint_page() {
        for (GpkObject *o : objects)
            PaintObject(&window, o);
        dc->flush();
    }
    // The objects' cells in a picture of the page.
    QRect cell_of(const GpkObject *o) const {
        return QRect(o->dev_x, o->dev_y, o->dev_w, o->dev_h);
    }
    // Dark means a grey value below 128, while blank demands at least 240 everywhere. A light grey
    // line of 200 is neither, so "not blank" is the weaker claim: something is drawn, but it need
    // not be text. QRect's bottom and right are inclusive, hence the <= in the loops.
    static bool has_dark(const QImage &page, const QRect &area) {
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (qGray(page.pixel(x, y)) < 128) return true;
        return false;
    }
    static bool blank(const QImage &page, const QRect &area) {
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (qGray(page.pixel(x, y)) < 240) return false;
        return true;
    }

    struct Placed {
        int type;
        const char *name;
    };
    // The order decides each field's place in the grid, so moving an entry moves its cell.
    static constexpr Placed PAGE[] = {
        {FIELD_BUTTON, "Press"},
        {FIELD_TEXT, nullptr},
        {FIELD_IMAGE, nullptr},
        {FIELD_BITMAP, nullptr},
        {FIELD_SLIDER, nullptr},
        {FIELD_CHECK_BOX, "Tick"},
        {FIELD_BOX, nullptr},
        {FIELD_LABEL, "Note"},
        {FIELD_MENU, "Pick"},
        {FIELD_LIST, nullptr},
        {FIELD_NUMERIC, nullptr},
        {FIELD_HOT_AREA, nullptr},
        {FIELD_MOVIE, "Clip"},
        {FIELD_CHART, nullptr},
        {FIELD_CALC, nullptr},
        {FIELD_GROUP_BOX, "Group"},
        {FIELD_COMBO_BOX, nullptr},
        {FIELD_RADIO_BOX, nullptr},
        {FIELD_CONTAINER, "REPORT_BODY.___"},
        {FIELD_TRACKBAR, nullptr},
        {FIELD_TREE, nullptr},
        {FIELD_LISTVIEW, nullptr},
    };
    std::vector<GpkObject *> objects;
    // A deque keeps its elements in place when emplace_back adds another. The objects and fields
    // store addresses of these elements, which a growing vector would invalidate.
    std::deque<CPR_FIELD> records;
    std::deque<QWidget> widgets;
    GpkObject *list = nullptr, *combo = nullptr;
};

TEST_F(FieldPageTest, DesignCanvasShowsEachPlaceholderWhereItBelongs) {
    paint_page();
    save_picture("field_page_screen");
    const QImage page = bitmap->image();
    for (const GpkObject *o : objects)
        EXPECT_FALSE(blank(page, cell_of(o))) << "type " << o->field_type << " draws something";
    // The placeholders of the types without a caption of their own, inside their fields.
    for (int type : {FIELD_TEXT, FIELD_IMAGE, FIELD_BITMAP, FIELD_NUMERIC, FIELD_HOT_AREA,
                     FIELD_TREE, FIELD_LISTVIEW})
        EXPECT_TRUE(has_dark(page, cell_of(object_of(type)).adjusted(20, 8, -20, -8))) << type;
    const GpkObject *check = object_of(FIELD_CHECK_BOX);
    // QImage compares the format as well as the pixels, so the picture is converted before it is
    // compared with the copy from the page.
    const QImage unchecked = SharedPicture(PICTURE_CHECK_OFF).convertToFormat(QImage::Format_RGB32);
    // The centre of the cell is 70, 25, and a picture of 14 by 14 starts 7 pixels left of it and
    // above it.
    EXPECT_EQ(page.copy(check->dev_x + 70 - 7, check->dev_y + 25 - 7, 14, 14), unchecked)
        << "the check box centred, unchecked without a control";
    EXPECT_TRUE(blank(page, cell_of(list).adjusted(4, 4, -24, -4))) << "no items on screen";
}

TEST_F(FieldPageTest, PrintedPageShowsCaptionsAndItemsAndNoDesignAids) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pdf = dir.filePath("fields.pdf");
    // The printed items come from the controls, so these must be in place before the objects are
    // painted.
    give_list_and_combo_controls();
    {
        // Leaving this block destroys the drawing context and then the printer, which completes
        // the PDF before pdftoppm opens it.
        QPrinter printer(QPrinter::ScreenResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setResolution(PRINT_DPI);
        // A full page with zero margins puts the origin in the corner of the paper. Otherwise the
        // whole picture would be shifted against the cells.
        printer.setFullPage(true);
        printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                                          QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
        printer.setOutputFileName(pdf);
        DrawContext printer_dc(printer);
        ASSERT_TRUE(printer_dc.beginDocument());
        // The window's present context is handed back before the printer's is taken up. The same
        // exchange is made in reverse below, before printer_dc goes out of scope, so the window
        // does not keep a pointer to it.
        window.ReturnOutsideDC(nullptr);
        window.UseOutsideDC(&printer_dc, nullptr);
        window.printing = 1;
        for (GpkObject *o : objects)
            PaintObject(&window, o);
        window.printing = 0;
        window.ReturnOutsideDC(nullptr);
        window.UseOutsideDC(dc.get(), nullptr);
    }
    const QString stem = dir.filePath("page");
    QProcess tool;
    // With -singlefile the result is named exactly page.png, without a page number. The program
    // must be on the search path; if it does not start, the wait below returns false and the test
    // fails.
    tool.start("pdftoppm", {"-r", QString::number(PRINT_DPI), "-singlefile", "-png", pdf, stem});
    ASSERT_TRUE(tool.waitForFinished(30000));
    ASSERT_EQ(tool.exitCode(), 0);
    const QImage page = QImage(stem + ".png").convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(page.isNull());
    // Setting this variable to a directory keeps the printed picture for looking at; the checks do
    // not depend on it.
    if (const char *pictures = std::getenv("TESSARY_TEST_PICTURES"))
        page.copy(0, 0, PAGE_WIDTH, PAGE_HEIGHT)
            .save(QString("%1/field_page_printed.png").arg(pictures));

    for (int type : {FIELD_BUTTON, FIELD_MOVIE, FIELD_LABEL, FIELD_GROUP_BOX, FIELD_MENU})
        EXPECT_TRUE(has_dark(page, cell_of(object_of(type)).adjusted(4, 4, -4, -4)))
            << "the caption of type " << type;
    EXPECT_TRUE(has_dark(page, cell_of(list).adjusted(4, 2, -24, -4))) << "the list's items";
    EXPECT_TRUE(has_dark(page, cell_of(combo).adjusted(2, 2, -24, -4))) << "the selection";
    const GpkObject *hot = object_of(FIELD_HOT_AREA);
    // Looks 3 pixels beyond the cell on each side, so an outline drawn around the field would be
    // found too.
    EXPECT_TRUE(blank(page, cell_of(hot).adjusted(-3, -3, 3, 3))) << "no hot area, no outline";
    // Just the middle 90 by 26 pixels are examined, because these fields may still print a frame.
    for (int type : {FIELD_IMAGE, FIELD_BITMAP, FIELD_TEXT, FIELD_NUMERIC, FIELD_TREE})
        EXPECT_FALSE(has_dark(page, cell_of(object_of(type)).adjusted(25, 12, -25, -12)))
            << "no placeholder printed for type " << type;
    const GpkObject *check = object_of(FIELD_CHECK_BOX);
    // A strip one pixel high directly above the field, where an outline around it would run.
    EXPECT_TRUE(blank(page, QRect(check->dev_x - 1, check->dev_y - 1, 140, 1)))
        << "no design outline";
}

} // namespace
