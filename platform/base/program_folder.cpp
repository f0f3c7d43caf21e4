#include "platform/base/program_folder.h"

#include <climits>
#include <unistd.h>

namespace {

std::string read_program_folder() {
    char path[PATH_MAX];
    ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return ".";
    std::string full(path, std::size_t(n));
    std::size_t slash = full.rfind('/');
    return slash == std::string::npos ? std::string(".") : full.substr(0, slash ? slash : 1);
}

} // namespace

// Read once: every picture and resource name is looked for there, and the folder a program
// started from stays its folder.
std::string program_folder() {
    static const std::string folder = read_program_folder();
    return folder;
}
