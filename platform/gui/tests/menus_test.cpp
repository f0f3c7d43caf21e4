/*
 * Builds menus from a table of entries and checks their items, the toolkit actions behind them and
 * the commands they send. Items are found by command id through the nested menus or by position in
 * one menu, and a choice travels from the action to the owner window of the top menu. The last
 * test moves two bars in and out of a frame and checks who deletes them. The table is shared and
 * constant; the list of received commands is cleared before it is used.
 */
#include "platform/gui/menus.h"
#include "platform/gui/window.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

std::vector<int> menu_commands;

LResult menu_command_proc(WindowHandle window, MessageId message, WParam wparam, LParam lparam) {
    // The high word is kept in the number, so a command sent with a notification code would not
    // equal the plain id.
    if (message == WM_COMMAND) menu_commands.push_back(LOWORD(wparam) | (HIWORD(wparam) << 16));
    return DefWindowProc(window, message, wparam, lparam);
}

using E = MenuEntry;
// Separators count as positions: in File, "Recent" is at 2. On the bar File is 0, View 1 and Help
// 2.
const std::vector<MenuEntry> file_menu = {
    E::popup("&File", {E::command("&Open\tCtrl+O", 1500), E::separator(),
                       E::popup("Recent", {E::command("one", 1510), E::command("two", 1511)})}),
    E::popup("&View",
             {E::command("&Grid", 1600, MF_CHECKED), E::command("Rulers", 1601, MF_GRAYED)}),
    E::command("Help", 1700),
};

TEST(MenusTest, BuildingTwiceLeavesOneSetOfItemsAndIds) {
    Menu bar(Menu::Kind::bar);
    build_menu(bar, file_menu);
    // The second build has to replace the first; if it appended, the bar would hold 6 items.
    build_menu(bar, file_menu);
    EXPECT_EQ(bar.item_count(), 3);
    EXPECT_EQ(bar.bar()->actions().size(), 3);
    // The ids come in menu order, going down into each pop-up where it stands. Pop-ups and
    // separators add none.
    EXPECT_EQ(bar.command_ids(), (std::vector<int>{1500, 1510, 1511, 1600, 1601, 1700}));
    ASSERT_NE(bar.sub_menu(0), nullptr);
    EXPECT_EQ(bar.sub_menu(0)->item_count(), 3);
    EXPECT_EQ(bar.sub_menu(0)->popup()->actions().size(), 3);
    EXPECT_EQ(bar.menu_state(1, MF_BYPOSITION), std::int32_t(MF_POPUP));
    EXPECT_EQ(bar.sub_menu(0)->menu_state(1, MF_BYPOSITION), std::int32_t(MF_SEPARATOR));
    EXPECT_EQ(bar.text_at(1), "&View");
}

