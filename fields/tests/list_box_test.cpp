/*
 * Drives list box fields through their message interface and compares the outcome with the Qt
 * widget, the selection and the values read back. The ListBoxes fixture builds a field on the
 * form, passes symbols to HandleMessage and turns ControlValue into comparable strings. ListEvents
 * adds an engine procedure that copies its arguments into lbx_ variables, so a click travels from
 * the widget through the field's procedure to a variable the test reads. The table-driven cases
 * reuse one list, so each row starts from the contents and selection the row before it left.
 */
#include "field_control_support.h"

#include "fields/field_control_query.h"
#include "fields/list_box.h"

#include "app/merownd_app.h"
#include "engine/kelgen.h"
#include "platform/gui/controls.h"
#include "platform/gui/fonts.h"
#include "platform/gui/message_ids.h"

#include <QImage>
#include <QListWidget>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

// A null text becomes an empty string, because building a std::string from a null pointer is
// undefined. A variable without text and one holding "" therefore look alike here.
std::string variable_text(const char *name) {
    const char *text = value_text(find_variable(name));
    return text ? text : "";
}

std::int32_t variable_int(const char *name) {
    return value_int(find_variable(name));
}

// The parent form records the characters posted to it.
std::vector<WParam> &form_characters() {
    // The window procedure is a plain function with no access to the fixture, so the record is a
    // static that both can reach. It outlives a test, which is why the typing test clears it
    // before the key is sent.
    static std::vector<WParam> seen;
    return seen;
}

LResult character_recording_proc(WindowHandle window, MessageId message, WParam wparam,
                                 LParam lparam) {
    // Recording does not consume the character: each message still goes on to
    // command_recording_proc, so what that procedure notes stays complete while this one is
    // installed.
    if (message == WM_CHAR) form_characters().push_back(wparam);
    return command_recording_proc(window, message, wparam, lparam);
}

class ListBoxes : public FieldControlTest {
protected:
    // Subtype and option are in place before the control is created. Option 6 makes ControlValue
    // return the selected line whole; the unit test below changes it on the live field and gets
    // other parts of the same line.
    CPR_FIELD *list_field(std::int32_t subtype = LIST_PLAIN, int y = 10) {
        CPR_FIELD *field = new_field(FIELD_LIST, "", 10, y, 160, 120);
        field->subtype = subtype;
        field->option = 6;
        field->CreateControlOfType(form.get(), 10, y, 160, 0);
        return field;
    }
    static CList_Box *list_of(CPR_FIELD *field) { return ListBoxOf(field); }
    static QListWidget *widget_of_list(CPR_FIELD *field) {
        return qobject_cast<QListWidget *>(field->control);
    }
    // Takes over the message: it is freed once HandleMessage returns, so callers pass a freshly
    // made symbol and must not touch it afterwards. The tests that pass null or a constant call
    // HandleMessage directly.
    static int send(CPR_FIELD *field, Symbol *message) {
        int result = list_of(field)->HandleMessage(message);
        free_value(message);
        return result;
    }
    // Sends a char symbol, which the list reads as a verb or a search. A text symbol sent through
    // send() fills the list instead, so the same words can act differently: "a%nb" is refused here
    // but makes two items as text.
    static int send_text(CPR_FIELD *field, const char *text) {
        return send(field, make_char(text));
    }
    // Reads the items from the widget and not from the field, so a test sees what the user would
    // see.
    static Strings items(CPR_FIELD *field) {
        Strings out;
        QListWidget *list = widget_of_list(field);
        for (int i = 0; i < list->count(); ++i)
            out.push_back(list->item(i)->text().toStdString());
        return out;
    }
    static int selected(CPR_FIELD *field) {
        return int(SendMessage(handle_of(field->control), LB_GETCURSEL, 0, 0));
    }
    // Gives each kind of value its own spelling: unknown becomes "<unknown>", an integer gets a
    // "#" and text stays as it is. Position 2 reads as "#2" and cannot be mistaken for an item
    // whose text is "2". The value is freed only after its text has been copied.
    static std::string read_back(CPR_FIELD *field) {
        Symbol *value = list_of(field)->ControlValue();
        std::string text = value == MUSYM ? "<unknown>"
                           : value_type(value) == TYPE_INT
                               ? "#" + std::to_string(value_int(value))
                               : std::string(value_text(value) ? value_text(value) : "");
        free_value(value);
        return text;
    }
};

