// Built as a target of its own that links only the engine: every public header compiles alone
// from the public include folder.
#include "engine/abort.h"
#include "engine/errcodes.h"
#include "engine/init.h"
#include "engine/kelgen.h"
#include "engine/runscript.h"
#include "engine/slot_lookup.h"
#include "engine/symbol_types.h"
#include "engine/uint.h"
#include "engine/xtmain.h"
