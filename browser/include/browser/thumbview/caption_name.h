// The caption of a file item as its folder's description shapes it ("View" and "Case" of the
// section "Name").
#pragma once

#include <string>

enum : int {
    NAME_VIEW_DEFAULT = 0, // the file name
    NAME_VIEW_NONE = 1,    // no caption
    NAME_VIEW_SIMPLE = 2,  // the file name without its extension
};

enum : int {
    NAME_CASE_AS_IS = 0,
    NAME_CASE_UPPER = 1,
    NAME_CASE_LOWER = 2,
};

// A bare name loses everything from its first dot in the simple view, a path only its
// extension.
std::string CaptionName(const std::string &path, int nameView, int nameCase);
