/*
 * Exercises the window-style controls by sending them messages and by giving their Qt widgets real
 * clicks and key presses, then comparing answers, texts and notifications. The fixture owns a
 * shown parent widget whose window procedure appends what the controls report to one global list.
 * Tests make controls under that parent, so a user's action travels from the widget through the
 * control to the parent and into the list. Many checks rest on the same split: a change made by
 * message stays silent, while one made by the user is reported. Because the list is shared, it has
 * to be emptied before a test or step counts its notices.
 */
#include "platform/gui/controls.h"
#include "platform/gui/track_bars.h"

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QSlider>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// One report from a control, brought to a common form. The parts come from different places for
// the three kinds of message: a command packs id and code into wparam, a scroll move names its
// control by handle, and a notify message points to a header.
struct Notice {
    MessageId message;
    int id;
    int code;
    int position = 0; // of a scroll move
};
// Global because the window procedure is a plain function with no way to reach the fixture. It
// lives across tests, so SetUp empties it.
std::vector<Notice> notices;

// Records the message first and then lets the default procedure answer, so recording changes
// nothing in how the parent behaves.
LResult notice_proc(WindowHandle window, MessageId message, WParam wparam, LParam lparam) {
    if (message == WM_COMMAND) notices.push_back({message, LOWORD(wparam), HIWORD(wparam)});
    // A scroll message carries the control's handle in lparam, so the id has to be looked up. The
    // position is the high word read as a signed 16-bit number: 0xFFFF would be recorded as -1,
    // not 65535.
    if (message == WM_HSCROLL || message == WM_VSCROLL)
        notices.push_back({message, GetDlgCtrlID(WindowHandle(lparam)), LOWORD(wparam),
                           std::int16_t(HIWORD(wparam))});
    if (message == WM_NOTIFY) {
        // The needed fields are copied out at once, so the list does not depend on how long the
        // sender keeps the header.
        auto *header = reinterpret_cast<const NotifyHeader *>(lparam);
        notices.push_back({message, header->id, header->code});
    }
    return DefWindowProc(window, message, wparam, lparam);
}

class ControlsTest : public testing::Test {
protected:
    // The class must be registered before the widget is attached under its name, since that is
    // what ties the parent to notice_proc. Showing the parent makes its visible children visible
    // too, which focus and the geometry checks need.
    void SetUp() override {
        notices.clear();
        RegisterWindowClass("control parent", notice_proc);
        parent_window = attach_window(&parent, "control parent");
        parent.resize(400, 300);
        parent.show();
    }
    // Makes a visible child of the parent that can take the Tab focus, with the caller's style
    // bits added. The rectangle is the same for all, so controls made in one test lie on top of
    // each other, and the id is what tells their notices apart.
    WindowHandle make(const char *class_name, WindowStyle style, int id, const QString &text = {}) {
        return CreateControl(class_name, WS_CHILD | WS_VISIBLE | WS_TABSTOP | style, text,
                             QRect(10, 10, 200, 120), parent_window, id);
    }
    // Reads an item the way a caller of the message interface must: ask for the length, make room
    // for one more character, then fetch the text. It serves list boxes and combo boxes alike
    // because the two message numbers are passed in.
    std::string item_text(WindowHandle control, MessageId length_message, MessageId text_message,
                          int index) {
        LResult length = SendMessage(control, length_message, WParam(index), 0);
        // An error is a negative length and has to be caught here: -1 plus one would give a buffer
        // of size zero, with no last character to look at.
        if (length < 0) return "<error>";
        // The filler is not a zero, so a terminator the control forgot to write shows up below.
        // "Apple" gets six characters, the last of them for the terminator.
        std::string buffer(std::size_t(length) + 1, '?');
        EXPECT_EQ(SendMessage(control, text_message, WParam(index), LParam(buffer.data())), length);
        EXPECT_EQ(buffer.back(), '\0');
        // The terminator is part of the buffer but not of the text, and would make comparisons
        // with plain strings fail.
        buffer.pop_back();
        return buffer;
    }
    QWidget parent;
    WindowHandle parent_window = 0;
};

