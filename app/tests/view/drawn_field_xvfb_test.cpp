// In-place editing of drawn text fields on a real X server: "select" lays the editor exactly
// over the field as the view shows it, and after typing and Tab the field shows the typed text
// pixel for pixel as the object painter draws it.
#include "canvas_view_fixture.h"
#include "painter_rendering.h"

#include "fields/field_control_classes.h"
#include "fields/in_place_edit.h"
#include "records/cpr_field.h"
#include "records/field_type_codes.h"

#include "engine/kelgen.h"
#include "engine/script_values.h"
#include "platform/gui/fonts.h"

#include <QPointer>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int FORM_PAGE_W = 240, FORM_PAGE_H = 120;
constexpr ColorRef FORM_PAPER = 0xFFFFFF, FIELD_BACK = 0xE8F0F8, INK = 0x202020;

// The test parameter is the zoom, copied to both zoomX and zoomY, so a test body runs once for 100
// and once for 150.
class DrawnFieldOnX : public CanvasViewTest, public ::testing::WithParamInterface<int> {
protected:
    DrawnFieldOnX() {
        LogFont logfont;
        logfont.lfHeight = -14;
        font = create_font(logfont);
        window.mode = MODE_INPUT;
        window.layoutBox->background = FORM_PAPER;
        window.zoomX = window.zoomY = GetParam();
        fixed_page(FORM_PAGE_W, FORM_PAGE_H);
        RegisterStandardFieldControls();
    }
    // The fields and the font are members of this class and are destroyed before the base fixture
    // and its window. The window's list and the page objects hold plain pointers to them, so those
    // links are cut here. Controls go first, while their fields and the window are still intact.
    ~DrawnFieldOnX() override {
        for (auto &f : fields)
            if (f->control) f->DestroyControl();
        CPR_FIELD::RemoveInputHooks();
        // Runs the pending deleteLater calls now, since no event loop turns between here and the
        // end of the fixture.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        window.firstField = nullptr;
        for (GpkObject *o = window.gpkList->first; o; o = o->z_next) {
            // display_text is an engine copy made in drawn_text or during editing, so it is
            // released with engine_free and set to null to leave no stale pointer.
            engine_free(o->display_text);
            o->control = nullptr, o->font = nullptr, o->display_text = nullptr;
        }
    }

    // A text field drawn on the page, listed after the fields made before it.
    CPR_FIELD *drawn_text(int x, int y, int w, int h) {
        // One field takes two records: the GpkObject that is painted and the CPR_FIELD that is
        // edited. They point at each other through control and canvasObject.
        GpkObject *o = NewGpkObject(&window, G_FIELD);
        o->x = x, o->y = y, o->w = w, o->h = h;
        o->bgc = o->bdc = FIELD_BACK;
        o->fgc = INK;
        o->line_width = 1;
        o->field_type = FIELD_TEXT;
        o->font = &font;
        o->display_text = engine_text_copy("");
        AppendObject(&window, o);
        fields.push_back(std::make_unique<CPR_FIELD>());
        CPR_FIELD *f = fields.back().get();
        f->type = FIELD_TEXT;
        f->window = &window;
        // The size is read after the push, so the first variable is drawn_field_1 and the second
        // drawn_field_2.
        f->object = set_variable(("drawn_field_" + std::to_string(fields.size())).c_str(),
                                 TYPE_CHAR, 0, 0, "drawn_field");
        f->objectNumber = f->object->number;
        f->caption.reset(engine_text_copy(""));
        f->borderStyle = 1;
        f->box = std::make_unique<LayoutBox>(&window);
        f->box->background = FIELD_BACK;
        f->box->text = INK;
        f->box->lineHeight = 18;
        f->box->width = w;
        f->box->height = h;
        f->canvasObject = o;
        o->control = f;
        // link ends at the null pointer that closes the list, be it firstField or the last field's
        // next, so an empty list needs no special case. previous is overwritten at each step and
        // ends as the last field.
        CPR_FIELD **link = &window.firstField;
        while (*link) {
            f->previous = *link;
            link = &(*link)->next;
        }
        *link = f;
        return f;
    }
    // Field rectangles are in the page's zoomed units, as the painter and editor read them.
    void place_fields() {
        // The dev_ values are read just below, so the rescale has to come first, and every field
        // must already be drawn. The rectangle holds edges, not sizes: dev_x 20 with dev_w 150
        // gives a right edge of 170.
        RescaleObjects(&window);
        for (auto &f : fields) {
            const GpkObject *o = f->canvasObject;
            const std::int32_t rect[4] = {o->dev_x, o->dev_y, o->dev_x + o->dev_w,
                                          o->dev_y + o->dev_h};
            std::copy(rect, rect + 4, f->rect);
        }
    }
    static int send(CPR_FIELD *f, const char *message) {
        Symbol *value = make_char(message);
        const int result = f->HandleCommand(value);
        free_value(value);
        return result;
    }
    QImage painter_rendering() {
        return PainterRendering(window, view.get(), FORM_PAGE_W, FORM_PAGE_H, FORM_PAPER);
    }
    QRect shown_rect(const CPR_FIELD *f) const {
        const GpkObject *o = f->canvasObject;
        return QRect(window.pageOriginX + o->dev_x, window.pageOriginY + o->dev_y, o->dev_w,
                     o->dev_h);
    }

