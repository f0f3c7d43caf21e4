/*
 * Gives the built-ins their shared entry and exit steps: arguments are tested and reported through
 * report_error, and result text becomes a new char or text value. Character work steps through
 * step_of, so splitting and prefix lengths follow whole EUC characters on a multibyte system and
 * single bytes elsewhere. The views that split_characters returns point into the caller's text,
 * which must stay alive and unchanged while they are used.
 */
#include "builtin_args.h"

#include "errcodes.h"
#include "history.h"
#include "japan.h"
#include "strtst.h"
#include "value.h"

#include <cstring>

namespace {

bool check(Symbol *v, bool ok, int code) {
    if (!ok) report_error(v, nil_symbol(), code, 2);
    return ok;
}

bool is_int_value(const Symbol *v) {
    return v->kind == KIND_VALUE && v->type == TYPE_INT;
}

Symbol *new_result(std::string_view text, std::uint16_t type) {
    // A string_view need not end in a null byte, so the text is copied before c_str() is passed
    // on.
    std::string copy(text);
    return type == TYPE_TEXT ? new_text_value(nullptr, copy.c_str())
                             : new_char_value(nullptr, copy.c_str());
}

int step_of(const char *p) {
    return is_multibyte_system() ? euc_char_bytes(p) : 1;
}

} // namespace

Symbol *refuse(Symbol *object, int code) {
    report_error(object, nil_symbol(), code, 2);
    return NOSYM;
}

bool check_string_argument(Symbol *v) {
    return check(v, is_string_value(v), ERR_NOT_A_STRING);
}
bool check_count_argument(Symbol *v) {
    return check(v, is_int_value(v), ERR_COUNT_ARGUMENT);
}
bool check_start_argument(Symbol *v) {
    return check(v, is_int_value(v), ERR_START_ARGUMENT);
}
bool check_end_argument(Symbol *v) {
    return check(v, is_int_value(v), ERR_END_ARGUMENT);
}

Symbol *new_string_result(std::string_view text) {
    return new_result(text, text.find('\n') == std::string_view::npos ? TYPE_CHAR : TYPE_TEXT);
}
Symbol *new_char_result(std::string_view text) {
    return new_result(text, TYPE_CHAR);
}
Symbol *new_text_result(std::string_view text) {
    return new_result(text, TYPE_TEXT);
}

std::vector<std::string_view> split_characters(const char *text) {
    std::vector<std::string_view> chars;
    for (const char *p = text ? text : ""; *p;) {
        int n = step_of(p);
        chars.emplace_back(p, n);
        p += n;
    }
    return chars;
}

long character_count(const char *text) {
    if (!text) return 0;
    return is_multibyte_system() ? euc_char_count(text) : static_cast<long>(std::strlen(text));
}

std::size_t character_prefix_bytes(const char *text, long n) {
    std::size_t bytes = 0;
    // The terminator also ends the loop: n = 5 on "abc" gives 3, and a null text or a negative n
    // gives 0.
    for (long i = 0; text && i < n && text[bytes]; ++i)
        bytes += step_of(text + bytes);
    return bytes;
}
