// A readable dump of a knowledge base for debugging: both headers, every key in order with
// its record number and length, and the free space of the index and the record store.
#pragma once

#include <cstdio>

// Opens the files of NAME without creating them; 0, or the db_error of the first failure
// (after what could be dumped).
int db_dump(std::FILE *out, const char *name);
