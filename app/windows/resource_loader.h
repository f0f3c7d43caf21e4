// Resources named "module::name": the module part selects one of the resource packs the
// program ships for the length of one load. A module name never loads a library or a file:
// a name no pack answers to leaves the current pack in use. "mero" names the program's own
// pack; a name that begins with "::" ends the module.
#pragma once

#include <string>
#include <string_view>

class CResourceLoader {
public:
    CResourceLoader();
    virtual ~CResourceLoader() = default;

    // The loader of the program; its state is program-wide.
    static CResourceLoader &Instance();

    static bool HasModulePrefix(std::string_view name);
    // Splits the name at its first "::"; true when the module changed. The offset is where the
    // resource's own name begins, left as it was for a name without "::".
    bool SplitName(std::string_view name, std::size_t &offset);
    // Makes the module's pack the current one for the load; the offset of the resource's name.
    std::size_t BeginLoad(std::string_view name);
    void EndLoad();

    const std::string &GetModuleName() const { return module_; }
    // The pack the loader selected, empty for none.
    const std::string &GetLibrary() const { return library_; }
    void SetLibrary(std::string library) { library_ = std::move(library); }

    // The pack resources are loaded from now: the interface texts' pack unless switched.
    const std::string &CurrentSource() const { return current_; }
    // Makes the pack current and answers the one before.
    std::string SwitchSource(std::string source);

    // Back to the state at start (tests).
    void Reset();

private:
    std::string module_;
    std::string library_;
    std::string current_;
    std::string saved_;
    bool has_saved_ = false;
};