TEST_F(ControlsTest, MultiLineEditCountsEachLineBreakAsTwoCharacters) {
    WindowHandle edit = make(EDIT_CLASS, ES_MULTILINE | WS_VSCROLL, 20);
    ASSERT_NE(edit, 0u);
    std::string text = "ab\r\ncd\r\nlonger line";
    SendMessage(edit, WM_SETTEXT, 0, LParam(text.c_str()));
    EXPECT_EQ(SendMessage(edit, EM_GETLINECOUNT, 0, 0), 3);
    EXPECT_EQ(SendMessage(edit, EM_LINEINDEX, 1, 0), 4);
    EXPECT_EQ(SendMessage(edit, EM_LINEINDEX, 2, 0), 8);
    EXPECT_EQ(SendMessage(edit, EM_LINEINDEX, 3, 0), -1);
    struct Case {
        int offset, line, length;
    };
    for (Case c : {Case{0, 0, 2}, Case{3, 0, 2}, Case{4, 1, 2}, Case{9, 2, 11}})
        EXPECT_EQ(SendMessage(edit, EM_LINEFROMCHAR, WParam(c.offset), 0), c.line) << c.offset;
    // The length message takes a character offset, not a line number, and answers for the whole
    // line around it: offset 9 gives the 11 characters of "longer line". The break is not counted.
    for (Case c : {Case{0, 0, 2}, Case{4, 1, 2}, Case{9, 2, 11}})
        EXPECT_EQ(SendMessage(edit, EM_LINELENGTH, WParam(c.offset), 0), c.length) << c.offset;

    SendMessage(edit, EM_SETSEL, 4, 6);
    std::uint32_t start = 0, end = 0;
    // The selection comes back twice, through the two pointers and packed into the answer with the
    // start in the low word. Both ways have to agree.
    LResult packed = SendMessage(edit, EM_GETSEL, WParam(&start), LParam(&end));
    EXPECT_EQ(start, 4u);
    EXPECT_EQ(end, 6u);
    EXPECT_EQ(packed, MAKELONG(4, 6));
    // The new text brings its own line break. Two characters go and five come, so the length grows
    // from 19 to 22, the number the checks below use.
    SendMessage(edit, EM_REPLACESEL, 0, LParam("XY\r\nZ"));
    EXPECT_EQ(GetWindowText(edit), "ab\r\nXY\r\nZ\r\nlonger line");
    // The whole text, and an end past it, select up to the end in CR LF count.
    SendMessage(edit, EM_SETSEL, 0, WParam(-1));
    SendMessage(edit, EM_GETSEL, WParam(&start), LParam(&end));
    EXPECT_EQ(end, 22u);
    char small[6];
    // Room for six characters gives five and a terminator, and the answer counts only the five. A
    // CR LF pair counts as two here as well, which leaves space for just the X of the second line.
    EXPECT_EQ(SendMessage(edit, WM_GETTEXT, sizeof small, LParam(small)), 5);
    EXPECT_STREQ(small, "ab\r\nX");
    EXPECT_EQ(SendMessage(edit, WM_GETTEXTLENGTH, 0, 0), 22);
}

// Qt keeps a line break as one character while the edit messages count two, so an offset grows by
// one for each break before it. Plain offset 7, the "x", has three breaks before it and becomes
// 10.
TEST_F(ControlsTest, EditOffsetsConvertBothWays) {
    QString plain = "ab\ncd\n\nx";
    struct Case {
        int plain, edit;
    };
    for (Case c : {Case{0, 0}, Case{2, 2}, Case{3, 4}, Case{6, 8}, Case{7, 10}, Case{8, 11}}) {
        EXPECT_EQ(edit_offset_from_plain(plain, c.plain), c.edit);
        EXPECT_EQ(plain_offset_from_edit(plain, c.edit), c.plain);
    }
    EXPECT_EQ(plain_offset_from_edit(plain, 3), 2); // inside CR LF: before the break
    // An offset beyond the text is brought back to its end, 8 plain characters, instead of being
    // refused.
    EXPECT_EQ(plain_offset_from_edit(plain, 99), 8);
}

