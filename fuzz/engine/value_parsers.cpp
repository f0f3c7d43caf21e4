/*
 * One text is cast to a range of value types, each result is turned back into text, and the date
 * and time checks then read the same text.
 */
#include "convert.h"
#include "engine_setup.h"
#include "kelmem.h"
#include "strtst.h"
#include "value.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    start_engine_once();
    if (size == 0) return 0;
    // The first byte picks the date order and language the text is read under.
    set_date_order(data[0] % 5);
    // The top bit also counts in the remainder above: 0x83 is 131, giving date order 1 and
    // language 17.
    set_system_language(data[0] & 0x80 ? 17 : 9);
    std::string text(reinterpret_cast<const char *>(data + 1), size - 1);
    // No length is passed, so the text ends at its first zero byte.
    Symbol *source = new_char_value(nullptr, text.c_str());
    for (auto cast : {bi_auto, bi_char, bi_text, bi_int, bi_float, bi_dollar, bi_date, bi_time, bi_yen}) {
        Symbol *r = cast(source);
        char *form = value_to_string(r);
        kel_free(form);
        release_value(r);
    }
    release_value(source);
    text_is_date(text.c_str());
    text_is_time(text.c_str());
    return 0;
}
