#include "builtins/library/library_calls.h"

#include "builtins/builtin_arguments.h"

#include "engine/kelgen.h"
#include "engine/script_values.h"
#include "platform/base/program_folder.h"

#include <dlfcn.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr std::size_t LIBRARY_CALL_ARGUMENT_LIMIT = 10;

using Word = std::uint64_t;
// Every argument travels in a 64-bit word; a function of fewer parameters leaves the rest.
using LibraryFunction = Word (*)(Word, Word, Word, Word, Word, Word, Word, Word, Word, Word);

// One collected argument: a number, or a text of its own whose address is passed, so that
// nothing reads a script value after the engine has released it.
struct LibraryArgument {
    Word number = 0;
    std::unique_ptr<char[]> text;
    Word word() const { return text ? reinterpret_cast<Word>(text.get()) : number; }
};

struct LibraryBinding {
    void *library = nullptr;
    void *function = nullptr;
    std::vector<LibraryArgument> arguments;
};

LibraryBinding binding;

// The function's real type is the library's: a call through the word-argument type is what
// the ABI allows, and the sanitizer's function type check is told so.
#if defined(__clang__)
#define UNTYPED_LIBRARY_CALL __attribute__((no_sanitize("function")))
#else
#define UNTYPED_LIBRARY_CALL
#endif

UNTYPED_LIBRARY_CALL Word call_with_words(void *function,
                                          const std::array<Word, LIBRARY_CALL_ARGUMENT_LIMIT> &w) {
    auto call = reinterpret_cast<LibraryFunction>(function);
    return call(w[0], w[1], w[2], w[3], w[4], w[5], w[6], w[7], w[8], w[9]);
}

void release_binding() {
    if (binding.library) dlclose(binding.library);
    binding = {};
}

bool is_bare_file_name(const char *name) {
    return *name && std::strchr(name, '/') == nullptr && std::strcmp(name, ".") != 0 &&
           std::strcmp(name, "..") != 0;
}

std::unique_ptr<char[]> owned_copy(const char *text) {
    std::size_t size = (text ? std::strlen(text) : 0) + 1;
    auto copy = std::make_unique<char[]>(size);
    if (text) std::memcpy(copy.get(), text, size);
    return copy;
}

} // namespace

Symbol *bi_dll_open(Symbol *function, Symbol *library) {
    release_binding();
    const char *library_name = char_or_text_of(library);
    const char *function_name = char_or_text_of(function);
    if (!library_name || !function_name || !is_bare_file_name(library_name)) return NOSYM;
    const std::string path = program_folder() + "/" + library_name;
    binding.library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!binding.library) return NOSYM;
    binding.function = dlsym(binding.library, function_name);
    return logical_answer(binding.function != nullptr);
}

Symbol *bi_dll_arg(Symbol *value) {
    if (!value || value == nil_symbol()) return NOSYM;
    LibraryArgument argument;
    switch (value_type(value)) {
    case TYPE_CHAR:
    case TYPE_TEXT:
        argument.text = owned_copy(value_text(value));
        break;
    case TYPE_INT:
    case TYPE_YEN:
    case TYPE_DATE:
    case TYPE_TIME:
        argument.number = static_cast<std::uint32_t>(value_int(value));
        break;
    default: // floats, dollars and what is no value
        return NOSYM;
    }
    binding.arguments.push_back(std::move(argument));
    return YESSYM;
}

Symbol *bi_dll_call() {
    if (!binding.function || binding.arguments.size() > LIBRARY_CALL_ARGUMENT_LIMIT) return NOSYM;
    std::array<Word, LIBRARY_CALL_ARGUMENT_LIMIT> w{};
    for (std::size_t i = 0; i < binding.arguments.size(); ++i)
        w[i] = binding.arguments[i].word();
    auto result =
        static_cast<std::int32_t>(static_cast<std::uint32_t>(call_with_words(binding.function, w)));
    release_binding();
    return make_constant(TYPE_INT, result, 0, nullptr);
}

Symbol *bi_dll_close() {
    release_binding();
    return YESSYM;
}
