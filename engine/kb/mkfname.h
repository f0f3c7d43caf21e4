// File names of knowledge-base files: a name and a directory cleaned of empty, "." and ".."
// parts at '/', then an extension that replaces the one the name has.
#pragma once

// New string on the engine heap (the caller frees it with kel_free), or null when out of memory.
char *make_file_name(const char *name, const char *directory, const char *extension);