TEST_F(ListBoxes, CharMessagesEmptyDeleteAndSearch) {
    CPR_FIELD *field = list_field();
    ASSERT_NE(list_of(field), nullptr) << "lists are registered under their type";
    EXPECT_EQ(send(field, make_text("Apple\r\nabacus\r\nName\r\nabc")), 1);
    EXPECT_EQ(items(field), (Strings{"Apple", "abacus", "Name", "abc"}));

    EXPECT_EQ(send_text(field, "a%nb"), 0);
    EXPECT_EQ(items(field).size(), 4u) << "a line-break escape is no verb";

    // The rows run in order on one selection. Matching is by the start of the item and ignores
    // case, so "APP" finds "Apple". "ab" is sent while row 2 is selected and still yields row 1,
    // not "abc" at row 3, so the search starts at the top. A failed search such as "zz" leaves the
    // selection at 1.
    const struct {
        const char *text;
        int result;
        int selection;
    } searches[] = {{"search ab", 1, 1}, {"Na", 1, 2},       {"ab", 1, 1},
                    {"zz", 0, 1},        {"search q", 0, 1}, {"APP", 1, 0}};
    for (const auto &s : searches) {
        EXPECT_EQ(send_text(field, s.text), s.result) << s.text;
        EXPECT_EQ(selected(field), s.selection) << s.text;
    }

    // Each row works on what the last one left. A number counts from one, so "delete 1" removes
    // "Apple"; a word matches an item without regard to case, so "delete name" removes "Name".
    // With two items left, "delete 7" is out of range and changes nothing.
    const struct {
        const char *text;
        int result;
        Strings left;
    } deletes[] = {{"delete 1", 1, {"abacus", "Name", "abc"}},
                   {"delete name", 1, {"abacus", "abc"}},
                   {"delete nothing", 0, {"abacus", "abc"}},
                   {"delete 7", 0, {"abacus", "abc"}}};
    for (const auto &d : deletes) {
        EXPECT_EQ(send_text(field, d.text), d.result) << d.text;
        EXPECT_EQ(items(field), d.left) << d.text;
    }

    // An integer message selects by a position counted from one: 2 gives row 1. The list holds two
    // items here, so 0 and 9 both fall outside and are answered with 0, as are a float and a null
    // message.
    EXPECT_EQ(send(field, make_int(2)), 1);
    EXPECT_EQ(selected(field), 1);
    EXPECT_EQ(send(field, make_int(0)), 0);
    EXPECT_EQ(send(field, make_int(9)), 0);
    EXPECT_EQ(send(field, make_float(1.0)), 0);
    EXPECT_EQ(list_of(field)->HandleMessage(nullptr), 0);
    EXPECT_EQ(send_text(field, "unselect"), 1);
    EXPECT_EQ(selected(field), -1);
    EXPECT_EQ(send_text(field, ""), 1);
    EXPECT_TRUE(items(field).empty()) << "the empty message empties the list";
}

