// An image field dragged with the mouse over a real canvas view and over other windows: the
// canvas window's mouse procedure hears "drag" at each page point and "drop" at the release,
// the status bar shows the page point, and the field's cursors tell what lies under it.
#include "image_controls_fixture.h"

#include "app/canvas_view.h"
#include "app/canvas_view_services.h"
#include "app/merownd_doc.h"
#include "app/windows/cpr_win.h"
#include "app/windows/window_messages.h"
#include "canvas/drawing_style.h"
#include "canvas/gpk_objects.h"
#include "canvas/graphic_types.h"
#include "canvas/window_events.h"
#include "fields/canvas_view_providers.h"
#include "fields/painter_seams.h"
#include "records/gpk_records.h"

#include "platform/gui/control_bars.h"
#include "platform/gui/cursors.h"
#include "platform/gui/input_state.h"
#include "testing/hook_swap.h"

#include <QMouseEvent>
#include <QTest>

#include <memory>
#include <optional>
#include <string>

namespace {
using namespace image_controls_test;

// A canvas window of a 200 x 150 page in design mode, its view a window of its own beside the
// form; its mouse procedure logs every event, with its text, point and value.
class FieldDrags : public ImageFieldTest {
protected:
    // The base fixture is set up first because script_window and the variables need its engine.
    // The two swaps come before InstallCanvasViewServices and before the view is built, and
    // TearDown drops them again once the view is gone.
    void SetUp() override {
        ImageFieldTest::SetUp();
        services_swap.emplace(ViewServices());
        painters_swap.emplace(PainterHooks());
        canvas = script_window("fd_canvas", WINDOW_CANVAS);
        canvas->mode = MODE_DESIGN;
        // With grid steps of 1 and page units equal to the page size, the tests can expect one
        // view pixel to be one page unit: a point 30 pixels right of the page origin must read as
        // 30.
        canvas->gridStepX = canvas->gridStepY = 1;
        canvas->pageUnitWidth = canvas->pageWidth = 200;
        canvas->pageUnitHeight = canvas->pageHeight = 150;
        InitGpkList(canvas);
        document.record = canvas;
        canvas->document = &document;
        InstallCanvasViewServices();
        view = std::make_unique<CMeroCanvasView>(&document);
        canvas->activeView = canvas->view = view.get();
        // The view is larger than the 200 x 150 page, which leaves room beside it for the tests
        // that point at x 220, outside the page but still over the view.
        view->resize(300, 250);
        view->OnSize();
        view->RecalcScrollSizes(&document);
        bar = std::make_unique<PaneStatusBar>();
        bar->set_indicators(2);
        canvas->statusBar = bar.get();
        // status() reads pane 0, so the position must be sent there and the size to the other
        // pane.
        view->m_positionPane = 0;
        view->m_sizePane = 1;
        // The log is built from the call's arguments: with x "mousemove", y "drag", o 30, a7 40
        // and a8 the object's name it gains "mousemove drag 30,40 name;". A mouseleave is logged
        // as "leave;" alone and returns before the longer line, whose other values would make no
        // sense for it.
        define_procedure("fd_mouse",
                         "begin\nif (x eq \"mouseleave\") fd_log = fd_log + \"leave;\"\n"
                         "if (x eq \"mouseleave\") return yes\n"
                         "fd_log = fd_log + x + \" \" + y + \" \" + o + \",\" + a7 + "
                         "\" \" + a8 + \";\"\nreturn yes\nend");
        // The canvas holds this copy as a raw pointer, so TearDown has to free it by hand.
        canvas->mouseProc = engine_text_copy("fd_mouse");
        set_variable("fd_log", TYPE_CHAR, 0, 0, "");
        write_plain("sunset.bmp", 40, 30, 0xFF8000);
        ResetHoverWindow();
    }
    // Undoes SetUp from the inside out. The canvas record is still in use after the view and the
    // bar are destroyed, so its pointers to them are cleared first and cannot dangle while the
    // lists and the style are freed. The base class comes last because its engine is needed for
    // those calls.
    void TearDown() override {
        ReleaseEventArgs(canvas);
        engine_free(canvas->mouseProc);
        canvas->mouseProc = nullptr;
        canvas->statusBar = nullptr;
        canvas->view = canvas->activeView = nullptr;
        view.reset();
        bar.reset();
        canvas->document = nullptr; // the document is the test's
        FreeGpkList(canvas);
        FreeCurrentStyle(canvas);
        painters_swap.reset();
        services_swap.reset();
        ImageFieldTest::TearDown();
    }

