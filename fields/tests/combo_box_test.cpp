/*
 * Exercises combo box fields: the text verbs that fill, edit and search the list, the forms in
 * which a value is read back, and the script events that follow a choice. Messages go directly to
 * the control's HandleMessage, while results are read from the widget, through window messages or
 * through ControlValue. Positions in scripts count from 1 and selections in the control from 0, so
 * item 2 appears as selection 1. The event tests bind the field to a variable and let a script
 * answer decide whether it changes.
 */
#include "field_control_support.h"

#include "fields/combo_box.h"
#include "fields/field_values.h"
#include "fields/window_fields.h"
#include "records/gpk_records.h"

#include "app/merownd_app.h"
#include "engine/kelgen.h"
#include "platform/gui/controls.h"

#include <QComboBox>

#include <string>
#include <vector>

namespace {

// The first style has an edit part that can show text not in the list; the second has none, so its
// value can only come from an item.
constexpr std::uint32_t DROP_DOWN = 2;
constexpr std::uint32_t DROP_DOWN_LIST = 3;

class ComboBoxes : public FieldControlTest {
protected:
    // The style must be in the record before the control is created, as it decides whether there
    // is an edit part. Pass another y to place a second combo on the same form.
    CPR_FIELD *combo_field(std::uint32_t style, int y = 10) {
        CPR_FIELD *field = new_field(FIELD_COMBO_BOX, "", 10, y, 160, 120);
        field->style = style;
        field->CreateControlOfType(form.get(), 10, y, 160, 0);
        return field;
    }
    // Gives null when the control is of another class, which the first test checks before using
    // it.
    static CCombBox *combo_of(CPR_FIELD *field) {
        return dynamic_cast<CCombBox *>(FieldControl::Of(field->control));
    }
    // Takes over the message and frees it. A test that wants to look at the value afterwards has
    // to call HandleMessage itself.
    static int send(CPR_FIELD *field, Symbol *message) {
        int result = combo_of(field)->HandleMessage(message);
        free_value(message);
        return result;
    }
    static int send_text(CPR_FIELD *field, const char *text) {
        return send(field, make_char(text));
    }
    static std::vector<std::string> items(CPR_FIELD *field) {
        auto *combo = static_cast<QComboBox *>(field->control);
        std::vector<std::string> out;
        for (int i = 0; i < combo->count(); ++i)
            out.push_back(combo->itemText(i).toStdString());
        return out;
    }
    // Counts from 0, with -1 for no selection.
    static int selected(CPR_FIELD *field) {
        return int(SendMessage(handle_of(field->control), CB_GETCURSEL, 0, 0));
    }
    // Turns any value into a comparable string: an integer gets a "#", so position 2 cannot be
    // mistaken for the text "2", and a missing text reads as empty. The text is copied before the
    // value is freed.
    static std::string read_back(CPR_FIELD *field) {
        Symbol *value = combo_of(field)->ControlValue();
        std::string text = value == MUSYM ? "<unknown>"
                           : value_type(value) == TYPE_INT
                               ? "#" + std::to_string(value_int(value))
                               : std::string(value_text(value) ? value_text(value) : "");
        free_value(value);
        return text;
    }
};

using Strings = std::vector<std::string>;

TEST_F(ComboBoxes, OneLineVerbsDeleteSelectAndSearch) {
    CPR_FIELD *field = combo_field(DROP_DOWN);
    ASSERT_NE(combo_of(field), nullptr);
    EXPECT_NE(combo_of(field)->editChild(), nullptr) << "a drop-down has its edit part";
    EXPECT_EQ(send(field, make_text("one\ntwo\nABC\nPARIS\nRome")), 1);
    EXPECT_EQ(items(field), (Strings{"one", "two", "ABC", "PARIS", "Rome"}));

    // The rows build on each other. "delete 2" removes the second item, "delete abc" finds ABC in
    // any case, and an unknown text, a position past the end or a negative one returns 0 and
    // leaves the list alone.
    const struct {
        const char *text;
        int result;
        Strings left;
    } deletes[] = {{"delete 2", 1, {"one", "ABC", "PARIS", "Rome"}},
                   {"delete abc", 1, {"one", "PARIS", "Rome"}},
                   {"delete zzz", 0, {"one", "PARIS", "Rome"}},
                   {"delete 9", 0, {"one", "PARIS", "Rome"}},
                   {"delete  -1", 0, {"one", "PARIS", "Rome"}}};
    for (const auto &d : deletes) {
        EXPECT_EQ(send_text(field, d.text), d.result) << d.text;
        EXPECT_EQ(items(field), d.left) << d.text;
    }

    EXPECT_EQ(send_text(field, "data 1"), 1);
    EXPECT_EQ(selected(field), 0);
    EXPECT_EQ(send_text(field, "search Paris"), 1);
    EXPECT_EQ(selected(field), 1) << "found in any case";
    EXPECT_EQ(send_text(field, "rome"), 1);
    EXPECT_EQ(selected(field), 2) << "any other text searches too";
    // A search without a match still returns 1, because the text ends up in the edit part.
    EXPECT_EQ(send_text(field, "search Oslo"), 1);
    EXPECT_EQ(GetWindowText(handle_of(field->control)), "Oslo") << "none: the edit shows it";
    EXPECT_EQ(send_text(field, "unselect"), 1);
    EXPECT_EQ(selected(field), -1);

    // Numbers select by position from 1, so 2 gives selection 1, while 0 and negative numbers are
    // refused.
    EXPECT_EQ(send(field, make_int(2)), 1);
    EXPECT_EQ(selected(field), 1);
    for (std::int32_t n : {0, -3})
        EXPECT_EQ(send(field, make_int(n)), 0) << n;
    EXPECT_EQ(selected(field), 1) << "refused numbers change nothing";
    for (const char *escape : {"%n", "%", "n", ""})
        EXPECT_EQ(send_text(field, escape), 0) << escape;
    // Floats and a null message are refused as well, not treated as positions or text.
    EXPECT_EQ(send(field, make_float(1.0)), 0);
    EXPECT_EQ(combo_of(field)->HandleMessage(nullptr), 0);
    EXPECT_EQ(send_text(field, "select all"), 1);
    EXPECT_EQ(send_text(field, "erase"), 1);
    EXPECT_TRUE(items(field).empty());
}

TEST_F(ComboBoxes, MultiLineTextsReplaceInsertAndLabelItems) {
    CPR_FIELD *field = combo_field(DROP_DOWN);
    EXPECT_EQ(send(field, make_text("red\ngreen")), 1);
    EXPECT_EQ(items(field), (Strings{"red", "green"}));
    // The new lines go in before the old second item, which moves "green" from position 2 to 4.
    EXPECT_EQ(send(field, make_text("insert 2 a\r\nb")), 1);
    EXPECT_EQ(items(field), (Strings{"red", "a", "b", "green"}));
    // The line break at the end closes "y" and adds no empty item.
    EXPECT_EQ(send(field, make_text("insert x\r\ny\r\n")), 1);
    EXPECT_EQ(items(field), (Strings{"red", "a", "b", "green", "x", "y"})) << "no number: appended";

    // Held by the test instead of going through send, so its type can be checked after the call. A
    // carriage return alone does not make the value multi-line, so it is treated as search text
    // and lands in the edit part.
    Symbol *one_line = make_text("insert 2 c\rd");
    EXPECT_EQ(combo_of(field)->HandleMessage(one_line), 1);
    EXPECT_EQ(value_type(one_line), TYPE_TEXT) << "the caller's value keeps its type";
    free_value(one_line);
    EXPECT_EQ(items(field).size(), 6u) << "a single-line value inserts nothing";
    EXPECT_EQ(GetWindowText(handle_of(field->control)), "insert 2 c\rd");

    // Labels consecutive items starting at position 2, so "first" belongs to item 2 and "second"
    // to item 3, which is selection 2.
    EXPECT_EQ(send(field, make_text("data 2 first\r\nsecond")), 1);
    EXPECT_EQ(send_text(field, "data second"), 1);
    EXPECT_EQ(selected(field), 2) << "the item whose data is that text";

    // Once a text counts as multi-line, %n, a carriage return, a line feed and the pair all
    // separate items. The empty line in the middle is kept as an empty item.
    EXPECT_EQ(send(field, make_text("one%ntwo\r\n\r\nfour\rfive\n")), 1);
    EXPECT_EQ(items(field), (Strings{"one", "two", "", "four", "five"}));

    // Long enough to show up a fixed-size line buffer, which would cut or split the item.
    const std::string long_line(3000, 'x');
    EXPECT_EQ(send(field, make_text((long_line + "\nshort").c_str())), 1);
    EXPECT_EQ(items(field), (Strings{long_line, "short"})) << "long lines are added whole";
}

TEST_F(ComboBoxes, ValueReadsItemsPositionsAndData) {
    CPR_FIELD *list = combo_field(DROP_DOWN_LIST);
    EXPECT_EQ(combo_of(list)->editChild(), nullptr);
    send(list, make_text("New York\nParis"));
    EXPECT_EQ(read_back(list), "<unknown>") << "an empty drop-down list";
    send(list, make_int(1));
    // The option chooses how much of the selected item is read: 5 stops at the blank, 7 takes one
    // character, and 6 and 8 give the whole of this text.
    const struct {
        std::int32_t unit;
        const char *text;
    } units[] = {{5, "New"}, {6, "New York"}, {7, "N"}, {8, "New York"}};
    for (const auto &u : units) {
        list->option = u.unit;
        EXPECT_EQ(read_back(list), u.text) << u.unit;
    }
    // A Japanese system takes a lead byte with the byte after it.
    send(list, make_text("\x82\xA0"
                         "ab\nx"));
    // The literal above is in two pieces because a hex escape takes every hex digit that follows,
    // and "ab" would otherwise become part of it.
    send(list, make_int(1));
    list->option = 7;
    // The language is a global, so it is put back after one read. With 17 the first character is
    // two bytes; with the earlier value it is the lead byte alone.
    const std::int32_t language = SystemLanguage;
    SystemLanguage = 17;
    EXPECT_EQ(read_back(list), "\x82\xA0");
    SystemLanguage = language;
    EXPECT_EQ(read_back(list), "\x82");
    list->option = 0;
    send(list, make_text("New York\nParis"));

    put_slot(list->object, "get_info", make_char("index"));
    send(list, make_int(2));
    EXPECT_EQ(read_back(list), "#2");
    Symbol *any = make_char("*");
    delete_slot_value(list->object, "get_info", any);
    free_value(any);
    // With get_info removed the value is text again, and an index of -1 asks for all items, each
    // ended by a line break.
    put_slot(list->object, "get_index", make_int(-1));
    EXPECT_EQ(read_back(list), "New York\r\nParis\r\n");
    put_slot(list->object, "get_info", make_char("data"));
    // Only item 2 gets a data text, so the first line of the result is empty.
    send(list, make_text("data 2 p\r\n"));
    EXPECT_EQ(read_back(list), "\r\np\r\n") << "data texts, empty when none";

    CPR_FIELD *drop = combo_field(DROP_DOWN, 60);
    send(drop, make_text("red\ngreen"));
    // "violet" matches no item, so it stays in the edit part and nothing is selected, which is the
    // state the index read below needs.
    send_text(drop, "violet");
    ASSERT_EQ(selected(drop), -1);
    put_slot(drop->object, "get_info", make_char("index"));
    EXPECT_EQ(read_back(drop), "#1") << "text without a selection counts as the first";
}

// The procedure records its x and y and answers as cmb_answer says.
class ComboEvents : public ComboBoxes {
protected:
    // Starts with the variable and the selected item both at "red". The attachment comes last,
    // when the control already has its items and selection.
    void SetUp() override {
        ComboBoxes::SetUp();
        define_procedure("cmb_event",
                         "begin\ncmb_x = x\ncmb_y = y\nif (cmb_answer eq \"yes\") return yes\n"
                         "if (cmb_answer eq \"no\") return no\nif (cmb_answer eq \"unknown\") "
                         "return unknown\nreturn cmb_answer\nend");
        variable = set_variable("cmb_bound", TYPE_CHAR, 0, 0, "red");
        field = new_field(FIELD_COMBO_BOX, "", 10, 10, 160, 120);
        field->style = DROP_DOWN_LIST;
        field->boundNumber = variable->number;
        field->function.reset(engine_text_copy("cmb_event"));
        field->CreateControlOfType(form.get(), 10, 10, 160, 0);
        send(field, make_text("red\ngreen\nblue"));
        send(field, make_int(1));
        ASSERT_EQ(AttachFieldToObject(field, AttachKeyOf(variable)), 1);
    }
    // One Down key moves the selection to the next item and is reported to the procedure as a
    // single click.
    void choose_next() { QTest::keyClick(field->control, Qt::Key_Down); }

