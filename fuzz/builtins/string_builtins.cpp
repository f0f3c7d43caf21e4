// The first byte picks the built-in and the system language; the rest is split at 0xFF into
// arguments, each led by a byte that picks its type (char, text, int, float); its top bit
// lets an integer through whole, else it is kept within 100,000.
#include "engine_setup.h"
#include "strtst.h"
#include "symbol.h"
#include "value.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

// A built-in is looked up by name, its argument count is taken from its symbol, and that many
// values are cut from the input and passed to its native function. The answer itself is not
// examined, only released. The first byte indexes this table, so changing its order or length
// changes which built-in a saved input reaches.
const char *const names[] = {
    "s_locate",   "s_match",    "s_count",     "s_insert",     "s_extract",     "s_replace",
    "s_reverse",  "string",     "substring",   "stringlength", "displaylength", "displaystring",
    "ss_cast",    "ss_loc",     "ss_unique",   "ss_wordn",     "ss_union",      "ss_sect",
    "ss_reldiff", "ss_equal",   "get_token",   "next_arg",     "strip_str",     "comma_str",
    "test_digit", "upper_case", "stringbytes",
};
constexpr std::size_t name_count = sizeof names / sizeof names[0];

Symbol *argument(const std::string &piece) {
    // An empty piece gives a null text, while a type byte alone gives an empty one.
    if (piece.empty()) return new_char_value(nullptr, nullptr);
    std::string body = piece.substr(1);
    switch (static_cast<unsigned char>(piece[0]) % 4) {
    case 0:
        return new_char_value(nullptr, body.c_str());
    case 1:
        return new_text_value(nullptr, body.c_str());
    case 2: {
        std::int32_t n = 0;
        // Missing bytes stay zero. A body cannot hold 0xFF, the separator, so -1 never comes up
        // here.
        std::memcpy(&n, body.data(), std::min<std::size_t>(body.size(), sizeof n));
        return new_int_value(nullptr, piece[0] & 0x80 ? n : n % 100000); // extremes too
    }
    default:
        // The number comes from the body's length: none gives -3.5, four bytes 0.5.
        return new_float_value(nullptr, static_cast<double>(body.size()) - 3.5);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    start_engine_once();
    if (size == 0) return 0;
    set_system_language(data[0] & 0x80 ? LANG_JAPANESE : LANG_ENGLISH);
    // For example, 0x9C sets Japanese and leaves 28, which wraps round 27 names to "s_match".
    Symbol *b = lookup_symbol(names[(data[0] & 0x7F) % name_count]);
    int arity = b->kind - KIND_BUILTIN0;
    std::vector<Symbol *> args; // script order
    std::string rest(reinterpret_cast<const char *>(data + 1), size - 1);
    for (int i = 0; i < arity; ++i) {
        // Once the text runs out, the remaining arguments are empty pieces.
        std::size_t cut = rest.find('\xFF');
        args.push_back(argument(rest.substr(0, cut)));
        rest = cut == std::string::npos ? std::string() : rest.substr(cut + 1);
    }
    Symbol *r;
    // Native functions take the last script argument first. The default case reads args[3], so
    // names in the table must take one to four arguments.
    switch (arity) {
    case 1:
        r = reinterpret_cast<NativeBuiltin1>(b->value.native)(args[0]);
        break;
    case 2:
        r = reinterpret_cast<NativeBuiltin2>(b->value.native)(args[1], args[0]);
        break;
    case 3:
        r = reinterpret_cast<NativeBuiltin3>(b->value.native)(args[2], args[1], args[0]);
        break;
    default:
        r = reinterpret_cast<NativeBuiltin4>(b->value.native)(args[3], args[2], args[1], args[0]);
    }
    // A built-in may answer with one of its own arguments, which is skipped here so that it is
    // released just once, below.
    for (Symbol *a : args)
        if (a != r) release_value(a);
    release_value(r);
    return 0;
}
