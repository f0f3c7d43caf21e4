/*
 * Translates between script names and codes for graphic types, line styles and border styles by
 * scanning small tables. An unknown type name gives 0, while an unknown style name gives -1,
 * because 0 is a real style code. Text that names no graphic type can be passed on as set
 * commands.
 */
#include "canvas/graphic_types.h"

#include "canvas/set_commands.h"

#include "engine/kelgen.h"

#include <cstring>

// Writable because the third column caches each row's symbol once it is asked for. The null name
// ends every scan, so new rows go above it.
GraphicTypeRow GraphicTypeTable[] = {
    {"G_MOVER", G_MOVER, nullptr},
    {"G_MOVE", G_MOVE, nullptr},
    {"G_LINE", G_LINE, nullptr},
    {"G_BOXFILL", G_BOXFILL, nullptr},
    {"G_BOX", G_BOX, nullptr},
    {"G_CIRCLEFILL", G_CIRCLEFILL, nullptr},
    {"G_CIRCLE", G_CIRCLE, nullptr},
    {"G_ARCFILL", G_ARCFILL, nullptr},
    {"G_ARC", G_ARC, nullptr},
    {"G_TEXT", G_TEXT, nullptr},
    {"G_IMAGE", G_IMAGE, nullptr},
    {"G_COLOR", G_COLOR, nullptr},
    {"G_TEXTCOLOR", G_TEXTCOLOR, nullptr},
    {"G_LINE_WIDTH", G_LINE_WIDTH, nullptr},
    {"G_LINE_TYPE", G_LINE_TYPE, nullptr},
    {"G_BITMAP", G_BITMAP, nullptr},
    {"G_FONT", G_FONT, nullptr},
    {"G_KFONT", G_KFONT, nullptr},
    {"G_POLYLINE", G_POLYLINE, nullptr},
    {"G_POLYFILL", G_POLYFILL, nullptr},
    {"G_CURVEFILL", G_CURVEFILL, nullptr},
    {"G_CURVE", G_CURVE, nullptr},
    {"G_FIELD", G_FIELD, nullptr},
    {"G_HOTAREA", G_HOTAREA, nullptr},
    {"G_TILE", G_TILE, nullptr},
    {"G_FUNC", G_FUNC, nullptr},
    {"G_GROUP", G_GROUP, nullptr},
    {nullptr, 0, nullptr},
};

const StyleNameRow LineStyleTable[] = {
    {"solid", 0}, {"double_dash", 1}, {"on_off_dash", 2}, {"dot_dot", 5}, {"", 0}};

// Where two names share a code, the earlier row supplies the name: both "none" and "no" read as 1,
// but 1 is written as "none".
const StyleNameRow BorderStyleTable[] = {
    {"default", 0},    {"none", 1},       {"no", 1},      {"underline", 2}, {"rectangle", 4},
    {"half", 8},       {"shadow", 0x10},  {"sunk", 0x20}, {"raised", 0x40}, {"ridge", 0x80},
    {"groove", 0x100}, {"double", 0x200}, {"", 0}};

namespace {

// Names must match exactly, case included. The scan ends at the first row whose name is empty.
int style_code_of_name(const StyleNameRow *table, const char *name) {
    if (!name) return -1;
    for (const StyleNameRow *row = table; *row->name; ++row)
        if (std::strcmp(row->name, name) == 0) return row->code;
    return -1;
}

// Only exact codes are found. For line styles, 3 and 4 have no row and give null.
const char *style_name_of_code(const StyleNameRow *table, int code) {
    for (const StyleNameRow *row = table; *row->name; ++row)
        if (row->code == code) return row->name;
    return nullptr;
}

const GraphicTypeRow *row_of_code(std::uint32_t code) {
    for (const GraphicTypeRow *row = GraphicTypeTable; row->name; ++row)
        if (row->code == code) return row;
    return nullptr;
}

} // namespace

std::uint32_t GraphicTypeFromName(const char *name) {
    if (!name) return 0;
    // A drawing list mostly names one type many times over: the row found last is tried first.
    static const GraphicTypeRow *found_last = nullptr;
    // found_last points into the static table, so it stays valid for the whole run.
    if (found_last && std::strcmp(found_last->name, name) == 0) return found_last->code;
    for (const GraphicTypeRow *row = GraphicTypeTable; row->name; ++row) {
        if (std::strcmp(row->name, name) != 0) continue;
        found_last = row;
        return row->code;
    }
    return 0;
}

const char *GraphicTypeName(std::uint32_t code) {
    const GraphicTypeRow *row = row_of_code(code);
    return row ? row->name : nullptr;
}

// The symbol is made on the first request and the same one is returned afterwards. Unknown codes
// give the nil symbol, not null.
Symbol *GraphicTypeSymbol(std::uint32_t code) {
    for (GraphicTypeRow *row = GraphicTypeTable; row->name; ++row) {
        if (row->code != code) continue;
        if (!row->symbol) row->symbol = make_constant(TYPE_CHAR, 0, 0, row->name);
        return row->symbol;
    }
    return nil_symbol();
}

// A result of 0 tells the caller that the text was handed to ApplySetCommands instead of naming a
// type.
std::uint32_t GraphicTypeOrSetCommands(CPR_WIN *window, const char *text) {
    std::uint32_t code = GraphicTypeFromName(text);
    if (code == 0) ApplySetCommands(window, text);
    return code;
}

int LineStyleFromName(CPR_WIN *, const char *name) {
    return style_code_of_name(LineStyleTable, name);
}

const char *LineStyleName(int code) {
    return style_name_of_code(LineStyleTable, code);
}

int BorderStyleFromName(CPR_WIN *, const char *name) {
    return style_code_of_name(BorderStyleTable, name);
}

// Only the low 16 bits are looked up, so higher bits do not matter. Combined styles have no name:
// 0x30, sunk with shadow, gives null.
const char *BorderStyleName(std::uint32_t style) {
    return style_name_of_code(BorderStyleTable, int(style & 0xffff));
}
