#include "platform/base/windows_folder.h"

#include <mutex>

namespace {
std::mutex folder_lock;
std::string &folder() {
    static std::string *f = new std::string;
    return *f;
}
} // namespace

void platform_set_windows_folder(const std::string &path) {
    std::string trimmed = path;
    while (trimmed.size() > 1 && trimmed.back() == '/')
        trimmed.pop_back();
    std::lock_guard<std::mutex> guard(folder_lock);
    folder() = trimmed;
}

std::string platform_windows_folder() {
    std::lock_guard<std::mutex> guard(folder_lock);
    return folder();
}