TEST_F(ListBoxes, TextValuesFillInsertAndKeyItems) {
    CPR_FIELD *field = list_field();
    EXPECT_EQ(send(field, make_text("one\r\ntwo\r\nthree")), 1);
    EXPECT_EQ(items(field), (Strings{"one", "two", "three"}));
    // Filling breaks at "%n", at a lone LF and at CR LF alike. The two CR LF pairs in a row leave
    // an empty item between "c" and "d", which gives five items; the old contents are replaced,
    // not extended.
    EXPECT_EQ(send(field, make_text("a%nb\nc\r\n\r\nd")), 1);
    EXPECT_EQ(items(field), (Strings{"a", "b", "c", "", "d"})) << "escapes and lone LF break";

    EXPECT_EQ(send(field, make_text("one\r\ntwo\r\nthree")), 1);
    // Unlike filling, insert breaks only at CR LF. Position 2 counts from one, so "x" and "y\nz"
    // take rows 1 and 2 and "two" moves down to row 3. The closing CR LF ends the last line and
    // adds no empty item.
    EXPECT_EQ(send(field, make_text("insert 2 x\r\ny\nz\r\n")), 1);
    EXPECT_EQ(items(field), (Strings{"one", "x", "y\nz", "two", "three"}))
        << "inserted at 1 and 2; a lone LF stays in the line";
    EXPECT_EQ(send(field, make_text("insert tail\r\n")), 1);
    EXPECT_EQ(items(field).back(), "tail") << "without a position the lines are appended";

    // As text, "data" stores keys on the items, starting with the first; as a char message below,
    // it looks a key up. The selection is removed in between so that row 0 can only come from the
    // lookup.
    EXPECT_EQ(send(field, make_text("data key1\r\n")), 1);
    EXPECT_EQ(send_text(field, "unselect"), 1);
    EXPECT_EQ(send_text(field, "data key1"), 1);
    EXPECT_EQ(selected(field), 0) << "the item whose key was given";
    // The number here is zero-based, while integer messages and "delete" count from one. That
    // makes "data 2" select the third item.
    EXPECT_EQ(send_text(field, "data 2"), 1);
    EXPECT_EQ(selected(field), 2) << "a number selects that zero-based position";

    const std::string long_line(3000, 'x');
    EXPECT_EQ(send(field, make_text((long_line + "\nshort").c_str())), 1);
    EXPECT_EQ(items(field), (Strings{long_line, "short"})) << "no line limit when filling";
}

TEST_F(ListBoxes, ValueByUnitIndexDataAndAllItems) {
    CPR_FIELD *field = list_field();
    send(field, make_text("New York\r\nParis\r\n"));
    EXPECT_EQ(read_back(field), "<unknown>") << "no selection";
    send(field, make_int(1));
    // The option is read at each ControlValue call, so it can change without refilling the list.
    // Of the selected "New York", 6 gives the whole line, 7 its first letter, and 5 and 8 give
    // "New".
    const struct {
        std::int32_t unit;
        const char *text;
    } units[] = {{5, "New"}, {6, "New York"}, {7, "N"}, {8, "New"}};
    for (const auto &u : units) {
        field->option = u.unit;
        EXPECT_EQ(read_back(field), u.text) << u.unit;
    }
    field->option = 6;
    // An index of -1 asks for the whole list and overrides the selection. Each item is closed with
    // CR LF, the last one too, so the result can be sent back as a fill.
    put_slot(field->object, "get_index", make_int(-1));
    EXPECT_EQ(read_back(field), "New York\r\nParis\r\n");
    put_slot(field->object, "get_info", make_char("data"));
    // The 2 counts from one, so only "Paris" gets the key "p". Reading keys for the whole list
    // then gives an empty line for "New York" followed by "p".
    send(field, make_text("data 2 p\r\n"));
    EXPECT_EQ(read_back(field), "\r\np\r\n") << "keys, empty where an item has none";
    // The same "*" symbol serves both slot deletions below, so it is freed once at the very end.
    // Each old slot is removed before its new value is put.
    Symbol *any = make_char("*");
    delete_slot_value(field->object, "get_index", any);
    put_slot(field->object, "get_index", make_int(2));
    EXPECT_EQ(read_back(field), "p");
    delete_slot_value(field->object, "get_info", any);
    // With get_info set to "index" the answer is an integer, and it names the item that get_index
    // asks for. Row 0 is the selected one, yet the result is 2.
    put_slot(field->object, "get_info", make_char("index"));
    EXPECT_EQ(read_back(field), "#2");
    free_value(any);
}

