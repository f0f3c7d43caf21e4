// The program's loader binds these ordinals; they are fixed.
#include "htmlgen/zarn_htmls.h"

#include <iterator>

namespace {

const OrdinalExport table[] = {
    {ORDINAL_END_HTML, "End_HTML", reinterpret_cast<void *>(&End_HTML)},
    {ORDINAL_START_HTML, "Start_HTML", reinterpret_cast<void *>(&Start_HTML)},
    {ORDINAL_SAVE_HTML, "Save_HTML", reinterpret_cast<void *>(&Save_HTML)},
};

} // namespace

// The count may be null for a caller that wants only the table. The table is static, so the
// pointer stays valid throughout and must not be freed.
extern "C" const OrdinalExport *zarnHtmls_ordinal_table(std::uint32_t *count) {
    if (count) *count = static_cast<std::uint32_t>(std::size(table));
    return table;
}
