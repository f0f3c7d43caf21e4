/*
 * Selects the resource pack for one load: BeginLoad splits the name, switches the current source
 * and answers where the resource's own name begins, and EndLoad switches back. The module outlives
 * the load, so a later name without "::" uses the same pack until another prefix or a leading "::"
 * changes it.
 */
#include "app/windows/resource_loader.h"

#include "platform/gui/resource_packs.h"

#include <utility>

CResourceLoader::CResourceLoader() {
    Reset();
}

CResourceLoader &CResourceLoader::Instance() {
    static CResourceLoader loader;
    return loader;
}

bool CResourceLoader::HasModulePrefix(std::string_view name) {
    return name.find("::") != std::string_view::npos;
}

bool CResourceLoader::SplitName(std::string_view name, std::size_t &offset) {
    if (name.substr(0, 2) == "::") {
        offset = 2;
        if (module_.empty()) return false;
        module_.clear();
        return true;
    }
    const std::size_t pair = name.find("::");
    if (pair == std::string_view::npos) return false;
    // "abc::logo" gives module "abc" and offset 5; the offset is set even when the module stays
    // the same.
    offset = pair + 2;
    if (name.substr(0, pair) == module_) return false;
    module_ = std::string(name.substr(0, pair));
    return true;
}

std::size_t CResourceLoader::BeginLoad(std::string_view name) {
    std::size_t offset = 0;
    if (SplitName(name, offset)) {
        library_.clear();
        // Only a pack the program ships is selected; any other name leaves none.
        if (!module_.empty() && module_ != PROGRAM_MODULE_ALIAS && has_resource_pack(module_))
            library_ = module_;
    }
    // A load not yet ended is undone first, or saved_ would take its pack for the one to return
    // to.
    if (has_saved_) {
        current_ = std::exchange(saved_, {});
        has_saved_ = false;
    }
    if (!library_.empty()) {
        saved_ = SwitchSource(library_);
        has_saved_ = true;
    } else if (module_ == PROGRAM_MODULE_ALIAS) {
        saved_ = SwitchSource(std::string(PROGRAM_MODULE));
        has_saved_ = true;
    }
    return offset;
}

void CResourceLoader::EndLoad() {
    if (has_saved_) {
        current_ = std::exchange(saved_, {});
        has_saved_ = false;
    }
    // The program's alias lasts for one load, while other modules stay for later names.
    if (module_ == PROGRAM_MODULE_ALIAS) module_.clear();
}

std::string CResourceLoader::SwitchSource(std::string source) {
    return std::exchange(current_, std::move(source));
}

void CResourceLoader::Reset() {
    module_.clear();
    library_.clear();
    current_ = std::string(LANGUAGE_MODULE);
    saved_.clear();
    has_saved_ = false;
}
