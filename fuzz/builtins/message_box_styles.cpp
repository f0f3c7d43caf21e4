// The style and default-button texts of "MessageBox", up to the box it would show: a hook
// stands in for the user. The first byte picks each argument's kind (char, text or int, see
// read_plain_value); the style and the default button follow as values of a length byte and
// its bytes. Whatever the texts, the box gets one of the six button sets, at most one of the
// four icons and at most one default-button flag, and the answer is a word of its buttons.
#include "../gui_fuzzing.h"

#include "builtins/status_message_builtins.h"
#include "platform/gui/message_box.h"
#include "platform/gui/message_ids.h"

#include <cstdlib>
#include <cstring>

namespace {

std::uint32_t shown_type = 0;

// Answers with the last button of the set, which every set has.
int answer_last_button(WindowHandle, const char *text, const char *caption, std::uint32_t type) {
    if (!text || !caption || !*text || !*caption) std::abort();
    shown_type = type;
    constexpr int last_buttons[] = {IDOK, IDCANCEL, IDIGNORE, IDCANCEL, IDNO, IDCANCEL};
    const std::uint32_t buttons = type & 0x0F;
    if (buttons > 5) std::abort();
    return last_buttons[buttons];
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    start_gui_fuzzing_once("fuzz_message_box_styles");
    static bool hooked = false;
    if (!hooked) set_message_box_hook(answer_last_button);
    hooked = true;
    if (size == 0) return 0;
    std::size_t at = 1;
    // Kinds 2 and 3 (char and text) mostly, int now and then.
    const int style_kind = data[0] & 1 ? 2 : (data[0] & 2 ? 3 : 0);
    const int default_kind = data[0] & 4 ? 2 : (data[0] & 8 ? 3 : 0);
    Symbol *style = read_plain_value(style_kind, data, size, at);
    if (!style) return 0;
    Symbol *default_button = read_plain_value(default_kind, data, size, at);
    if (!default_button) {
        free_value(style);
        return 0;
    }
    Symbol *title = make_char("Fuzz");
    Symbol *text = make_char("Message");
    shown_type = 0xFFFFFFFF;
    Symbol *answer = bi_MessageBox(default_button, style, title, text);
    if (answer != NOSYM) {
        const std::uint32_t icon = shown_type & 0xF0;
        const std::uint32_t default_flag = shown_type & 0xF00;
        if (shown_type == 0xFFFFFFFF || (shown_type & ~0x3FFu) != 0 || icon > MB_ICONINFORMATION ||
            default_flag > MB_DEFBUTTON3)
            std::abort();
        const char *word = value_type(answer) == TYPE_CHAR ? value_text(answer) : nullptr;
        if (!word || !*word) std::abort();
    }
    for (Symbol *v : {style, default_button, title, text, answer})
        free_value(v);
    return 0;
}
