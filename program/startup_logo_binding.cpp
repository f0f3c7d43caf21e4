/*
 * Calls the logo library's entry point as a process attach and, if that succeeds, looks up two
 * functions in its export table and installs them as the logo hooks.
 */
#include "program/startup_logo_binding.h"

#include "app/startup_logo.h"
#include "logo/zarn_logo.h"

#include <cstring>

namespace {

constexpr std::uint32_t CLOSE_LOGO_ORDINAL = 2;
constexpr const char *TOP_LOGO_NAME = "_TopMeroLogo@4";

// The close call is bound by ordinal, the top call by its decorated name.
void *logo_export(std::uint32_t ordinal, const char *name) {
    std::uint32_t count = 0;
    const OrdinalExport *table = zarnLogo_ordinal_table(&count);
    // A non-null name decides the match and the ordinal is ignored, so the top call passes 0.
    for (std::uint32_t i = 0; i < count; ++i)
        if (name ? std::strcmp(table[i].name, name) == 0 : table[i].ordinal == ordinal)
            return table[i].function;
    // Without a match, null is passed on as that hook.
    return nullptr;
}

} // namespace

bool ShowStartupLogo() {
    if (!MeroLogoEntryPoint(nullptr, LOGO_PROCESS_ATTACH, nullptr)) return false;
    SetStartupLogoHooks({reinterpret_cast<void (*)()>(logo_export(CLOSE_LOGO_ORDINAL, nullptr)),
                         reinterpret_cast<void (*)(int)>(logo_export(0, TOP_LOGO_NAME))});
    return true;
}
