// Message values to a list-view or tree-view field. The first byte picks the field (bit 0: a
// tree), multiple selection of a list view (bit 1) and whether its value reads every item
// (bit 2). The rest are messages separated by zero bytes: a first byte 't' sends the
// remainder as a text value, 'i' as an int, anything else the whole message as a char value
// ("insert ...", "delete ...", "items ...", "use found ...", "set parent" ...). The value is
// read after each. Nothing may crash, read freed memory or loop.
#include "fields/field_control_classes.h"
#include "fuzz/gui_fuzzing.h"
#include "records/cpr_field.h"
#include "records/field_type_codes.h"

#include "app/windows/cpr_win.h"
#include "engine/kelgen.h"
#include "engine/script_values.h"

#include <QWidget>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

constexpr std::size_t kLongestViewMessage = 4096;
constexpr int kMostViewMessages = 256;

Symbol *view_fuzz_value(const std::string &message) {
    if (message.size() > 1 && message[0] == 't') return make_text(message.c_str() + 1);
    if (message.size() > 1 && message[0] == 'i')
        return make_int(std::int32_t(std::strtol(message.c_str() + 1, nullptr, 10)));
    return make_char(message.c_str());
}

void set_view_flag(Symbol *object, const char *name, Symbol *value) {
    Symbol *any = make_char("*");
    delete_slot_value(object, name, any);
    free_value(any);
    if (value) def_slot(object, name, value, YESSYM, MUSYM);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    start_gui_fuzzing_once("fuzz_view_messages");
    static bool registered = (RegisterStandardFieldControls(), true);
    (void)registered;
    if (size < 1) return 0;
    QWidget form;
    auto window = std::make_unique<CPR_WIN>();
    window->kind = WINDOW_DIALOG;
    window->view = &form;
    CPR_FIELD field;
    field.window = window.get();
    field.type = data[0] & 0x1 ? FIELD_TREE : FIELD_LISTVIEW;
    field.object = set_variable("fuzz_view_object", TYPE_CHAR, 0, 0, "fuzz_view_object");
    set_view_flag(field.object, "multi_selection", data[0] & 0x2 ? YESSYM : nullptr);
    set_view_flag(field.object, "get_index",
                  data[0] & 0x4 ? make_constant(TYPE_INT, -1, 0, nullptr) : nullptr);
    field.box = std::make_unique<LayoutBox>(window.get());
    field.box->height = 120;
    field.CreateControlOfType(&form, 5, 5, 150, 0);
    std::string message;
    int sent = 0;
    for (std::size_t i = 1; i <= size && sent < kMostViewMessages; ++i) {
        if (i == size || data[i] == 0) {
            Symbol *value = view_fuzz_value(message);
            field.HandleCommand(value);
            free_value(value);
            field.GetValue();
            message.clear();
            ++sent;
        } else if (message.size() < kLongestViewMessage) {
            message += char(data[i]);
        }
    }
    field.DestroyControl();
    set_view_flag(field.object, "multi_selection", nullptr);
    set_view_flag(field.object, "get_index", nullptr);
    return 0;
}
