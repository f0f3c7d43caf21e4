// Lines of a LIST reply, in the Unix "ls -l" form or the DOS form, read into listing entries.
#pragma once

#include "dir_info.h"

#include <string_view>

// Fills entry from one listing line (without its line end); false for lines that are not an
// entry ("total 12", blank lines, unknown forms, names too long for the record). plain_name,
// when given, tells whether the name as listed is one a folder can hold (is_plain_entry_name).
bool parse_listing_line(std::string_view line, CUT_DIRINFOTag &entry, bool *plain_name = nullptr);
// A name in one folder's listing: not "." or "..", and no "/", "\", NUL, CR or LF, any of which
// would let it name something outside that folder or be cut into another name.
bool is_plain_entry_name(std::string_view name);
