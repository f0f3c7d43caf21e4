/*
 * Checks how a modal dialog shares its keys with the controls in it: Tab moves the focus, Escape
 * cancels and Enter accepts, unless a control claims the key first. The fixture puts three line
 * edits into a dialog, and a timer types the keys once the modal loop runs. Its last act is to
 * post a message that ends the dialog with 99, so a run always has an end and 99 means that no key
 * ended it. The window procedures are plain functions and therefore share the recorded keys and
 * the former procedure through globals.
 */
#include "platform/gui/dialog_keys.h"
#include "platform/gui/message_loop.h"

#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr int FIELD_ID = 1001;
constexpr int OTHER_ID = 1002;

// The procedure the field had before it was subclassed. A test has to store it before keys are
// typed, since field_proc passes its messages on to it.
WindowProc edit_super = nullptr;
std::vector<std::pair<MessageId, WParam>> field_keys;

// A field control that wants every key, as the check box field does.
LResult field_proc(WindowHandle window, MessageId message, WParam wparam, LParam lparam) {
    // The flag is added to the former answer, so whatever else the edit asks for is kept.
    if (message == WM_GETDLGCODE)
        return CallWindowProc(edit_super, window, message, wparam, lparam) | DLGC_WANTALLKEYS;
    if (message == WM_KEYDOWN || message == WM_CHAR) field_keys.push_back({message, wparam});
    return CallWindowProc(edit_super, window, message, wparam, lparam);
}

// Escape typed in the control asks its parent to cancel.
bool post_cancel_on_escape(WindowHandle window, const Msg &m) {
    // Returning true keeps the character from the control. The cancel is posted, not sent, so the
    // dialog ends when the loop takes the command from its queue.
    if (m.message == WM_CHAR && m.wparam == 27) {
        PostMessage(GetParent(window), WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        return true;
    }
    return false;
}

constexpr MessageId GIVE_UP = WM_USER + 99;

// A dialog that ends with 99 when nothing else ended it first.
LResult test_dialog_proc(WindowHandle window, MessageId message, WParam wparam, LParam lparam) {
    if (message == GIVE_UP) {
        EndDialog(window, 99);
        return 0;
    }
    return DefDlgProc(window, message, wparam, lparam);
}

class DialogKeysTest : public testing::Test {
protected:
    // The edits are created in the order field, other, third, and Qt's Tab order follows creation,
    // which the focus tests rely on. The third gets no window handle, so the order also holds a
    // plain Qt widget.
    void SetUp() override {
        field_keys.clear();
        field = new QLineEdit(&dialog);
        other = new QLineEdit(&dialog);
        other->move(0, 40);
        third = new QLineEdit(&dialog);
        third->move(0, 80);
        RegisterWindowClass("test dialog", test_dialog_proc, true);
        dialog_window = attach_window(&dialog, "test dialog");
        field_window = attach_window(field, WINDOW_CLASS);
        SetDlgCtrlID(field_window, FIELD_ID);
        SetDlgCtrlID(attach_window(other, WINDOW_CLASS), OTHER_ID);
    }
    // Runs the dialog modally with the keys typed into the focused control once it shows.
    int run_with_keys(std::vector<QKeyCombination> keys, QWidget *focus) {
        // The loop below blocks, so the typing is queued beforehand and happens inside it. The
        // focused widget is asked for anew before each key, so a second Tab starts from where the
        // first one led.
        QTimer::singleShot(0, [=, this] {
            focus->setFocus();
            for (QKeyCombination key : keys)
                QTest::keyClick(dialog.focusWidget(), key.key(), key.keyboardModifiers());
            focus_after = dialog.focusWidget();
            // Posted after the keys, so a cancel they posted is ahead in the queue and decides the
            // result.
            PostMessage(dialog_window, GIVE_UP, 0, 0);
        });
        int result = RunModalLoop(dialog_window);
        pump_pending_messages(); // a GIVE_UP left over reaches no later loop
        return result;
    }
    QWidget dialog;
    QLineEdit *field = nullptr, *other = nullptr, *third = nullptr;
    WindowHandle dialog_window = 0, field_window = 0;
    QWidget *focus_after = nullptr;
};

TEST_F(DialogKeysTest, TabMovesTheFocusBetweenPlainControls) {
    EXPECT_EQ(run_with_keys({Qt::Key_Tab}, field), 99);
    EXPECT_EQ(focus_after, other);
    // Two Tabs from the first edit pass the second and stop at the third.
    EXPECT_EQ(run_with_keys({Qt::Key_Tab, Qt::Key_Tab}, field), 99);
    EXPECT_EQ(focus_after, third);
    EXPECT_EQ(run_with_keys({Qt::Key_Tab}, third), 99);
    EXPECT_EQ(focus_after, field); // round to the first
    // Qt reports Shift and Tab together as a key of its own, Backtab.
    EXPECT_EQ(run_with_keys({Qt::ShiftModifier | Qt::Key_Backtab}, other), 99);
    EXPECT_EQ(focus_after, field);
    EXPECT_TRUE(field_keys.empty());
}

TEST_F(DialogKeysTest, AChildSubclassedByIdThatWantsAllKeysGetsTabAndKeepsTheFocus) {
    // The field is found by its id within the dialog, and a null answer would mean that it was not
    // found.
    edit_super = SubclassDlgItem(FIELD_ID, dialog_window, field_proc);
    ASSERT_NE(edit_super, nullptr);
    EXPECT_EQ(run_with_keys({Qt::Key_Tab}, field), 99);
    EXPECT_EQ(focus_after, field);
    using Key = std::pair<MessageId, WParam>;
    // One Tab arrives as a key press and then as a character, and the focus stays because the
    // dialog left both to the field.
    EXPECT_EQ(field_keys, (std::vector<Key>{{WM_KEYDOWN, VK_TAB}, {WM_CHAR, '\t'}}));
}

TEST_F(DialogKeysTest, EscapeInTheControlPostsCancelAndTheModalLoopEndsWithIt) {
    edit_super = SubclassDlgItem(FIELD_ID, dialog_window, field_proc);
    SetPreTranslate(field_window, post_cancel_on_escape);
    EXPECT_EQ(run_with_keys({Qt::Key_Escape}, field), IDCANCEL);
}

TEST_F(DialogKeysTest, ClosingTheDialogFromItsFrameCancelsIt) {
    QTimer::singleShot(0, &dialog, [this] { dialog.close(); });
    EXPECT_EQ(RunModalLoop(dialog_window), IDCANCEL);
    // Ending the loop does not destroy the window. The widget belongs to the fixture, and the
    // handle stays valid.
    EXPECT_TRUE(IsWindow(dialog_window));
}

TEST_F(DialogKeysTest, EscapeAndEnterInAPlainControlAreTheDialogsCancelAndOk) {
    EXPECT_EQ(run_with_keys({Qt::Key_Escape}, other), IDCANCEL);
    // The same dialog is run a second time after its cancel, and Enter gives OK although the
    // dialog has no button at all.
    EXPECT_EQ(run_with_keys({Qt::Key_Return}, other), IDOK);
}

} // namespace
