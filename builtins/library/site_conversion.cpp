#include "builtins/library/site_conversion.h"

#include "engine/kelgen.h"
#include "engine/script_values.h"
#include "engine/symbol_types.h"
#include "imaging/imaging_calls.h"
#include "platform/base/program_folder.h"

#include <dlfcn.h>

#include <string>

namespace {

constexpr std::int32_t CONVERT_BAD_ARGUMENTS = -102;
constexpr std::int32_t CONVERT_NO_CONVERTER = -101;

std::string converter_file = "libzarnWebConverter.so";

Symbol *conversion_code(std::int32_t code) {
    return make_constant(TYPE_INT, code, 0, nullptr);
}

// The library stays loaded only for the call, and the answer is copied before it goes.
class ConverterLibrary {
public:
    ConverterLibrary()
        : handle_(
              dlopen((program_folder() + "/" + converter_file).c_str(), RTLD_NOW | RTLD_LOCAL)) {}
    ~ConverterLibrary() {
        if (handle_) dlclose(handle_);
    }
    ConverterLibrary(const ConverterLibrary &) = delete;
    ConverterLibrary &operator=(const ConverterLibrary &) = delete;

    ConvertSiteFunction convertSite() const {
        return handle_ ? reinterpret_cast<ConvertSiteFunction>(dlsym(handle_, "convertSite"))
                       : nullptr;
    }

private:
    void *handle_;
};

} // namespace

std::uint32_t CUtilityFunctions::CreateFilterOptions(const char *text) {
    return Imaging().createOptions(text);
}

std::uint32_t CUtilityFunctions::SetFilterOption(std::uint32_t options, const char *key,
                                                 const char *value) {
    return Imaging().setOption(options, key, value);
}

void CUtilityFunctions::FreeFilterOptions(std::uint32_t options) {
    Imaging().freeOptions(options);
}

void SetSiteConverterFile(const std::string &file_name) {
    converter_file = file_name;
}

Symbol *bi_WebConvert(Symbol *option, Symbol *number, Symbol *flag, Symbol *site) {
    const char *site_text = value_type(site) == TYPE_CHAR ? value_text(site) : nullptr;
    if (!site_text || !*site_text || value_type(number) != TYPE_INT ||
        value_type(option) != TYPE_INT)
        return conversion_code(CONVERT_BAD_ARGUMENTS);
    ConverterLibrary library;
    ConvertSiteFunction convert = library.convertSite();
    if (!convert) return conversion_code(CONVERT_NO_CONVERTER);
    const std::string site_path = KelOUT(site_text);
    char *answer = nullptr;
    std::uint32_t extra = 0;
    auto low_bits = static_cast<std::uint16_t>(value_int(number));
    const std::int32_t code = convert(site_path.c_str(), &answer, &extra, &low_bits,
                                      is_logical_word(flag, "yes") ? 1 : 0, value_int(option));
    if (code != 0) return make_int(code);
    return make_char(convert_input_text(answer ? answer : ""));
}
