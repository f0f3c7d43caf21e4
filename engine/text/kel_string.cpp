// Null-safe string functions; comparisons use signed bytes as the stored slot order relies on.
#include "kel_string.h"

#include "kelmem.h"

#include <cstring>

char *kel_strcat(char *dst, const char *src) {
    if (dst && src) std::strcat(dst, src);
    return dst;
}

// Appends at most n bytes and then a NUL, so dst needs room for its present length plus n + 1.
char *kel_strncat(char *dst, const char *src, long n) {
    if (!dst || !src || n < 1) return dst;
    std::size_t len = std::strlen(dst);
    long i = 0;
    for (; i < n && src[i]; ++i)
        dst[len + i] = src[i];
    dst[len + i] = 0;
    return dst;
}

int kel_strncmp(const char *a, const char *b, long n) {
    if (n < 1) return 0;
    if (!a) a = "";
    if (!b) b = "";
    for (long i = 0; i < n; ++i) {
        auto ca = static_cast<signed char>(a[i]), cb = static_cast<signed char>(b[i]);
        // Stopping at a shared NUL keeps the loop inside both strings when n is larger than they
        // are. Byte 0x80 counts as -128 and so sorts before every ASCII character.
        if (ca != cb || !ca) return ca - cb;
    }
    return 0;
}

char *kel_strcpy(char *dst, const char *src) {
    if (!dst) return nullptr;
    if (!src)
        *dst = 0;
    else
        std::memmove(dst, src, std::strlen(src) + 1);
    return dst;
}

char *kel_strncpy(char *dst, const char *src, long n) {
    if (!dst) return nullptr;
    if (!src || n < 1) {
        *dst = 0;
        return dst;
    }
    long i = 0;
    for (; i < n && src[i]; ++i)
        dst[i] = src[i];
    // One NUL is written right after the copied bytes; unlike strncpy, the rest of dst is not
    // padded.
    dst[i] = 0;
    return dst;
}

std::size_t kel_strlen(const char *text) {
    return text ? std::strlen(text) : 0;
}

const char *kel_strchr(const char *text, int c) {
    return text ? std::strchr(text, c) : nullptr;
}

const char *kel_strpbrk(const char *text, const char *set) {
    return text && set ? std::strpbrk(text, set) : nullptr;
}

char *kel_strconcat(const char *a, const char *b) {
    std::size_t la = kel_strlen(a), lb = kel_strlen(b);
    auto *out = static_cast<char *>(kel_alloc(la + lb + 1));
    if (!out) return nullptr;
    // Null has length 0, so these tests also keep null pointers away from memcpy.
    if (la) std::memcpy(out, a, la);
    if (lb) std::memcpy(out + la, b, lb);
    out[la + lb] = 0;
    return out;
}
