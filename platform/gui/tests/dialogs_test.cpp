/*
 * Builds real dialogs from templates in memory and checks what becomes of them: the widgets, their
 * places, the messages the dialog procedure sees, and how modal and modeless dialogs end. The
 * dialog procedure writes what it sees into one global record. Modal tests depend on that record:
 * the call that shows the dialog does not return until it ends, so a timer started beforehand acts
 * from inside and finds the dialog through the handle recorded at its start. A modal dialog is
 * gone when its call returns, while a modeless one stays until it is destroyed.
 */
#include "dialog_fixture.h"

#include "platform/gui/controls.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/fonts.h"
#include "platform/gui/message_loop.h"

#include <QCheckBox>
#include <QHelpEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <QToolTip>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// What the procedure saw since the test began. The handle is stored while the dialog is being set
// up, long before a modal call returns, and that is how the timers reach it.
struct DialogSeen {
    WindowHandle dialog = 0;
    WParam init_focus = 0;
    LParam init_param = 0;
    int commands = 0;
};
DialogSeen dialog_seen;

// Notes the start values and counts commands, but answers false to everything except the init
// message, so buttons and keys keep their default effect.
bool recording_dialog_proc(WindowHandle dialog, MessageId message, WParam wparam, LParam lparam) {
    if (message == WM_INITDIALOG) {
        dialog_seen.dialog = dialog;
        dialog_seen.init_focus = wparam;
        dialog_seen.init_param = lparam;
        return true;
    }
    if (message == WM_COMMAND) ++dialog_seen.commands;
    return false;
}

// The pictures of the windows go to this folder when it is set, for a person to look at.
void save_picture(QWidget *widget, const char *name) {
    // Without the variable no file is written, and a failed save does not fail the test.
    if (const char *folder = std::getenv("TESSARY_TEST_PICTURES"))
        widget->grab().save(QString::fromLocal8Bit(folder) + "/" + name + ".png");
}

// Shared by most tests here, which look the items up by their ids. The label comes first but is no
// tab stop, so the check box is the first control that can take the focus.
const std::vector<DialogItem> check_box_items = {
    template_item(ATOM_STATIC, 0x50000000, 7, 10, 40, 8, 100, u"&Grid:"),
    template_item(ATOM_BUTTON, 0x50010003, 50, 9, 80, 10, 5649, u"Show grid"),
    template_item(ATOM_BUTTON, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 120, 78, 50,
                  14, IDOK, u"OK"),
};

class DialogsTest : public testing::Test {
protected:
    // Clears the handle and the counts left by the test before.
    void SetUp() override { dialog_seen = {}; }
};

