/*
 * Tests menu fields, which offer a window menu's items in a combo box, and label fields. The menu
 * tests build a small menu with two usable items around a separator and a textless one, send
 * messages or call OnSelChange, and read back what the procedures wrote into script variables. A
 * choice goes from the combo position to the menu item behind it, whose command runs, and the
 * field event gets the position too. The label tests look at the stored text, the drawn picture,
 * the cursor and the commands that reach the form.
 */
#include "field_control_support.h"

#include "fields/label_control.h"
#include "fields/menu_sel.h"

#include "app/windows/cursor_names.h"
#include "app/windows/window_menu.h"
#include "engine/kelgen.h"
#include "engine/menu_record.h"
#include "platform/gui/controls.h"
#include "platform/gui/cursors.h"
#include "platform/gui/message_ids.h"

#include <QComboBox>
#include <QImage>

#include <memory>
#include <string>
#include <vector>

namespace {

std::string text_of(const char *name) {
    const char *text = value_text(find_variable(name));
    return text ? text : "";
}

// The value is the number of the constant that names the command, or 0 for an item without one.
MenuItem menu_item(const char *shown, const char *command) {
    MenuItem item;
    item.shown = shown;
    item.text = shown;
    item.value = command ? int(make_constant(TYPE_CHAR, 0, 0, command)->number) : 0;
    return item;
}

// The procedures record what they were called with; mnu_close answers as mnu_answer says.
class MenuFields : public FieldControlTest {
protected:
    void SetUp() override {
        FieldControlTest::SetUp();
        define_procedure("mnu_open", "begin\nmnu_ran = \"open\"\nmnu_y = y\nreturn yes\nend");
        define_procedure("mnu_close", "begin\nmnu_ran = \"close\"\nmnu_y = y\n"
                                      "if (mnu_answer eq \"no\") return no\nreturn yes\nend");
        define_procedure("mnu_event", "begin\nmnu_value = v\nreturn yes\nend");
        set_variable("mnu_ran", TYPE_CHAR, 0, 0, "");
        set_variable("mnu_answer", TYPE_CHAR, 0, 0, "yes");
        set_variable("mnu_value", TYPE_INT, 0, 0, nullptr);
    }
    CPR_FIELD *menu_field() {
        CPR_FIELD *field = new_field(FIELD_MENU, "", 10, 10, 140, 24);
        menu = std::make_unique<WindowMenu>();
        menu->record = std::make_unique<MenuRecord>();
        // Items 0 and 3 are usable, so Close is entry 2 to a script though it is the fourth item.
        // The menu is attached before the control is created, because the combo box is filled by
        // the time creation returns.
        menu->record->items = {menu_item("&Open", "mnu_open"), menu_item("-x", nullptr),
                               menu_item("", nullptr), menu_item("Close", "mnu_close")};
        field->menu = menu.get();
        field->function.reset(engine_text_copy("mnu_event"));
        field->CreateControlOfType(form.get(), 10, 10, 140, 0);
        return field;
    }
    // The fields only borrow the menu, which the fixture owns. They are detached before the base
    // teardown runs and the menu is freed last, so no field is left pointing at a freed one.
    void TearDown() override {
        for (auto &field : fields)
            field->menu = nullptr;
        FieldControlTest::TearDown();
        menu.reset();
    }
    static CMenuSel *menu_of(CPR_FIELD *field) {
        return dynamic_cast<CMenuSel *>(FieldControl::Of(field->control));
    }
    static int send(CPR_FIELD *field, Symbol *message) {
        int result = menu_of(field)->HandleMessage(message);
        free_value(message);
        return result;
    }
    static std::vector<std::string> entries(CPR_FIELD *field) {
        auto *combo = qobject_cast<QComboBox *>(field->control);
        std::vector<std::string> out;
        for (int i = 0; i < combo->count(); ++i)
            out.push_back(combo->itemText(i).toStdString());
        return out;
    }
    static int selected(CPR_FIELD *field) {
        return int(SendMessage(handle_of(field->control), CB_GETCURSEL, 0, 0));
    }