TEST_F(ControlsTest, SingleLineEditChangesNotifyAndPasswordsHide) {
    WindowHandle edit = make(EDIT_CLASS, ES_AUTOHSCROLL | ES_PASSWORD | WS_BORDER, 21);
    widget_of(edit)->setFocus();
    QTest::keyClicks(widget_of(edit), "pw");
    // The password style affects only what is shown: the text read from code is what was typed.
    EXPECT_EQ(GetWindowText(edit), "pw");
    // Two typed characters make two change notices. The exact count also shows that nothing else,
    // such as taking the focus, was recorded as a command.
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_EQ(notices[0].id, 21);
    EXPECT_EQ(notices[0].code, EN_CHANGE);
    // A single-line edit must not claim all keys, or a dialog could no longer use Tab, Enter and
    // Escape while the edit has the focus.
    EXPECT_EQ(SendMessage(edit, WM_GETDLGCODE, 0, 0) & DLGC_WANTALLKEYS, 0);
}

TEST_F(ControlsTest, ListBoxSortsAnswersTextsAndReportsItsTopItem) {
    WindowHandle list = make(LISTBOX_CLASS, LBS_SORT | LBS_NOTIFY | WS_VSCROLL | WS_BORDER, 30);
    for (const char *t : {"pear", "Apple", "fig"})
        SendMessage(list, LB_ADDSTRING, 0, LParam(t));
    // The texts were added as pear, Apple, fig, and the sort style puts them in the order Apple,
    // fig, pear. The indexes in the rest of this part refer to that order.
    EXPECT_EQ(item_text(list, LB_GETTEXTLEN, LB_GETTEXT, 0), "Apple");
    EXPECT_EQ(item_text(list, LB_GETTEXTLEN, LB_GETTEXT, 2), "pear");
    // Three items have the indexes 0 to 2, so 3 is the first one that must be refused.
    EXPECT_EQ(item_text(list, LB_GETTEXTLEN, LB_GETTEXT, 3), "<error>");
    // The text pointer is a string literal, which must not be written to, so the bad index has to
    // be noticed before anything is copied.
    EXPECT_EQ(SendMessage(list, LB_GETTEXT, 7, LParam("")), LB_ERR);
    // A start of -1 searches from the first item. Case does not matter, but the whole text has to
    // match, which is why "fi" finds nothing below.
    EXPECT_EQ(SendMessage(list, LB_FINDSTRINGEXACT, WParam(-1), LParam("FIG")), 1);
    EXPECT_EQ(SendMessage(list, LB_FINDSTRINGEXACT, WParam(-1), LParam("fi")), LB_ERR);
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), -1);
    EXPECT_EQ(SendMessage(list, LB_SETCURSEL, 2, 0), 2);
    EXPECT_TRUE(notices.empty()); // selecting in code does not notify
    // Deleting answers how many items are left, here two of three, and not the index that was
    // deleted.
    EXPECT_EQ(SendMessage(list, LB_DELETESTRING, 0, 0), 2);
    EXPECT_EQ(SendMessage(list, LB_DELETESTRING, 5, 0), LB_ERR);

    SendMessage(list, LB_RESETCONTENT, 0, 0);
    // The numbers run from 100 to 139, all with three digits, so sorting by text keeps them in
    // counting order and row i holds the text made for i. Forty rows are also far more than fit
    // into the control's height, so the list can scroll.
    for (int i = 0; i < 40; ++i) {
        std::string t = "item " + std::to_string(100 + i);
        SendMessage(list, LB_ADDSTRING, 0, LParam(t.c_str()));
    }
    EXPECT_EQ(SendMessage(list, LB_GETTOPINDEX, 0, 0), 0);
    SendMessage(list, LB_SETTOPINDEX, 25, 0);
    EXPECT_EQ(SendMessage(list, LB_GETTOPINDEX, 0, 0), 25);

    auto *widget = qobject_cast<QListWidget *>(widget_of(list));
    // The item's rectangle is in viewport coordinates and depends on scrolling, so it is taken
    // after row 25 was put on top. Row 26 is then the second one in view, and the click goes to
    // the viewport.
    QRect row = widget->visualItemRect(widget->item(26));
    QTest::mouseClick(widget->viewport(), Qt::LeftButton, {}, row.center());
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 26);
    ASSERT_FALSE(notices.empty());
    EXPECT_EQ(notices.back().code, LBN_SELCHANGE);
}

