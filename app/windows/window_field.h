// The part of a window's field record that the window layer reads: its type, its script
// object and the ids it is found by, its control and the link to the next field.
#pragma once

#include <cstdint>

struct CPR_WIN;
struct Symbol;
class QWidget;

enum : std::int32_t { FIELD_IMAGE_BUTTON = 7, FIELD_CALC = 17 };

struct CPR_FIELD {
    CPR_WIN *window = nullptr;
    Symbol *object = nullptr;
    std::int32_t type = 0;
    std::uint32_t objectNumber = 0; // the script object's symbol number
    std::uint32_t boundNumber = 0;  // the bound variable's symbol number, 0 for none
    QWidget *control = nullptr;     // null while no native control exists
    CPR_FIELD *next = nullptr;
};
