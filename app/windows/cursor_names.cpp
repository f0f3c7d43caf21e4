// Module names only ever select among the packs the program ships: no library is loaded for
// a name that comes from a script.
#include "app/windows/cursor_names.h"

#include "app/windows/resource_loader.h"
#include "engine/script_values.h"

#include "platform/gui/cursors.h"
#include "platform/gui/input_state.h"
#include "platform/gui/resource_packs.h"

#include <string>
#include <string_view>

namespace {

// A "module::name" cursor: the module's pack stays selected for the names that follow.
CursorId module_cursor(std::string_view name) {
    CResourceLoader &loader = CResourceLoader::Instance();
    std::size_t offset = 0;
    if (loader.SplitName(name, offset)) {
        loader.SetLibrary({});
        const std::string &module = loader.GetModuleName();
        if (!module.empty() && has_resource_pack(module)) loader.SetLibrary(module);
    }
    const std::string &pack =
        loader.GetLibrary().empty() ? loader.CurrentSource() : loader.GetLibrary();
    return CursorId(load_pack_cursor(pack, name.substr(offset)));
}

} // namespace

CursorId LoadResourceCursor(std::string_view name) {
    return CursorId(load_pack_cursor(CResourceLoader::Instance().CurrentSource(), name));
}

CursorId CursorFromName(Symbol *value) {
    const char *text = char_or_text_of(value);
    if (!text || !*text) return 0;
    std::string_view name(text);
    if (int id = system_cursor_by_name(name)) return CursorId(id);
    if (CResourceLoader::HasModulePrefix(name)) return module_cursor(name);
    if (CursorId cursor = LoadResourceCursor(name)) return cursor;
    return CursorId(load_cursor_file(std::string(name)));
}

CursorId ProgramCursor(std::uint32_t id) {
    if (int cursor = load_pack_cursor(PROGRAM_MODULE, id)) return CursorId(cursor);
    if (id == HOTSPOT_CURSOR_RESOURCE) return CursorId(IDC_HAND);
    if (id == DRAG_CURSOR_RESOURCE) return CursorId(IDC_NO);
    if (id == DROP_CURSOR_RESOURCE) return CursorId(shape_cursor(Qt::DragCopyCursor));
    return 0;
}