TEST_F(ControlsTest, ListBoxSearchesByPrefixKeepsItemWordsAndSelectsSeveral) {
    WindowHandle list = make(LISTBOX_CLASS, LBS_NOTIFY | LBS_MULTIPLESEL | WS_VSCROLL, 31);
    // The answer is the index of the last text added, 3 for four texts in an empty list. Without
    // the sort style they stay in the order given. Adding no texts has no such index and is an
    // error.
    EXPECT_EQ(AddListStrings(list, {"alpha", "Beta", "bet", "gamma"}), 3);
    EXPECT_EQ(AddListStrings(list, {}), LB_ERR);
    const struct {
        int start;
        const char *prefix;
        LResult found;
    } searches[] = {{-1, "be", 1}, {1, "BE", 2}, {2, "be", 1}, {-1, "z", LB_ERR}, {-1, "", 0}};
    // The search begins after the start index, goes round at the end and ignores case. From 1,
    // "BE" finds "bet" at 2; from 2, "be" passes "gamma" and "alpha" and comes back to "Beta" at
    // 1.
    for (const auto &s : searches)
        EXPECT_EQ(SendMessage(list, LB_SELECTSTRING, WParam(s.start), LParam(s.prefix)), s.found)
            << s.prefix << " from " << s.start;
    // Setting a word answers 0 for success, so an error can be told apart only by LB_ERR, as for
    // the missing index 9 below.
    EXPECT_EQ(SendMessage(list, LB_SETITEMDATA, 2, 0x1234), 0);
    EXPECT_EQ(SendMessage(list, LB_GETITEMDATA, 2, 0), 0x1234);
    EXPECT_EQ(SendMessage(list, LB_GETITEMDATA, 1, 0), 0) << "items start without data";
    EXPECT_EQ(SendMessage(list, LB_SETITEMDATA, 9, 1), LB_ERR);
    EXPECT_EQ(SendMessage(list, LB_GETITEMDATA, 9, 0), LB_ERR);
    EXPECT_GT(SendMessage(list, LB_GETITEMHEIGHT, 0, 0), 0);

    notices.clear();
    auto *widget = qobject_cast<QListWidget *>(widget_of(list));
    // A zero with the index -1 takes the selection off all rows. The searches above select what
    // they find, and the count below should hold only the two clicked rows.
    SendMessage(list, LB_SETSEL, 0, -1);
    // In a multiple-selection list a plain click adds its row and leaves the others as they are,
    // so rows 1 and 3 both end up selected.
    for (int row : {1, 3})
        QTest::mouseClick(widget->viewport(), Qt::LeftButton, {},
                          widget->visualItemRect(widget->item(row)).center());
    EXPECT_EQ(SendMessage(list, LB_GETSELCOUNT, 0, 0), 2);
    int selected[4] = {-1, -1, -1, -1};
    // The second argument is the room in the array, and the answer is how many indexes were
    // written, in rising order. The array starts with -1 so that an entry left unwritten cannot
    // pass for a row.
    EXPECT_EQ(SendMessage(list, LB_GETSELITEMS, 4, LParam(selected)), 2);
    EXPECT_EQ(selected[0], 1);
    EXPECT_EQ(selected[1], 3);
    EXPECT_EQ(SendMessage(list, LB_GETSELITEMS, 1, LParam(selected)), 1) << "no more than room";
    ASSERT_EQ(notices.size(), 2u) << "each click's selection is reported";
    EXPECT_EQ(notices.back().code, LBN_SELCHANGE);
}

