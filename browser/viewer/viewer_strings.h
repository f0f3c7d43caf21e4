// The string ids the viewer's window and view share.
#pragma once

#include <cstdint>

enum : std::uint32_t { kViewerCaption = 32780 };
