/*
 * Reads, writes and deletes named numbers and texts in the current user's registry, below one base
 * key. Each access joins the base key and a section name at the time of the call, so a key set
 * with SetBrowserProfileKey counts from the next access on, and values under the earlier key stay
 * where they are.
 */
#include "browser/document/browser_profile.h"

#include "platform/base/registry.h"

#include <cstdint>

namespace {

// Left to the process's end on purpose: the settings object, a static of its own, writes the
// folder shown last as it is destroyed at the exit.
std::string &profile_key() {
    static auto *key = new std::string("Software\\Kolbrecht\\Tessary");
    return *key;
}

std::string section_key(const char *section) {
    return profile_key() + "\\" + section;
}

} // namespace

void SetBrowserProfileKey(const std::string &key) {
    profile_key() = key;
}
const std::string &BrowserProfileKey() {
    return profile_key();
}

int ReadBrowserInt(const char *section, const char *name, int default_value) {
    std::uint32_t value = 0;
    // A failed read gives the default, so the caller cannot tell a missing value from a stored one
    // that equals it.
    if (!registry_read_dword(RegistryRoot::current_user, section_key(section), name, value))
        return default_value;
    // A stored 0xFFFFFFFF comes back as -1, which undoes the cast in WriteBrowserInt.
    return int(std::int32_t(value));
}

std::string ReadBrowserText(const char *section, const char *name,
                            const std::string &default_value) {
    std::string value;
    if (!registry_read_string(RegistryRoot::current_user, section_key(section), name, value))
        return default_value;
    return value;
}

bool WriteBrowserInt(const char *section, const char *name, int value) {
    return registry_write_dword(RegistryRoot::current_user, section_key(section), name,
                                std::uint32_t(value));
}

bool WriteBrowserText(const char *section, const char *name, const std::string &value) {
    return registry_write_string(RegistryRoot::current_user, section_key(section), name, value);
}

bool DeleteBrowserValue(const char *section, const char *name) {
    return registry_delete_value(RegistryRoot::current_user, section_key(section), name);
}
