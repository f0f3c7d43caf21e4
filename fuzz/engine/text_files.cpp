// Arbitrary bytes as a file on disk: read by from_file's text reader (escape sequences that
// switch to two-byte text, and the EUC reader when the system language is Japanese) and run
// as a script file by load_file, in the script sandbox. The first byte picks the language.
#include "builtin_file.h"
#include "script_sandbox.h"
#include "strtst.h"
#include "value.h"

#include <cstdint>
#include <cstdio>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const std::string &folder = script_sandbox::start();
    if (folder.empty() || size == 0) return 0;
    const std::string path = folder + "/input.kel";
    std::FILE *f = std::fopen(path.c_str(), "wb");
    if (!f) return 0;
    std::fwrite(data + 1, 1, size - 1, f);
    std::fclose(f);
    set_system_language(data[0] & 1 ? LANG_JAPANESE : LANG_ENGLISH);
    Symbol *name = new_char_value(nullptr, path.c_str());
    release_value(bi_from_file(name));
    release_value(bi_load_file(name));
    release_value(name);
    set_system_language(LANG_ENGLISH);
    return 0;
}