// The procedure records its value, x and y.
class ListEvents : public ListBoxes {
protected:
    // The base fixture comes first, since the procedure and variable need the engine it prepares.
    // Each event overwrites the three variables, so a test sees the latest event only.
    void SetUp() override {
        ListBoxes::SetUp();
        define_procedure("lbx_event",
                         "begin\nlbx_value = v\nlbx_x = x\nlbx_y = y\nreturn yes\nend");
        set_variable("lbx_value", TYPE_CHAR, 0, 0, "");
    }
    CPR_FIELD *evented_list(std::int32_t subtype) {
        CPR_FIELD *field = list_field(subtype);
        // The procedure name is attached after the control exists and still takes effect, because
        // the field's function is looked up when an event arrives.
        field->function.reset(engine_text_copy("lbx_event"));
        send(field, make_text("one\r\ntwo\r\nthree\r\nfour"));
        return field;
    }
};

TEST_F(ListEvents, SelectionsSendTheirTextsAndPositions) {
    CPR_FIELD *plain = evented_list(LIST_PLAIN);
    show_form();
    QListWidget *list = widget_of_list(plain);
    // Item rectangles are in viewport pixels, so the click goes to the viewport and not to the
    // list widget itself. Row 2 is reported with y 3, as positions sent to the procedure count
    // from one, and x 1 marks a single click.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(2)).center());
    EXPECT_EQ(variable_text("lbx_value"), "three");
    EXPECT_EQ(variable_int("lbx_x"), 1);
    EXPECT_EQ(variable_int("lbx_y"), 3);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(1)).center());
    // The double click is sent as the notification itself. The click just before it has selected
    // row 1, and that selection supplies the text "two".
    SendNotification(handle_of(list), LBN_DBLCLK);
    EXPECT_EQ(variable_int("lbx_x"), 2) << "a double click";
    EXPECT_EQ(variable_text("lbx_value"), "two");
}

TEST_F(ListEvents, MultiListSendsEverySelectedText) {
    CPR_FIELD *multi = evented_list(LIST_MULTI);
    show_form();
    QListWidget *list = widget_of_list(multi);
    // Plain clicks without a modifier add to the selection in this subtype, so rows 1 and 3 are
    // both selected after the second click. Their texts are joined by CR LF with none at the end,
    // and y stays 1 although the rows are 2 and 4 counted from one.
    for (int row : {1, 3})
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(row)).center());
    EXPECT_EQ(variable_text("lbx_value"), "two\r\nfour");
    EXPECT_EQ(variable_int("lbx_y"), 1);
}

TEST_F(ListBoxes, TypedCharactersInADialogGoToTheParent) {
    SetWindowProc(handle_of(form.get()), character_recording_proc);
    CPR_FIELD *field = list_field();
    send(field, make_text("alpha\r\nbeta\r\n"));
    // Selects "alpha", so that a search by the widget for "b" would visibly move the selection to
    // "beta" at row 1.
    send(field, make_int(1));
    show_form();
    field->control->setFocus();
    form_characters().clear();
    QTest::keyClick(field->control, Qt::Key_B);
    // The character is posted to the parent and not sent, so the queue must run before the record
    // is compared.
    QCoreApplication::processEvents();
    EXPECT_EQ(form_characters(), (std::vector<WParam>{'b'}));
    EXPECT_EQ(selected(field), 0) << "the list did not search for b itself";
}

TEST_F(ListBoxes, FloatingListsStandInATitledFrame) {
    CPR_FIELD *field = new_field(FIELD_LIST, "", 20, 20, 160, 120);
    // The floating style and the title are set before the control is created, because creation
    // builds the frame. The height argument is 0, yet the frame comes out 120 high: the height is
    // the field's own.
    field->style |= FIELD_STYLE_FLOATING;
    put_slot(field->object, "title", make_char("Pick one"));
    field->CreateControlOfType(form.get(), 20, 20, 160, 0);
    CList_Box *list = list_of(field);
    ASSERT_NE(list, nullptr);
    ASSERT_NE(list->frame(), nullptr);
    QWidget *frame = list->frame()->widget();
    EXPECT_EQ(GetWindowText(handle_of(frame)), "Pick one");
    EXPECT_EQ(field->control->parentWidget(), frame);
    EXPECT_EQ(frame->geometry(), QRect(20, 20, 160, 120));
    EXPECT_TRUE(frame->rect().contains(field->control->geometry()));
    EXPECT_GT(field->control->geometry().top(), 0) << "below the title";
    send(field, make_text("red\r\ngreen\r\nblue"));
    show_form();
    save_picture(form.get(), "floating_list");
}
} // namespace

