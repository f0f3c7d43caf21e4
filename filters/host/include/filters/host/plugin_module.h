// A filter plug-in loaded from the program's folder by absolute path, with its exports by
// name and by ordinal and its string table.
#pragma once

#include "platform/base/ordinal_export.h"

#include <cstdint>
#include <memory>
#include <string>

namespace filter_host {

// The folder of the running program, ending in '/'.
std::string program_folder();

class PluginModule {
public:
    // Loads `file_name` (a bare name such as "zarnPng.in") from the program's folder; null
    // with a reason in *error when it is missing or lacks the plug-in exports.
    static std::unique_ptr<PluginModule> load(const std::string &file_name, std::string *error);
    ~PluginModule();
    PluginModule(const PluginModule &) = delete;
    PluginModule &operator=(const PluginModule &) = delete;

    // The call its ordinal table names `name`, or null: the table lists every call it exports.
    void *by_name(const char *name) const;
    void *by_ordinal(std::uint32_t ordinal) const;
    // The name the ordinal table gives `ordinal`, or "".
    std::string ordinal_name(std::uint32_t ordinal) const;
    std::uint32_t ordinal_count() const { return count_; }
    std::string load_string(std::uint32_t id) const;
    const std::string &file_name() const { return file_name_; }

    template <class F> F fn(const char *name) const { return reinterpret_cast<F>(by_name(name)); }

private:
    PluginModule() = default;
    void *handle_ = nullptr;
    const OrdinalExport *table_ = nullptr;
    std::uint32_t count_ = 0;
    std::string file_name_;
};

} // namespace filter_host
