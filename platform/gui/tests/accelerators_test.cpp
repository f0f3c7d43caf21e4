/*
 * Sends key clicks to widgets in and around a frame window and checks which WM_COMMAND messages
 * reach the frame's window procedure. The fixture gives each test a new frame with an edit, a menu
 * and an accelerator table, and the commands gather in one list that the tests compare and clear.
 * The last two tests need no window: they check the byte layout of table entries, the matching,
 * and the translation of characters to keys.
 */
#include "platform/gui/accelerators.h"

#include "platform/gui/dialogs.h"
#include "testing/dialog_edit.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

std::vector<int> frame_commands; // id | (high word << 16)

LResult accelerator_frame_proc(WindowHandle window, MessageId message, WParam wparam,
                               LParam lparam) {
    if (message == WM_COMMAND) frame_commands.push_back(LOWORD(wparam) | (HIWORD(wparam) << 16));
    return DefWindowProc(window, message, wparam, lparam);
}

// A high word of 1 marks a WM_COMMAND as coming from an accelerator, so command 1600 is recorded
// as 65536 + 1600 = 67136.
constexpr int FROM_ACCELERATOR = 1 << 16;

class AcceleratorsTest : public testing::Test {
protected:
    void SetUp() override {
        // The list is at file scope because the window procedure is a plain function, so it
        // outlives each test and must be emptied here.
        frame_commands.clear();
        RegisterWindowClass("accelerator frame", accelerator_frame_proc);
        frame_window = attach_window(&frame, "accelerator frame");
        edit = new QLineEdit;
        frame.setCentralWidget(edit);
        build_menu(menu, {MenuEntry::popup("&Edit", {MenuEntry::command("Refresh", 1600),
                                                     MenuEntry::command("Quiet", 1601, MF_GRAYED),
                                                     MenuEntry::command("Delete", 1602)})});
        // The order of entries matters: W appears twice, and the entry for 4000 is tried before
        // the one for 1600.
        install_accelerators(frame_window,
                             {{13, VK_F5, 1600},
                              {FVIRTKEY, 'Q', 1601},
                              {FVIRTKEY, 'W', 4000}, // not in the menu: the search goes on
                              {FVIRTKEY, 'W', 1600},
                              {FVIRTKEY, VK_DELETE, 1602}},
                             &menu);
        frame.show();
        edit->setFocus();
    }
    // Runs before the members are destroyed, so the table goes while the menu it points to still
    // exists.
    void TearDown() override { remove_accelerators(frame_window); }

    QMainWindow frame;
    WindowHandle frame_window = 0;
    QLineEdit *edit = nullptr;
    Menu menu{Menu::Kind::bar};
};

