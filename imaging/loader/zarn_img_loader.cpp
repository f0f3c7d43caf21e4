/*
 * Opens the imaging library and finds its functions by number in the table it exports. Until load
 * succeeds the count is 0 and each lookup gives null. The destructor closes the library, so the
 * object must outlive every pointer taken from it.
 */
#include "imaging/loader/zarn_img_loader.h"

#include "platform/base/ordinal_export.h"
#include "platform/base/program_folder.h"

#include <dlfcn.h>

ZarnImgLibrary::~ZarnImgLibrary() {
    if (handle_) dlclose(handle_);
}

bool ZarnImgLibrary::load(const std::string &folder) {
    if (handle_) return true;
    const std::string path = (folder.empty() ? program_folder() : folder) + "/libzarnImg.so";
    // RTLD_NOW resolves all symbols here, so an incomplete library fails in load and not at a
    // later call.
    void *h = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!h) {
        error_ = dlerror();
        return false;
    }
    using Table = const OrdinalExport *(*)(std::uint32_t *);
    auto table = reinterpret_cast<Table>(dlsym(h, "zarnImg_ordinal_table"));
    if (!table) {
        error_ = path + " has no ordinal table";
        dlclose(h);
        return false;
    }
    // The members are set only once the table is found, so a failed load can be tried again.
    handle_ = h;
    table_ = table(&count_);
    return true;
}

void *ZarnImgLibrary::function(std::uint32_t ordinal) const {
    for (std::uint32_t i = 0; i < count_; ++i)
        if (table_[i].ordinal == ordinal) return table_[i].function;
    return nullptr;
}
