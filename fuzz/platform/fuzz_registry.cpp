// The input is a root file's bytes, then a list of operations on the registry stand-in over
// it. The file part runs up to the first 0xFF byte and is read as every root's file; each
// operation is an opcode byte and three fields (key, value name, data), each a length byte and
// its bytes. What a write reports as done must read back as written: the same string or
// number, the key present, the value listed; a deleted value or key must be gone.
#include "platform/base/registry.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// In memory where there is a memory file system: every registry write syncs its file.
struct ScratchFolder {
    std::string path;
    ScratchFolder() {
        path = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
        path += "/fuzz-registry-XXXXXX";
        if (!mkdtemp(path.data())) std::abort();
    }
    ~ScratchFolder() { std::filesystem::remove_all(path); }
};

struct Reader {
    const std::uint8_t *data;
    std::size_t size;
    std::size_t at = 0;

    bool field(std::string &out) {
        if (at >= size) return false;
        std::size_t n = data[at++];
        if (n > size - at) return false;
        out.assign(reinterpret_cast<const char *>(data + at), n);
        at += n;
        return true;
    }
};

void must(bool condition) {
    if (!condition) std::abort();
}

bool same_ignoring_case(const std::string &a, const std::string &b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

bool listed(const std::vector<std::string> &names, const std::string &name) {
    return std::any_of(names.begin(), names.end(),
                       [&](const std::string &n) { return same_ignoring_case(n, name); });
}

// The last step of the key's path, as the registry names it among its parent's sub-keys.
void check_listed_under_parent(RegistryRoot root, const std::string &key) {
    std::string path;
    for (char c : key)
        if (c != '\\' || (!path.empty() && path.back() != '\\')) path += c;
    while (!path.empty() && path.back() == '\\')
        path.pop_back();
    std::size_t cut = path.rfind('\\');
    std::string parent = cut == std::string::npos ? std::string() : path.substr(0, cut);
    std::string child = cut == std::string::npos ? path : path.substr(cut + 1);
    must(listed(registry_subkeys(root, parent), child));
}

void run(RegistryRoot root, int op, const std::string &key, const std::string &name,
         const std::string &data) {
    std::string text;
    std::uint32_t number = 0;
    switch (op % 6) {
    case 0:
        if (!registry_write_string(root, key, name, data)) return;
        must(registry_read_string(root, key, name, text) && text == data);
        must(registry_key_exists(root, key));
        must(listed(registry_value_names(root, key), name));
        check_listed_under_parent(root, key);
        return;
    case 1: {
        std::uint32_t written = 0;
        std::memcpy(&written, data.data(), std::min(data.size(), sizeof written));
        if (!registry_write_dword(root, key, name, written)) return;
        must(registry_read_dword(root, key, name, number) && number == written);
        must(!registry_read_string(root, key, name, text));
        return;
    }
    case 2:
        if (registry_delete_value(root, key, name))
            must(!registry_read_string(root, key, name, text) &&
                 !registry_read_dword(root, key, name, number));
        return;
    case 3:
        if (registry_delete_key(root, key)) must(!registry_key_exists(root, key));
        return;
    case 4:
        registry_read_string(root, key, name, text);
        registry_read_dword(root, key, name, number);
        registry_value_names(root, key);
        return;
    default:
        registry_subkeys(root, key);
        registry_key_exists(root, key);
        return;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    static const ScratchFolder scratch;
    const std::string &dir = scratch.path;
    const std::uint8_t *end_of_file =
        static_cast<const std::uint8_t *>(std::memchr(data, 0xFF, size));
    std::size_t file_size = end_of_file ? std::size_t(end_of_file - data) : size;
    const RegistryRoot roots[] = {RegistryRoot::classes_root, RegistryRoot::current_user,
                                  RegistryRoot::local_machine, RegistryRoot::users,
                                  RegistryRoot::current_config};
    const char *files[] = {"HKEY_CLASSES_ROOT.ini", "HKEY_CURRENT_USER.ini",
                           "HKEY_LOCAL_MACHINE.ini", "HKEY_USERS.ini", "HKEY_CURRENT_CONFIG.ini"};
    for (const char *file : files) {
        std::ofstream out(dir + "/" + file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char *>(data), std::streamsize(file_size));
    }
    platform_set_registry_folder(dir);
    Reader in{data, size, end_of_file ? file_size + 1 : size};
    while (in.at < in.size) {
        std::uint8_t op = data[in.at++];
        std::string key, name, value;
        if (!in.field(key) || !in.field(name) || !in.field(value)) break;
        run(roots[(op >> 3) % 5], op & 7, key, name, value);
    }
    return 0;
}