    // A "fit" field that can be dragged, showing the sunset, at the form point.
    CPR_FIELD *dragged_field(int x, int y) {
        // The slots must be there when the field is built. The two cursor names differ so that a
        // test can tell the states apart: "cross" is expected as Qt::CrossCursor and "wait", over
        // a place that takes the drop, as Qt::WaitCursor.
        CPR_FIELD *field = image_field(IMAGE_SUBTYPE_FIT,
                                       {{"drag", YESSYM},
                                        {"drag_cursor", make_char("cross")},
                                        {"drop_cursor", make_char("wait")}},
                                       x, y, 60, 40);
        EXPECT_EQ(send(field, "sunset.bmp"), 1);
        return field;
    }
    // The form and the view side by side on the screen.
    void show_both() {
        // The windows are set side by side so that a screen point meant for one does not fall on
        // the other. The ASSERT below is why this helper returns void: a fatal assertion can only
        // stand in such a function.
        form->move(0, 0);
        view->move(420, 0);
        show_form();
        view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    }
    // Screen points depend on where the windows stand, so they are to be taken after show_both has
    // moved them.
    QPoint on_view(int x, int y) const { return view->mapToGlobal(QPoint(x, y)); }
    QPoint on_form(int x, int y) const { return form->mapToGlobal(QPoint(x, y)); }

    // The press in the field, then moves and the release at screen points: the field keeps the
    // mouse while the button is held, as the toolkit gives it.
    static void press(CPR_FIELD *field) {
        QTest::mousePress(field->control, Qt::LeftButton, {}, QPoint(10, 10));
    }
    static void move_to(CPR_FIELD *field, QPoint screen) {
        mouse(field, QEvent::MouseMove, screen, Qt::NoButton, Qt::LeftButton);
    }
    static void release_at(CPR_FIELD *field, QPoint screen) {
        mouse(field, QEvent::MouseButtonRelease, screen, Qt::LeftButton, Qt::NoButton);
        // Lets whatever the release has queued run before a test reads the log.
        QCoreApplication::processEvents();
    }
    // Sends the event straight to the field's control wherever the screen point lies, so the local
    // position is often outside the control or negative. A move names no changed button but holds
    // the left one; a release names the left button and holds none. Mixing these up would make a
    // drag look like plain pointing.
    static void mouse(CPR_FIELD *field, QEvent::Type type, QPoint screen, Qt::MouseButton button,
                      Qt::MouseButtons buttons) {
        QWidget *control = field->control;
        QMouseEvent event(type, control->mapFromGlobal(screen), screen, button, buttons, {});
        QApplication::sendEvent(control, &event);
    }
    std::string status() const { return bar->pane_text(0).toStdString(); }
    // A widget without a cursor of its own would report an inherited one, so BlankCursor stands
    // for "none set" here; the fields in these tests use no blank cursor themselves.
    static Qt::CursorShape shown_cursor(CPR_FIELD *field) {
        return field->control->testAttribute(Qt::WA_SetCursor) ? field->control->cursor().shape()
                                                               : Qt::BlankCursor;
    }

