// Field type codes, the exact type names of definitions and the word table of field commands.
#pragma once

#include <cstdint>

struct Symbol;

enum FieldType : std::int32_t {
    FIELD_NONE = 0,
    FIELD_BUTTON = 1,
    FIELD_TEXT = 2,
    FIELD_IMAGE = 3,
    FIELD_BITMAP = 4,
    FIELD_SLIDER = 5,
    FIELD_CHECK_BOX = 6,
    FIELD_BOX = 7, // the image button
    FIELD_LABEL = 8,
    FIELD_MENU = 9,
    FIELD_LIST = 10,
    FIELD_SEPARATOR = 11,
    FIELD_NUMERIC = 12,
    FIELD_HOT_AREA = 13,
    FIELD_VIDEO = 14,
    FIELD_MOVIE = 15,
    FIELD_CHART = 16,
    FIELD_CALC = 17,
    FIELD_GROUP_BOX = 18,
    FIELD_COMBO_BOX = 19,
    FIELD_RADIO_BOX = 20,
    FIELD_CONTAINER = 21,
    FIELD_TABS = 22,
    FIELD_TRACKBAR = 25,
    FIELD_TREE = 26,
    FIELD_LISTVIEW = 27,
};

// Flag words of the field commands, sharing the word table with the type names.
enum : std::int32_t {
    FIELD_WORD_ON = 0x10000,
    FIELD_WORD_OFF = 0x20000,
    FIELD_WORD_LOCK = 0x40000,
    FIELD_WORD_UNLOCK = 0x100000,
};

struct FieldTypeWord {
    const char *name;
    std::int32_t code;
};
// Ended by a row with a null name.
extern const FieldTypeWord FieldTypeWordTable[];

// The code of the row whose name begins the text, the longest such name; 0 when none.
std::int32_t LookupFieldTypeWord(const char *text);
// The type whose name equals the object's inherited "type" (char or text); 0 otherwise.
std::int32_t FieldTypeFromSlots(Symbol *object);
