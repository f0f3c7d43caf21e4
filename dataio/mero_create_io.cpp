/*
 * Allocates a CIOFile and returns it, for the caller to delete, only if Create opens the name;
 * otherwise gives null.
 */
#include "dataio/mero_create_io.h"

#include "dataio/io_file.h"

#include <new>

extern "C" CIOParent *MeroCreateIO(const char *name, std::uint32_t access, std::uint32_t share,
                                   int kind, std::uint32_t) {
    auto *file = new (std::nothrow) CIOFile;
    if (!file) return nullptr;
    if (!file->Create(name, access, kind)) {
        delete file;
        return nullptr;
    }
    return file;
}
