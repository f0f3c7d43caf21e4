// Dialog-kind script windows with the real field and canvas layers: layout in dialog units,
// Enter and Esc, the close box and its refusal, the open notification, tooltips and mouse
// events for the script.
#include "window_test_support.h"

#include "app/canvas_view_services.h"
#include "app/mero_dialog.h"
#include "app/merownd_app.h"
#include "app/windows/window_create.h"
#include "app/windows/window_definition.h"
#include "canvas/window_canvas_setup.h"
#include "fields/attach_table.h"
#include "fields/canvas_view_providers.h"
#include "fields/definition_fields.h"
#include "fields/field_controls_setup.h"
#include "records/cpr_field.h"
#include "records/field_type_codes.h"
#include "records/layout_box.h"

#include "engine/script_values.h"

#include "platform/gui/dialogs.h"
#include "platform/gui/message_loop.h"
#include "platform/gui/message_params.h"
#include "platform/gui/system_tables.h"
#include "testing/hook_swap.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <string>
#include <vector>

namespace {

// Opens dialogs from script objects built in memory. The helpers make the objects and walk the
// record's field list, and script procedures with the prefix dl_ leave their traces in variables
// that the tests read.
class MeroDialogTest : public WindowListTest {
protected:
    void SetUp() override {
        // These four install program-wide hooks and have to run before the first dialog is
        // created, which needs them for its fields and canvas.
        InstallDefinitionFieldMaker();
        InstallFieldControls();
        InstallCanvasViewServices();
        InstallWindowCanvasSetUp();
        define_procedure("dl_no", "return no");
        define_procedure("dl_yes", "return yes");
        // Counts its calls, so a test can tell one open notification from two.
        define_procedure("dl_open", "begin\ndl_opens = dl_opens + 1\nreturn yes\nend");
        // Appends the event name the script receives in x, which gives a list such as
        // "mousemove;rbtnup;".
        define_procedure("dl_mouse", "begin\ndl_events = dl_events + x + \";\"\nreturn yes\nend");
        set_variable("dl_opens", TYPE_INT, 0, 0, nullptr);
        set_variable("dl_events", TYPE_CHAR, 0, 0, "");
    }
    void TearDown() override {
        // The base class finishes first, with the hooks still in place. Then they are emptied, so
        // that later tests of other fixtures do not run through these layers.
        WindowListTest::TearDown();
        SetApplicationMainWindow(nullptr);
        SetDefinitionFieldHooks({});
        SetWindowCreationHooks({});
        SetDialogLayerHooks({});
        SetWindowContentsTeardown(nullptr);
        SetWindowCanvasHooks({});
    }

    // With a null label the name slot is not set at all, as the tabs field needs it.
    static Symbol *field(const std::string &stem, const char *type, const char *label) {
        Symbol *object = fresh_object(stem);
        put_slot(object, "type", make_char(type));
        if (label) put_slot(object, "name", make_char(label));
        return object;
    }
    // A dialog of the fields, modeless unless a subtype is given.
    static Symbol *dialog(const std::vector<Symbol *> &fields, const char *subtype = nullptr) {
        Symbol *definition = fresh_object("dl_dialog");
        put_slot(definition, "type", make_char("dialog"));
        put_slot(definition, "label", make_char("Options"));
        put_slot(definition, "width", make_int(40));
        put_slot(definition, "depth", make_int(10));
        if (subtype) put_slot(definition, "subtype", make_char(subtype));
        // The slots are numbered from 1 in the order of the vector: two fields become field1 and
        // field2.
        int n = 0;
        for (Symbol *f : fields)
            put_slot(definition, ("field" + std::to_string(++n)).c_str(), f);
        return definition;
    }
    // For modeless dialogs. Create on a modal one does not return until the dialog has ended, so
    // the modal tests make the record themselves, queue their steps and then call Create.
    static CPR_WIN *open(Symbol *definition) {
        CPR_WIN *record = CreateWindowRecord(definition);
        EXPECT_EQ(record->Create(definition), 1);
        return record;
    }
    static int field_count(const CPR_WIN *w) {
        int n = 0;
        for (CPR_FIELD *f = w->firstField; f; f = f->next)
            ++n;
        return n;
    }
    // Gives the first match in list order, or null when the window has no field of that type.
    static CPR_FIELD *field_of_type(const CPR_WIN *w, int type) {
        for (CPR_FIELD *f = w->firstField; f; f = f->next)
            if (f->type == type) return f;
        return nullptr;
    }

