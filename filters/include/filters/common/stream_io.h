// Whole reads and writes on a stream: a short count is a failure.
#pragma once

#include "dataio/io_parent.h"

#include <cstdint>

namespace filters {

// Reads exactly n bytes; false on a short read or an error.
bool read_exact(CIOParent *s, void *buffer, std::uint32_t n);
// Writes all n bytes; false otherwise.
bool write_all(CIOParent *s, const void *data, std::uint32_t n);

} // namespace filters
