// The first byte picks what the rest (up to a zero byte) is: an accelerator text, or menu
// command lines applied to a built menu bar and to its pop-up. An accepted accelerator names
// a virtual key with only the modifier flags; after any commands the accelerator table holds
// no more entries than it has room for, in a block of six bytes an entry, growing by ten, and
// every entry's command carries the script text of a menu item. Nothing may crash, read
// freed memory or leak an id.
#include "app/id_pools.h"
#include "app/windows/window_menu.h"
#include "fuzz/gui_fuzzing.h"

#include "platform/base/movable_memory.h"
#include "platform/gui/accelerators.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void must(bool condition) {
    if (!condition) std::abort();
}

Symbol *constant(const char *text) {
    return make_constant(TYPE_CHAR, 0, 0, text);
}

void add_item(Symbol *menu, const char *name, Symbol *action, const char *keys) {
    def_slot(menu, name, action, keys ? constant(keys) : YESSYM, MUSYM);
}

// A bar of File (with a nested Recent pop-up) and Help.
Symbol *menu_bar_definition() {
    Symbol *recent = set_variable("fuzz_recent", TYPE_CHAR, 0, 0, "fuzz_recent");
    add_item(recent, "1 One", constant("label one"), "ctrl+1");
    add_item(recent, "2 Two", constant("label two"), nullptr);
    Symbol *file = set_variable("fuzz_file", TYPE_CHAR, 0, 0, "fuzz_file");
    add_item(file, "O Open|tessary::nothing", constant("label open"), "ctrl+o");
    add_item(file, "R Recent", recent, nullptr);
    add_item(file, "S Save", constant("label save"), "ctrl+shift+s");
    add_item(file, "x -", constant("label none"), nullptr);
    add_item(file, "fgc", constant("red"), nullptr);
    Symbol *bar = set_variable("fuzz_bar", TYPE_CHAR, 0, 0, "fuzz_bar");
    add_item(bar, "F File", file, nullptr);
    add_item(bar, "H Help", constant("label help"), "f1");
    return bar;
}

void check_accelerator(const char *text) {
    std::uint8_t flags = 0;
    std::uint16_t key = 0;
    if (!ParseAcceleratorText(text, flags, key)) return;
    must((flags & FVIRTKEY) && !(flags & ~(FVIRTKEY | FALT | FSHIFT | FCONTROL)));
    must(key != 0);
}

void check_table(const WindowMenu &menu) {
    must(menu.acceleratorCount >= 0 && menu.acceleratorCount <= menu.acceleratorCapacity);
    must(menu.acceleratorCapacity % 10 == 0);
    if (menu.acceleratorTable)
        must(mem_size(menu.acceleratorTable) == std::size_t(menu.acceleratorCapacity) * 6);
    for (const Accel &entry : menu.AcceleratorEntries())
        must(MenuCommandScript(entry.command) != nullptr);
}

void apply_commands(const char *text) {
    static Symbol *bar = menu_bar_definition();
    {
        WindowMenu menu;
        must(menu.SetDefinition(bar) == 1);
        menu.Build(1);
        Symbol *value = make_char(text);
        menu.ApplyCommands(value);
        if (WindowMenu *file = menu.subMenus.empty() ? nullptr : menu.subMenus[0])
            file->ApplyCommands(value);
        free_value(value);
        check_table(menu);
    }
    // Every id went back with the menu.
    std::uint16_t id = AllocMenuCommandId(nullptr, "probe", 0);
    must(id == kFirstMenuCommandId);
    FreeMenuCommandId(id);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (size == 0) return 0;
    start_gui_fuzzing_once("fuzz_window_menu");
    std::string text(reinterpret_cast<const char *>(data + 1), size - 1);
    if (data[0] % 2 == 0)
        check_accelerator(text.c_str());
    else
        apply_commands(text.c_str());
    return 0;
}
