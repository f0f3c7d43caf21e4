// Menus kept as text in the packs: the entries a text gives, built into a menu, and the lines
// that are refused with the line and the reason.
#include "platform/gui/menus.h"
#include "platform/gui/resource_menus.h"
#include "platform/gui/resource_packs.h"

#include <QAction>
#include <QString>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Traced through the text: the first pop-up opens and closes at once, "&File" holds a command, a
// separator and the nested "Re&cent", and the last "end" closes "&File". Comment and blank lines
// give no entry, both kinds of line end are taken, and the last line needs none.
TEST(ResourceMenus, ATextGivesPopupsCommandsAndSeparatorsWithTheirIdsAndTexts) {
    const std::string text = "# a comment\r\n"
                             "popup\n"
                             "end\n"
                             "popup &File\r\n"
                             "item 7 &Open\\tCtrl+O\n"
                             "  separator  \n"
                             "\n"
                             "popup Re&cent\n"
                             "item 65535 One  two\n"
                             "end\n"
                             "end";
    std::string error;
    const auto entries = menu_entries_from_text(text, &error);
    // Fatal, because the entries are dereferenced next.
    ASSERT_TRUE(entries) << error;
    Menu menu(Menu::Kind::popup);
    build_menu(menu, *entries);
    ASSERT_EQ(menu.item_count(), 2);
    ASSERT_TRUE(menu.sub_menu(0)); // an empty pop-up keeps its place
    EXPECT_EQ(menu.sub_menu(0)->item_count(), 0);
    Menu *file = menu.sub_menu(1);
    ASSERT_TRUE(file);
    EXPECT_EQ(menu.text_at(1), "&File");
    ASSERT_EQ(file->item_count(), 3);
    EXPECT_EQ(file->command_at(0), 7);
    // The source text holds a backslash and a "t" here; the parser turns the pair into a real tab.
    EXPECT_EQ(file->text_at(0), "&Open\tCtrl+O");
    // The separator takes a position of its own, which puts "Re&cent" at 2.
    EXPECT_TRUE(file->menu_state(1, MF_BYPOSITION) & MF_SEPARATOR);
    EXPECT_EQ(file->text_at(2), "Re&cent");
    ASSERT_TRUE(file->sub_menu(2));
    EXPECT_EQ(file->sub_menu(2)->text_at(0), "One  two");
    // The ids are gathered through nested pop-ups too: 7 lies one level down, 65535 (the highest
    // id allowed) two.
    EXPECT_EQ(menu.command_ids(), (std::vector<int>{7, 65535}));
}

TEST(ResourceMenus, AMalformedTextIsRefusedWithItsLineAndReason) {
    const std::string too_long = "item 1 " + std::string(256, 'x');
    std::string deep;
    for (int i = 0; i < 10; ++i)
        deep += "popup P\n";
    // Lines count from 1. A pop-up left open is reported at the last line of the text, as in the
    // case of "popup A" with one item.
    const struct {
        std::string text, error;
    } cases[] = {
        {"item 0 Zero", "line 1: no command id from 1 to 65535"},
        {"item 65536 Big", "line 1: no command id from 1 to 65535"},
        {"item -3 Minus", "line 1: no command id from 1 to 65535"},
        {"item 12x Mixed", "line 1: no command id from 1 to 65535"},
        {"item", "line 1: no command id from 1 to 65535"},
        {"popup A\nitem 5", "line 2: a command without text"},
        {too_long, "line 1: text too long"},
        {"popup " + std::string(256, 'p') + "\nend", "line 1: text too long"},
        {"popup A\nseparator x\nend", "line 2: text after a separator"},
        {"popup A\nend now", "line 2: text after end"},
        {"end", "line 1: end without a pop-up"},
        {"popup A\nitem 1 One", "line 2: a pop-up without end"},
        {"menuitem 1 One", "line 1: not popup, item, separator or end"},
        {deep, "line 9: pop-ups nested too deep"},
    };
    for (const auto &c : cases) {
        // Fresh for each case, so a message left by the case before cannot match.
        std::string error;
        EXPECT_FALSE(menu_entries_from_text(c.text, &error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

TEST(ResourceMenus, ThePacksMenusLoadByNumberAndAnAbsentOneIsTold) {
    std::string error;
    const auto browser = load_resource_menu(PROGRAM_MODULE, 131, &error);
    ASSERT_TRUE(browser) << error;
    ASSERT_EQ(browser->size(), 6u);
    for (const MenuEntry &popup : *browser)
        EXPECT_TRUE(popup.flags & MF_POPUP);
    EXPECT_EQ(browser->at(5).text, "Thumbnail-NoSelection");
    EXPECT_FALSE(load_resource_menu(PROGRAM_MODULE, 9999, &error));
    EXPECT_EQ(error, "no menu 9999 in the pack");
    // Number 131 loads from the program's pack above, so here it is the pack name that makes the
    // load fail.
    EXPECT_FALSE(load_resource_menu("no-such-pack", 131, &error));
}

} // namespace
