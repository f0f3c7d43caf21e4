// Module names only ever select among the packs the program ships: no library is loaded for
// a name that comes from a script.
#include "app/windows/cursor_names.h"

#include "engine/script_values.h"

#include "platform/gui/cursors.h"
#include "platform/gui/input_state.h"
#include "platform/gui/resource_packs.h"

#include <string_view>

CursorId CursorFromName(Symbol *value) {
    const char *text = char_or_text_of(value);
    if (!text || !*text) return 0;
    std::string_view name(text);
    if (int id = system_cursor_by_name(name)) return CursorId(id);
    std::size_t mark = name.find("::");
    if (mark != std::string_view::npos)
        return CursorId(load_pack_cursor(name.substr(0, mark), name.substr(mark + 2)));
    return CursorId(load_pack_cursor(LANGUAGE_MODULE, name));
}

CursorId ProgramCursor(std::uint32_t id) {
    if (int cursor = load_pack_cursor(PROGRAM_MODULE, id)) return CursorId(cursor);
    if (id == HOTSPOT_CURSOR_RESOURCE) return CursorId(IDC_HAND);
    if (id == DRAG_CURSOR_RESOURCE) return CursorId(IDC_NO);
    if (id == DROP_CURSOR_RESOURCE) return CursorId(shape_cursor(Qt::DragCopyCursor));
    return 0;
}