    // As a member it is made before SetUp installs the canvas services and destroyed after
    // TearDown, so it encloses the whole change.
    HookSwap<CanvasViewServices> saved_services{ViewServices()};
};

TEST_F(MeroDialogTest, FieldsStandInDialogUnitsWithTheirLabelsWhole) {
    const char *label = "Hello, remember my choice";
    CPR_WIN *w = open(dialog({field("dl_check", "check_box", label)}));
    ASSERT_NE(w->dialog, nullptr);
    CPR_FIELD *check = field_of_type(w, FIELD_CHECK_BOX);
    ASSERT_NE(check, nullptr);
    auto *button = qobject_cast<QAbstractButton *>(check->control);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), label);
    // The flow's box in dialog units places the control; it grows only to show its label.
    QRect units(check->box->x, check->box->y, check->box->width, check->box->height);
    // Rewrites the rectangle in place: from here on units holds pixels and can be compared with
    // the control's geometry.
    ASSERT_TRUE(MapDialogRect(handle_of(w->dialog), units));
    EXPECT_GT(units.width(), 100) << "the box was not laid out by its label";
    EXPECT_EQ(button->pos(), units.topLeft());
    EXPECT_EQ(button->height(), units.height());
    // Position and height must match the box exactly, but the width may exceed it. It has to hold
    // the size hint and be more than the bare text, because the check mark takes room as well.
    EXPECT_GE(button->width(), units.width());
    EXPECT_GE(button->width(), button->sizeHint().width());
    EXPECT_GT(button->width(), QFontMetrics(button->font()).horizontalAdvance(label));
    w->dialog->show();
    QApplication::processEvents();
    save_picture(w->dialog, "dialog_check_box_label");
}

TEST_F(MeroDialogTest, TabFieldsAreLaidOutFirstAndOpenComesOnceAfterTheControls) {
    Symbol *name = field("dl_name", "text", "Name");
    // The page has no type of its own; it carries its fields from field1 on, and the tabs object
    // carries its pages from page1 on.
    Symbol *page = fresh_object("dl_page");
    def_slot(page, "field1", field("dl_agree", "check_box", "Agree"), YESSYM, MUSYM);
    Symbol *tabs = field("dl_tabs", "tabs", nullptr);
    def_slot(tabs, "page1", page, YESSYM, MUSYM);
    // The text field comes first in the definition, so the order checked below cannot come from
    // the slot numbers.
    Symbol *definition = dialog({name, tabs});
    put_slot(definition, "func_open", make_char("dl_open"));
    CPR_WIN *w = open(definition);
    ASSERT_NE(w->dialog, nullptr);
    EXPECT_EQ(value_int(find_variable("dl_opens")), 1);
    CPR_FIELD *tab = field_of_type(w, FIELD_TABS);
    CPR_FIELD *text = field_of_type(w, FIELD_TEXT);
    ASSERT_NE(tab, nullptr);
    ASSERT_NE(text, nullptr);
    // The flow starts with the tab field, so it takes the first cell.
    EXPECT_LE(tab->box->y, text->box->y);
    EXPECT_NE(text->control, nullptr);
}

