/*
 * Wraps stream transfers so that a null stream, a failed call and a short count all come back as
 * false.
 */
#include "filters/common/stream_io.h"

namespace filters {

bool read_exact(CIOParent *s, void *buffer, std::uint32_t n) {
    std::uint32_t got = 0;
    return s && s->Read(buffer, n, &got) && got == n;
}

bool write_all(CIOParent *s, const void *data, std::uint32_t n) {
    std::uint32_t put = 0;
    return s && s->Write(data, n, &put) && put == n;
}

} // namespace filters
