// MeroCreateIO: the stream for a name, or null. Kind 1 creates a new file (failing when it
// exists), 2 opens an existing one, 4 creates or truncates. The flags matter only for names
// that are not plain files.
#pragma once

#include "dataio/io_parent.h"

extern "C" CIOParent *MeroCreateIO(const char *name, std::uint32_t access, std::uint32_t share,
                                   int kind, std::uint32_t flags);
