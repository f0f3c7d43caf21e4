// Limits every reader applies before it allocates what a file header asks for.
#pragma once

#include <cstdint>

namespace filters {

// Largest decoded image (bytes of pixel data) a reader accepts.
constexpr std::uint64_t kMaxDecodedBytes = std::uint64_t(1) << 29;

// Size of the header buffer the verify calls read from: callers pass at least this many bytes.
constexpr std::uint32_t kVerifyHeaderBytes = 256;

} // namespace filters