TEST_F(ControlsTest, ComboBoxKeepsNoSelectionUntilOneIsMadeAndNotifiesTheUsersChoice) {
    WindowHandle combo = make(COMBOBOX_CLASS, CBS_DROPDOWNLIST | WS_VSCROLL, 40);
    for (const char *t : {"red", "green", "blue"})
        SendMessage(combo, CB_ADDSTRING, 0, LParam(t));
    // A QComboBox would select the first item it is given by itself. The control has to undo that,
    // since its users expect no selection until one is made.
    EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), CB_ERR);
    EXPECT_EQ(SendMessage(combo, CB_GETCOUNT, 0, 0), 3);
    EXPECT_EQ(item_text(combo, CB_GETLBTEXTLEN, CB_GETLBTEXT, 1), "green");
    EXPECT_EQ(SendMessage(combo, CB_GETLBTEXTLEN, 3, 0), CB_ERR);
    EXPECT_EQ(SendMessage(combo, CB_SETCURSEL, 2, 0), 2);
    EXPECT_EQ(GetWindowText(combo), "blue");
    // An index out of range does more than fail: it also clears the selection, so the "blue"
    // chosen before is gone in the next check.
    EXPECT_EQ(SendMessage(combo, CB_SETCURSEL, 9, 0), CB_ERR);
    EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), CB_ERR);
    EXPECT_TRUE(notices.empty());
    // One line high, whatever height the list was given.
    EXPECT_LT(widget_of(combo)->height(), 40);

    // Starting from item 0 gives the Down key somewhere to go. Setting it by message adds no
    // notice, so the single one counted below comes from the key.
    SendMessage(combo, CB_SETCURSEL, 0, 0);
    widget_of(combo)->setFocus();
    QTest::keyClick(widget_of(combo), Qt::Key_Down);
    EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), 1);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].id, 40);
    EXPECT_EQ(notices[0].code, CBN_SELCHANGE);

    WindowHandle editable = make(COMBOBOX_CLASS, CBS_DROPDOWN | CBS_SORT, 41);
    SendMessage(editable, CB_ADDSTRING, 0, LParam("b"));
    SendMessage(editable, CB_ADDSTRING, 0, LParam("a"));
    EXPECT_EQ(item_text(editable, CB_GETLBTEXTLEN, CB_GETLBTEXT, 0), "a");
    // The typed text matches no item of the list, so the combo has a text and yet no selection.
    SetWindowText(editable, "typed");
    EXPECT_EQ(GetWindowText(editable), "typed");
    EXPECT_EQ(SendMessage(editable, CB_GETCURSEL, 0, 0), CB_ERR);
}

TEST_F(ControlsTest, ComboBoxItemsKeepDataAndTakeManyTextsAtOnce) {
    WindowHandle combo = make(COMBOBOX_CLASS, CBS_DROPDOWN, 42);
    // The text is set before any items exist, to show that adding them neither replaces it nor
    // selects one of them.
    SetWindowText(combo, "typed");
    EXPECT_EQ(AddComboStrings(combo, {"one", "two", "three"}), 2);
    EXPECT_EQ(SendMessage(combo, CB_GETCOUNT, 0, 0), 3);
    EXPECT_EQ(item_text(combo, CB_GETLBTEXTLEN, CB_GETLBTEXT, 2), "three");
    EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), CB_ERR) << "no selection made";
    EXPECT_EQ(GetWindowText(combo), "typed");
    SendMessage(combo, CB_SETCURSEL, 1, 0);
    // The answer is the new item's index, 3, not the number of items. The selection made just
    // before must survive the adding.
    EXPECT_EQ(AddComboStrings(combo, {"four"}), 3);
    EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), 1) << "the chosen item stays";

    EXPECT_EQ(SendMessage(combo, CB_SETITEMDATA, 1, LParam(0x1234)), 0);
    EXPECT_EQ(SendMessage(combo, CB_GETITEMDATA, 1, 0), 0x1234);
    EXPECT_EQ(SendMessage(combo, CB_GETITEMDATA, 0, 0), 0) << "none set";
    EXPECT_EQ(SendMessage(combo, CB_GETITEMDATA, 9, 0), CB_ERR);
    EXPECT_EQ(SendMessage(combo, CB_SETITEMDATA, 9, 1), CB_ERR);

    WindowHandle sorted = make(COMBOBOX_CLASS, CBS_DROPDOWNLIST | CBS_SORT, 43);
    // In a sorted combo the answer is the place where the last text given ended up. The order
    // becomes apple, fig, pear, so "fig" is at 1 although it was added third.
    EXPECT_EQ(AddComboStrings(sorted, {"pear", "apple", "fig"}), 1) << "fig's place";
    EXPECT_EQ(item_text(sorted, CB_GETLBTEXTLEN, CB_GETLBTEXT, 0), "apple");
    EXPECT_EQ(item_text(sorted, CB_GETLBTEXTLEN, CB_GETLBTEXT, 2), "pear");
    EXPECT_EQ(AddComboStrings(sorted, {}), CB_ERR);
}

