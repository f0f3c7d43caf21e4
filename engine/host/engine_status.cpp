/*
 * Packs the engine's settings into one short status text and reads them back. bi_get_status prints
 * three levels, field fill, date order, evaluation mode, float fill and precision; bi_set_status
 * accepts that text or a leading part of it. parse_status checks the fields into a StatusFields
 * first, and the settings change only after it succeeds, so a refused text leaves them as they
 * were.
 */
#include "engine_status.h"

#include "builtin_args.h"
#include "code.h"
#include "context.h"
#include "convert.h"
#include "errcodes.h"
#include "history.h"
#include "value.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

int field_fill = '_';

const char date_order_letters[] = "auie"; // orders 1 to 4

bool level_digit(std::string_view c) {
    return c.size() == 1 && c[0] >= '0' && c[0] <= '5';
}

// Positions 8 and 9 read as "%2d": digits with optional leading blanks and sign.
bool read_precision(const std::string &text, int &out) {
    char *end = nullptr;
    long n = std::strtol(text.c_str(), &end, 10);
    // No digits were found, as with a single blank at position 8, so the text is refused.
    if (end == text.c_str()) return false;
    out = static_cast<int>(n);
    return true;
}

struct StatusFields {
    int levels[3];
    int fill;
    int order;
    bool full;
    int float_fill_char;
    int precision;
};

// Checks the given fields of status; false at the first that is not acceptable.
bool parse_status(const std::vector<std::string_view> &chars, StatusFields &f) {
    std::size_t n = chars.size();
    for (std::size_t i = 0; i < 3 && i < n; ++i) {
        if (!level_digit(chars[i])) return false;
        f.levels[i] = chars[i][0] - '0';
    }
    if (n >= 4) f.fill = static_cast<unsigned char>(chars[3][0]);
    if (n >= 5) {
        const char *p =
            chars[4].size() == 1 ? std::strchr(date_order_letters, chars[4][0]) : nullptr;
        // strchr also matches the terminating zero, so a zero character must be ruled out
        // separately.
        if (!p || !*p) return false;
        f.order = static_cast<int>(p - date_order_letters) + 1;
    }
    if (n >= 6) {
        if (chars[5] != "p" && chars[5] != "f") return false;
        f.full = chars[5] == "f";
    }
    // 'X' stands for 0, no fill character; bi_get_status writes it the same way.
    if (n >= 7) f.float_fill_char = chars[6] == "X" ? 0 : static_cast<unsigned char>(chars[6][0]);
    if (n >= 8) {
        std::string digits(chars[7]);
        if (n >= 9) digits += chars[8];
        if (!read_precision(digits, f.precision)) return false;
    }
    return true;
}

} // namespace

int field_fill_character() {
    return field_fill;
}
void set_field_fill_character(int character) {
    field_fill = character;
}

Symbol *bi_set_status(Symbol *status) {
    auto refuse = [status] {
        report_error(status, nil_symbol(), ERR_BAD_STATUS, 2);
        return NOSYM;
    };
    if (status->kind != KIND_VALUE || status->type != TYPE_CHAR) return refuse();
    std::vector<std::string_view> chars = split_characters(string_of(status));
    if (chars.empty() || chars.size() > engine_status_length) return refuse();
    // Starting from the present settings lets a short text such as "12" change two levels while
    // the assignments below write the other settings back unchanged.
    StatusFields f{{calculator_level(), trace_level(), expert_level()},
                   field_fill,
                   date_order(),
                   full_evaluation(),
                   float_fill(),
                   float_precision()};
    if (!parse_status(chars, f)) return refuse();
    std::size_t n = chars.size();
    set_calculator_level(f.levels[0]);
    if (n >= 2) set_trace_level(f.levels[1]);
    if (n >= 3) set_expert_level(f.levels[2]);
    field_fill = f.fill;
    set_date_order(f.order);
    set_full_evaluation(f.full);
    set_float_fill(f.float_fill_char);
    set_float_precision(f.precision);
    return YESSYM;
}

Symbol *bi_get_status() {
    int order = date_order();
    // The inverse of date_order_letters; order 2 and any value outside 1 to 4 give 'u'.
    char letter = order == 1 ? 'a' : order == 3 ? 'i' : order == 4 ? 'e' : 'u';
    char text[32];
    std::snprintf(text, sizeof text, "%d%d%d%c%c%c%c%2d", calculator_level(), trace_level(),
                  expert_level(), field_fill, letter, full_evaluation() ? 'f' : 'p',
                  float_fill() ? float_fill() : 'X', float_precision());
    return new_char_value(nullptr, text);
}
