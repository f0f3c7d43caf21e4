// Must not compile: a target that links the engine sees its public headers, not the private
// ones. The test that builds this expects the missing-header error for kelmem.h.
#include "engine/runscript.h"
#include "kelmem.h"
