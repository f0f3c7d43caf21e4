// The input is a trash description. What it reads must be an absolute path without NUL, or
// nothing.
#include "platform/shell/trash.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    TrashInfo info;
    const bool section =
        ParseTrashInfo(std::string_view(reinterpret_cast<const char *>(data), size), info);
    const std::string &path = info.originalPath;
    if (!path.empty() && (path[0] != '/' || path.find('\0') != std::string::npos)) std::abort();
    if (!section && (!path.empty() || info.deletionDate.isValid())) std::abort();
    return 0;
}
