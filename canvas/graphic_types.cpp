#include "canvas/graphic_types.h"

#include "app/windows/window_commands.h"

#include "engine/kelgen.h"

#include <cstring>
#include <string>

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

namespace {

struct NamedCode {
    const char *name;
    int code;
};

constexpr NamedCode line_styles[] = {
    {"solid", 0}, {"double_dash", 1}, {"on_off_dash", 2}, {"dot_dot", 5}};

constexpr NamedCode border_styles[] = {{"default", 0},   {"none", 1},       {"no", 1},
                                       {"underline", 2}, {"rectangle", 4},  {"half", 8},
                                       {"shadow", 0x10}, {"sunk", 0x20},    {"raised", 0x40},
                                       {"ridge", 0x80},  {"groove", 0x100}, {"double", 0x200}};

template <std::size_t N> int code_of_name(const NamedCode (&table)[N], const char *name) {
    if (!name) return -1;
    for (const NamedCode &row : table)
        if (std::strcmp(row.name, name) == 0) return row.code;
    return -1;
}

template <std::size_t N> const char *name_of_code(const NamedCode (&table)[N], int code) {
    for (const NamedCode &row : table)
        if (row.code == code) return row.name;
    return nullptr;
}

const GraphicTypeRow *row_of_code(std::uint32_t code) {
    for (const GraphicTypeRow *row = GraphicTypeTable; row->name; ++row)
        if (row->code == code) return row;
    return nullptr;
}

// "set " lines, after an optional view digit 1 to 3 and a blank.
void apply_set_lines(CPR_WIN *window, const char *text) {
    while (text && *text) {
        const char *end = std::strchr(text, '\n');
        std::string line(text, end ? std::size_t(end - text) : std::strlen(text));
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.size() > 2 && line[0] >= '1' && line[0] <= '3' && line[1] == ' ') line.erase(0, 2);
        if (line.compare(0, 4, "set ") == 0) KelCommandParser(window, line.c_str());
        text = end ? end + 1 : nullptr;
    }
}

} // namespace

std::uint32_t GraphicTypeFromName(const char *name) {
    if (!name) return 0;
    for (const GraphicTypeRow *row = GraphicTypeTable; row->name; ++row)
        if (std::strcmp(row->name, name) == 0) return row->code;
    return 0;
}

const char *GraphicTypeName(std::uint32_t code) {
    const GraphicTypeRow *row = row_of_code(code);
    return row ? row->name : nullptr;
}

Symbol *GraphicTypeSymbol(std::uint32_t code) {
    for (GraphicTypeRow *row = GraphicTypeTable; row->name; ++row) {
        if (row->code != code) continue;
        if (!row->symbol) row->symbol = make_constant(TYPE_CHAR, 0, 0, row->name);
        return row->symbol;
    }
    return nil_symbol();
}

std::uint32_t GraphicTypeOrSetCommands(CPR_WIN *window, const char *text) {
    std::uint32_t code = GraphicTypeFromName(text);
    if (code == 0) apply_set_lines(window, text);
    return code;
}

int LineStyleFromName(CPR_WIN *, const char *name) {
    return code_of_name(line_styles, name);
}

const char *LineStyleName(int code) {
    return name_of_code(line_styles, code);
}

int BorderStyleFromName(CPR_WIN *, const char *name) {
    return code_of_name(border_styles, name);
}

const char *BorderStyleName(std::uint32_t style) {
    return name_of_code(border_styles, int(style & 0xffff));
}