    std::unique_ptr<WindowMenu> menu;
};

TEST_F(MenuFields, EntriesLeaveOutSeparatorsAndTextlessItems) {
    CPR_FIELD *field = menu_field();
    ASSERT_NE(menu_of(field), nullptr);
    EXPECT_EQ(entries(field), (std::vector<std::string>{"Open", "Close"}));
    EXPECT_EQ(selected(field), 0) << "the first entry starts selected";
    // Combo position 1 stands for item 3; this map keeps choices right when entries are left out.
    EXPECT_EQ(menu_of(field)->entryItems(), (std::vector<int>{0, 3}));

    const struct {
        const char *what;
        Symbol *message;
        int result;
        // -1 means that the selection is not compared.
        int selection;
    } cases[] = {{"int 0", make_int(0), 1, 0},      {"int 2", make_int(2), 1, 1},
                 {"int 5", make_int(5), 0, -1},     {"&Open", make_char("&Open"), 1, 0},
                 {"Open", make_char("Open"), 0, 0}, {"Close", make_char("Close"), 1, 1},
                 {"-x", make_char("-x"), 0, 1},     {"float", make_float(2.0), 0, 1}};
    // The cases share one field and run in order, so a refused message is compared with the
    // selection left before it: Close sets 1, and -x and the float keep it. Text is matched with
    // its ampersand, so &Open is found while Open, as displayed, is not.
    for (const auto &c : cases) {
        EXPECT_EQ(send(field, c.message), c.result) << c.what;
        if (c.selection >= 0) {
            EXPECT_EQ(selected(field), c.selection) << c.what;
        }
    }
    EXPECT_EQ(menu_of(field)->HandleMessage(nullptr), 0);
}

TEST_F(MenuFields, ChoosingAnEntryRunsItsOwnItem) {
    CPR_FIELD *field = menu_field();
    send(field, make_int(2));
    EXPECT_EQ(menu_of(field)->OnSelChange(), 1);
    EXPECT_EQ(text_of("mnu_ran"), "close") << "separators shift nothing";
    // The position counts entries from 1, so it is 2 here, neither the combo's 1 nor the item
    // index 3.
    EXPECT_EQ(value_int(find_variable("mnu_y")), 2);
    EXPECT_EQ(value_int(find_variable("mnu_value")), 2) << "the field event gets the position";
}

TEST_F(MenuFields, ABoundVariableFollowsTheCommandsAnswer) {
    Symbol *variable = set_variable("mnu_bound", TYPE_CHAR, 0, 0, "before");
    CPR_FIELD *field = menu_field();
    // The field knows the variable by its number. Choosing Close writes the displayed text into
    // it, but not when the command answers no.
    field->boundNumber = variable->number;
    send(field, make_int(2));
    set_variable("mnu_answer", TYPE_CHAR, 0, 0, "no");
    menu_of(field)->OnSelChange();
    EXPECT_EQ(text_of("mnu_bound"), "before") << "a refusing command keeps the variable";
    set_variable("mnu_answer", TYPE_CHAR, 0, 0, "yes");
    menu_of(field)->OnSelChange();
    EXPECT_EQ(text_of("mnu_bound"), "Close");
}

// The window procedure is a plain function without access to the fixture, so the characters go to
// a static list. It lasts across tests and has to be cleared before use.
std::vector<WParam> &posted_characters() {
    static std::vector<WParam> seen;
    return seen;
}

// Notes characters but still hands each message on, so the commands go on being recorded.
LResult menu_form_proc(WindowHandle window, MessageId message, WParam wparam, LParam lparam) {
    if (message == WM_CHAR) posted_characters().push_back(wparam);
    return command_recording_proc(window, message, wparam, lparam);
}

TEST_F(MenuFields, EnterInADialogRunsTheDefaultButtonAndReachesTheParent) {
    CPR_FIELD *field = menu_field();
    CPR_FIELD *ok = new_field(FIELD_BUTTON, "OK", 10, 60);
    // Subtype 1 makes this the default button, and its command carries the number 1.
    ok->subtype = 1;
    ok->CreateControlOfType(form.get(), 10, 60, 80, 0);
    SetWindowProc(handle_of(form.get()), menu_form_proc);
    show_form();
    save_picture(form.get(), "menu_field");
    field->control->setFocus();
    // Cleared after the form is shown and the field has the focus, so the lists hold just what the
    // key press causes.
    posted_characters().clear();
    recorded_commands().clear();
    QTest::keyClick(field->control, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(posted_characters(), (std::vector<WParam>{'\r'}));
    ASSERT_EQ(recorded_commands().size(), 1u) << "the dialog heard of the default button";
    EXPECT_EQ(LOWORD(recorded_commands()[0].wparam), 1);
}

class LabelFields : public FieldControlTest {
protected:
    // Black on white gives the drawn text the contrast that inked_bands needs, where a pixel is
    // dark below a grey of 128.
    CPR_FIELD *label_field(std::int32_t subtype = 0) {
        CPR_FIELD *field = new_field(FIELD_LABEL, "start", 10, 10, 160, 40);
        field->subtype = subtype;
        field->box->foreground = 0x000000;
        field->box->background = 0xFFFFFF;
        field->CreateControlOfType(form.get(), 10, 10, 160, 0);
        return field;
    }
    static CLabel *label_of(CPR_FIELD *field) {
        return dynamic_cast<CLabel *>(FieldControl::Of(field->control));
    }
    static int send(CPR_FIELD *field, Symbol *message) {
        int result = label_of(field)->HandleMessage(message);
        free_value(message);
        return result;
    }
    // The rows of the label's picture that hold dark pixels.
    static int inked_bands(QWidget *w) {
        QImage picture = w->grab().toImage();
        int bands = 0;
        bool previous = false;
        // A band begins where an inked row follows a blank one, so blank, ink, ink, blank, ink
        // counts 2. A glyph with a gap in its height, such as a dotted i, would add a band; the
        // two-line test draws a and b, which have none.
        for (int y = 0; y < picture.height(); ++y) {
            bool ink = false;
            for (int x = 0; x < picture.width() && !ink; ++x)
                ink = qGray(picture.pixel(x, y)) < 128;
            if (ink && !previous) ++bands;
            previous = ink;
        }
        return bands;
    }
};

TEST_F(LabelFields, TextsVerbsAndLines) {
    CPR_FIELD *field = label_field();
    ASSERT_NE(label_of(field), nullptr);
    EXPECT_EQ(label_of(field)->labelText(), "start");
    // Text that is no verb replaces the label's own, with %n turned into a line break. inactivate
    // is a verb and disables the control, and a number is refused.
    EXPECT_EQ(send(field, make_char("select")), 1);
    EXPECT_EQ(label_of(field)->labelText(), "select") << "select is no verb of labels";
    EXPECT_EQ(send(field, make_char("a%nb")), 1);
    EXPECT_EQ(label_of(field)->labelText(), "a\r\nb");
    show_form();
    EXPECT_EQ(inked_bands(field->control), 2) << "two lines drawn";
    save_picture(field->control, "label_two_lines");
    EXPECT_EQ(send(field, make_char(nullptr)), 1);
    EXPECT_EQ(label_of(field)->labelText(), "") << "a null text empties the label";
    EXPECT_EQ(inked_bands(field->control), 0);
    EXPECT_EQ(send(field, make_char("inactivate")), 1);
    EXPECT_FALSE(field->control->isEnabled());
    EXPECT_EQ(send(field, make_int(3)), 0);
}

TEST_F(LabelFields, ARefusedClickIsStillHandled) {
    // The procedure answers no, yet the label must treat the click as its own: one call, and no
    // command for the form.
    define_procedure("lbl_event", "begin\nlbl_clicks = lbl_clicks + 1\nreturn no\nend");
    set_variable("lbl_clicks", TYPE_INT, 0, 0, nullptr);
    CPR_FIELD *field = label_field();
    field->function.reset(engine_text_copy("lbl_event"));
    show_form();
    recorded_commands().clear();
    QTest::mouseClick(field->control, Qt::LeftButton);
    EXPECT_EQ(value_int(find_variable("lbl_clicks")), 1);
    EXPECT_TRUE(recorded_commands().empty()) << "the click did not reach the dialog";
}

TEST_F(LabelFields, HotspotLabelsShowTheHotspotCursor) {
    CPR_FIELD *hot = label_field(LABEL_SUBTYPE_HOTSPOT);
    std::optional<QCursor> expected = cursor_of_id(int(ProgramCursor(HOTSPOT_CURSOR_RESOURCE)));
    ASSERT_TRUE(expected.has_value());
    EXPECT_TRUE(hot->control->testAttribute(Qt::WA_SetCursor));
    EXPECT_EQ(hot->control->cursor().shape(), expected->shape());
    CPR_FIELD *plain = label_field();
    // A Qt widget without a cursor of its own reports its parent's, so the plain label is tested
    // by the attribute and not by the shape.
    EXPECT_FALSE(plain->control->testAttribute(Qt::WA_SetCursor));
}
} // namespace
