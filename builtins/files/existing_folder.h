// Whether a path names a folder that exists (links followed).
#pragma once

#include <sys/stat.h>

#include <string>

inline bool IsExistingFolder(const std::string &path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}
