// Cursors that script values name, and the program's own drag cursors.
#pragma once

#include <cstdint>
#include <string_view>

struct Symbol;

using CursorId = std::uint32_t;

// A char or text value: a system cursor name, "module::name" of a shipped pack, the name of a
// cursor of the current pack, or the path of a static cursor file; 0 for any other value.
CursorId CursorFromName(Symbol *value);
// The cursor of that name in the pack resources are loaded from now; 0 when it holds none.
CursorId LoadResourceCursor(std::string_view name);
// The program's own cursor of that id (119 hotspot, 241 drag, 242 drop), or the toolkit's shape
// that stands for it; 0 for another id without a cursor.
CursorId ProgramCursor(std::uint32_t id);

constexpr std::uint32_t HOTSPOT_CURSOR_RESOURCE = 119;
constexpr std::uint32_t DRAG_CURSOR_RESOURCE = 241;
constexpr std::uint32_t DROP_CURSOR_RESOURCE = 242;