TEST(MenusTest, ItemsAreEnabledCheckedAndChangedByIdOrPosition) {
    Menu bar(Menu::Kind::bar);
    build_menu(bar, file_menu);
    EXPECT_EQ(bar.menu_state(1600, MF_BYCOMMAND), std::int32_t(MF_CHECKED));
    EXPECT_EQ(bar.menu_state(1601, MF_BYCOMMAND), std::int32_t(MF_GRAYED));
    EXPECT_EQ(bar.menu_state(4242, MF_BYCOMMAND), MENU_ITEM_NOT_FOUND);
    // Checking and enabling return the state from before the change, so MF_CHECKED here means it
    // was checked until now.
    EXPECT_EQ(bar.check_item(1600, MF_UNCHECKED), std::int32_t(MF_CHECKED));
    EXPECT_EQ(bar.enable_item(1601, MF_ENABLED), std::int32_t(MF_GRAYED));
    EXPECT_EQ(bar.enable_item(1511, MF_DISABLED), 0);
    EXPECT_EQ(bar.menu_state(1600, MF_BYCOMMAND), 0);
    QAction *rulers = bar.sub_menu(1)->popup()->actions().at(1);
    EXPECT_TRUE(rulers->isEnabled());
    // MF_DISABLED turns the toolkit action off just as MF_GRAYED does.
    EXPECT_FALSE(bar.sub_menu(0)->sub_menu(2)->popup()->actions().at(1)->isEnabled());
    // The bar has positions 0 to 2, so 7 is not found.
    EXPECT_EQ(bar.enable_item(7, MF_BYPOSITION | MF_GRAYED), MENU_ITEM_NOT_FOUND);
    EXPECT_EQ(bar.enable_item(2, MF_BYPOSITION | MF_GRAYED), 0);
    EXPECT_FALSE(bar.bar()->actions().at(2)->isEnabled());

    // The item is inside File, yet the call on the bar reaches it by its id.
    EXPECT_TRUE(bar.modify_item(1500, MF_BYCOMMAND, "&Open..."));
    EXPECT_EQ(bar.sub_menu(0)->text_at(0), "&Open...");
    EXPECT_TRUE(bar.delete_item(1510, MF_BYCOMMAND));
    EXPECT_EQ(bar.command_ids(), (std::vector<int>{1500, 1511, 1600, 1601, 1700}));
    EXPECT_FALSE(bar.delete_item(1510, MF_BYCOMMAND));

    // A pop-up put in place of an owner-drawn item stays owner-drawn.
    Menu popup(Menu::Kind::popup);
    popup.append_item(1, "plain");
    popup.append_item(2, "drawn", {}, MF_OWNERDRAW);
    auto replacement = std::make_unique<Menu>(Menu::Kind::popup);
    replacement->append_item(3, "inside");
    // The menu takes over the replacement. The item keeps its text, but its id 2 drops out of the
    // command list and the pop-up's 3 comes in.
    ASSERT_TRUE(popup.set_popup_at(1, std::move(replacement)));
    EXPECT_TRUE(popup.owner_drawn_at(1));
    EXPECT_FALSE(popup.owner_drawn_at(0));
    EXPECT_EQ(popup.text_at(1), "drawn");
    EXPECT_EQ(popup.command_ids(), (std::vector<int>{1, 3}));
    EXPECT_EQ(popup.popup()->actions().size(), 2);
}

TEST(MenusTest, ChoosingAnItemSendsItsCommandToTheOwnerOfTheTopMenu) {
    RegisterWindowClass("menu owner", menu_command_proc);
    QWidget owner;
    Menu bar(Menu::Kind::bar);
    bar.set_owner(attach_window(&owner, "menu owner"));
    build_menu(bar, file_menu);
    menu_commands.clear();
    // The item is two levels down and only the bar was given an owner, so the owner must be looked
    // up through the parent menus.
    bar.sub_menu(0)->sub_menu(2)->popup()->actions().at(1)->trigger();
    bar.bar()->actions().at(2)->trigger();
    // No messages are pumped before this check, so the commands must be sent at once and not
    // posted.
    EXPECT_EQ(menu_commands, (std::vector<int>{1511, 1700}));
}

TEST(MenusTest, AFrameSwitchesBetweenBarsWithoutDeletingThem) {
    Menu first(Menu::Kind::bar), second(Menu::Kind::bar);
    build_menu(first, file_menu);
    second.append_item(1, "Only");
    // Turns null when the bar is deleted, which shows whether the frame destroyed it.
    QPointer<QMenuBar> first_bar = first.bar();
    {
        QMainWindow frame;
        install_menu_bar(&frame, &first);
        EXPECT_EQ(frame.menuWidget(), first.bar());
        install_menu_bar(&frame, &second);
        EXPECT_EQ(frame.menuWidget(), second.bar());
        EXPECT_FALSE(first_bar.isNull());
        install_menu_bar(&frame, &first);
        // Taken out before the frame dies, so this bar must outlive it. The second one is still
        // installed then and goes with the frame.
        install_menu_bar(&frame, nullptr);
        EXPECT_EQ(frame.menuWidget(), nullptr);
        install_menu_bar(&frame, &second); // the frame dies holding it
    }
    EXPECT_FALSE(first_bar.isNull());
    EXPECT_EQ(second.bar(), nullptr);
    second.append_item(2, "after"); // a menu whose bar died still takes items
    EXPECT_EQ(second.item_count(), 2);
}

} // namespace