TEST_F(AcceleratorsTest, RequiredModifiersMustBeDownAndOthersAreIgnored) {
    // The F5 entry asks for Control and Shift together. Alt on top of them does no harm, but Shift
    // alone or no modifier gives no command.
    QTest::keyClick(edit, Qt::Key_F5, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(edit, Qt::Key_F5, Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
    EXPECT_EQ(frame_commands, (std::vector<int>{1600 | FROM_ACCELERATOR, 1600 | FROM_ACCELERATOR}));
    frame_commands.clear();
    QTest::keyClick(edit, Qt::Key_F5, Qt::ShiftModifier);
    QTest::keyClick(edit, Qt::Key_F5);
    EXPECT_TRUE(frame_commands.empty());
    QTest::keyClick(edit, Qt::Key_W);
    EXPECT_EQ(frame_commands, (std::vector<int>{1600 | FROM_ACCELERATOR}));
    EXPECT_EQ(edit->text(), ""); // the key went to the table, not the edit
}

TEST_F(AcceleratorsTest, AGrayedItemSwallowsItsAcceleratorWithoutACommand) {
    QTest::keyClick(edit, Qt::Key_Q);
    EXPECT_TRUE(frame_commands.empty());
    EXPECT_EQ(edit->text(), "");
    // The item's state is looked up at each key press, so enabling it takes effect without
    // installing the table again.
    menu.enable_item(1601, MF_ENABLED);
    QTest::keyClick(edit, Qt::Key_Q);
    EXPECT_EQ(frame_commands, (std::vector<int>{1601 | FROM_ACCELERATOR}));
    QTest::keyClick(edit, Qt::Key_E); // no entry: the edit has it
    EXPECT_EQ(edit->text(), "e");
}

TEST_F(AcceleratorsTest, DeleteInAModelessDialogsControlIsLeftToTheControl) {
    const testing_support::DialogEdit made =
        testing_support::make_focused_dialog_edit(frame_window);
    ASSERT_NE(made.dialog, 0u);
    QLineEdit *field = made.field;
    ASSERT_NE(field, nullptr);
    QTest::keyClick(field, Qt::Key_Delete);
    EXPECT_EQ(field->text(), "bc");
    EXPECT_TRUE(frame_commands.empty());
    // The same key with the focus back in the frame gives command 1602, which shows that the entry
    // works and that only the dialog's focus held it back.
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Delete);
    EXPECT_EQ(frame_commands, (std::vector<int>{1602 | FROM_ACCELERATOR}));
    DestroyWindow(made.dialog);
}

TEST_F(AcceleratorsTest, AModalDialogKeepsItsKeysFromTheFramesTable) {
    QDialog box(&frame);
    auto *field = new QLineEdit(&box);
    box.setWindowModality(Qt::ApplicationModal);
    box.show();
    ASSERT_EQ(QApplication::activeModalWidget(), &box);
    QTest::keyClick(field, Qt::Key_W);
    // This combination would match the F5 entry in the frame, so the empty list shows that the
    // modal dialog blocks the table and not just plain letters.
    QTest::keyClick(field, Qt::Key_F5, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(frame_commands.empty());
    EXPECT_EQ(field->text(), "w");
    box.hide();
    QTest::keyClick(edit, Qt::Key_W);
    EXPECT_EQ(frame_commands, (std::vector<int>{1600 | FROM_ACCELERATOR}));
}

TEST_F(AcceleratorsTest, AVetoKeepsTheKeyFromTheTable) {
    set_accelerator_veto([](WindowHandle, const Msg &m) { return m.wparam == VK_F5; });
    QTest::keyClick(edit, Qt::Key_F5, Qt::ControlModifier | Qt::ShiftModifier);
    // The veto is set without naming a window, so it is taken off here to keep it from later
    // tests.
    set_accelerator_veto(nullptr);
    EXPECT_TRUE(frame_commands.empty());
}

TEST(AcceleratorTableTest, EntriesKeepTheirSixByteLayout) {
    std::uint8_t bytes[2 * ACCEL_ENTRY_SIZE];
    write_accel({13, 0x74, 1600}, bytes);
    write_accel({FVIRTKEY | FALT, 0x141, 0xFFFF}, bytes + ACCEL_ENTRY_SIZE);
    // Each entry is three 16-bit words, low byte first: flags, key, command. Command 1600 is
    // 0x0640 and is stored as 40 06; FVIRTKEY | FALT is stored as 11 00.
    const std::uint8_t expected[] = {0x0D, 0, 0x74, 0, 0x40, 0x06, 0x11, 0, 0x41, 0x01, 0xFF, 0xFF};
    EXPECT_TRUE(std::equal(std::begin(bytes), std::end(bytes), std::begin(expected)));
    std::vector<Accel> table = read_accel_table(bytes, 2);
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table[0].flags, 13);
    EXPECT_EQ(table[0].key, 0x74);
    EXPECT_EQ(table[0].command, 1600);
    EXPECT_EQ(table[1].key, 0x141);
    EXPECT_EQ(table[1].command, 0xFFFF);
    // Without a menu every matching entry fires.
    EXPECT_EQ(match_accelerator(table, 0x74, {true, true, false}, nullptr).outcome,
              AccelOutcome::command);
    // One of the two required modifiers is not enough to match.
    EXPECT_EQ(match_accelerator(table, 0x74, {true, false, false}, nullptr).outcome,
              AccelOutcome::none);
}

TEST(AcceleratorTableTest, KeyScansOfTheUsLayout) {
    struct Case {
        char c;
        std::int16_t scan;
    };
    // The low byte is the virtual key and the high byte the modifiers, 1 for Shift and 2 for
    // Control. '%' is Shift with the 5 key, 0x135, and '\x01' is Control with A, 0x241.
    for (Case c : {Case{'a', 0x41}, Case{'A', 0x141}, Case{'5', 0x35}, Case{'%', 0x135},
                   Case{'+', 0x1BB}, Case{'=', 0xBB}, Case{'/', 0xBF}, Case{'?', 0x1BF},
                   Case{' ', 0x20}, Case{'\r', 0x0D}, Case{'\x01', 0x241}, Case{'~', 0x1C0}})
        EXPECT_EQ(VkKeyScan(c.c), c.scan) << c.c;
    // A character that no key of the layout types gives -1.
    EXPECT_EQ(VkKeyScan('\xe9'), -1);
    EXPECT_EQ(VkKeyScan('\0'), -1);
}

} // namespace
