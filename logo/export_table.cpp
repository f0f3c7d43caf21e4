// The program binds CloseMeroLogo by ordinal and TopMeroLogo by its decorated name; both
// are fixed.
#include "logo/zarn_logo.h"

#include <iterator>

namespace {

#define LOGO_EXPORT(ordinal, name, fn)                                                             \
    { ordinal, name, reinterpret_cast<void *>(&fn) }

const OrdinalExport logo_exports[] = {
    LOGO_EXPORT(2, "CloseMeroLogo", CloseMeroLogo),
    LOGO_EXPORT(4, "_AddIt@20", AddIt),
    LOGO_EXPORT(5, "_MeroLogoEntryPoint@12", MeroLogoEntryPoint),
    LOGO_EXPORT(6, "_StartIt@20", StartIt),
    LOGO_EXPORT(7, "_TopMeroLogo@4", TopMeroLogo),
    LOGO_EXPORT(100, "WEP", WEP),
};

#undef LOGO_EXPORT

} // namespace

const OrdinalExport *zarnLogo_ordinal_table(std::uint32_t *count) {
    if (count) *count = static_cast<std::uint32_t>(std::size(logo_exports));
    return logo_exports;
}
