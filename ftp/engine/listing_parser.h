// Lines of a LIST reply, in the Unix "ls -l" form or the DOS form, read into listing entries.
#pragma once

#include "dir_info.h"

#include <string_view>

// Fills entry from one listing line (without its line end); false for lines that are not an
// entry ("total 12", blank lines, unknown forms, names too long for the record).
bool parse_listing_line(std::string_view line, CUT_DIRINFOTag &entry);
