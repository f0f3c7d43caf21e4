// Style objects' class names and declaration texts through the class rule writer. The input,
// split at zero bytes, is a class name and the texts of the slots "fgc", "font", "bgc",
// "border", "justify" and "css". A rule must start with its key, hold one selector and a
// comment that ends where the writer ends it, and close.
#include "fuzz/gui_fuzzing.h"
#include "htmlgen/save_state.h"
#include "htmlgen/style_rules.h"

#include "engine/kelgen.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

Symbol *styles_object() {
    static Symbol *object = set_variable("fuzz_htmlgen_style", TYPE_CHAR, 0, 0, "fuzz");
    clear_slots(object);
    return object;
}

std::string_view next_styles_part(std::string_view &rest) {
    std::size_t zero = rest.find('\0');
    std::string_view part = rest.substr(0, zero);
    rest = zero == std::string_view::npos ? std::string_view() : rest.substr(zero + 1);
    return part;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    start_gui_fuzzing_once("fuzz_htmlgen_styles");
    reset_save_state();
    std::string_view rest(reinterpret_cast<const char *>(data), size);
    std::string name(next_styles_part(rest));
    Symbol *style = styles_object();
    for (const char *slot : {"fgc", "font", "bgc", "border", "justify", "css"}) {
        if (rest.empty()) break;
        std::string text(next_styles_part(rest));
        Symbol *value = make_text(text.c_str());
        def_slot(style, slot, value, YESSYM, MUSYM);
        free_value(value);
    }
    auto rule = WriteStyleClassRule("Fuzz", name, style, false, 640);
    if (!rule) {
        bool tag = name.size() >= 2 && name.front() == '<' && name.back() == '>';
        if (!name.empty() && !tag) std::abort();
        return 0;
    }
    const std::string &key = rule->first, &text = rule->second;
    if (key.empty() || text.compare(0, key.size(), key) != 0) std::abort();
    if (key.find_first_of("{}; /") != std::string::npos && name.front() != '<') std::abort();
    std::size_t open = text.find('{');
    if (open == std::string::npos || text.find('}') < open) std::abort();
    if (text.compare(open, 5, "{ /* ") == 0) {
        std::size_t end = text.find("*/", open);
        if (end == std::string::npos || text.compare(end, 4, "*/\n\t") != 0) std::abort();
    }
    if (text.size() < 3 || text.compare(text.size() - 3, 3, "\n\t}") != 0) std::abort();
    return 0;
}