TEST_F(DialogsTest, CheckBoxItemBecomesATwoStateCheckBoxAtItsConvertedPosition) {
    std::vector<std::uint8_t> bytes = dialog_template(check_box_items);
    WindowHandle dialog =
        CreateDialogIndirect(bytes.data(), bytes.size(), 0, recording_dialog_proc, 77);
    ASSERT_NE(dialog, 0u);
    QWidget *dialog_widget = widget_of(dialog);
    dialog_widget->show();
    // Waits until the window is on screen, so its layout and the picture taken later are those of
    // a shown dialog.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog_widget));

    // Base units measured here on their own: the letters' average width and the height.
    QFontMetrics metrics(dialog_widget->font());
    // Half of the width per 26 letters is the average of the 52, and the added one rounds halves
    // up. A width of 390 gives 15, then 16 / 2 = 8 for the true 7.5; a width of 364 gives 14, then
    // 15 / 2 = 7.
    int base_x =
        (metrics.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz") / 26 +
         1) /
        2;
    int base_y = metrics.height();
    auto *check = qobject_cast<QCheckBox *>(widget_of(GetDlgItem(dialog, 5649)));
    ASSERT_NE(check, nullptr);
    EXPECT_FALSE(check->isTristate());
    // A horizontal dialog unit is a quarter of the base width and a vertical one an eighth of the
    // base height. MulDiv rounds to the nearest: with a base width of 7, x = 50 gives 87.5 and so
    // 88 pixels.
    EXPECT_EQ(check->geometry(), QRect(MulDiv(50, base_x, 4), MulDiv(9, base_y, 8),
                                       MulDiv(80, base_x, 4), MulDiv(10, base_y, 8)));
    EXPECT_EQ(check->text(), "Show grid");
    EXPECT_TRUE(check->isVisible());
    EXPECT_EQ(dialog_widget->size(), QSize(MulDiv(180, base_x, 4), MulDiv(100, base_y, 8)));
    EXPECT_EQ(dialog_widget->windowTitle(), "Options");
    auto *caption = qobject_cast<QLabel *>(widget_of(GetDlgItem(dialog, 100)));
    ASSERT_NE(caption, nullptr);
    // The template says "&Grid:". The ampersand only marks the access key and must not show in the
    // label.
    EXPECT_EQ(caption->text(), "Grid:");

    // The procedure saw the init message with the first tab stop and the parameter.
    EXPECT_EQ(dialog_seen.dialog, dialog);
    EXPECT_EQ(dialog_seen.init_focus, GetDlgItem(dialog, 5649));
    EXPECT_EQ(dialog_seen.init_param, 77);

    // A click toggles the automatic check box, which tells its dialog.
    QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(4, check->height() / 2));
    EXPECT_EQ(SendMessage(GetDlgItem(dialog, 5649), BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(dialog_seen.commands, 1);

    // The picture shows the check box's text: dark pixels inside its rectangle.
    QImage picture = dialog_widget->grab().toImage();
    int dark = 0;
    for (int y = check->y(); y < check->geometry().bottom(); ++y)
        for (int x = check->x(); x < check->geometry().right(); ++x)
            if (qGray(picture.pixel(x, y)) < 80) ++dark;
    // The limit is low, so it holds for different fonts, but an empty rectangle would stay below
    // it.
    EXPECT_GT(dark, 20);
    save_picture(dialog_widget, "template-dialog");
    EXPECT_TRUE(is_modeless_dialog(dialog));
    DestroyWindow(dialog);
}

TEST_F(DialogsTest, ModalRunReturnsOnlyAfterEndDialogFromATimerWithItsOwnerDisabledMeanwhile) {
    QWidget owner;
    WindowHandle owner_window = attach_window(&owner, WINDOW_CLASS);
    owner.show();
    std::vector<std::uint8_t> bytes = dialog_template(check_box_items);
    bool ended_by_timer = false;
    // The flags start with the values that would fail, so a timer that never ran cannot pass the
    // checks.
    bool owner_enabled_during = true;
    bool was_shown = false;
    // Has to be started before the modal call, which blocks. It fires in the dialog's own loop,
    // and ending the dialog there is what lets the call return.
    QTimer::singleShot(30, [&] {
        // Asks both the window functions and Qt, since the owner has to be disabled for each of
        // them.
        owner_enabled_during = IsWindowEnabled(owner_window) || owner.isEnabled();
        was_shown = widget_of(dialog_seen.dialog) && widget_of(dialog_seen.dialog)->isVisible();
        ended_by_timer = true;
        EndDialog(dialog_seen.dialog, 1);
    });
    int result = DialogBoxIndirect(bytes.data(), bytes.size(), owner_window, recording_dialog_proc);
    EXPECT_TRUE(ended_by_timer);
    EXPECT_EQ(result, 1);
    EXPECT_FALSE(owner_enabled_during);
    EXPECT_TRUE(was_shown);
    EXPECT_TRUE(IsWindowEnabled(owner_window));
    EXPECT_TRUE(owner.isEnabled());
    // A modal dialog is destroyed before its call returns, so the recorded handle is no longer a
    // window.
    EXPECT_FALSE(IsWindow(dialog_seen.dialog));
}

TEST_F(DialogsTest, EscapeCancelsAModalDialogButEnterStaysInAMultiLineEdit) {
    std::vector<DialogItem> items = {
        template_item(ATOM_EDIT, WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_MULTILINE, 7,
                      7, 100, 40, 10),
    };
    std::vector<std::uint8_t> bytes = dialog_template(items);
    QString typed;
    QTimer::singleShot(30, [&] {
        auto *edit = qobject_cast<QPlainTextEdit *>(widget_of(GetDlgItem(dialog_seen.dialog, 10)));
        ASSERT_NE(edit, nullptr);
        edit->setFocus();
        QTest::keyClicks(edit, "ab");
        // In a multi-line edit Enter belongs to the text. If the dialog took it as OK, the run
        // would end here and the result would not be IDCANCEL.
        QTest::keyClick(edit, Qt::Key_Return);
        QTest::keyClicks(edit, "cd");
        // Read before Escape ends the dialog, because the edit is gone once the call has returned.
        typed = GetWindowText(GetDlgItem(dialog_seen.dialog, 10));
        QTest::keyClick(edit, Qt::Key_Escape);
    });
    EXPECT_EQ(DialogBoxIndirect(bytes.data(), bytes.size(), 0, recording_dialog_proc), IDCANCEL);
    EXPECT_EQ(typed, "ab\r\ncd");
}

TEST_F(DialogsTest, ModelessDialogHidesOnOkAndStaysAWindowUntilDestroyed) {
    std::vector<std::uint8_t> bytes =
        dialog_template(check_box_items, WS_POPUP | WS_CAPTION | WS_VISIBLE | DS_SETFONT);
    WindowHandle dialog = CreateDialogIndirect(bytes.data(), bytes.size(), 0, nullptr);
    ASSERT_NE(dialog, 0u);
    EXPECT_TRUE(widget_of(dialog)->isVisible());
    // There is no dialog procedure here, so the hiding is the default answer to OK. The window
    // itself lives on until DestroyWindow.
    QTest::mouseClick(widget_of(GetDlgItem(dialog, IDOK)), Qt::LeftButton);
    EXPECT_FALSE(widget_of(dialog)->isVisible());
    EXPECT_TRUE(IsWindow(dialog));
    EXPECT_TRUE(DestroyWindow(dialog));
    EXPECT_FALSE(is_modeless_dialog(dialog));
}

TEST_F(DialogsTest, TemplatesThatDoNotReadOrNameUnknownClassesMakeNoDialog) {
    std::vector<std::uint8_t> bytes = dialog_template(check_box_items);
    // Three bytes short, the template cannot be read to its end, and the answer is 0 with no
    // half-built dialog.
    EXPECT_EQ(CreateDialogIndirect(bytes.data(), bytes.size() - 3, 0, nullptr), 0u);
    // An atom of 0 leaves the class to be found by its name, which does not exist.
    DialogItem odd = template_item(0, WS_CHILD, 0, 0, 10, 10, 4);
    odd.class_name = u"NoSuchClass";
    std::vector<std::uint8_t> unknown = dialog_template({odd});
    EXPECT_EQ(CreateDialogIndirect(unknown.data(), unknown.size(), 0, nullptr), 0u);
    // The modal call reports failure as -1, since it answers a result and not a handle.
    EXPECT_EQ(DialogBoxIndirect(unknown.data(), unknown.size(), 0, nullptr), -1);
}

TEST_F(DialogsTest, ChildTemplateMakesAChildOfItsOwnerAtItsPosition) {
    QWidget owner;
    WindowHandle owner_window = attach_window(&owner, WINDOW_CLASS);
    std::vector<std::uint8_t> bytes =
        dialog_template(check_box_items, WS_CHILD | WS_VISIBLE | DS_SETFONT);
    WindowHandle dialog = CreateDialogIndirect(bytes.data(), bytes.size(), owner_window, nullptr);
    ASSERT_NE(dialog, 0u);
    EXPECT_EQ(GetParent(dialog), owner_window);
    // These are the fixture header's numbers in dialog units. MapDialogRect turns them into pixels
    // in place, using the font of the dialog it is given.
    QRect expected(20, 20, 180, 100);
    ASSERT_TRUE(MapDialogRect(dialog, expected));
    EXPECT_EQ(widget_of(dialog)->geometry(), expected);
    // The owner is an ordinary window with no dialog units of its own, so the conversion is
    // refused.
    EXPECT_FALSE(MapDialogRect(owner_window, expected));
}

TEST_F(DialogsTest, ToolTipsShowOnlyWhileTheDialogsToolsAreActive) {
    std::vector<std::uint8_t> bytes =
        dialog_template(check_box_items, WS_POPUP | WS_CAPTION | WS_VISIBLE | DS_SETFONT);
    WindowHandle dialog = CreateDialogIndirect(bytes.data(), bytes.size(), 0, nullptr);
    WindowHandle check = GetDlgItem(dialog, 5649);
    ASSERT_TRUE(add_dialog_tool(dialog, check, "Draws the grid"));
    // A tool needs a dialog to belong to, and the handle 0 is none.
    EXPECT_FALSE(add_dialog_tool(0, check, "x"));
    QWidget *tool = widget_of(check);
    // Sends the tool tip event straight to the control, so no hovering or waiting is needed, and
    // answers the text shown or an empty string. An earlier tip is told to hide first, so that it
    // is not taken for the new answer.
    auto ask = [&] {
        QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), tool->mapToGlobal(QPoint(2, 2)));
        QToolTip::hideText();
        QApplication::sendEvent(tool, &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    // The tool stays registered while tips are off: switching them on again brings back the text
    // without adding it anew.
    activate_dialog_tools(dialog, false);
    EXPECT_FALSE(dialog_tools_active(dialog));
    EXPECT_EQ(ask(), "");
    activate_dialog_tools(dialog, true);
    EXPECT_EQ(ask(), "Draws the grid");
    QToolTip::hideText();
    DestroyWindow(dialog);
}

} // namespace
