// The names of the graphic type codes, and the line and border style names that definitions use.
#pragma once

#include "records/graphic_type_codes.h"

#include <cstdint>

struct CPR_WIN;
struct Symbol;

struct GraphicTypeRow {
    const char *name;
    std::uint32_t code;
    Symbol *symbol; // the shared char constant of the name, made on first use
};
// 27 rows, ended by a row of zeros.
extern GraphicTypeRow GraphicTypeTable[];

// 0 for a text that names no type.
std::uint32_t GraphicTypeFromName(const char *name);
// Null for an unknown code.
const char *GraphicTypeName(std::uint32_t code);
// The nil symbol for an unknown code.
Symbol *GraphicTypeSymbol(std::uint32_t code);
// The code of a type name; any other text is applied as set lines and gives 0.
std::uint32_t GraphicTypeOrSetCommands(CPR_WIN *window, const char *text);

struct StyleNameRow {
    const char *name;
    int code;
};
// The names of line styles and of border style bits, each ended by an empty name.
extern const StyleNameRow LineStyleTable[];
extern const StyleNameRow BorderStyleTable[];

// -1 for an unknown name; null for an unknown code.
int LineStyleFromName(CPR_WIN *window, const char *name);
const char *LineStyleName(int code);
int BorderStyleFromName(CPR_WIN *window, const char *name);
// The first name whose bit equals the word's low 16 bits ("default" for 0), null when none.
const char *BorderStyleName(std::uint32_t style);
