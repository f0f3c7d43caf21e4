// Message values to a list box field or a menu field. The first byte picks the field (bit 0:
// a menu), a list's subtype (bits 1-2), sorting (bit 3), a canvas object (bit 4), the
// selection unit (bits 5-6) and whether the value reads every item (bit 7). A menu takes its
// items from the first message, one per line. The rest are messages separated by zero bytes:
// a first byte 't' sends the remainder as a text value, 'i' as an int, anything else the
// whole message as a char value. The value is read after each. Nothing may crash, read freed
// memory or loop.
#include "fields/field_control_classes.h"
#include "fields/menu_sel.h"
#include "fuzz/gui_fuzzing.h"
#include "records/cpr_field.h"
#include "records/field_type_codes.h"
#include "records/gpk_records.h"

#include "app/windows/cpr_win.h"
#include "app/windows/window_menu.h"
#include "engine/kelgen.h"
#include "engine/menu_record.h"
#include "engine/script_values.h"

#include <QWidget>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

constexpr std::size_t kLongestMessage = 16384;
constexpr std::size_t kMostMenuItems = 64;

Symbol *list_fuzz_value(const std::string &message) {
    if (message.size() > 1 && message[0] == 't') return make_text(message.c_str() + 1);
    if (message.size() > 1 && message[0] == 'i')
        return make_int(std::int32_t(std::strtol(message.c_str() + 1, nullptr, 10)));
    return make_char(message.c_str());
}

std::unique_ptr<WindowMenu> fuzz_menu(const std::string &lines) {
    auto menu = std::make_unique<WindowMenu>();
    menu->record = std::make_unique<MenuRecord>();
    std::string line;
    for (std::size_t i = 0; i <= lines.size(); ++i) {
        if (i < lines.size() && lines[i] != '\n') {
            line += lines[i];
            continue;
        }
        if (menu->record->items.size() >= kMostMenuItems) break;
        MenuItem item;
        item.shown = item.text = line;
        menu->record->items.push_back(item);
        line.clear();
    }
    return menu;
}

void set_all_items(Symbol *object, bool all) {
    Symbol *any = make_char("*");
    delete_slot_value(object, "get_index", any);
    free_value(any);
    if (all) def_slot(object, "get_index", make_constant(TYPE_INT, -1, 0, nullptr), YESSYM, MUSYM);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    start_gui_fuzzing_once("fuzz_list_messages");
    static bool registered = (RegisterStandardFieldControls(), true);
    (void)registered;
    if (size < 1) return 0;
    const bool is_menu = data[0] & 0x1;
    std::size_t next = 1;
    std::string first;
    if (is_menu)
        for (; next < size && data[next] != 0; ++next)
            if (first.size() < kLongestMessage) first += char(data[next]);
    std::unique_ptr<WindowMenu> menu = is_menu ? fuzz_menu(first) : nullptr;
    QWidget form;
    auto window = std::make_unique<CPR_WIN>();
    window->kind = WINDOW_DIALOG;
    window->view = &form;
    GpkObject object;
    CPR_FIELD field;
    field.window = window.get();
    field.type = is_menu ? FIELD_MENU : FIELD_LIST;
    field.subtype = (data[0] >> 1) & 0x3;
    field.orientation = data[0] & 0x8 ? 2 : 0;
    if (data[0] & 0x10) field.canvasObject = &object;
    field.option = 5 + ((data[0] >> 5) & 0x3);
    field.menu = menu.get();
    field.object = set_variable("fuzz_list_object", TYPE_CHAR, 0, 0, "fuzz_list_object");
    set_all_items(field.object, data[0] & 0x80);
    field.box = std::make_unique<LayoutBox>(window.get());
    field.box->height = 120;
    field.CreateControlOfType(&form, 5, 5, 150, 0);
    if (auto *menu_control = dynamic_cast<CMenuSel *>(FieldControl::Of(field.control)))
        menu_control->OnSelChange();
    std::string message;
    for (std::size_t i = next + 1; i <= size; ++i) {
        if (i == size || data[i] == 0) {
            Symbol *value = list_fuzz_value(message);
            field.HandleCommand(value);
            free_value(value);
            field.GetValue();
            message.clear();
        } else if (message.size() < kLongestMessage) {
            message += char(data[i]);
        }
    }
    field.DestroyControl();
    field.menu = nullptr;
    set_all_items(field.object, false);
    return 0;
}