TEST_F(MeroDialogTest, EnterNeverClosesAndEscDestroysAModelessDialog) {
    CPR_WIN *w = open(dialog({field("dl_ok", "button", "OK")}));
    // A QPointer turns null when the widget is destroyed, which a plain pointer could not show.
    QPointer<QWidget> shown = w->dialog;
    ASSERT_NE(shown, nullptr);
    // In a dialog, Enter arrives as the command IDOK and Esc as IDCANCEL. Sending the commands
    // directly keeps the test free of keyboard focus.
    SendMessage(handle_of(shown), WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    QApplication::processEvents();
    EXPECT_TRUE(shown && shown->isVisible());
    SendMessage(handle_of(shown), WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    // Qt holds back deferred deletes until control returns to an outer event loop, which a test
    // body does not do. Sending them by hand makes the deletion happen now.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(shown.isNull());
    // The record outlives its dialog, so its pointer must have been cleared.
    EXPECT_EQ(w->dialog, nullptr);
}

TEST_F(MeroDialogTest, EscEndsTheRunOfAModalDialogAndEnterDoesNot) {
    Symbol *definition = dialog({field("dl_modal_ok", "button", "OK")}, "modal");
    CPR_WIN *record = CreateWindowRecord(definition);
    bool stayed_after_enter = false;
    // Runs inside the modal loop that Create starts. The record has no dialog yet at this point,
    // so the lambda looks it up when it fires.
    QTimer::singleShot(0, [&] {
        WindowHandle d = handle_of(record->dialog);
        SendMessage(d, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        // IsWindow comes first, so a dialog that Enter had wrongly closed is not asked whether it
        // is visible.
        stayed_after_enter = IsWindow(d) && record->dialog->isVisible();
        // This key also lets the test go on: Create returns when the dialog has ended.
        QTest::keyClick(record->dialog, Qt::Key_Escape);
    });
    EXPECT_EQ(record->Create(definition), 1);
    EXPECT_TRUE(stayed_after_enter);
    EXPECT_EQ(record->dialog, nullptr);
}

// Sends the same close message twice, first with a procedure that says no and then with one that
// says yes. A refusal must leave everything as it was; acceptance must empty the window
// completely.
TEST_F(MeroDialogTest, TheCloseBoxAsksTheScriptAndAcceptedEmptiesTheFields) {
    Symbol *definition = dialog({field("dl_a", "check_box", "First"), field("dl_b", "text", "B")});
    put_slot(definition, "func_close", make_char("dl_no"));
    CPR_WIN *w = open(definition);
    ASSERT_NE(w->dialog, nullptr);
    const int fields = field_count(w);
    ASSERT_EQ(fields, 2);
    // Controls and keys are noted now because the accepted close removes the field records they
    // are read from.
    std::vector<QPointer<QWidget>> controls;
    std::vector<AttachKey> keys;
    for (CPR_FIELD *f = w->firstField; f; f = f->next) {
        controls.emplace_back(f->control);
        keys.push_back(f->objectNumber);
        EXPECT_NE(FindAttachment(f->objectNumber), nullptr);
    }

    SendMessage(handle_of(w->dialog), WM_CLOSE, 0, 0);
    // After "no" the record is not marked closed, and the fields and controls are all still there.
    EXPECT_EQ(w->closed, 0);
    EXPECT_EQ(field_count(w), fields);
    EXPECT_TRUE(w->dialog->isVisible());
    for (const auto &control : controls)
        EXPECT_FALSE(control.isNull());

    // The open record is changed, not the definition it was created from. It owns the text, so the
    // old name is freed and the new one is copied into engine memory.
    engine_free(w->closeProc);
    w->closeProc = engine_text_copy("dl_yes");
    SendMessage(handle_of(w->dialog), WM_CLOSE, 0, 0);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // After "yes" the field list is empty and the widgets are gone. The attachment table must have
    // dropped the keys too, or a lookup would still find a field that no longer exists.
    EXPECT_EQ(w->closed, 1);
    EXPECT_EQ(w->firstField, nullptr);
    for (const auto &control : controls)
        EXPECT_TRUE(control.isNull());
    for (AttachKey key : keys)
        EXPECT_EQ(FindAttachment(key), nullptr);
}

TEST_F(MeroDialogTest, AModalDialogOfThreeFieldsShowsThemAtTheirLayoutPlaces) {
    Symbol *name = field("dl_m_name", "text", "Name");
    Symbol *agree = field("dl_m_agree", "check_box", "I agree to the terms");
    // The rows leave gaps, and the first field gives none, so the order down the dialog is what
    // gets tested and not fixed distances.
    put_slot(agree, "row", make_int(2));
    Symbol *ok = field("dl_m_ok", "button", "OK");
    put_slot(ok, "row", make_int(4));
    Symbol *definition = dialog({name, agree, ok}, "modal");
    put_slot(definition, "title_bar_font", make_char("Liberation Serif#12"));
    CPR_WIN *record = CreateWindowRecord(definition);
    std::vector<std::pair<QRect, QRect>> places; // control, box mapped from dialog units
    QImage picture;
    // Everything is measured while the dialog runs; when Create returns there is no dialog left to
    // ask.
    QTimer::singleShot(0, [&] {
        QWidget *d = record->dialog;
        // A fatal assertion leaves just the lambda. The list then stays empty, and the size check
        // after Create stops the test.
        ASSERT_NE(d, nullptr);
        for (CPR_FIELD *f = record->firstField; f; f = f->next) {
            QRect units(f->box->x, f->box->y, f->box->width, f->box->height);
            MapDialogRect(handle_of(d), units);
            // A field without a control is entered with an empty rectangle, so the count stays
            // right and the width comparison reports it.
            places.emplace_back(f->control ? f->control->geometry() : QRect(), units);
        }
        picture = d->grab().toImage();
        save_picture(d, "modal_dialog_three_fields");
        QTest::keyClick(d, Qt::Key_Escape);
    });
    EXPECT_EQ(record->Create(definition), 1);
    ASSERT_EQ(places.size(), 3u);
    for (const auto &[control, units] : places) {
        EXPECT_EQ(control.topLeft(), units.topLeft());
        EXPECT_GE(control.width(), units.width());
        EXPECT_FALSE(units.isEmpty());
    }
    // Each field stands below the one before.
    EXPECT_LT(places[0].first.bottom(), places[1].first.top() + 1);
    // QRect's bottom is top + height - 1: a control at 10 with height 20 ends at 29. The + 1 lets
    // the next one start at 29 or further down, so they may share one pixel row.
    EXPECT_LT(places[1].first.bottom(), places[2].first.top() + 1);
    EXPECT_FALSE(picture.isNull());
}

TEST_F(MeroDialogTest, TooltipsComeFromTheObjectsAndFollowTheEnabledFlag) {
    Symbol *check = field("dl_tip", "check_box", "Tipped");
    put_slot(check, "tooltip", make_char("Says why"));
    CPR_WIN *w = open(dialog({check}));
    CPR_FIELD *f = field_of_type(w, FIELD_CHECK_BOX);
    ASSERT_NE(f, nullptr);
    ASSERT_NE(f->control, nullptr);
    EXPECT_EQ(f->control->toolTip(), "Says why");
    EXPECT_TRUE(dialog_tools_active(handle_of(w->dialog)));

    Symbol *other = field("dl_tip2", "check_box", "Quiet");
    put_slot(other, "tooltip", make_char("Hidden"));
    CPR_WIN *quiet = open(dialog({other}));
    // The flag is changed after opening, so OnInitDialog is run again to make the dialog take
    // notice of it.
    quiet->toolTipsEnabled = 0;
    CMeroDialog::Of(quiet->dialog)->OnInitDialog();
    EXPECT_FALSE(dialog_tools_active(handle_of(quiet->dialog)));
    // Enabled later, they come on with the next message the dialog translates.
    quiet->toolTipsEnabled = 1;
    quiet->dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(quiet->dialog));
    // Any message would do here; the point is that the flag is read again while messages are
    // translated, with no second OnInitDialog.
    QTest::mouseMove(quiet->dialog, QPoint(2, 2));
    EXPECT_TRUE(dialog_tools_active(handle_of(quiet->dialog)));
}

TEST_F(MeroDialogTest, MouseMoveRightUpAndDoubleClickReachTheScript) {
    Symbol *definition = dialog({field("dl_m", "button", "M")});
    put_slot(definition, "mouse_func", make_char("dl_mouse"));
    CPR_WIN *w = open(definition);
    ASSERT_NE(w->dialog, nullptr);
    w->dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w->dialog));
    // Close to the lower right corner, away from the button, so that the dialog itself receives
    // the mouse events.
    const QPoint at(w->dialog->width() - 3, w->dialog->height() - 4);
    QTest::mouseMove(w->dialog, at);
    QTest::mouseClick(w->dialog, Qt::RightButton, {}, at);
    QTest::mouseDClick(w->dialog, Qt::LeftButton, {}, at);
    const std::string events = value_text(find_variable("dl_events"));
    // The presses, and the releases around the double click, leave no entry: the script hears of a
    // right click when the button goes up and of a double click once.
    EXPECT_EQ(events, "mousemove;rbtnup;lbtndblclk;");
}
TEST_F(MeroDialogTest, APaintOfOneRectangleCopiesOnlyThatRectangle) {
    CPR_WIN *w = open(dialog({field("dl_p", "button", "P")}));
    ASSERT_NE(w->dialog, nullptr);
    w->layoutBox->background = RGB(255, 0, 0);
    QImage target(w->dialog->size(), QImage::Format_RGB32);
    // Magenta marks pixels the paint has not touched, as the background is red.
    target.fill(Qt::magenta);
    // The rectangle starts at 10, 10 and is 20 by 15, so it covers x 10 to 29 and y 10 to 24. Thus
    // 29, 24 is its last pixel, while 30, 24 and 29, 25 lie just outside.
    CMeroDialog::Of(w->dialog)->OnPaint(&target, QRect(10, 10, 20, 15));
    EXPECT_EQ(target.pixelColor(10, 10), QColor(255, 0, 0));
    EXPECT_EQ(target.pixelColor(29, 24), QColor(255, 0, 0));
    for (QPoint outside : {QPoint(9, 10), QPoint(30, 24), QPoint(29, 25), QPoint(60, 60)})
        EXPECT_EQ(target.pixelColor(outside), QColor(Qt::magenta)) << outside.x() << outside.y();
}

