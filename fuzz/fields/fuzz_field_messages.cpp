// The first byte picks a field type (1 to 27), the second the window kind (text, canvas or
// dialog) and the field's state words; the rest are messages separated by zero bytes, each
// sent to the field as a char value, or as an int when it begins with '#'. The field's value
// is read after each. Nothing may crash, read freed memory or loop.
#include "fields/field_control_classes.h"
#include "fuzz/gui_fuzzing.h"
#include "records/cpr_field.h"
#include "records/field_type_codes.h"
#include "records/gpk_records.h"

#include "app/windows/cpr_win.h"
#include "engine/script_values.h"

#include <QWidget>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

constexpr std::int32_t kinds[] = {WINDOW_TEXT, WINDOW_CANVAS, WINDOW_DIALOG};

void send(CPR_FIELD &field, const std::string &message) {
    Symbol *value = message.size() > 1 && message[0] == '#'
                        ? make_int(std::int32_t(std::strtol(message.c_str() + 1, nullptr, 10)))
                        : make_char(message.c_str());
    field.HandleCommand(value);
    free_value(value);
    field.GetValue();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    start_gui_fuzzing_once("fuzz_field_messages");
    static bool registered = (RegisterStandardFieldControls(), true);
    (void)registered;
    if (size < 2) return 0;
    QWidget form;
    auto window = std::make_unique<CPR_WIN>();
    window->kind = kinds[data[1] % 3];
    window->view = &form;
    window->zoomX = window->zoomY = 50 + data[1];
    GpkObject object;
    CPR_FIELD field;
    field.window = window.get();
    field.type = 1 + data[0] % 27;
    field.hidden = data[1] & 0x8;
    field.inPlaceEditState = data[1] & 0x10;
    if (data[1] & 0x20) field.canvasObject = &object;
    field.box = std::make_unique<LayoutBox>(window.get());
    field.box->height = 20;
    field.caption.reset(engine_text_copy("Field"));
    field.CreateControlOfType(&form, 5, 5, 100, 0);
    std::string message;
    for (std::size_t i = 2; i <= size; ++i) {
        if (i == size || data[i] == 0) {
            send(field, message);
            message.clear();
        } else if (message.size() < 4096) {
            message += char(data[i]);
        }
    }
    CPR_FIELD::RemoveInputHooks();
    field.DestroyControl();
    engine_free(object.display_text);
    object.display_text = nullptr;
    return 0;
}
