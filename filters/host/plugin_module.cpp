// Plug-ins load with local symbol binding so that the same export names of several plug-ins
// never resolve into one another.
#include "filters/host/plugin_module.h"

#include "platform/base/program_folder.h"

#include <cstring>
#include <dlfcn.h>
#include <unistd.h>
#include <vector>

namespace filter_host {

std::string program_folder() {
    return ::program_folder() + "/";
}

std::unique_ptr<PluginModule> PluginModule::load(const std::string &file_name, std::string *error) {
    if (file_name.empty() || file_name.find('/') != std::string::npos) {
        if (error) *error = "plug-in names carry no folder: " + file_name;
        return nullptr;
    }
    const std::string path = program_folder() + file_name;
    void *h = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!h) {
        if (error) *error = dlerror();
        return nullptr;
    }
    using Table = const OrdinalExport *(*)(std::uint32_t *);
    auto table = reinterpret_cast<Table>(dlsym(h, "ZarnOrdinalTable"));
    if (!table || !dlsym(h, "ZarnLoadString")) {
        if (error) *error = file_name + " is no filter plug-in";
        dlclose(h);
        return nullptr;
    }
    std::unique_ptr<PluginModule> m(new PluginModule);
    m->handle_ = h;
    m->table_ = table(&m->count_);
    m->file_name_ = file_name;
    return m;
}

PluginModule::~PluginModule() {
    if (handle_) dlclose(handle_);
}

// The table lists every format call a plug-in exports, so a name is looked up there alone: a
// decode asks for calls some plug-ins lack, and the dynamic linker finds a missing name only
// after searching every library the plug-in depends on.
void *PluginModule::by_name(const char *name) const {
    for (std::uint32_t i = 0; i < count_; ++i)
        if (std::strcmp(table_[i].name, name) == 0) return table_[i].function;
    return nullptr;
}

void *PluginModule::by_ordinal(std::uint32_t ordinal) const {
    for (std::uint32_t i = 0; i < count_; ++i)
        if (table_[i].ordinal == ordinal) return table_[i].function;
    return nullptr;
}

std::string PluginModule::ordinal_name(std::uint32_t ordinal) const {
    for (std::uint32_t i = 0; i < count_; ++i)
        if (table_[i].ordinal == ordinal) return table_[i].name;
    return "";
}

std::string PluginModule::load_string(std::uint32_t id) const {
    using Load = std::int32_t (*)(std::uint32_t, char *, std::int32_t);
    auto f = reinterpret_cast<Load>(dlsym(handle_, "ZarnLoadString"));
    char buffer[1024];
    if (!f || !f(id, buffer, sizeof buffer)) return "";
    return buffer;
}

} // namespace filter_host
