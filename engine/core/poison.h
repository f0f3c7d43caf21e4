// In sanitizer builds the engine's own allocators mark what they hold back (freed blocks, free
// cells) as unaddressable, so that the address sanitizer reports a use after free inside them
// as it does for the system heap. Elsewhere these calls do nothing.
#pragma once

#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#define ENGINE_POISONING 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ENGINE_POISONING 1
#endif
#endif

#ifdef ENGINE_POISONING
#include <sanitizer/asan_interface.h>
constexpr bool engine_poisoning = true;
#else
constexpr bool engine_poisoning = false;
#endif

inline void poison_memory(const void *p, std::size_t n) {
#ifdef ENGINE_POISONING
    ASAN_POISON_MEMORY_REGION(p, n);
#else
    (void)p, (void)n;
#endif
}

inline void unpoison_memory(const void *p, std::size_t n) {
#ifdef ENGINE_POISONING
    ASAN_UNPOISON_MEMORY_REGION(p, n);
#else
    (void)p, (void)n;
#endif
}

// Poisons a free cell of `size` bytes except its first `kept_head` bytes and the 8-byte
// free-list link at `link_offset`; both are 8-byte aligned.
inline void poison_free_cell(const void *cell, std::size_t size, std::size_t kept_head,
                             std::size_t link_offset) {
    auto *p = static_cast<const unsigned char *>(cell);
    poison_memory(p + kept_head, link_offset - kept_head);
    poison_memory(p + link_offset + 8, size - link_offset - 8);
}

// Whether the byte at p is poisoned; false outside sanitizer builds.
inline bool memory_is_poisoned(const void *p) {
#ifdef ENGINE_POISONING
    return __asan_address_is_poisoned(p) != 0;
#else
    (void)p;
    return false;
#endif
}
