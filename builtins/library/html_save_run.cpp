#include "builtins/library/html_save_run.h"

#include "app/windows/cpr_win.h"
#include "app/windows/window_list.h"

#include "engine/kelgen.h"
#include "engine/symbol_types.h"
#include "engine/xtmain.h"
#include "htmlgen/zarn_htmls.h"
#include "platform/base/ordinal_export.h"
#include "platform/base/program_folder.h"

#include <dlfcn.h>

#include <cstdint>
#include <string>

namespace {

enum : std::int32_t {
    SAVE_DONE = 0,
    SAVE_NOT_LOADABLE = -1,
    SAVE_NOT_LOADED = -2,
    SAVE_ALREADY_LOADED = -3,
    SAVE_BAD_ARGUMENT = -4,
};
constexpr std::uint32_t END_HTML_ORDINAL = 701;
constexpr std::uint32_t START_HTML_ORDINAL = 702;
constexpr std::uint32_t SAVE_HTML_ORDINAL = 703;
constexpr const char *GENERATOR_TABLE = "zarnHtmls_ordinal_table";

// The entries as the generator declares them: a call through any other type is undefined.
using StartHtml = decltype(&Start_HTML);
using SaveHtml = decltype(&Save_HTML);
using EndHtml = decltype(&End_HTML);
using OrdinalTable = const OrdinalExport *(*)(std::uint32_t *);

std::string generator_file = "libzarnHtmls.so";
void *generator = nullptr;

Symbol *result(std::int32_t code) {
    return make_constant(TYPE_INT, code, 0, nullptr);
}

std::int32_t low_word(std::uint32_t answer) {
    return std::int32_t(answer & 0xFFFF);
}

void *generator_entry(std::uint32_t ordinal) {
    auto table = reinterpret_cast<OrdinalTable>(dlsym(generator, GENERATOR_TABLE));
    if (!table) return nullptr;
    std::uint32_t count = 0;
    const OrdinalExport *entries = table(&count);
    for (std::uint32_t i = 0; entries && i < count; ++i)
        if (entries[i].ordinal == ordinal) return entries[i].function;
    return nullptr;
}

void unload_generator() {
    if (generator) dlclose(generator);
    generator = nullptr;
}

// The window's record, open and with a view to write from; null otherwise.
CPR_WIN *shown_window(Symbol *window) {
    CPR_WIN *record = window ? FindWindowRecord(window) : nullptr;
    return record && !record->closed && record->activeView ? record : nullptr;
}

// The text converted for output: KelOUT's buffer is reused by its next call.
std::string output_text(const char *text) {
    const char *converted = KelOUT(text);
    return converted ? converted : "";
}

} // namespace

void SetHtmlGeneratorFile(const std::string &file_name) {
    generator_file = file_name;
}

bool HtmlGeneratorLoaded() {
    return generator != nullptr;
}

Symbol *bi_begin_save_html(Symbol *window, Symbol *site, Symbol *folder) {
    if (generator) return result(SAVE_ALREADY_LOADED);
    if (value_type(folder) != TYPE_CHAR) return result(SAVE_BAD_ARGUMENT);
    CPR_WIN *record = shown_window(window);
    if (!record) return result(SAVE_BAD_ARGUMENT);
    generator = dlopen((program_folder() + "/" + generator_file).c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!generator) return result(SAVE_NOT_LOADABLE);
    auto start = reinterpret_cast<StartHtml>(generator_entry(START_HTML_ORDINAL));
    if (!start) {
        unload_generator();
        return result(SAVE_NOT_LOADABLE);
    }
    const char *folder_text = value_text(folder);
    const std::string output = output_text(folder_text ? folder_text : "./");
    const char *reference_path = get_reference_path();
    const std::string reference = output_text(reference_path ? reference_path : "");
    return result(-low_word(start(record, site, output.c_str(), reference.c_str())));
}

Symbol *bi_save_html_page(Symbol *window, Symbol *page, Symbol *file) {
    if (!generator) return result(SAVE_NOT_LOADED);
    CPR_WIN *record = shown_window(window);
    const char *name = value_type(file) == TYPE_CHAR ? value_text(file) : nullptr;
    if (value_type(page) != TYPE_INT || !record || !name || !*name)
        return result(SAVE_BAD_ARGUMENT);
    std::int32_t page_rect[4] = {};
    record->GetPageRect(page_rect, false);
    auto save = reinterpret_cast<SaveHtml>(generator_entry(SAVE_HTML_ORDINAL));
    if (!save) return result(SAVE_NOT_LOADABLE);
    const std::string converted = output_text(name);
    const HtmlRect rect = {page_rect[0], page_rect[1], page_rect[2], page_rect[3]};
    return result(-low_word(save(record, value_int(page), converted.c_str(), &rect)));
}

Symbol *bi_end_save_html() {
    if (!generator) return result(SAVE_NOT_LOADED);
    auto end = reinterpret_cast<EndHtml>(generator_entry(END_HTML_ORDINAL));
    const std::int32_t code = end ? low_word(end()) : SAVE_NOT_LOADABLE;
    unload_generator();
    return result(code);
}