TEST_F(MeroDialogTest, ATransparentCheckBoxShowsThePageBackgroundThroughIt) {
    const std::int32_t saved_class = OsVersionClass;
    // In force just while the dialog is created. It is put back before the first assertion that
    // could leave the test early, so the setting cannot leak.
    OsVersionClass = 0x400;
    Symbol *clear = field("dl_clear", "check_box", "Clear");
    put_slot(clear, "transparent", YESSYM);
    Symbol *solid = field("dl_solid", "check_box", "Solid");
    put_slot(solid, "row", make_int(2));
    Symbol *definition = dialog({clear, solid});
    CPR_WIN *w = open(definition);
    OsVersionClass = saved_class;
    ASSERT_NE(w->dialog, nullptr);
    // Red differs from the button face colour, so the two boxes can be told apart in the picture.
    // It is set before the dialog is shown and painted.
    w->layoutBox->background = RGB(255, 0, 0);
    w->dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w->dialog));
    QImage picture = w->dialog->grab().toImage();
    save_picture(w->dialog, "dialog_transparent_check_box");
    std::vector<QWidget *> boxes;
    // List order matters: the checks below take the transparent box as the first entry and the
    // solid one as the second.
    for (CPR_FIELD *f = w->firstField; f; f = f->next)
        boxes.push_back(f->control);
    ASSERT_EQ(boxes.size(), 2u);
    // A point of each box right of its label, where only the background shows.
    auto background_of = [&](QWidget *box) {
        QRect r = box->geometry();
        // QRect's right and bottom are the last pixels inside, so this point lies one pixel in
        // from the corner.
        return picture.pixelColor(r.right() - 1, r.bottom() - 1);
    };
    EXPECT_EQ(background_of(boxes[0]), QColor(255, 0, 0));
    ColorRef face = GetSysColor(COLOR_BTNFACE);
    // The box without the transparent slot paints its own face, so the system's button colour
    // shows there and not the red of the page.
    EXPECT_EQ(background_of(boxes[1]), QColor(GetRValue(face), GetGValue(face), GetBValue(face)));
}
} // namespace