    Symbol *variable = nullptr;
    CPR_FIELD *field = nullptr;
};

// Each refusal puts the selection back on "red", so the next Down reaches "green" again. After
// "yes" the variable and the box stay on "green", and the last Down lands on "blue".
TEST_F(ComboEvents, AnswersDecideWhatTheBoundVariableHolds) {
    show_form();
    field->control->setFocus();
    const struct {
        const char *answer;
        const char *variable;
        const char *shown;
    } cases[] = {{"no", "red", "red"},
                 {"unknown", "red", "red"},
                 {"yes", "green", "green"},
                 {"blue", "blue", "blue"}};
    for (const auto &c : cases) {
        set_variable("cmb_answer", TYPE_CHAR, 0, 0, c.answer);
        choose_next();
        EXPECT_EQ(value_int(find_variable("cmb_x")), 1) << c.answer << ": one click";
        EXPECT_STREQ(value_text(variable), c.variable) << c.answer;
        EXPECT_EQ(GetWindowText(handle_of(field->control)), c.shown) << c.answer;
    }
}

TEST_F(ComboEvents, DoubleClickSendsTwoClicksAndTheItemPosition) {
    set_variable("cmb_answer", TYPE_CHAR, 0, 0, "yes");
    send(field, make_int(3));
    // Sends the notification itself, so the test does not depend on mouse timing. The procedure
    // gets 2 as x for the clicks and the position counted from 1 as y.
    SendNotification(handle_of(field->control), CBN_DBLCLK);
    EXPECT_EQ(value_int(find_variable("cmb_x")), 2);
    EXPECT_EQ(value_int(find_variable("cmb_y")), 3);
    EXPECT_STREQ(value_text(variable), "blue");
}

TEST_F(ComboBoxes, TabMovesOnInDialogsButNotOnACanvasWindow) {
    CPR_FIELD *combo = combo_field(DROP_DOWN_LIST);
    CPR_FIELD *button = field_with_control(FIELD_BUTTON, "Go", 10, 60, 120);
    show_form();
    combo->control->setFocus();
    QTest::keyClick(combo->control, Qt::Key_Tab);
    EXPECT_TRUE(button->control->hasFocus());

    // The same combo now belongs to a canvas object in a canvas window, where Tab must leave the
    // focus in place. The object is local, so the pointer is cleared before the test ends.
    GpkObject object;
    combo->canvasObject = &object;
    window->kind = WINDOW_CANVAS;
    combo->control->setFocus();
    ASSERT_TRUE(combo->control->hasFocus());
    QTest::keyClick(combo->control, Qt::Key_Tab);
    EXPECT_TRUE(combo->control->hasFocus());
    combo->canvasObject = nullptr;
}

TEST_F(ComboBoxes, GoingAwayEmptiesTheValidationSlotItHolds) {
    CPR_FIELD *combo = combo_field(DROP_DOWN);
    // This slot is global and would keep pointing at the field after its control has gone.
    FieldUnderValidation = {combo, 0};
    delete combo->control;
    // The widget was deleted by hand, so the record must not keep its address for the teardown to
    // use.
    combo->control = nullptr;
    EXPECT_EQ(FieldUnderValidation.field, nullptr);
}

} // namespace