    Font font;
    std::vector<std::unique_ptr<CPR_FIELD>> fields;
};

TEST_P(DrawnFieldOnX, TypedTextIsDrawnInTheFieldAsThePainterDrawsIt) {
    // xcb is Qt's X11 platform; on another one the test stops here, as it would prove nothing
    // about a real X server.
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    CPR_FIELD *first = drawn_text(20, 20, 150, 24);
    CPR_FIELD *second = drawn_text(20, 64, 150, 24);
    place_fields();
    open(480, 300);
    show();
    QApplication::setActiveWindow(view.get());

    ASSERT_EQ(send(first, "select"), 1);
    ASSERT_NE(first->control, nullptr);
    EXPECT_EQ(first->control->geometry(), shown_rect(first)) << "exactly over the drawn field";
    QTest::keyClicks(first->control, "Typed words");
    // Taken before Tab because the field drops its own pointer then. A QPointer turns null only
    // when the widget itself is destroyed, which happens later.
    QPointer<QWidget> editor = first->control;
    QTest::keyClick(first->control, Qt::Key_Tab);
    EXPECT_EQ(first->control, nullptr);
    ASSERT_NE(second->control, nullptr) << "Tab goes on to the next drawn field";
    EXPECT_EQ(second->control->geometry(), shown_rect(second));
    EXPECT_STREQ(first->canvasObject->display_text, "Typed words");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(editor.isNull()) << "the ended editor goes at the idle pass";

    const QImage shown = grabbed();
    const QImage expected = painter_rendering();
    const std::string zoom = std::to_string(GetParam());
    save(shown, ("drawn_field_x_" + zoom).c_str());
    save(expected, ("drawn_field_painter_" + zoom).c_str());
    // Only the first field's rectangle is compared, because the second field still has its editor
    // open in the view.
    const QRect on_screen = shown_rect(first);
    // The painter's image starts at the page corner, so the page origin is subtracted to reach the
    // same pixel there.
    const QRect in_page = on_screen.translated(-window.pageOriginX, -window.pageOriginY);
    int differing = 0, inked = 0;
    for (int y = 0; y < on_screen.height(); ++y)
        for (int x = 0; x < on_screen.width(); ++x) {
            const QRgb want = expected.pixel(in_page.x() + x, in_page.y() + y);
            differing += shown.pixel(on_screen.x() + x, on_screen.y() + y) != want;
            // The ink has a grey value of 32 and the field background about 240, so 128 separates
            // them. The count keeps two equally blank pictures from passing.
            inked += qGray(want) < 128;
        }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(inked, 20) << "the typed text is drawn in the field";
}

INSTANTIATE_TEST_SUITE_P(Zooms, DrawnFieldOnX, ::testing::Values(100, 150));

} // namespace
