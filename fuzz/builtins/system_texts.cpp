// The texts the system built-ins take apart: drive list formats, registry paths written and
// read back through the registry stand-in, desktop entries of web browsers and the recipients
// handed to the mail composer. The first byte picks the language; the rest is its text.
#include "builtins/browsers/browser_list.h"
#include "builtins/profile/drive_list.h"
#include "builtins/profile/profile_builtins.h"
#include "platform/base/registry.h"
#include "platform/mail/xdg_mail_system.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <unistd.h>

namespace {

void expand_format(const std::string &format) {
    const DriveRecord drive{"/media/disk", "LABEL", DRIVE_REMOVABLE};
    const std::string line = ExpandDriveFormat(format, drive);
    // Each character of the format gives at most the longest of the three words.
    if (line.size() > format.size() * drive.root.size()) std::abort();
}

// A registry path written and read back names one value.
void round_trip(const std::string &path) {
    static const std::string folder = [] {
        std::string f = (std::filesystem::temp_directory_path() /
                         ("fuzz_system_texts_" + std::to_string(::getpid())))
                            .string();
        std::filesystem::create_directories(f);
        platform_set_registry_folder(f);
        return f;
    }();
    std::string key, name;
    if (!SplitRegistryPath(path, key, name)) {
        if (path.find('\\') != std::string::npos) std::abort();
        return;
    }
    if (key + "\\" + name != path) std::abort();
    const std::string value = "v" + path;
    if (!registry_write_string(RegistryRoot::current_user, key, name, value)) return;
    std::string read;
    if (!registry_read_string(RegistryRoot::current_user, key, name, read) || read != value)
        std::abort();
    registry_delete_key(RegistryRoot::current_user, key);
}

void parse_entry(const std::string &text) {
    DesktopBrowserEntry entry;
    if (ParseDesktopEntry(text, entry) && entry.program.empty()) std::abort();
}

void compose(const std::string &text) {
    MailMessage m;
    m.to = text;
    m.cc = text;
    for (const std::string &a : XdgEmailArguments(m))
        if (a != "--cc" && !a.empty() && a[0] == '-') std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (size == 0) return 0;
    const std::string text(reinterpret_cast<const char *>(data) + 1, size - 1);
    switch (data[0]) {
    case 'd':
        expand_format(text);
        break;
    case 'r':
        round_trip(text);
        break;
    case 'e':
        parse_entry(text);
        break;
    case 'm':
        compose(text);
        break;
    default:
        break;
    }
    return 0;
}