namespace {

// The first dark column of the picture's row band at or right of x; -1 when none.
int first_ink_from(const QImage &picture, int x, int top, int bottom) {
    for (int column = x; column < picture.width(); ++column)
        for (int y = top; y < bottom; ++y)
            if (qGray(picture.pixel(column, y)) < 128) return column;
    return -1;
}

TEST_F(ListBoxes, TabStopsStartTheColumns) {
    CPR_FIELD *field = new_field(FIELD_LIST, "", 10, 10, 300, 120);
    put_slot(field->object, "tabstops", make_char("40,80,30"));
    field->CreateControlOfType(form.get(), 10, 10, 300, 0);
    send(field, make_text("x\ty\tz\r\n"));
    show_form();
    auto *list = widget_of_list(field);
    const int average = text_metrics(list->font()).tmAveCharWidth;
    // Whole-number division gives 0 for an average width below 4, and the widths are divided by
    // this unit, so it is held at 1 or more.
    const int unit = std::max(1, average / 4);
    const QRect row = list->visualItemRect(list->item(0));
    const QImage picture = list->viewport()->grab().toImage();
    save_picture(list->viewport(), "list_tab_stops");
    // Pixel widths become dialog units one by one; the stops are their running sums.
    const int first_stop = (40 / unit) * average / 4;
    // With an average width of 8 the unit is 2: the widths 40 and 80 become 20 and 40, so the
    // stops lie at 20 * 8 / 4 = 40 and 60 * 8 / 4 = 120 pixels. Each width is divided before the
    // sum is taken, since rounding the sum could give another column.
    const int second_stop = (40 / unit + 80 / unit) * average / 4;
    // Stops are measured from two pixels inside the row. The scan starts one pixel before the
    // stop, so a letter whose edge spills over by a pixel is still found.
    const int y_column =
        first_ink_from(picture, row.left() + 2 + first_stop - 1, row.top(), row.bottom());
    EXPECT_GE(y_column, row.left() + 2 + first_stop - 1);
    EXPECT_LT(y_column, row.left() + 2 + first_stop + average) << "y starts at the first stop";
    const int z_column =
        first_ink_from(picture, row.left() + 2 + second_stop - 1, row.top(), row.bottom());
    EXPECT_LT(z_column, row.left() + 2 + second_stop + average) << "z starts at the second stop";
    // Starting two average widths in passes over the "x"; the next ink must then be the "y". A tab
    // drawn as a glyph, or text drawn a second time without stops, would be met first.
    EXPECT_EQ(first_ink_from(picture, row.left() + 2 + average * 2, row.top(), row.bottom()),
              y_column)
        << "nothing between x and the first stop";
    EXPECT_EQ(first_ink_from(picture, y_column + average * 2, row.top(), row.bottom()), z_column)
        << "each column drawn once";
}
TEST_F(ListBoxes, PrintingReadsTheTopItemAndTheItemTextsOfTheLiveList) {
    CPR_FIELD *field = list_field();
    std::string fill;
    for (int i = 1; i <= 30; ++i)
        fill += "Item " + std::to_string(i) + "\r\n";
    EXPECT_EQ(send(field, make_text(fill.c_str())), 1);
    // The top index is zero-based while the texts are numbered from one, so index 4 is "Item 5".
    // Thirty items are more than the field's height shows, which lets the list scroll that far.
    SendMessage(handle_of(field->control), LB_SETTOPINDEX, 4, 0);
    const FieldControlQuery *query = ControlQueryOf(field);
    ASSERT_NE(query, nullptr) << "a list box answers what printing asks";
    EXPECT_EQ(query->ListTopIndex(), std::optional<int>(4));
    EXPECT_EQ(query->ListItemText(4), std::optional<QString>("Item 5"));
    EXPECT_EQ(query->ListItemText(29), std::optional<QString>("Item 30"));
    EXPECT_EQ(query->ListItemText(30), std::nullopt) << "past the last item";
    EXPECT_EQ(query->ListItemText(-1), std::nullopt);
}
} // namespace