    // Optional, so that SetUp and TearDown choose the moment of the swap instead of the fixture's
    // constructor and destructor.
    std::optional<HookSwap<CanvasViewServices>> services_swap;
    std::optional<HookSwap<ObjectPainterHooks>> painters_swap;
    CPR_WIN *canvas = nullptr;
    CMerowndDoc document;
    std::unique_ptr<CMeroCanvasView> view;
    std::unique_ptr<PaneStatusBar> bar;
};

TEST_F(FieldDrags, TheCanvasHearsEachDragThenTheDropAndTheStatusShowsThePagePoint) {
    CPR_FIELD *field = dragged_field(20, 20);
    show_both();
    // The page stands in the view at the window's page origin.
    const QPoint origin(canvas->pageOriginX, canvas->pageOriginY);
    const std::string object = field->object->name;
    press(field);
    // The form lies under this point, so the drag is under way but the canvas must hear nothing
    // yet.
    move_to(field, on_form(200, 150));
    EXPECT_EQ(variable_text("fd_log"), "") << "the form is no canvas";
    move_to(field, on_view(origin.x() + 30, origin.y() + 40));
    EXPECT_EQ(status(), "30,40");
    move_to(field, on_view(origin.x() + 120, origin.y() + 90));
    EXPECT_EQ(status(), "120,90");
    release_at(field, on_view(origin.x() + 120, origin.y() + 90));
    EXPECT_EQ(variable_text("fd_log"), "mousemove drag 30,40 " + object +
                                           ";mousemove drag 120,90 " + object +
                                           ";lbtnup drop 120,90 " + object + ";leave;")
        << "the drop, then the view hears that the drag is over";

    // Outside the page no drag is told, but a release there is still a drop.
    set_variable("fd_log", TYPE_CHAR, 0, 0, "");
    // The page is 200 wide, so x 220 is beside it while still over the view.
    press(field);
    move_to(field, on_view(origin.x() + 220, origin.y() + 20));
    EXPECT_EQ(variable_text("fd_log"), "");
    release_at(field, on_view(origin.x() + 220, origin.y() + 20));
    // The expected log ends with the drop: as no drag was told on the page this time, no "leave;"
    // follows as it did above.
    EXPECT_EQ(variable_text("fd_log"), "lbtnup drop 220,20 " + object + ";");
}

TEST_F(FieldDrags, LeavingTheViewClearsTheStatusBar) {
    CPR_FIELD *field = dragged_field(20, 20);
    show_both();
    const QPoint origin(canvas->pageOriginX, canvas->pageOriginY);
    press(field);
    move_to(field, on_view(origin.x() + 50, origin.y() + 60));
    EXPECT_EQ(status(), "50,60");
    // One move away from the view is enough to empty the pane; the button is still held, so this
    // does not depend on the release.
    move_to(field, on_form(300, 250));
    EXPECT_EQ(status(), "");
    release_at(field, on_form(300, 250));
    EXPECT_EQ(variable_text("fd_log"),
              "mousemove drag 50,60 " + std::string(field->object->name) + ";")
        << "no drop away from the canvas";
}

TEST_F(FieldDrags, TheCursorsTellWhatLiesUnderTheField) {
    CPR_FIELD *field = dragged_field(20, 20);
    CPR_FIELD *target = image_field(IMAGE_SUBTYPE_FIT, {{"drop", YESSYM}}, 200, 150, 100, 80);
    // The box covers 100 to 140 across and 50 to 90 down, so the page point 110,60 used below lies
    // on it. The dev_ values equal the page values because the page is shown one to one.
    GpkObject *box = NewGpkObject(canvas, G_BOXFILL);
    box->x = box->dev_x = 100, box->y = box->dev_y = 50, box->w = box->dev_w = 40;
    box->h = box->dev_h = 40;
    box->definition = script_object("fd_box");
    AppendObject(canvas, box);
    // An I-beam is neither the drag nor the drop cursor, so seeing it proves that the canvas's own
    // cursor was taken.
    canvas->cursor = CursorId(IDC_IBEAM);
    show_both();
    const QPoint origin(canvas->pageOriginX, canvas->pageOriginY);
    press(field);
    // The places are visited in this order within a single drag, so each row also checks that the
    // cursor of the row before is replaced. The last row comes back to the field, where the state
    // before the press must return.
    const struct {
        const char *place;
        QPoint screen;
        Qt::CursorShape cursor;
    } steps[] = {
        {"the form", on_form(150, 250), Qt::CrossCursor},
        {"a field that takes drops", target->control->mapToGlobal(QPoint(20, 20)), Qt::WaitCursor},
        {"beside the page", on_view(origin.x() + 220, origin.y() + 10), Qt::CrossCursor},
        {"the page, where the script asks for the view's cursor",
         on_view(origin.x() + 110, origin.y() + 60), Qt::IBeamCursor},
        {"the field itself: the cursor before", field->control->mapToGlobal(QPoint(5, 5)),
         Qt::BlankCursor},
    };
    for (const auto &step : steps) {
        move_to(field, step.screen);
        EXPECT_EQ(shown_cursor(field), step.cursor) << step.place;
    }
    release_at(field, field->control->mapToGlobal(QPoint(5, 5)));
    EXPECT_EQ(shown_cursor(field), Qt::BlankCursor);
}

TEST_F(FieldDrags, ReleasedOnAFieldThatTakesDropsItGetsTheFieldDrop) {
    CPR_FIELD *field = dragged_field(20, 20);
    define_procedure("fd_mess", "begin\nfd_v = v\nreturn no\nend");
    set_variable("fd_v", TYPE_CHAR, 0, 0, "");
    CPR_FIELD *target = image_field(IMAGE_SUBTYPE_FIT, {{"drop", YESSYM}}, 200, 150, 100, 80);
    // The target gets the message function and the dragged field gets none, so fd_v holds what the
    // target heard.
    target->messageFunction.reset(engine_text_copy("fd_mess"));
    show_both();
    press(field);
    move_to(field, target->control->mapToGlobal(QPoint(20, 20)));
    release_at(field, target->control->mapToGlobal(QPoint(30, 25)));
    EXPECT_EQ(variable_text("fd_v"),
              "field_drop \"" + std::string(field->object->name) + " sunset.bmp\"");

    // Emptied first, so that the text of the drop above cannot be taken for a new one.
    set_variable("fd_v", TYPE_CHAR, 0, 0, "");
    press(field);
    release_at(field, field->control->mapToGlobal(QPoint(30, 25)));
    EXPECT_EQ(variable_text("fd_v"), "") << "released on itself";
}
} // namespace
