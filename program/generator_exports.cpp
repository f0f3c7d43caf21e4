// The entry points the HTML generator calls in the program. The program exports its symbols
// (it links with -rdynamic); this table makes the linker take these from the engine's and the
// program's static libraries even though nothing in the program calls them.
#include "app/windows/window_commands.h"
#include "canvas/definition_attributes.h"
#include "engine/kelgen.h"
#include "engine/slot_lookup.h"
#include "engine/symbol_types.h"
#include "htmlgen/host_exports.h"
#include "platform/base/ordinal_export.h"
#include "text/text_handles.h"

#include <cstdint>
#include <iterator>

[[gnu::used]] const void *const tessary_generator_entry_points[] = {
    reinterpret_cast<const void *>(&KelCommandParser),
    reinterpret_cast<const void *>(&SendGpkMess),
    reinterpret_cast<const void *>(&KelGetAttr),
    reinterpret_cast<const void *>(&KelGetStyle),
    reinterpret_cast<const void *>(&KelGetSlotPkt),
    reinterpret_cast<const void *>(&KelGetSlotNum),
    reinterpret_cast<const void *>(&KelOUT),
    reinterpret_cast<const void *>(&set_Datord),
    reinterpret_cast<const void *>(&set_Dateodefi),
    reinterpret_cast<const void *>(&GetGpkTextRect),
    reinterpret_cast<const void *>(&HtmlGetImgRect),
    reinterpret_cast<const void *>(&HtmlGetTranspImgRect),
    reinterpret_cast<const void *>(&HtmlImageID),
    reinterpret_cast<const void *>(&HTMLSaveAs),
    reinterpret_cast<const void *>(&GetGpktRect),
    reinterpret_cast<const void *>(&HtmlGetTextLayout),
    reinterpret_cast<const void *>(&SaveWindowImage),
    reinterpret_cast<const void *>(&HtmlGetViewClientRect),
    reinterpret_cast<const void *>(&HtmlGetWindowBackground),
    reinterpret_cast<const void *>(&HtmlTextureKind),
    reinterpret_cast<const void *>(&HtmlGradientAngle),
    reinterpret_cast<const void *>(&HtmlTextureExportName),
    reinterpret_cast<const void *>(&HtmlTextureExportImage),
    &YESSYM,
    &NOSYM,
    &MUSYM,
};

namespace {
// The generator binds the window command entry by ordinal as well as by name.
const OrdinalExport tessary_exports[] = {
    {12, "KelCommandParser", reinterpret_cast<void *>(&KelCommandParser)},
};
} // namespace

extern "C" const OrdinalExport *tessary_ordinal_table(std::uint32_t *count) {
    if (count) *count = static_cast<std::uint32_t>(std::size(tessary_exports));
    return tessary_exports;
}
