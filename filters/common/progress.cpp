/*
 * Turns byte counts into percentages for a progress callback. Both reporters gather bytes in the
 * caller's record, stay quiet until the sum exceeds the step, then move it into the done count and
 * call back. Sums are made in 64 bits and clamped to the 32-bit fields.
 */
#include "filters/common/progress.h"

#include <algorithm>

namespace filters {

std::int32_t percent_of(std::int64_t done, std::int64_t total) {
    // An empty or unknown total counts as finished, which also keeps zero out of the division.
    if (total <= 0) return 100;
    return static_cast<std::int32_t>(done * 100 / total);
}

static std::int32_t clamp32(std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
}

void report_read(PVDLProgressRecord *p, std::int64_t bytes) {
    if (!p) return;
    p->accumulated = clamp32(std::int64_t(p->accumulated) + bytes);
    if (!p->callback || p->accumulated <= p->step) return;
    // The remainder below a step stays accumulated, so it is counted once, not twice.
    const std::int32_t rest = p->step > 0 ? p->accumulated % p->step : 0;
    // With a step of 100 and 250 accumulated, rest is 50 and done grows by 200.
    std::int64_t done = std::int64_t(p->done) + p->accumulated - rest;
    if (p->total >= 0) done = std::min<std::int64_t>(done, p->total);
    p->done = clamp32(done);
    p->callback(p->imageHandle, percent_of(p->done, p->total), p->userValue);
    p->accumulated = rest;
}

void report_write(PVXDLProgressRecord *p, std::int64_t bytes) {
    if (!p) return;
    p->accumulated = clamp32(std::int64_t(p->accumulated) + bytes);
    if (p->accumulated <= p->step) return;
    p->done = clamp32(std::int64_t(p->done) + p->accumulated);
    if (p->callback) p->callback(0, percent_of(p->done, p->total), p->userValue);
    p->accumulated = 0;
}

} // namespace filters
