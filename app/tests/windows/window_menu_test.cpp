/*
 * Takes script-defined menus from definition to use: SetDefinition loads a tree of slots, Build
 * turns it into native menus with command ids and an accelerator table, and text commands change
 * the result. Later tests create windows that install such a menu and press its items and keys,
 * with the procedure wm_on_menu recording what reached the script. Mouse bindings, drag cursors
 * and the life of the main window's frame are checked on the same fixture. Command ids come from a
 * shared pool, so many checks ask whether they are handed out and given back correctly.
 */
#include "window_test_support.h"

#include "app/id_pools.h"
#include "app/mdi_frame.h"
#include "app/menu_command.h"
#include "app/merownd_doc.h"
#include "app/root_window.h"
#include "app/sdi_frame.h"
#include "app/windows/cursor_names.h"
#include "app/windows/window_create.h"
#include "app/windows/window_menu.h"
#include "app/windows/window_messages.h"

#include "engine/abort.h"
#include "engine/kelgen.h"
#include "engine/uint.h"
#include "platform/gui/accelerators.h"
#include "platform/gui/cursors.h"
#include "platform/gui/input_state.h"
#include "platform/gui/menus.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTest>

#include <cstdlib>
#include <string>

namespace {

// Script texts as the compiler leaves them in slots: shared constants with symbol numbers.
Symbol *text(const char *t) {
    return make_constant(TYPE_CHAR, 0, 0, t);
}

// An item slot with its action, accelerator text (the certainty) and status text (the
// justification).
void item(Symbol *menu, const char *name, Symbol *action, const char *accelerator = nullptr,
          const char *status = nullptr) {
    // The action is either a text to run or another definition, which makes the item a sub-menu.
    // Without an accelerator the certainty is YESSYM, and without a status text the justification
    // is MUSYM, which ItemObject later hands back.
    def_slot(menu, name, action, accelerator ? text(accelerator) : YESSYM,
             status ? text(status) : MUSYM);
}

std::vector<Accel> entries(const WindowMenu &menu) {
    return menu.AcceleratorEntries();
}

QStringList texts(const Menu *menu) {
    QStringList out;
    // Reads by position because separators and pop-ups have no usable command id; a separator is
    // written as "-" so that whole menus can be compared as lists.
    for (int i = 0; i < menu->item_count(); ++i)
        out << (menu->menu_state(i, MF_BYPOSITION) & MF_SEPARATOR ? "-" : menu->text_at(i));
    return out;
}

// Gives each test an empty id pool and a procedure that leaves its arguments in wm_v and wm_o and
// counts its runs in wm_calls.
class WindowMenus : public WindowListTest {
protected:
    void SetUp() override {
        // Pools are emptied before and after a test, so ids taken by one are not missing in the
        // next.
        ResetIdPools();
        define_procedure("wm_on_menu", "begin\nwm_v = v\nwm_o = o\nwm_calls = wm_calls + 1\n"
                                       "return yes\nend");
        // The procedure adds to this variable, so it has to exist as a number before the first
        // call.
        set_variable("wm_calls", TYPE_INT, 0, 0, nullptr);
    }
    void TearDown() override {
        SetApplicationMainWindow(nullptr);
        WindowListTest::TearDown();
        ResetIdPools();
    }
    int calls() { return value_int(find_variable("wm_calls")); }

