#include "platform/base/program_module.h"

#include "platform/base/program_folder.h"

#include <dlfcn.h>

#include <cstdio>
#include <map>
#include <mutex>
#include <string>

namespace {

std::mutex modules_lock;
// Each module's table by file name, null for one that could not be loaded.
std::map<std::string, const void *> loaded_facilities;

const void *load_facility(const std::string &file, const char *entry) {
    const std::string path = program_folder() + "/" + file;
    void *module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    using Entry = const void *(*)();
    auto start = module ? reinterpret_cast<Entry>(dlsym(module, entry)) : nullptr;
    if (!start) {
        std::fprintf(stderr, "tessary: %s could not be loaded: %s\n", file.c_str(), dlerror());
        return nullptr;
    }
    return start();
}

} // namespace

const void *ProgramModuleFacility(const char *file, const char *entry) {
    std::lock_guard<std::mutex> hold(modules_lock);
    auto found = loaded_facilities.find(file);
    if (found == loaded_facilities.end())
        found = loaded_facilities.emplace(file, load_facility(file, entry)).first;
    return found->second;
}
