// Values are stored as "sz:" or "dword:" followed by the data; string data escapes control
// bytes, backslashes and blanks at its ends as \xHH, so the profile reader's trimming and
// quote removal never change a value.
#include "platform/base/registry.h"

#include "platform/base/ascii_case.h"
#include "platform/base/profile_file.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>

namespace {

std::mutex registry_folder_lock;
std::string registry_folder;

const char *root_file_name(RegistryRoot root) {
    switch (root) {
    case RegistryRoot::classes_root:
        return "HKEY_CLASSES_ROOT.ini";
    case RegistryRoot::current_user:
        return "HKEY_CURRENT_USER.ini";
    case RegistryRoot::local_machine:
        return "HKEY_LOCAL_MACHINE.ini";
    case RegistryRoot::users:
        return "HKEY_USERS.ini";
    case RegistryRoot::current_config:
        return "HKEY_CURRENT_CONFIG.ini";
    }
    return nullptr;
}

// The root's file, or empty while no registry folder is set.
std::string root_file(RegistryRoot root) {
    std::string folder = platform_registry_folder();
    const char *name = root_file_name(root);
    if (folder.empty() || !name) return {};
    return folder + "/" + name;
}

// "\a\\b\" and "a\b" name one key; the empty path is the root. A name the file cannot
// hold (a ']' or a control byte) is refused.
bool normal_key(const std::string &key, std::string &out) {
    out.clear();
    for (char c : key) {
        if (c == ']' || static_cast<unsigned char>(c) < 0x20) return false;
        if (c == '\\' && (out.empty() || out.back() == '\\')) continue;
        out += c;
    }
    if (!out.empty() && out.back() == '\\') out.pop_back();
    return true;
}

// The root's file and the normal form of a key, or false when either is unusable; a key for
// values must not be the root itself.
bool locate(RegistryRoot root, const std::string &key, bool root_allowed, std::string &file,
            std::string &section) {
    file = root_file(root);
    return !file.empty() && normal_key(key, section) && (root_allowed || !section.empty());
}

std::string escape_data(const std::string &data, const char *also = "") {
    std::string out;
    for (std::size_t i = 0; i < data.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(data[i]);
        bool at_end = i == 0 || i + 1 == data.size();
        if (c < 0x20 || c == 0x7F || c == '\\' || (c && std::strchr(also, c)) ||
            (at_end && (c == ' ' || c == '"' || c == '\''))) {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

std::string unescape_data(const std::string &text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 3 < text.size() && text[i + 1] == 'x') {
            out += static_cast<char>(std::strtol(text.substr(i + 2, 2).c_str(), nullptr, 16));
            i += 3;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string entry_name(const std::string &name) {
    return name.empty() ? "@" : escape_data(name, "=@;[");
}

// The section names that lie below `key` (all of them when `key` is empty).
bool lies_below(const std::string &section, const std::string &key) {
    if (key.empty()) return true;
    return section.size() > key.size() + 1 && section[key.size()] == '\\' &&
           same_name_ignoring_case(section.substr(0, key.size()), key);
}

bool read_entry(RegistryRoot root, const std::string &key, const std::string &name,
                const char *type, std::string &data) {
    std::string file, section;
    if (!locate(root, key, false, file, section)) return false;
    const char kMissing[] = "\x01missing";
    std::string text = profile_get_string(file, section, entry_name(name), kMissing);
    std::string prefix = std::string(type) + ":";
    if (text.compare(0, prefix.size(), prefix) != 0) return false;
    data = text.substr(prefix.size());
    return true;
}

bool write_entry(RegistryRoot root, const std::string &key, const std::string &name,
                 const std::string &text) {
    std::string file, section;
    if (!locate(root, key, false, file, section)) return false;
    // The file's reader trims a section name, so a key written with a blank at either end
    // could never be found again. Such a name is fine inside a longer key's path.
    if (section.front() == ' ' || section.back() == ' ') return false;
    // The folder is the user's configuration folder of the program, made on the first write.
    std::error_code ignored;
    std::filesystem::create_directories(platform_registry_folder(), ignored);
    return profile_write_string(file, section, entry_name(name), text);
}

} // namespace

void platform_set_registry_folder(const std::string &path) {
    std::lock_guard<std::mutex> guard(registry_folder_lock);
    registry_folder = path;
    while (registry_folder.size() > 1 && registry_folder.back() == '/')
        registry_folder.pop_back();
}

std::string platform_registry_folder() {
    std::lock_guard<std::mutex> guard(registry_folder_lock);
    return registry_folder;
}

bool registry_root_from_number(int number, RegistryRoot &root) {
    if (number < 0 || number > 5 || number == 4) return false;
    root = static_cast<RegistryRoot>(number);
    return true;
}

bool registry_read_string(RegistryRoot root, const std::string &key, const std::string &name,
                          std::string &value) {
    std::string data;
    if (!read_entry(root, key, name, "sz", data)) return false;
    value = unescape_data(data);
    return true;
}

bool registry_write_string(RegistryRoot root, const std::string &key, const std::string &name,
                           const std::string &value) {
    return write_entry(root, key, name, "sz:" + escape_data(value));
}

bool registry_read_dword(RegistryRoot root, const std::string &key, const std::string &name,
                         std::uint32_t &value) {
    std::string data;
    if (!read_entry(root, key, name, "dword", data) || data.empty()) return false;
    char *end = nullptr;
    unsigned long number = std::strtoul(data.c_str(), &end, 16);
    if (*end != '\0' || number > 0xFFFFFFFFul) return false;
    value = static_cast<std::uint32_t>(number);
    return true;
}

bool registry_write_dword(RegistryRoot root, const std::string &key, const std::string &name,
                          std::uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "dword:%08X", value);
    return write_entry(root, key, name, text);
}

bool registry_delete_value(RegistryRoot root, const std::string &key, const std::string &name) {
    std::string file, section;
    return locate(root, key, false, file, section) &&
           profile_delete_key(file, section, entry_name(name));
}

bool registry_key_exists(RegistryRoot root, const std::string &key) {
    std::string file, wanted;
    if (!locate(root, key, false, file, wanted)) return false;
    for (const std::string &section : profile_section_names(file))
        if (same_name_ignoring_case(section, wanted) || lies_below(section, wanted)) return true;
    return false;
}

std::vector<std::string> registry_subkeys(RegistryRoot root, const std::string &key) {
    std::vector<std::string> names;
    std::string file, parent;
    if (!locate(root, key, true, file, parent)) return names;
    for (const std::string &section : profile_section_names(file)) {
        if (!lies_below(section, parent)) continue;
        std::string rest = section.substr(parent.empty() ? 0 : parent.size() + 1);
        std::string child = rest.substr(0, rest.find('\\'));
        bool listed = false;
        for (const std::string &name : names)
            listed = listed || same_name_ignoring_case(name, child);
        if (!listed) names.push_back(child);
    }
    return names;
}

std::vector<std::string> registry_value_names(RegistryRoot root, const std::string &key) {
    std::vector<std::string> names;
    std::string file, section;
    if (!locate(root, key, false, file, section)) return names;
    for (std::string &name : profile_key_names(file, section))
        names.push_back(name == "@" ? std::string() : unescape_data(name));
    return names;
}

bool registry_delete_key(RegistryRoot root, const std::string &key) {
    std::string file, wanted;
    if (!locate(root, key, false, file, wanted)) return false;
    bool ok = true;
    for (const std::string &section : profile_section_names(file))
        if (same_name_ignoring_case(section, wanted) || lies_below(section, wanted))
            ok = profile_delete_section(file, section) && ok;
    return ok;
}