    // File (Open, Save, a separator, a style slot), Help; and a top-level style slot.
    Symbol *menu_bar_definition() {
        // The part of a slot name before the space is the key that text commands use, and the rest
        // is the label. "fgc" has no space and therefore no key.
        Symbol *file = fresh_object("wm_file");
        item(file, "O Open", text("wm_on_menu"), "ctrl+o", "Opens a page");
        item(file, "S Save", text("wm_on_menu"), "ctrl+s");
        // The same key as Save in other letter case, to provoke a clash; the action is a window
        // command, since it names no procedure.
        item(file, "T Tidy", text("label tidied"), "Ctrl+S");
        item(file, "fgc", text("wm_on_menu"));
        item(file, "x ---", text("wm_on_menu"));
        Symbol *bar = fresh_object("wm_bar");
        item(bar, "F File", file, nullptr, "The file menu");
        item(bar, "H Help", text("wm_on_menu"), "f1");
        item(bar, "fgc", text("wm_on_menu"));
        return bar;
    }
};

TEST(AcceleratorTexts, ModifiersAndKeysOrARefusal) {
    struct Case {
        const char *text;
        bool taken;
        std::uint8_t flags;
        std::uint16_t key;
    };
    // The flags are sums of FVIRTKEY 1, FSHIFT 4, FCONTROL 8 and FALT 0x10, so ctrl+shift+f5 gives
    // 1 + 4 + 8 = 13. A modifier may be repeated, but exactly one key must follow: a second key, a
    // missing key or an unknown name refuses the whole text.
    const Case cases[] = {
        {"ctrl+shift+f5", true, 13, 0x74},
        {"F5", true, 1, 0x74},
        {"Alt+Home", true, 0x11, 0x24},
        {"control+s", true, 9, 'S'},
        {"ctrl+!", true, 9, 0x131}, // the key scan's shift state stays in the key
        {"shift+shift+a", true, 5, 'A'},
        {"alt+f4", false, 0, 0}, // there is no name f4
        {"ctrl+s+x", false, 0, 0},
        {"ctrl+", false, 0, 0},
        {"ctrl+shift", false, 0, 0},
        {"ctrl+backspacebackspace", false, 0, 0},
        {"", false, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        std::uint8_t flags = 0;
        std::uint16_t key = 0;
        ASSERT_EQ(ParseAcceleratorText(c.text, flags, key), c.taken);
        // For a refused text the outputs are not compared.
        if (!c.taken) continue;
        EXPECT_EQ(flags, c.flags);
        EXPECT_EQ(key, c.key);
    }
    int named = 0;
    for (const AcceleratorKeyName &name : AcceleratorKeyNames)
        named += *name.name != '\0';
    // The 29 names are followed by an entry with key 0 at index 29, which marks the end of the
    // table.
    EXPECT_EQ(named, 29);
    EXPECT_EQ(AcceleratorKeyNames[29].key, 0);
}

TEST_F(WindowMenus, ABarOfPopupsCommandIdsAndOneAcceleratorPerKey) {
    Symbol *definition = menu_bar_definition();
    WindowMenu menu;
    ASSERT_EQ(menu.SetDefinition(definition), 1);
    // An argument of 1 builds a menu bar; the mouse menus further down pass 0 and get a pop-up
    // instead.
    ASSERT_EQ(menu.Build(1), 1);
    ASSERT_NE(menu.nativeMenu, nullptr);
    EXPECT_NE(menu.nativeMenu->bar(), nullptr);
    // Slot-name order; the top level keeps its style slot as an item.
    EXPECT_EQ(texts(menu.nativeMenu), QStringList({"File", "Help", "fgc"}));
    Menu *file = menu.nativeMenu->sub_menu(0);
    ASSERT_NE(file, nullptr);
    // A pop-up's items show their keys as the definition writes them.
    EXPECT_EQ(texts(file), QStringList({"Open\tctrl+o", "Save\tctrl+s", "Tidy\tCtrl+S", "-"}));
    std::vector<int> ids = menu.nativeMenu->command_ids();
    // The five are Open, Save, Tidy, Help and the top level's style slot.
    ASSERT_EQ(ids.size(), 5u) << "the separator's id is not listed";
    for (int id : ids)
        EXPECT_GE(id, kFirstMenuCommandId);
    int open = file->command_at(0), save = file->command_at(1), tidy = file->command_at(2);
    EXPECT_STREQ(MenuCommandScript(std::uint16_t(tidy)), "label tidied");
    EXPECT_EQ(MenuCommandFlag(std::uint16_t(save)), 1);
    ASSERT_NE(menu.subMenus[0], nullptr);
    // The pop-up has a window menu of its own, and that one, not the bar, owns the ids of its
    // items.
    EXPECT_EQ(MenuCommandOwner(std::uint16_t(open)), menu.subMenus[0]);
    EXPECT_TRUE(menu.nativeMenu->owner_drawn_at(0));

    // ctrl+s and Ctrl+S are one key: the later item holds it.
    std::vector<Accel> table = entries(menu);
    // Four items ask for a key, but Save and Tidy want the same one, so three entries are left:
    // Open, Tidy and Help. 0x70 is the virtual key of F1.
    ASSERT_EQ(table.size(), 3u);
    EXPECT_EQ(table[0].command, open);
    EXPECT_EQ(table[0].flags, FVIRTKEY | FCONTROL);
    EXPECT_EQ(table[0].key, 'O');
    EXPECT_EQ(table[1].command, tidy);
    EXPECT_EQ(table[1].key, 'S');
    EXPECT_EQ(table[2].key, 0x70);
    EXPECT_EQ(table[2].command, menu.nativeMenu->command_at(1));

    // Asked of the bar although Open sits in the pop-up, so the search has to go down into
    // sub-menus.
    Symbol *status = menu.ItemObject(open);
    ASSERT_NE(status, nullptr);
    EXPECT_STREQ(value_text(status), "Opens a page");
    EXPECT_EQ(menu.ItemObject(save), MUSYM);
    EXPECT_STREQ(value_text(menu.PopupObject(file)), "The file menu");

    // After this the pointers into the native menu are dead; the ids were copied as plain numbers
    // and can still be looked up.
    menu.Destroy();
    EXPECT_EQ(MenuCommandScript(std::uint16_t(open)), nullptr) << "ids go back with the menu";
    EXPECT_EQ(menu.nativeMenu, nullptr);
}

TEST_F(WindowMenus, ThePopupLabelledWindowListsTheWindows) {
    Symbol *windows = fresh_object("wm_windows");
    item(windows, "C Cascade", text("wm_on_menu"));
    Symbol *bar = fresh_object("wm_listbar");
    item(bar, "H Help", text("wm_on_menu"));
    item(bar, "W &window", windows);
    WindowMenu menu;
    ASSERT_EQ(menu.SetDefinition(bar), 1);
    menu.Build(1);
    ASSERT_NE(menu.nativeMenu->sub_menu(1), nullptr);
    // The list menu is recognised by its label, not by its place: it is the second pop-up slot
    // here and its label is in lower case.
    EXPECT_EQ(menu.windowListMenu, menu.nativeMenu->sub_menu(1)) << "compared in any case";
}

TEST_F(WindowMenus, DefinitionsThatAreNoMenu) {
    WindowMenu menu;
    EXPECT_EQ(menu.SetDefinition(nullptr), 0);
    EXPECT_EQ(menu.SetDefinition(make_constant(TYPE_CHAR, 0, 0, "text")), 0);
    Symbol *settings = fresh_object("wm_settings");
    put_slot(settings, "name", make_char("Only a name"));
    EXPECT_EQ(menu.SetDefinition(settings), 0);
    Symbol *unkeyed = fresh_object("wm_unkeyed");
    // A name without a space has no key, so the item is dropped and the definition is left with
    // none.
    item(unkeyed, "Plain", text("wm_on_menu"));
    EXPECT_EQ(menu.SetDefinition(unkeyed), 0) << "no item keeps a key";
}

// Kept outside the test because the console hook is a plain function and cannot capture a local.
std::string console_output;
int keep_console_output(const char *text) {
    console_output += text;
    return 1;
}

// Sub-menus that nest too deeply or hold each other in a loop abandon the run with the
// menu error, and the definition loads again when it is mended.
TEST_F(WindowMenus, MenusNestingTooDeeplyOrInALoopAreRefusedWithTheMenuError) {
    Symbol *looping = fresh_object("wm_looping");
    item(looping, "L Loop", looping);
    Symbol *first = fresh_object("wm_first");
    Symbol *second = fresh_object("wm_second");
    item(first, "S Second", second);
    item(second, "F First", first);
    Symbol *deep = fresh_object("wm_deep0");
    Symbol *deepest = deep;
    // A chain without a loop, so a check that merely looks for repeated definitions would let it
    // through; the depth itself has to be limited.
    for (int i = 1; i <= 30000; ++i) {
        Symbol *next = fresh_object(("wm_deep" + std::to_string(i)).c_str());
        item(deepest, "D Deeper", next);
        deepest = next;
    }
    item(deepest, "E End", text("wm_on_menu"));
    set_console_output_hook(keep_console_output);
    for (Symbol *definition : {looping, first, deep}) {
        console_output.clear();
        // A new menu for each definition, so each one is also destroyed after a load that broke
        // off half way.
        WindowMenu menu;
        EXPECT_THROW(menu.SetDefinition(definition), ScriptAbort) << definition->name;
        EXPECT_NE(console_output.find("Menu nested too deeply"), std::string::npos)
            << console_output;
    }
    // The hook is taken out again so that later tests do not write into this string.
    set_console_output_hook(nullptr);
    // What is left is loaded afresh: a tree as deep as the limit still builds.
    Symbol *shallow = fresh_object("wm_shallow0");
    Symbol *bottom = shallow;
    // Runs 31 times, which with the first object makes 32 levels, the deepest tree that is
    // accepted.
    for (int i = 1; i < 32; ++i) {
        Symbol *next = fresh_object(("wm_shallow" + std::to_string(i)).c_str());
        item(bottom, "D Deeper", next);
        bottom = next;
    }
    item(bottom, "E End", text("wm_on_menu"));
    WindowMenu menu;
    ASSERT_EQ(menu.SetDefinition(shallow), 1);
    EXPECT_EQ(menu.Build(1), 1);
    const WindowMenu *level = &menu;
    int depth = 1;
    // The bottom level holds a command, not a sub-menu, so its first entry is null and the walk
    // ends there. Counting starts at 1 for the top menu.
    while (!level->subMenus.empty() && level->subMenus[0]) {
        level = level->subMenus[0];
        ++depth;
    }
    EXPECT_EQ(depth, 32);
}

TEST_F(WindowMenus, TextCommandsEnableCheckRelabelAndRefresh) {
    Symbol *definition = menu_bar_definition();
    WindowMenu menu;
    ASSERT_EQ(menu.SetDefinition(definition), 1);
    menu.Build(1);
    Menu *file = menu.nativeMenu->sub_menu(0);
    int help = menu.nativeMenu->command_at(1);
    // Each line is an item key, a verb and an optional argument. The last line may or may not end
    // in a line feed, as this call and the next one show.
    EXPECT_EQ(menu.ApplyCommands(make_constant(TYPE_CHAR, 0, 0, "H inactivate\nH select\n")), 1);
    // Greying and checking are added to the owner-drawn state and must not replace it.
    EXPECT_EQ(menu.nativeMenu->menu_state(help, MF_BYCOMMAND),
              std::int32_t(MF_GRAYED | MF_CHECKED | MF_OWNERDRAW));
    EXPECT_EQ(menu.ApplyCommands(make_constant(TYPE_CHAR, 0, 0, "H activate\nH unselect")), 1);
    EXPECT_EQ(menu.nativeMenu->menu_state(help, MF_BYCOMMAND), std::int32_t(MF_OWNERDRAW));
    EXPECT_EQ(menu.ApplyCommand("Z activate"), 0) << "no such item";
    EXPECT_EQ(menu.ApplyCommand("H open"), 0) << "no such verb";
    // One failing line makes the whole text return 0, even though the line before it is good.
    EXPECT_EQ(menu.ApplyCommands(make_constant(TYPE_CHAR, 0, 0, "H activate\nQ select")), 0);
    EXPECT_EQ(menu.ApplyCommands(make_int(3)), 0);
    // The pop-up is addressed by position.
    EXPECT_EQ(menu.ApplyCommand("F inactivate"), 1);
    EXPECT_EQ(menu.nativeMenu->menu_state(0, MF_BYPOSITION) & MF_GRAYED, MF_GRAYED);
    EXPECT_EQ(menu.ApplyCommand("H change Manual"), 1);
    EXPECT_EQ(menu.nativeMenu->text_at(1), "Manual");
    // The argument has parts split by a bar sign, of which the label is the first; when that is
    // empty the old label stays.
    EXPECT_EQ(menu.ApplyCommand("H change |"), 1) << "an empty label part keeps the label";
    EXPECT_EQ(menu.nativeMenu->text_at(1), "Manual");

    // A refresh rebuilds the pop-up from its definition as it is now.
    Symbol *file_definition = symbol_of_number(std::uint32_t(menu.record->items[0].value));
    item(file_definition, "P Print", text("wm_on_menu"), "ctrl+p");
    EXPECT_EQ(menu.ApplyCommand("F refresh"), 1);
    Menu *rebuilt = menu.nativeMenu->sub_menu(0);
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_NE(rebuilt, file);
    EXPECT_EQ(texts(rebuilt),
              QStringList({"Open\tctrl+o", "Print\tctrl+p", "Save\tctrl+s", "Tidy\tCtrl+S", "-"}));
    EXPECT_TRUE(menu.nativeMenu->owner_drawn_at(0));
    std::vector<Accel> table = entries(menu);
    // Removing the old pop-up's entries leaves F1 at the front; O, P and S of the new pop-up are
    // then added behind it, which gives four.
    ASSERT_EQ(table.size(), 4u) << "the old items' keys went, the new ones came";
    EXPECT_EQ(table[0].key, 0x70);
    EXPECT_EQ(table[1].key, 'O');
    EXPECT_EQ(table[1].command, rebuilt->command_at(0));
    EXPECT_EQ(table[2].key, 'P');
    EXPECT_EQ(menu.ApplyCommand("H refresh"), 1) << "an item with a command is left alone";
}

TEST_F(WindowMenus, TheTableGrowsByTenSixByteEntriesAndRemovingMovesTheLaterOnesDown) {
    Symbol *keys = fresh_object("wm_keys");
    // Makes 21 items, from a to u, one more than two blocks of ten can hold.
    for (char letter = 'a'; letter < 'a' + 21; ++letter) {
        std::string name = std::string(1, letter) + " Item";
        std::string accelerator = std::string("ctrl+") + letter;
        item(keys, name.c_str(), text("wm_on_menu"), accelerator.c_str());
    }
    Symbol *bar = fresh_object("wm_keys_bar");
    item(bar, "K Keys", keys);
    WindowMenu menu;
    ASSERT_EQ(menu.SetDefinition(bar), 1);
    menu.Build(1);
    EXPECT_EQ(menu.acceleratorCount, 21);
    // 21 entries need a third block of ten, so there is room for 30; at six bytes each that is 180
    // bytes.
    EXPECT_EQ(menu.acceleratorCapacity, 30);
    EXPECT_EQ(mem_size(menu.acceleratorTable), 180u);

    // The third entry is ctrl+c. After its removal B stays at index 1, D moves from 3 to 2 and U
    // from 20 to 19.
    std::uint16_t third = entries(menu)[2].command;
    menu.RemoveAccelerator(third);
    std::vector<Accel> table = entries(menu);
    ASSERT_EQ(table.size(), 20u);
    EXPECT_EQ(table[1].key, 'B');
    EXPECT_EQ(table[2].key, 'D') << "the later entries moved down";
    EXPECT_EQ(table[19].key, 'U');
    // The raw bytes are read because the entry list ends at the count and would not show what is
    // left behind it.
    const auto *bytes = static_cast<const std::uint8_t *>(mem_lock(menu.acceleratorTable));
    for (std::size_t b = 20 * ACCEL_ENTRY_SIZE; b < 21 * ACCEL_ENTRY_SIZE; ++b)
        EXPECT_EQ(bytes[b], 0) << "the freed last entry is zeroed, byte " << b;
    mem_unlock(menu.acceleratorTable);
    menu.RemoveAccelerator(third);
    EXPECT_EQ(menu.acceleratorCount, 20) << "an id no entry holds removes nothing";
}

TEST_F(WindowMenus, ALineAddressesTheFirstKeyThatBeginsWithItsName) {
    Symbol *file = fresh_object("wm_prefix");
    // Keys are whole slot names: a line's name "s" begins both.
    item(file, "s Save", text("wm_on_menu"));
    item(file, "s Save as", text("wm_on_menu"));
    item(file, "z Print|first|second", text("wm_on_menu"));
    Symbol *bar = fresh_object("wm_prefix_bar");
    item(bar, "F File", file);
    item(bar, "H Help", text("wm_on_menu"));
    WindowMenu menu;
    ASSERT_EQ(menu.SetDefinition(bar), 1);
    menu.Build(1);
    // The pop-up's items answer to the pop-up's own window menu.
    ASSERT_NE(menu.subMenus[0], nullptr);
    // The parent bar does not resolve these keys, so the commands go to the pop-up's own window
    // menu.
    WindowMenu &items = *menu.subMenus[0];
    int save = items.items[0].commandId, save_as = items.items[1].commandId;
    ASSERT_EQ(items.ApplyCommand("s inactivate"), 1);
    EXPECT_EQ(menu.nativeMenu->menu_state(save_as, MF_BYCOMMAND) & MF_GRAYED, 0)
        << "the first key in ring order only";
    // Save as is greyed directly, past the text commands, so that the next line can show that "s
    // activate" brings back Save and leaves this one grey.
    menu.nativeMenu->enable_item(save_as, MF_BYCOMMAND | MF_GRAYED);
    EXPECT_EQ(items.ApplyCommands(make_constant(TYPE_CHAR, 0, 0, "s activate\n")), 1)
        << "a final line feed ends the last line";
    EXPECT_EQ(menu.nativeMenu->menu_state(save, MF_BYCOMMAND) & MF_GRAYED, 0);
    EXPECT_EQ(menu.nativeMenu->menu_state(save_as, MF_BYCOMMAND) & MF_GRAYED, MF_GRAYED);
    EXPECT_EQ(items.ApplyCommand("s open"), 0) << "an unknown verb";

    Menu *file_menu = menu.nativeMenu->sub_menu(0);
    EXPECT_EQ(file_menu->text_at(2), "Print");
    // "z Print|first|second" is split at the bar signs into label, help and extra, so only "Print"
    // shows in the menu.
    MenuItem &print = items.record->items[2];
    ASSERT_EQ(print.help, std::optional<std::string>("first"));
    ASSERT_EQ(print.extra, std::optional<std::string>("second"));
    // An empty last part clears the extra image, unlike an empty label, which keeps the old text.
    EXPECT_EQ(items.ApplyCommand("z change New|first|"), 1);
    EXPECT_EQ(file_menu->text_at(2), "New");
    EXPECT_EQ(print.help, std::optional<std::string>("first"));
    EXPECT_EQ(print.extra, std::nullopt) << "an empty image part drops that image";
    EXPECT_EQ(items.ApplyCommand("z change Again"), 1);
    EXPECT_EQ(file_menu->text_at(2), "Again");

    QStringList before = texts(menu.nativeMenu);
    EXPECT_EQ(menu.ApplyCommand("H refresh"), 1) << "an item with a command id";
    EXPECT_EQ(texts(menu.nativeMenu), before);
    // The same pop-up object proves that refreshing a command item rebuilt nothing.
    EXPECT_EQ(menu.nativeMenu->sub_menu(0), file_menu);
}

TEST_F(WindowMenus, ASecondBuildGivesTheItemsOnce) {
    Symbol *definition = menu_bar_definition();
    WindowMenu menu;
    ASSERT_EQ(menu.SetDefinition(definition), 1);
    Symbol *file = symbol_of_number(std::uint32_t(menu.record->items[0].value));
    item(file, "y -", text("wm_on_menu"));
    // The definition is loaded a second time because the slot was added after the first load; the
    // new load replaces the old one.
    ASSERT_EQ(menu.SetDefinition(definition), 1);
    menu.Build(1);
    QStringList bar_texts = texts(menu.nativeMenu);
    QStringList file_texts = texts(menu.nativeMenu->sub_menu(0));
    EXPECT_EQ(file_texts.back(), "-") << "a label of a dash alone is a separator too";
    std::vector<int> ids = menu.nativeMenu->command_ids();
    // Taking an id and giving it straight back tells which one comes next. If the second build
    // kept the first build's ids, the later probe would get a different number.
    std::uint16_t next_free = AllocMenuCommandId(nullptr, "probe", 0);
    FreeMenuCommandId(next_free);
    ASSERT_EQ(menu.Build(1), 1);
    EXPECT_EQ(texts(menu.nativeMenu), bar_texts);
    EXPECT_EQ(texts(menu.nativeMenu->sub_menu(0)), file_texts);
    EXPECT_EQ(menu.nativeMenu->command_ids().size(), ids.size());
    EXPECT_EQ(entries(menu).size(), 3u);
    // Three keys still fit the first block of ten; a table that kept the old entries would hold
    // six.
    EXPECT_EQ(menu.acceleratorCapacity, 10);
    // The first build's ids went back: the next free id is the same as after it.
    std::uint16_t probe = AllocMenuCommandId(nullptr, "probe", 0);
    EXPECT_EQ(probe, next_free);
    FreeMenuCommandId(probe);
    Symbol *status = menu.ItemObject(menu.nativeMenu->sub_menu(0)->command_at(0));
    ASSERT_NE(status, nullptr);
    EXPECT_STREQ(value_text(status), "Opens a page");
}

TEST_F(WindowMenus, WithThePoolFullAnItemGetsNoIdAndDoesNothing) {
    std::vector<std::uint16_t> taken;
    // An id of 0 means that the pool is empty, so the loop ends after taking every slot.
    for (std::uint16_t id; (id = AllocMenuCommandId(nullptr, "other", 0)) != 0;)
        taken.push_back(id);
    ASSERT_EQ(taken.size(), std::size_t(kMenuCommandSlots));
    WindowMenu menu;
    ASSERT_EQ(menu.SetDefinition(menu_bar_definition()), 1);
    menu.Build(1);
    Menu *file = menu.nativeMenu->sub_menu(0);
    // Items without an id are still shown in the menu, but they have 0 where the id would be.
    EXPECT_EQ(file->command_at(0), 0);
    EXPECT_EQ(menu.nativeMenu->command_at(1), 0);
    EXPECT_TRUE(entries(menu).empty()) << "no id, no key";
    QWidget owner;
    // With an owner set, triggering the item has somewhere to send its command, so the silence
    // that follows comes from the missing id.
    file->set_owner(handle_for_widget(&owner));
    file->popup()->actions().at(0)->trigger();
    EXPECT_FALSE(DeliverMenuCommand(0, MESSAGE_MENU));
    EXPECT_EQ(calls(), 0);
    // Items with id 0 must not give anything back, or ids held by others would be freed.
    menu.Destroy();
    EXPECT_STREQ(MenuCommandScript(taken.front()), "other") << "the others' ids stay theirs";
}

// A frame window with a menu bar: the items and their keys run the script.
TEST_F(WindowMenus, AFrameWindowsMenuBarRunsItsItemsAndKeys) {
    Symbol *definition = fresh_object("wm_frame");
    put_slot(definition, "type", make_char("frame"));
    put_slot(definition, "label", make_char("Menu frame"));
    Symbol *bar = menu_bar_definition();
    put_slot(definition, "menubar", bar);
    CPR_WIN *record = CreateWindowRecord(definition);
    ASSERT_EQ(record->Create(definition), 1);
    ASSERT_NE(record->menuBar, nullptr);
    // Bit 23 of the window flags records that the window has a menu bar.
    EXPECT_NE(record->windowFlags & (1u << 23), 0u);
    auto *frame = dynamic_cast<CMeroMDIFrame *>(record->frame);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->InstalledMenu(), record->menuBar);
    ASSERT_NE(frame->menuBar(), nullptr);
    frame->resize(420, 260);
    frame->show();
    QApplication::processEvents();

    QList<QAction *> top = frame->menuBar()->actions();
    ASSERT_EQ(top.size(), 3);
    EXPECT_EQ(top[0]->text(), "File");
    // Index 1 in the File menu is Save, because items follow their slot names: O, S, T.
    QAction *save = top[0]->menu()->actions().at(1);
    save->trigger();
    EXPECT_EQ(calls(), 1);
    EXPECT_EQ(value_int(find_variable("wm_v")), 2) << "position 1 plus one";
    // The definitions are char variables holding their own names.
    Symbol *file = symbol_of_number(std::uint32_t(record->menuBar->record->items[0].value));
    EXPECT_STREQ(value_text(find_variable("wm_o")), get_symbol_name(file))
        << "the sub-menu's definition goes with its items";
    top[0]->menu()->actions().at(2)->trigger();
    EXPECT_STREQ(record->label, "tidied") << "a text that names no procedure is a window command";

    // The frame needs the focus, since the accelerators are reached through its key events.
    frame->activateWindow();
    frame->setFocus();
    QTest::keyClick(frame, Qt::Key_F1);
    EXPECT_EQ(calls(), 2);
    // Help is at position 1 of the bar, so the script gets 2; Open is at position 0 of its pop-up
    // and gives 1 below.
    EXPECT_EQ(value_int(find_variable("wm_v")), 2);
    QTest::keyClick(frame, Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(calls(), 3);
    EXPECT_EQ(value_int(find_variable("wm_v")), 1);
    save_picture(frame, "frame_with_menu_bar");
    QMenu *popup = top[0]->menu();
    popup->popup(frame->mapToGlobal(QPoint(10, 30)));
    QApplication::processEvents();
    save_picture(popup, "frame_menu_popup");
    popup->hide();

    // Copied before the close, because the record and its menu are gone afterwards.
    std::uint16_t open = std::uint16_t(record->menuBar->nativeMenu->command_ids().front());
    record->closed = 1;
    CloseMarkedWindows();
    EXPECT_EQ(MenuCommandScript(open), nullptr);
}

// As the user sees it: the main frame's File menu shows each item's key in the theme
// colours, and Ctrl+Shift+F5 chooses the third item.
TEST_F(WindowMenus, TheFileMenuShowsItsKeysAndCtrlShiftF5ChoosesItsThirdItem) {
    // The letters a to e fix the order, since items are sorted by slot name and not by the order
    // in which they are added.
    Symbol *file = fresh_object("wm_user_file");
    item(file, "a New", text("wm_on_menu"), "ctrl+n");
    item(file, "b Open", text("wm_on_menu"), "ctrl+o");
    item(file, "c Reload", text("wm_on_menu"), "ctrl+shift+f5");
    item(file, "d -", text("wm_on_menu"));
    item(file, "e Close", text("wm_on_menu"), "F10");
    Symbol *bar = fresh_object("wm_user_bar");
    item(bar, "F &File", file);
    item(bar, "H &Help", text("wm_on_menu"), "f1");
    Symbol *definition = fresh_object("wm_user_frame");
    put_slot(definition, "type", make_char("frame"));
    put_slot(definition, "label", make_char("Designer"));
    put_slot(definition, "menubar", bar);
    CPR_WIN *record = CreateWindowRecord(definition);
    ASSERT_EQ(record->Create(definition), 1);
    auto *frame = dynamic_cast<CMeroMDIFrame *>(record->frame);
    ASSERT_NE(frame, nullptr);
    frame->resize(420, 300);
    frame->show();
    QApplication::processEvents();

    QMenu *popup = frame->menuBar()->actions().at(0)->menu();
    ASSERT_NE(popup, nullptr);
    QStringList shown;
    for (QAction *action : popup->actions())
        shown << (action->isSeparator() ? "-" : action->text());
    EXPECT_EQ(shown, QStringList({"New\tctrl+n", "Open\tctrl+o", "Reload\tctrl+shift+f5", "-",
                                  "Close\tF10"}));
    popup->popup(frame->mapToGlobal(QPoint(4, frame->menuBar()->height())));
    QApplication::processEvents();
    // The menu is grabbed as pixels because the theme colours are painted and cannot be read back
    // from the actions.
    QImage picture = popup->grab().toImage();
    save_picture(popup, "file_menu_with_keys");
    QRgb light = picture.pixel(picture.width() - 6, picture.height() - 6);
    // RGB puts red in the lowest byte while QRgb puts blue there, so the channels are taken apart
    // and packed again before the comparison.
    EXPECT_EQ(RGB(qRed(light), qGreen(light), qBlue(light)), ThemeGradientStartColor());
    QRgb bar_colour = frame->menuBar()->grab().toImage().pixel(frame->menuBar()->width() - 4, 4);
    EXPECT_EQ(RGB(qRed(bar_colour), qGreen(bar_colour), qBlue(bar_colour)),
              ThemeGradientEndColor());
    popup->hide();
    QApplication::processEvents();

    frame->activateWindow();
    frame->setFocus();
    QTest::keyClick(frame, Qt::Key_F5, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(calls(), 1);
    EXPECT_EQ(value_int(find_variable("wm_v")), 3) << "the third item, counted from 1";
    EXPECT_STREQ(value_text(find_variable("wm_o")), get_symbol_name(file))
        << "with the definition of the menu that holds it";
    // Modifiers must match exactly: the entry wants Shift as well, so the count stays at 1.
    QTest::keyClick(frame, Qt::Key_F5, Qt::ControlModifier);
    EXPECT_EQ(calls(), 1) << "Ctrl+F5 is no key of the menu";
    save_picture(frame, "designer_frame_menu_bar");
    record->closed = 1;
    CloseMarkedWindows();
}

// An own frame shows the bar too; its accelerators reach the script.
TEST_F(WindowMenus, AnOwnFrameShowsTheBarAndTakesItsKeys) {
    // The definition names no type, which gives a text window in an own frame, a CMeroSDIFrame.
    Symbol *definition = fresh_object("wm_text");
    put_slot(definition, "menubar", menu_bar_definition());
    Symbol *context = fresh_object("wm_context");
    put_slot(context, "type", make_char("popmenu"));
    put_slot(context, "menu", menu_bar_definition());
    put_slot(definition, "mouse3", context);
    put_slot(definition, "mouse2", make_char("draw"));
    CPR_WIN *record = CreateWindowRecord(definition);
    ASSERT_EQ(record->Create(definition), 1);
    // Buttons are numbered from 1 and bindings from 0, so mouse3 ends up at index 2. The actions
    // are the ones listed for "edit", "draw" and "popmenu" in the table of mouse bindings below.
    EXPECT_EQ(record->mouseBindings[0].action, 0x80u) << "no mouse1: a text window edits";
    EXPECT_EQ(record->mouseBindings[1].action, 0x8u);
    EXPECT_EQ(record->mouseBindings[2].action, 0x2u);
    ASSERT_NE(record->mouseBindings[2].menu, nullptr);
    // The binding has loaded its menu but not built it; 0 asks for a pop-up rather than a bar.
    EXPECT_EQ(record->mouseBindings[2].menu->Build(0), 1);
    EXPECT_NE(record->mouseBindings[2].menu->nativeMenu->popup(), nullptr);
    auto *frame = dynamic_cast<CMeroSDIFrame *>(record->frame);
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(frame->menuBar(), nullptr);
    EXPECT_EQ(frame->menuBar(), record->menuBar->nativeMenu->bar());
    frame->resize(360, 220);
    frame->show();
    QApplication::processEvents();
    ASSERT_NE(record->view, nullptr);
    // The focus is in the view, not the frame, so the key has to find its way up to the menu's
    // table.
    record->view->setFocus();
    QTest::keyClick(record->view, Qt::Key_S, Qt::ControlModifier);
    EXPECT_STREQ(record->label, "tidied") << "ctrl+s belongs to Tidy, which labels";
    save_picture(frame, "own_frame_with_menu_bar");
    // A bad "menubar" leaves the window without one.
    Symbol *other = fresh_object("wm_badbar");
    put_slot(other, "menubar", make_char("nothing"));
    CPR_WIN *plain = CreateWindowRecord(other);
    // Create still succeeds: a refused menu costs the window its bar, not its existence.
    ASSERT_EQ(plain->Create(other), 1);
    EXPECT_EQ(plain->menuBar, nullptr);
    EXPECT_EQ(plain->windowFlags & (1u << 23), 0u);
}

TEST_F(WindowMenus, MouseBindingsFromTextsAndObjects) {
    CPR_WIN record;
    Symbol *popup_menu = menu_bar_definition();
    // Builds a definition for one table row; without a type the object has just the given slots.
    auto object = [&](const char *type,
                      std::initializer_list<std::pair<const char *, Symbol *>> slots) {
        Symbol *o = fresh_object("wm_binding");
        if (type) put_slot(o, "type", make_char(type));
        for (auto [name, value] : slots)
            put_slot(o, name, value);
        return o;
    };
    struct Case {
        const char *label;
        Symbol *value;
        std::uint32_t action;
        const char *function, *pre, *help;
        bool menu;
    };
    // A text that is no keyword becomes a function name with action 0x1, and "move" is such a
    // text, while an object of type "move" gives 0x40. An object that lacks what its type needs
    // gives 0, so the button does nothing.
    const Case cases[] = {
        {"draw", make_constant(TYPE_CHAR, 0, 0, "draw"), 0x8, nullptr, nullptr, nullptr, false},
        {"reset", make_constant(TYPE_CHAR, 0, 0, "reset"), 0x100, nullptr, nullptr, nullptr, false},
        {"edit", make_constant(TYPE_CHAR, 0, 0, "edit"), 0x80, nullptr, nullptr, nullptr, false},
        {"move text", make_constant(TYPE_CHAR, 0, 0, "move"), 0x1, "move", nullptr, nullptr, false},
        {"function", make_constant(TYPE_CHAR, 0, 0, "wm_on_menu"), 0x1, "wm_on_menu", nullptr,
         nullptr, false},
        {"func", object("func", {{"func", make_char("wm_f")}}), 0x1, "wm_f", nullptr, nullptr,
         false},
        {"func without", object("func", {}), 0x0, nullptr, nullptr, nullptr, false},
        {"popmenu", object("popmenu", {{"menu", popup_menu}}), 0x2, nullptr, nullptr, nullptr,
         true},
        {"popmenu bad", object("popmenu", {{"menu", make_char("x")}}), 0x0, nullptr, nullptr,
         nullptr, false},
        {"menu", object("menu", {{"menu", popup_menu}, {"name", make_char("Tools")}}), 0x10,
         nullptr, nullptr, nullptr, true},
        {"menu without", object("menu", {}), 0x0, nullptr, nullptr, nullptr, false},
        {"move", object("move", {{"func", make_char("wm_m")}, {"pre_func", make_char("wm_p")}}),
         0x40, "wm_m", "wm_p", nullptr, false},
        {"help", object("help", {{"help", make_char("Click here")}}), 0x4, nullptr, nullptr,
         "Click here", false},
        {"help without", object("help", {}), 0x0, nullptr, nullptr, nullptr, false},
    };
    // Compares texts where either may be null; std::string must not be built from a null pointer.
    auto same = [](const char *a, const char *b) {
        return (!a && !b) || (a && b && std::string(a) == b);
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        // One binding serves all rows, so each read must also clear the function, texts and menu
        // left by the row before.
        MouseBinding &binding = record.mouseBindings[1];
        // Preset to a value other than 0, so that the rows expecting 0 show a real reset.
        binding.action = 0x8;
        binding.Read(c.value, 2, 3);
        EXPECT_EQ(binding.action, c.action);
        EXPECT_EQ(binding.button, 2);
        EXPECT_EQ(binding.scope, 3);
        EXPECT_TRUE(same(binding.function, c.function))
            << (binding.function ? binding.function : "null");
        EXPECT_TRUE(same(binding.preFunction, c.pre));
        EXPECT_TRUE(same(binding.helpText, c.help));
        EXPECT_EQ(binding.menu != nullptr, c.menu);
        if (c.menu) {
            EXPECT_EQ(binding.menu->ownerWindow, &record);
        }
    }
    // An object of no known type keeps the action it had.
    MouseBinding &binding = record.mouseBindings[0];
    binding.action = 0x100;
    binding.Read(object("other", {{"func", make_char("wm_g")}}), 1, 3);
    EXPECT_EQ(binding.action, 0x100u);
    EXPECT_STREQ(binding.function, "wm_g");
    // The menu binding names its menu when the definition gives no title.
    record.mouseBindings[2].Read(
        object("menu", {{"menu", popup_menu}, {"name", make_char("Tools")}}), 3, 3);
    ASSERT_NE(record.mouseBindings[2].menu, nullptr);
    EXPECT_EQ(record.mouseBindings[2].menu->title, "Tools");
    record.DeleteMenus();
}

TEST_F(WindowMenus, DragSettingsAndCursorsByName) {
    struct Case {
        const char *label;
        Symbol *drag, *drag_cursor, *drop_cursor;
        int enabled;
        int drag_id, drop_id; // -1: the program's stand-ins
    };
    // Just the symbol YESSYM switches dragging on; the text "yes" does not. Cursor names are
    // matched with their letter case, so "Cross" is unknown and falls back like a missing name.
    const Case cases[] = {
        {"off", NOSYM, nullptr, nullptr, 0, 0, 0},
        {"text yes is not yes", make_char("yes"), nullptr, nullptr, 0, 0, 0},
        {"names", YESSYM, make_char("cross"), make_char("sizewe"), 1, IDC_CROSS, IDC_SIZEWE},
        {"unknown names", YESSYM, make_char("Cross"), make_char("tessary::nothing"), 1, -1, -1},
        {"absent", YESSYM, nullptr, nullptr, 1, -1, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        Symbol *d = fresh_object("wm_drag");
        put_slot(d, "type", make_char("dialog"));
        put_slot(d, "drag", c.drag);
        if (c.drag_cursor) put_slot(d, "drag_cursor", c.drag_cursor);
        if (c.drop_cursor) put_slot(d, "drop_cursor", c.drop_cursor);
        CPR_WIN w;
        // Filled with leftovers first, because the read has to reset the drag state even when
        // dragging is off.
        w.dragging = 1;
        w.dragEnabled = 1;
        w.savedCursor = IDC_WAIT;
        w.scriptObject = d;
        w.ReadDragAttributes();
        EXPECT_EQ(w.dragEnabled, c.enabled);
        EXPECT_EQ(w.dragging, 0);
        EXPECT_EQ(w.savedCursor, 0u);
        // With dragging off the cursors do not matter and are not compared.
        if (!c.enabled) continue;
        EXPECT_EQ(w.dragCursor,
                  c.drag_id < 0 ? ProgramCursor(DRAG_CURSOR_RESOURCE) : CursorId(c.drag_id));
        EXPECT_EQ(w.dropCursor,
                  c.drop_id < 0 ? ProgramCursor(DROP_CURSOR_RESOURCE) : CursorId(c.drop_id));
    }
    // The packs hold no drag cursors: the toolkit's shapes stand in for them.
    std::optional<QCursor> drag = cursor_of_id(int(ProgramCursor(DRAG_CURSOR_RESOURCE)));
    std::optional<QCursor> drop = cursor_of_id(int(ProgramCursor(DROP_CURSOR_RESOURCE)));
    ASSERT_TRUE(drag && drop);
    EXPECT_EQ(drag->shape(), Qt::ForbiddenCursor);
    EXPECT_EQ(drop->shape(), Qt::DragCopyCursor);
    // Two calls must give one id; a new cursor for each call would pile up.
    EXPECT_EQ(ProgramCursor(DROP_CURSOR_RESOURCE), ProgramCursor(DROP_CURSOR_RESOURCE));
    EXPECT_EQ(ProgramCursor(7), 0u);
    EXPECT_EQ(CursorFromName(make_constant(TYPE_CHAR, 0, 0, "wait")), CursorId(IDC_WAIT));
    // A value that is no text names no cursor and gives 0, as do an unknown resource number and an
    // image that its pack does not hold.
    EXPECT_EQ(CursorFromName(make_int(3)), 0u);
    // A cursor image of a pack, the same id each time it is named.
    CursorId star = CursorFromName(make_constant(TYPE_CHAR, 0, 0, "windowtestpack::star"));
    ASSERT_NE(star, 0u);
    EXPECT_EQ(CursorFromName(make_constant(TYPE_CHAR, 0, 0, "windowtestpack::star")), star);
    std::optional<QCursor> image = cursor_of_id(int(star));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->shape(), Qt::BitmapCursor);
    EXPECT_EQ(image->pixmap().size(), QSize(16, 16));
    EXPECT_EQ(CursorFromName(make_constant(TYPE_CHAR, 0, 0, "windowtestpack::none")), 0u);
    // Module names only choose among the shipped packs.
    EXPECT_EQ(CursorFromName(make_constant(TYPE_CHAR, 0, 0, "../../etc::passwd")), 0u);
    QWidget target;
    EXPECT_TRUE(
        set_window_cursor(handle_for_widget(&target), int(ProgramCursor(DROP_CURSOR_RESOURCE))));
    EXPECT_EQ(target.cursor().shape(), Qt::DragCopyCursor);
}

// The first window that asks to be the application's main window gets an own frame with
// the main-frame set-up; when its record goes, the frame stays.
TEST_F(WindowMenus, TheMainWindowFrameOutlivesItsRecord) {
    Symbol *first = fresh_object("wm_main");
    put_slot(first, "main_window_app", YESSYM);
    put_slot(first, "label", make_char("Main"));
    CPR_WIN *main = CreateWindowRecord(first);
    ASSERT_EQ(main->Create(first), 1);
    EXPECT_EQ(main->frameRelation, 0x400);
    // The record is destroyed later in the test, so the frame is held on its own, in a pointer
    // that would turn null if the frame went too.
    QPointer<QWidget> main_frame = main->frame;
    ASSERT_NE(dynamic_cast<CMeroSDIFrame *>(main_frame.data()), nullptr);
    EXPECT_EQ(ApplicationMainWindow(), main_frame);
    EXPECT_EQ(main_frame->parentWidget(), nullptr);
    ASSERT_NE(RootWindow(), nullptr);
    EXPECT_EQ(RootWindow()->parentWidget(), main_frame) << "the main-frame set-up ran";

    Symbol *second = fresh_object("wm_second");
    // This one asks to be the main window as well, but the place is taken, so it gets an ordinary
    // owned frame that is destroyed with its record.
    put_slot(second, "main_window_app", YESSYM);
    CPR_WIN *other = CreateWindowRecord(second);
    ASSERT_EQ(other->Create(second), 1);
    QPointer<QWidget> other_frame = other->frame;
    ASSERT_NE(other_frame, nullptr);
    EXPECT_EQ(other_frame->parentWidget(), main_frame) << "an own frame owned by the main one";

    main->closed = other->closed = 1;
    CloseMarkedWindows();
    EXPECT_FALSE(other_frame);
    ASSERT_TRUE(main_frame) << "the application's main window stays";
    auto *sdi = dynamic_cast<CMeroSDIFrame *>(main_frame.data());
    // The document must drop its pointer to the destroyed record, because the frame goes on
    // reading it.
    EXPECT_EQ(sdi->Document()->record, nullptr);
    // Without its record the frame still takes messages.
    SendMessage(sdi->Handle(), WM_SIZE, 0, MAKELPARAM(200, 100));
    SendMessage(sdi->Handle(), WM_SETFOCUS, 0, 0);
    // The root window is a child of the main frame, so it is destroyed first, through its own
    // function, before the frame is deleted.
    DestroyRootWindow();
    delete main_frame.data();
    // Clears the registration of the deleted frame, so that the next window can become the main
    // one.
    SetApplicationMainWindow(nullptr);

    // So does the main frame window, with its menu bar taken away with the menu.
    Symbol *frame_definition = fresh_object("wm_main_frame");
    put_slot(frame_definition, "type", make_char("frame"));
    put_slot(frame_definition, "main_window_app", YESSYM);
    put_slot(frame_definition, "menubar", menu_bar_definition());
    CPR_WIN *frame_record = CreateWindowRecord(frame_definition);
    ASSERT_EQ(frame_record->Create(frame_definition), 1);
    // 0x401 is the main window of type "frame"; the own frame above got 0x400.
    EXPECT_EQ(frame_record->frameRelation, 0x401);
    QPointer<CMeroMDIFrame> mdi = dynamic_cast<CMeroMDIFrame *>(frame_record->frame);
    ASSERT_TRUE(mdi);
    EXPECT_EQ(mdi->InstalledMenu(), frame_record->menuBar);
    frame_record->closed = 1;
    CloseMarkedWindows();
    ASSERT_TRUE(mdi);
    EXPECT_EQ(mdi->Record(), nullptr);
    // The menu belonged to the record, so the surviving frame must forget it and take down its bar
    // as well.
    EXPECT_EQ(mdi->InstalledMenu(), nullptr);
    EXPECT_EQ(mdi->menuWidget(), nullptr);
    DestroyRootWindow();
    // No record owns the frame any more, so the test deletes it, again after the root window.
    delete mdi.data();
}

} // namespace
