// The exports of zarnLogo, the start-up logo: a frameless window showing "zarnLOGH.SYS" (for
// displays of more than 8 bits per pixel) or "zarnLOGL.SYS" from the library's own folder,
// shown by the entry point on process attach and closed on request. One logo per process.
#pragma once

#include "platform/base/ordinal_export.h"

#include <cstdint>

// The entry point's reasons.
constexpr std::uint32_t LOGO_PROCESS_DETACH = 0, LOGO_PROCESS_ATTACH = 1, LOGO_THREAD_ATTACH = 2,
                        LOGO_THREAD_DETACH = 3;

extern "C" {

// Closes the logo about 10 ms later, from the event loop of the thread that made it.
void CloseMeroLogo();
// Non-zero: the logo into the topmost band; zero: out of it and to the top of the normal band.
void TopMeroLogo(int on_top);
// No work; kept for callers that bind them.
void AddIt(std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t);
void StartIt(std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t);
void WEP(std::uint32_t);
// Process attach (called once the application object exists) shows the logo; 0 when its window
// could not be made. Other reasons do nothing and succeed.
int MeroLogoEntryPoint(void *instance, std::uint32_t reason, void *reserved);

// {ordinal, name the callers bind, function}: 2 CloseMeroLogo, 4 _AddIt@20,
// 5 _MeroLogoEntryPoint@12, 6 _StartIt@20, 7 _TopMeroLogo@4, 100 WEP.
const OrdinalExport *zarnLogo_ordinal_table(std::uint32_t *count);
}
