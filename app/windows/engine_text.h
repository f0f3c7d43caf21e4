// Texts owned by window records and caches live in the engine's allocator, as the engine and
// the generator free them there.
#pragma once

// A copy in the engine's allocator; null for null. Out of memory gives null.
char *engine_text_copy(const char *text);
