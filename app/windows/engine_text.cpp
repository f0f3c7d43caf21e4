/*
 * Copies a text with its terminator into memory from engine_alloc, so that the receiver can
 * release it with engine_free.
 */
#include "app/windows/engine_text.h"

#include "engine/kelgen.h"

#include <cstring>

char *engine_text_copy(const char *text) {
    if (!text) return nullptr;
    std::size_t size = std::strlen(text) + 1;
    auto *copy = static_cast<char *>(engine_alloc(size));
    if (copy) std::memcpy(copy, text, size);
    return copy;
}