TEST_F(ControlsTest, ButtonKindsFollowTheirStyles) {
    // What a button style promises: whether a click changes the mark by itself, and whether the
    // third, indeterminate state can be held.
    struct Case {
        WindowStyle style;
        bool auto_toggle;
        bool tristate;
    };
    const Case cases[] = {{BS_AUTOCHECKBOX, true, false},
                          {BS_CHECKBOX, false, false},
                          {BS_AUTO3STATE, true, true},
                          {BS_RADIOBUTTON, false, false},
                          {BS_AUTORADIOBUTTON, true, false}};
    int id = 50;
    for (const Case &c : cases) {
        // The count of one notice below is meant for this button alone.
        notices.clear();
        WindowHandle button = make(BUTTON_CLASS, c.style, ++id, "Choice");
        QWidget *widget = widget_of(button);
        // The click lands near the left edge at half height, on the mark itself. The middle of a
        // 200-pixel control could lie beyond the short label, where a check box does not react.
        QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(4, widget->height() / 2));
        // All five kinds report the click, but only the automatic ones change their mark. For the
        // others the program has to set it in answer to the notice.
        EXPECT_EQ(SendMessage(button, BM_GETCHECK, 0, 0), c.auto_toggle ? BST_CHECKED : 0)
            << c.style;
        ASSERT_EQ(notices.size(), 1u) << c.style;
        EXPECT_EQ(notices[0].code, BN_CLICKED);
        // A button with two states must not end up half checked: asked for the indeterminate
        // state, it reads back as 0.
        SendMessage(button, BM_SETCHECK, BST_INDETERMINATE, 0);
        EXPECT_EQ(SendMessage(button, BM_GETCHECK, 0, 0), c.tristate ? BST_INDETERMINATE : 0)
            << c.style;
        SendMessage(button, BM_SETCHECK, BST_CHECKED, 0);
        EXPECT_EQ(SendMessage(button, BM_GETCHECK, 0, 0), BST_CHECKED);
        DestroyWindow(button);
    }
    WindowHandle push = make(BUTTON_CLASS, BS_PUSHBUTTON, 60, "Go");
    EXPECT_EQ(SendMessage(push, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(GetWindowText(push), "Go");
    EXPECT_EQ(CreateControl("NoSuchClass", WS_CHILD, "", QRect(), parent_window, 1), 0u);
    // Wrapped in a string so that the texts are compared and not the pointers. A number that
    // stands for no control class gives a null pointer, as the next check shows.
    EXPECT_EQ(control_class_of_atom(ATOM_LISTBOX), std::string(LISTBOX_CLASS));
    EXPECT_EQ(control_class_of_atom(0x86), nullptr);
}

TEST_F(ControlsTest, TabControlAndScrollBarAnswerTheirMessages) {
    WindowHandle tabs = make(TABCONTROL_CLASS, 0, 70);
    SendMessage(tabs, TCM_INSERTITEM, 0, LParam("Page"));
    SendMessage(tabs, TCM_INSERTITEM, 1, LParam("Text"));
    EXPECT_EQ(SendMessage(tabs, TCM_GETITEMCOUNT, 0, 0), 2);
    // The answer is the tab that was selected before. It is 0 here, so the first tab inserted was
    // already selected without being asked for.
    EXPECT_EQ(SendMessage(tabs, TCM_SETCURSEL, 1, 0), 0);
    EXPECT_TRUE(notices.empty());
    auto *bar = qobject_cast<QTabBar *>(widget_of(tabs));
    // Tab 1 is selected at this point, so clicking tab 0 is a real change and is reported, through
    // WM_NOTIFY and not as a command.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center());
    EXPECT_EQ(SendMessage(tabs, TCM_GETCURSEL, 0, 0), 0);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].message, WM_NOTIFY);
    EXPECT_EQ(notices[0].code, TCN_SELCHANGE);
    EXPECT_EQ(SendMessage(tabs, TCM_DELETEITEM, 5, 0), 0);

    WindowHandle scroll = make(SCROLLBAR_CLASS, SBS_VERT, 80);
    SendMessage(scroll, SBM_SETRANGE, 0, 50);
    // Setting the position answers the old one, 0 for a new bar, and the next line reads the new
    // one back.
    EXPECT_EQ(SendMessage(scroll, SBM_SETPOS, 20, 1), 0);
    EXPECT_EQ(SendMessage(scroll, SBM_GETPOS, 0, 0), 20);
    // Both start at -1, outside the range, so the checks show that the message wrote each of them.
    int low = -1, high = -1;
    SendMessage(scroll, SBM_GETRANGE, WParam(&low), LParam(&high));
    EXPECT_EQ(low, 0);
    EXPECT_EQ(high, 50);
}

