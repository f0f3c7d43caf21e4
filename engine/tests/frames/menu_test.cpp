// Script menu definitions: settings, items and their shown, help and extra texts.
#include "abort.h"
#include "contree.h"
#include "menu_record.h"
#include "script_fixture.h"
#include "symbol.h"
#include "value.h"

#include <string>

namespace {

class MenuTest : public ScriptTest {
protected:
    // Looks the name up first because a symbol may already exist from an earlier call; the nil
    // symbol means it was not found. Reusing the symbol keeps its number, which is what menu_build
    // is given.
    Symbol *definition(const char *name) {
        Symbol *frame = lookup_symbol(name);
        if (frame == nil_symbol()) frame = define_symbol(name, KIND_VALUE, TYPE_CHAR, 0, name);
        return frame;
    }
    // The text is both the slot's name and its value. Items therefore come out in the order of
    // their texts, not in the order added.
    void item(Symbol *frame, const char *text) {
        add_slot(frame, text, new_char_value(nullptr, text), nullptr, nullptr, nullptr);
    }
};

TEST_F(MenuTest, MarkedItemsGiveShownHelpAndExtraTexts) {
    Symbol *m = definition("mn_file");
    add_slot(m, "name", new_char_value(nullptr, "File"), nullptr, nullptr, nullptr);
    add_slot(m, "row", new_int_value(nullptr, 2), nullptr, nullptr, nullptr);
    add_slot(m, "border", NOSYM, nullptr, nullptr, nullptr);
    for (const char *text : {"O Open|Open a page", "S Save|Save it|ctrl", "Quit", "   ", " x"})
        item(m, text);
    MenuRecord menu;
    // A successful build answers the number of the definition it was given.
    EXPECT_EQ(menu_build(static_cast<int>(m->number), menu), static_cast<int>(m->number));
    EXPECT_EQ(menu.title, std::optional<std::string>("File"));
    EXPECT_EQ(menu.row, 2);
    EXPECT_EQ(menu.column, 0);
    EXPECT_EQ(menu.border, 0);
    int width = 0, count = 0, again = 0;
    // The answer is 1 here, where some items are marked, and 0 in the next test, where none is.
    // For "O Open|Open a page" the mark is cut off, leaving "Open" as the shown text and the part
    // after the bar as help; a second bar starts the extra text.
    EXPECT_EQ(menu_parse_items(menu, width, count, again), 1);
    EXPECT_EQ(count, 5);
    EXPECT_EQ(again, 5);
    struct Expected {
        const char *text, *shown;
        bool marked;
        const char *help, *extra;
    };
    // Slot-name order: blanks sort first.
    const Expected expected[] = {
        {"   ", "", false, nullptr, nullptr},
        {" x", "x", true, nullptr, nullptr},
        {"O Open|Open a page", "Open", true, "Open a page", nullptr},
        {"Quit", "Quit", false, nullptr, nullptr},
        {"S Save|Save it|ctrl", "Save", true, "Save it", "ctrl"},
    };
    // Has to be fatal: the loop indexes expected by the size of menu.items, so a longer list would
    // read past the array.
    ASSERT_EQ(menu.items.size(), std::size(expected));
    for (std::size_t i = 0; i < menu.items.size(); ++i) {
        const MenuItem &it = menu.items[i];
        SCOPED_TRACE(expected[i].text);
        EXPECT_EQ(it.text, expected[i].text);
        EXPECT_EQ(it.shown, expected[i].shown);
        EXPECT_EQ(it.key.value_or("<none>"), expected[i].marked ? expected[i].text : "<none>");
        EXPECT_EQ(it.help.value_or("<none>"), expected[i].help ? expected[i].help : "<none>");
        EXPECT_EQ(it.extra.value_or("<none>"), expected[i].extra ? expected[i].extra : "<none>");
    }
    // Width counts the shown text, not the raw one: "Open", "Quit" and "Save" have 4 characters,
    // while "S Save|Save it|ctrl" has 19.
    EXPECT_EQ(width, 4);
}

TEST_F(MenuTest, PlainItemsBuildNoMenuAndASecondNameIsAnItem) {
    Symbol *m = definition("mn_plain");
    add_slot(m, "name", new_char_value(nullptr, "Plain"), nullptr, nullptr, nullptr);
    add_slot(m, "name", new_char_value(nullptr, "Again"), nullptr, nullptr, nullptr);
    item(m, "Open");
    item(m, "Close");
    MenuRecord menu;
    menu_build(static_cast<int>(m->number), menu);
    EXPECT_EQ(menu.title, std::optional<std::string>("Plain"));
    // Without a border slot the border is 1; the NOSYM slot in the test above turned it to 0.
    EXPECT_EQ(menu.border, 1);
    ASSERT_EQ(menu.items.size(), 3u);
    // The slot holds "Again", yet the item reads "name", so an item's text is the slot's name and
    // not its value. It comes last because lower case sorts after "Close" and "Open".
    EXPECT_EQ(menu.items[2].text, "name");
    int width = 0, count = 0, again = 0;
    EXPECT_EQ(menu_parse_items(menu, width, count, again), 0);
}

TEST_F(MenuTest, BadDefinitionsAreRefused) {
    Symbol *no_items = definition("mn_empty");
    add_slot(no_items, "name", new_char_value(nullptr, "Empty"), nullptr, nullptr, nullptr);
    Symbol *bad_row = definition("mn_row");
    add_slot(bad_row, "row", new_int_value(nullptr, -1), nullptr, nullptr, nullptr);
    // With a valid item present, the row is what makes this definition fail, not a lack of items.
    item(bad_row, "A a");
    Symbol *bad_title = definition("mn_title");
    add_slot(bad_title, "name", new_int_value(nullptr, 3), nullptr, nullptr, nullptr);
    item(bad_title, "A a");
    struct Case {
        int number;
        int code;
    };
    const Case cases[] = {{0, -158},
                          {static_cast<int>(definition("mn_no_slots")->number), -158},
                          {static_cast<int>(no_items->number), -178},
                          {static_cast<int>(bad_row->number), -173},
                          {static_cast<int>(bad_title->number), -15}};
    for (const Case &c : cases) {
        // Cleared for each case, so the comparison below demands exactly one reported code before
        // the abort.
        errors().clear();
        MenuRecord menu;
        EXPECT_THROW(menu_build(c.number, menu), ScriptAbort);
        EXPECT_EQ(errors(), std::vector<int>{c.code});
    }
}

} // namespace
