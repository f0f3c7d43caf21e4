// The plain-text clipboard of the form built-ins: text goes as text, a list of dropped files
// is read as quoted names.
#include "builtins/builtin_arguments.h"
#include "builtins/form_builtins.h"

#include "platform/gui/clipboard_text.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace {

// At most this many dropped names are read.
constexpr std::size_t DROPPED_NAMES_READ = 64;

// A name holding a NUL or a line break cannot be carried whole in the joined text: it is
// skipped like an empty one.
bool carried_whole(const std::string &name) {
    return !name.empty() && name.find_first_of(std::string_view("\0\r\n", 3)) == std::string::npos;
}

std::string quoted_names(const std::vector<std::string> &files) {
    std::string joined;
    for (std::size_t i = 0; i < files.size() && i < DROPPED_NAMES_READ; ++i)
        if (carried_whole(files[i])) joined += "\"" + files[i] + "\" ";
    return joined;
}

} // namespace

Symbol *bi_w_getbuffer() {
    // Without the application's windows there is no clipboard to open.
    if (!clipboard_available()) return NOSYM;
    ClipboardText contents = read_clipboard_text();
    if (contents.present) return make_char(contents.text.c_str());
    if (!contents.files.empty()) return make_text(quoted_names(contents.files).c_str());
    return make_char("");
}

Symbol *bi_w_clip_active(Symbol *text) {
    const char *bytes = text_argument(text);
    if (!bytes) return NOSYM;
    return set_clipboard_text(bytes) ? YESSYM : MUSYM;
}