// A control that takes its reflected scroll moves keeps them from its parent.
LResult scroll_taking_proc(WindowHandle, MessageId message, WParam, LParam) {
    // An answer other than 0 marks the move as taken. Anything else gets 0 and is not handed on to
    // the control's former procedure.
    return message == WM_REFLECT_BASE + WM_HSCROLL ? 1 : 0;
}

TEST_F(ControlsTest, TrackBarAndScrollBarTellOfTheirKeysInTheControlsWay) {
    WindowHandle track = make(TRACKBAR_CLASS, TBS_AUTOTICKS, 90);
    ASSERT_NE(track, 0u);
    auto *slider = qobject_cast<QSlider *>(widget_of(track));
    ASSERT_NE(slider, nullptr);
    SendMessage(track, TBM_SETRANGEMIN, 0, 10);
    SendMessage(track, TBM_SETRANGEMAX, 1, 60);
    SendMessage(track, TBM_SETPOS, 1, 30);
    EXPECT_EQ(SendMessage(track, TBM_SETPAGESIZE, 0, 5), 10) << "the previous page size";
    // The tick distance reaches the Qt slider as its tick interval, which is checked on the widget
    // directly below.
    SendMessage(track, TBM_SETTICFREQ, 7, 0);
    EXPECT_EQ(SendMessage(track, TBM_GETRANGEMIN, 0, 0), 10);
    EXPECT_EQ(SendMessage(track, TBM_GETRANGEMAX, 0, 0), 60);
    EXPECT_EQ(slider->tickInterval(), 7);
    EXPECT_EQ(slider->tickPosition(), QSlider::TicksBelow);
    EXPECT_TRUE(notices.empty()) << "messages tell nothing";
    // The rows build on each other, since the slider keeps its position between keys: 30, 31, 30,
    // 25, 30, 10, 60. The page keys move by the page size of 5 set above, and Page Up goes toward
    // the low end, the opposite of a plain QSlider. Reordering the rows would change the expected
    // positions.
    const struct {
        Qt::Key key;
        int code, position;
    } keys[] = {{Qt::Key_Right, 1, 31},    {Qt::Key_Left, 0, 30}, {Qt::Key_PageUp, 2, 25},
                {Qt::Key_PageDown, 3, 30}, {Qt::Key_Home, 6, 10}, {Qt::Key_End, 7, 60}};
    for (const auto &k : keys) {
        notices.clear();
        QTest::keyClick(slider, k.key);
        ASSERT_EQ(notices.size(), 1u) << k.code;
        EXPECT_EQ(notices[0].message, WM_HSCROLL);
        EXPECT_EQ(notices[0].id, 90);
        EXPECT_EQ(notices[0].code, k.code);
        EXPECT_EQ(notices[0].position, k.position);
        EXPECT_EQ(SendMessage(track, TBM_GETPOS, 0, 0), k.position) << "moved before telling";
    }

    WindowHandle bar = make(SCROLLBAR_CLASS, 0, 91);
    SendMessage(bar, SBM_SETRANGE, 0, 50);
    notices.clear();
    // The new bar stands at its low end, where Left cannot move it, and the key is reported all
    // the same.
    QTest::keyClick(widget_of(bar), Qt::Key_Left);
    QTest::keyClick(widget_of(bar), Qt::Key_PageDown);
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_EQ(notices[0].code, 0) << "left is a line toward low";
    EXPECT_EQ(notices[1].code, 3);
    notices.clear();
    // From here on the bar's own procedure answers the reflected message, so the same kind of key
    // that was reported above no longer reaches the parent.
    SetWindowProc(bar, scroll_taking_proc);
    QTest::keyClick(widget_of(bar), Qt::Key_Right);
    EXPECT_TRUE(notices.empty()) << "the control took its own move";
}

} // namespace
