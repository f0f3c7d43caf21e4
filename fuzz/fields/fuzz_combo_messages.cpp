// Message values to a combo box field. The first byte picks the form (bits 0-1), sorting
// (bit 2), a canvas object (bit 3), the selection unit (bits 4-5) and how the value is read
// back (bits 6-7: the item, its position, its data, or every item). The rest are messages
// separated by zero bytes: a first byte 't' sends the remainder as a text value (line feeds
// and "%n" forms included), 'i' as an int, anything else the whole message as a char value.
// The value is read after each. Nothing may crash, read freed memory or loop.
#include "fields/field_control_classes.h"
#include "fuzz/gui_fuzzing.h"
#include "records/cpr_field.h"
#include "records/field_type_codes.h"
#include "records/gpk_records.h"

#include "app/windows/cpr_win.h"
#include "engine/kelgen.h"
#include "engine/script_values.h"

#include <QWidget>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

constexpr std::size_t kLongestMessage = 16384;

Symbol *combo_fuzz_value(const std::string &message) {
    if (message.size() > 1 && message[0] == 't') return make_text(message.c_str() + 1);
    if (message.size() > 1 && message[0] == 'i')
        return make_int(std::int32_t(std::strtol(message.c_str() + 1, nullptr, 10)));
    return make_char(message.c_str());
}

void set_read_back(Symbol *object, int mode) {
    Symbol *any = make_char("*");
    delete_slot_value(object, "get_info", any);
    delete_slot_value(object, "get_index", any);
    free_value(any);
    if (mode == 1)
        def_slot(object, "get_info", make_constant(TYPE_CHAR, 0, 0, "index"), YESSYM, MUSYM);
    if (mode == 2)
        def_slot(object, "get_info", make_constant(TYPE_CHAR, 0, 0, "data"), YESSYM, MUSYM);
    if (mode == 3)
        def_slot(object, "get_index", make_constant(TYPE_INT, -1, 0, nullptr), YESSYM, MUSYM);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    start_gui_fuzzing_once("fuzz_combo_messages");
    static bool registered = (RegisterStandardFieldControls(), true);
    (void)registered;
    if (size < 1) return 0;
    QWidget form;
    auto window = std::make_unique<CPR_WIN>();
    window->kind = WINDOW_DIALOG;
    window->view = &form;
    GpkObject object;
    CPR_FIELD field;
    field.window = window.get();
    field.type = FIELD_COMBO_BOX;
    field.style = data[0] & 0x3;
    field.orientation = data[0] & 0x4;
    if (data[0] & 0x8) field.canvasObject = &object;
    field.option = 5 + ((data[0] >> 4) & 0x3);
    field.object = set_variable("fuzz_combo_object", TYPE_CHAR, 0, 0, "fuzz_combo_object");
    set_read_back(field.object, data[0] >> 6);
    field.box = std::make_unique<LayoutBox>(window.get());
    field.box->height = 120;
    field.CreateControlOfType(&form, 5, 5, 150, 0);
    std::string message;
    for (std::size_t i = 1; i <= size; ++i) {
        if (i == size || data[i] == 0) {
            Symbol *value = combo_fuzz_value(message);
            field.HandleCommand(value);
            free_value(value);
            field.GetValue();
            message.clear();
        } else if (message.size() < kLongestMessage) {
            message += char(data[i]);
        }
    }
    CPR_FIELD::RemoveInputHooks();
    field.DestroyControl();
    set_read_back(field.object, 0);
    return 0;
}
