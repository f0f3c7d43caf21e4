// Text forms of values and the conversion built-ins. A failed conversion reports its error
// (severity 2, the source value as object) and answers the fallback value of its type.
#include "convert.h"

#include "errcodes.h"
#include "history.h"
#include "kel_string.h"
#include "kelmem.h"
#include "strtst.h"
#include "value.h"

#include <cctype>
#include <climits>
#include <cmath>
#include <cstring>

namespace {

// Read by type_read_input: 2 converts a line to the type of its target, 3 infers the type from the
// text, and other levels leave the line a string.
int calculator = 1;

// The copy includes the terminating zero. The result is null when the allocation fails, so callers
// must test it.
char *heap_copy(const std::string &text) {
    auto *copy = static_cast<char *>(kel_alloc(text.size() + 1));
    if (copy) std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

// Value serves text_of_value, Char serves bi_char and Text serves bi_text. The form decides
// whether a text is cut at its first line, how floats and negative amounts are written, and which
// error an unknown type gives.
enum class Form { Value, Char, Text };

// The text of v in one of the three forms; error_code receives the error for an unknown type.
std::string text_form(Symbol *v, Form form, int &error_code) {
    error_code = 0;
    const char *s = v->value.string ? v->value.string : "";
    switch (v->type) {
    case TYPE_CHAR:
        return s;
    case TYPE_TEXT:
        // The char form keeps the first line alone: "ab", a newline and "cd" become "ab". The
        // other forms keep the whole text.
        return form == Form::Char ? std::string(s, std::strcspn(s, "\n\f\r")) : s;
    case TYPE_INT:
        return std::to_string(v->value.integer);
    case TYPE_FLOAT:
        return form == Form::Text ? format_float_text(v->value.real) : format_float(v->value.real);
    case TYPE_DOLLAR:
        return format_dollar(v->value.real, form != Form::Text);
    case TYPE_YEN:
        return format_yen(v->value.integer, form != Form::Text);
    case TYPE_DATE:
        return format_date(v->value.integer);
    case TYPE_TIME:
        return format_time(v->value.integer);
    default:
        break;
    }
    // Reached for types without a text form. The caller gets a visible marker to use as the text,
    // and must report error_code itself.
    switch (form) {
    case Form::Value:
        error_code = ERR_DATE_FORM;
        return "*DATE ERROR*";
    case Form::Char:
        error_code = ERR_CHAR_FORM;
        return "*CHAR SET ERROR*";
    default:
        error_code = ERR_TEXT_FORM;
        return "*TEXT SET ERROR*";
    }
}

// The caller has already built the fallback when this runs; it is handed back after the report, so
// a failed conversion still yields a usable value.
Symbol *failed(Symbol *source, int code, Symbol *fallback) {
    report_error(source, nil_symbol(), code, 2);
    return fallback;
}

const char *stored_string(Symbol *v) {
    return v->value.string ? v->value.string : "";
}

// A double that fits a 32-bit integer after truncation toward zero.
bool fits_int32(double x) {
    // Finiteness is tested first, which rules out NaN and the infinities. Truncating before
    // comparing lets 2147483647.9 pass as 2147483647, while 2147483648.0 is refused. The casts in
    // the conversions below depend on this test.
    return std::isfinite(x) && std::trunc(x) <= INT_MAX && std::trunc(x) >= INT_MIN;
}

} // namespace

int calculator_level() {
    return calculator;
}
void set_calculator_level(int level) {
    calculator = level;
}

// An error is reported but does not stop the call: the marker text is returned like any other.
std::string text_of_value(Symbol *v) {
    int error;
    std::string text = text_form(v, Form::Value, error);
    if (error) report_error(v, nil_symbol(), error, 2);
    return text;
}

char *value_to_string(Symbol *v) {
    return heap_copy(text_of_value(v));
}

// The text passes through a heap copy that is freed here. If that copy cannot be allocated, the
// result is an empty string.
std::string value_string(Symbol *v) {
    char *t = value_to_string(v);
    std::string s = t ? t : "";
    kel_free(t);
    return s;
}

Symbol *bi_char(Symbol *v) {
    int error;
    std::string text = text_form(v, Form::Char, error);
    if (error) report_error(v, nil_symbol(), error, 2);
    return new_char_value(nullptr, text.c_str());
}

Symbol *bi_text(Symbol *v) {
    int error;
    std::string text = text_form(v, Form::Text, error);
    if (error) report_error(v, nil_symbol(), error, 2);
    return new_text_value(nullptr, text.c_str());
}

// Dates and times give their stored day number or seconds. A value of type TEXT has no case here
// and fails, although a CHAR is parsed.
Symbol *bi_int(Symbol *v) {
    switch (v->type) {
    case TYPE_CHAR:
        if (text_is_int(v->value.string)) return read_int_value(v->value.string);
        break;
    case TYPE_INT:
    case TYPE_YEN:
    case TYPE_DATE:
    case TYPE_TIME:
        return new_int_value(nullptr, v->value.integer);
    case TYPE_FLOAT:
    case TYPE_DOLLAR:
        // Fractions are cut toward zero, so -3.7 becomes -3. A number that does not fit gets a
        // range error, distinct from the error for an unsuitable type or text.
        if (fits_int32(v->value.real))
            return new_int_value(nullptr, static_cast<std::int32_t>(std::trunc(v->value.real)));
        return failed(v, ERR_NUMBER_RANGE, new_int_value(nullptr, 0));
    default:
        break;
    }
    return failed(v, ERR_INT_CONVERSION, new_int_value(nullptr, 0));
}

Symbol *bi_float(Symbol *v) {
    switch (v->type) {
    case TYPE_CHAR:
        if (text_is_float(v->value.string)) return parse_float_value(v->value.string);
        break;
    case TYPE_INT:
    case TYPE_YEN:
    case TYPE_DATE:
    case TYPE_TIME:
    case TYPE_FLOAT:
    case TYPE_DOLLAR:
        return new_float_value(nullptr, numeric_value(v));
    default:
        break;
    }
    return failed(v, ERR_FLOAT_CONVERSION, new_float_value(nullptr, 0.0));
}

Symbol *bi_dollar(Symbol *v) {
    switch (v->type) {
    case TYPE_CHAR:
        if (text_is_dollar(v->value.string)) return read_dollar_value(v->value.string);
        break;
    case TYPE_INT:
    case TYPE_YEN:
    case TYPE_FLOAT:
    case TYPE_DOLLAR:
        // Amounts are rounded to cents here, so a dollar built from an int, yen, float or dollar
        // carries no finer fraction.
        return new_dollar_value(nullptr, round_to_cents(numeric_value(v)));
    default:
        break;
    }
    return failed(v, ERR_DOLLAR_CONVERSION, new_dollar_value(nullptr, 0.0));
}

Symbol *bi_date(Symbol *v) {
    switch (v->type) {
    case TYPE_CHAR:
        if (text_is_date(v->value.string)) return read_date_value(v->value.string);
        break;
    case TYPE_INT:
    case TYPE_DATE:
        // Day numbers start at 1, so zero and negative integers are refused. The fallback below is
        // day 1 for the same reason.
        if (v->value.integer >= 1) return new_date_value(nullptr, v->value.integer);
        break;
    case TYPE_FLOAT:
        // The lower bound is tested before truncation: 0.9 is refused and 2.9 becomes day 2.
        if (v->value.real >= 1.0 && fits_int32(v->value.real))
            return new_date_value(nullptr, static_cast<std::int32_t>(v->value.real));
        break;
    default:
        break;
    }
    return failed(v, ERR_DATE_CONVERSION, new_date_value(nullptr, 1));
}

Symbol *bi_time(Symbol *v) {
    switch (v->type) {
    case TYPE_CHAR:
        if (text_is_time(v->value.string)) return read_time_value(v->value.string);
        break;
    case TYPE_INT:
    case TYPE_YEN:
    case TYPE_TIME:
        // Integers are taken as seconds without a range test, so 90000 is kept although it is
        // longer than a day.
        return new_time_value(nullptr, v->value.integer);
    case TYPE_FLOAT:
        if (fits_int32(v->value.real))
            return new_time_value(nullptr, static_cast<std::int32_t>(std::trunc(v->value.real)));
        break;
    default:
        break;
    }
    return failed(v, ERR_TIME_CONVERSION, new_time_value(nullptr, 0));
}

Symbol *bi_yen(Symbol *v) {
    switch (v->type) {
    case TYPE_CHAR:
        if (text_is_yen(v->value.string)) return read_yen_value(v->value.string);
        break;
    case TYPE_INT:
    case TYPE_YEN:
        return new_yen_value(nullptr, v->value.integer);
    case TYPE_FLOAT:
    case TYPE_DOLLAR:
        // As in bi_int, the fraction is cut and not rounded, and a number that does not fit gets
        // the range error.
        if (fits_int32(v->value.real))
            return new_yen_value(nullptr, static_cast<std::int32_t>(std::trunc(v->value.real)));
        return failed(v, ERR_NUMBER_RANGE, new_yen_value(nullptr, 0));
    default:
        break;
    }
    return failed(v, ERR_YEN_CONVERSION, new_yen_value(nullptr, 0));
}

Symbol *auto_type_value(Symbol *v) {
    // A value that already has a type other than a string type is copied as it is; the tests below
    // apply to strings.
    if (!is_string_type(v->type)) return copy_temporary_value(v);
    const char *s = stored_string(v);
    if (!*s) return new_char_value(nullptr, nullptr);
    // A line break, form feed or vertical tab settles the type as TEXT before any number test is
    // tried.
    if (std::strpbrk(s, "\n\f\r\v")) return new_text_value(nullptr, s);
    // Leading blanks are skipped just to choose a branch by the first significant character. The
    // tests and readers still receive the whole string.
    const char *w = s;
    while (*w == ' ')
        ++w;
    auto lead = static_cast<unsigned char>(*w);
    if (lead == '-') {
        if (text_is_int(s)) return read_int_value(s);
        if (text_is_float(s)) return parse_float_value(s);
        if (text_is_dollar(s)) return read_dollar_value(s);
        if (get_system_language() == LANG_JAPANESE && text_is_yen(s)) return read_yen_value(s);
        return new_char_value(nullptr, s);
    }
    // Dates and times are tried only after a leading digit. text_is_date also accepts an empty
    // string and "GMT" as the current date, so without this condition the word "GMT" would turn
    // into a date.
    if (std::isdigit(lead)) {
        if (text_is_int(s)) return read_int_value(s);
        if (text_is_float(s)) return parse_float_value(s);
        if (text_is_date(s)) return read_date_value(s);
        if (text_is_time(s)) return read_time_value(s);
    }
    if (lead == '$' && text_is_dollar(s)) return read_dollar_value(s);
    // On a Japanese system, yen texts may begin with a multibyte character. These are the lead
    // bytes of EUC-JP, where 0x8E and 0x8F are the single-shift codes.
    if (get_system_language() == LANG_JAPANESE && (lead >= 0xA1 || lead == 0x8E || lead == 0x8F) &&
        text_is_yen(s))
        return read_yen_value(s);
    if (lead == '.' && text_is_float(s)) return parse_float_value(s);
    return new_char_value(nullptr, s);
}

Symbol *bi_auto(Symbol *v) {
    return auto_type_value(v);
}

Symbol *type_read_input(const char *text, Symbol *target) {
    // The string type follows the target, so at the levels that do not convert, a TEXT target
    // still receives a TEXT value.
    Symbol *line =
        target->type == TYPE_TEXT ? new_text_value(nullptr, text) : new_char_value(nullptr, text);
    Symbol *typed = line;
    if (calculator == 2) {
        switch (target->type) {
        case TYPE_CHAR:
            typed = bi_char(line);
            break;
        case TYPE_TEXT:
            typed = bi_text(line);
            break;
        case TYPE_INT:
            typed = bi_int(line);
            break;
        case TYPE_FLOAT:
            typed = bi_float(line);
            break;
        case TYPE_YEN:
            typed = bi_yen(line);
            break;
        case TYPE_DOLLAR:
            typed = bi_dollar(line);
            break;
        case TYPE_DATE:
            typed = bi_date(line);
            break;
        case TYPE_TIME:
            typed = bi_time(line);
            break;
        default:
            break;
        }
    } else if (calculator == 3) {
        typed = auto_type_value(line);
    }
    // A conversion makes a new value, so the intermediate line is released. When no conversion
    // ran, typed is line itself and must survive for the caller.
    if (typed != line) release_value(line);
    return typed;
}
