// The part of a window's field record that the window layer reads: its type, its script
// object and the link to the next field of the window.
#pragma once

#include <cstdint>

struct CPR_WIN;
struct Symbol;

enum : std::int32_t { FIELD_IMAGE_BUTTON = 7 };

struct CPR_FIELD {
    CPR_WIN *window = nullptr;
    Symbol *object = nullptr;
    std::int32_t type = 0;
    CPR_FIELD *next = nullptr;
};
