/*
 * Holds the out-of-line destructor that anchors ProgressMeter's vtable here.
 */
#include "util/progress_meter.h"

namespace mero {

ProgressMeter::~ProgressMeter() = default;

} // namespace mero
