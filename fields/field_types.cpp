// Type names are matched exactly: the type of a definition must be spelt as listed, and a
// command word is the longest row that begins the text, so "listview" is never "list".
#include "fields/field_types.h"

#include "engine/script_values.h"

#include "engine/slot_lookup.h"

#include <cstring>

// The order of rows does not affect either lookup, but the null name must stay last because both
// loops stop on it.
const FieldTypeWord FieldTypeWordTable[] = {
    {"none", FIELD_NONE},
    {"button", FIELD_BUTTON},
    {"box", FIELD_BOX},
    {"check_box", FIELD_CHECK_BOX},
    {"label", FIELD_LABEL},
    {"text", FIELD_TEXT},
    {"image", FIELD_IMAGE},
    {"bitmap", FIELD_BITMAP},
    {"slider", FIELD_SLIDER},
    {"menu", FIELD_MENU},
    {"separator", FIELD_SEPARATOR},
    {"numeric", FIELD_NUMERIC},
    {"hot_area", FIELD_HOT_AREA},
    {"video", FIELD_VIDEO},
    {"movie", FIELD_MOVIE},
    {"list", FIELD_LIST},
    {"chart", FIELD_CHART},
    {"calc", FIELD_CALC},
    {"off", FIELD_WORD_OFF},
    {"on", FIELD_WORD_ON},
    {"lock", FIELD_WORD_LOCK},
    {"unlock", FIELD_WORD_UNLOCK},
    {"group_box", FIELD_GROUP_BOX},
    {"combo_box", FIELD_COMBO_BOX},
    {"radio_box", FIELD_RADIO_BOX},
    {"container", FIELD_CONTAINER},
    {"tabs", FIELD_TABS},
    {"trackbar", FIELD_TRACKBAR},
    {"tree", FIELD_TREE},
    {"listview", FIELD_LISTVIEW},
    {nullptr, 0},
};

// A result of 0 can mean null text, no match or the word none.
std::int32_t LookupFieldTypeWord(const char *text) {
    if (!text) return 0;
    std::int32_t code = 0;
    std::size_t longest = 0;
    for (const FieldTypeWord *row = FieldTypeWordTable; row->name; ++row) {
        std::size_t length = std::strlen(row->name);
        // For text that begins with listview, the list row matches with length 4 and the later row
        // replaces it with length 8. Nothing is asked of the character after the word, so textual
        // gives FIELD_TEXT.
        if (length > longest && std::strncmp(text, row->name, length) == 0) {
            longest = length;
            code = row->code;
        }
    }
    return code;
}

std::int32_t FieldTypeFromSlots(Symbol *object) {
    const char *name = char_or_text_of(KelGetAttr(object, "type"));
    if (!name) return 0;
    for (const FieldTypeWord *row = FieldTypeWordTable; row->name; ++row) {
        // FIELD_WORD_ON is the lowest flag code, so this one comparison excludes all four flag
        // words and a definition of type "on" gives 0. New type codes must stay below it, and new
        // flags must not.
        bool is_flag = row->code >= FIELD_WORD_ON;
        if (!is_flag && std::strcmp(name, row->name) == 0) return row->code;
    }
    return 0;
}
