// The engine's string functions: every one accepts NULL where a C library function would not.
#pragma once

#include <cstddef>

char *kel_strcat(char *dst, const char *src);
char *kel_strncat(char *dst, const char *src, long n);
// Bytes compared as signed chars. Inline: slot trees compare a name at every level.
inline int kel_strcmp(const char *a, const char *b) {
    if (!a) a = "";
    if (!b) b = "";
    for (;; ++a, ++b) {
        auto ca = static_cast<signed char>(*a), cb = static_cast<signed char>(*b);
        if (ca != cb || !ca) return ca - cb;
    }
}
int kel_strncmp(const char *a, const char *b, long n);
char *kel_strcpy(char *dst, const char *src);
char *kel_strncpy(char *dst, const char *src, long n); // dst needs n + 1 bytes
std::size_t kel_strlen(const char *text);
const char *kel_strchr(const char *text, int c);
const char *kel_strpbrk(const char *text, const char *set);
// New heap string a followed by b (NULL counts as empty); the caller frees it with kel_free.
char *kel_strconcat(const char *a, const char *b);
