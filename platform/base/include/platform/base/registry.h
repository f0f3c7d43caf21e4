// The registry stand-in: one profile file per predefined root key in the registry folder
// (a setting the program points at its configuration folder and tests at a fixture). A key
// is a section named by its backslash path; a value is an entry whose text carries its type.
// Key and value names compare without case, as the system's callers expect.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The predefined roots, numbered in the system's order (4 is unused there too).
enum class RegistryRoot : int {
    classes_root = 0,
    current_user = 1,
    local_machine = 2,
    users = 3,
    current_config = 5,
};

void platform_set_registry_folder(const std::string &path);
std::string platform_registry_folder();
// The root of a script's number, or false for a number outside the table.
bool registry_root_from_number(int number, RegistryRoot &root);

// Values. A missing key, a missing value or a value of the other type reads as false; a write
// creates the key. An empty value name is the key's default value.
bool registry_read_string(RegistryRoot root, const std::string &key, const std::string &name,
                          std::string &value);
bool registry_write_string(RegistryRoot root, const std::string &key, const std::string &name,
                           const std::string &value);
bool registry_read_dword(RegistryRoot root, const std::string &key, const std::string &name,
                         std::uint32_t &value);
bool registry_write_dword(RegistryRoot root, const std::string &key, const std::string &name,
                          std::uint32_t value);
bool registry_delete_value(RegistryRoot root, const std::string &key, const std::string &name);

// Keys: one holds values or has sub-keys. Deleting a key deletes its sub-keys.
bool registry_key_exists(RegistryRoot root, const std::string &key);
std::vector<std::string> registry_subkeys(RegistryRoot root, const std::string &key);
std::vector<std::string> registry_value_names(RegistryRoot root, const std::string &key);
bool registry_delete_key(RegistryRoot root, const std::string &key);
