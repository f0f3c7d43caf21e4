// Index keys of the access layer and their order: names as signed bytes over at most 20,
// then sequence numbers, then record numbers.
#include "db.h"
#include "unib.h"

#include <cstring>

// Turns key texts into fixed-size index keys and puts those keys in order. kb_make_key drops
// blanks and zero-pads the name; kb_text_has_name tests a text against such a name without
// building a key. kb_key_to_bytes and kb_key_from_bytes convert between the struct and its stored
// bytes, which kb_entry_compare reads directly. Both public comparisons go through
// compare_key_parts, so they agree on one order.
void kb_make_key(KbKey *out, const char *text, int sequence, std::uint32_t record) {
    std::memset(out, 0, sizeof *out);
    out->record = record;
    out->sequence = static_cast<std::uint16_t>(sequence);
    int n = 0;
    for (const char *p = text ? text : ""; *p && n < kb_name_size; ++p)
        if (*p != ' ') out->name[n++] = *p;
}

bool kb_text_has_name(const char *text, const char *name) {
    // Mostly the text is the name itself, maybe with trailing blanks or cut at 20.
    std::size_t length = strnlen(name, kb_name_size);
    if (!std::memchr(name, ' ', length) && std::strncmp(text, name, length) == 0) {
        const char *rest = text + length;
        while (length < kb_name_size && *rest == ' ')
            ++rest;
        // Text beyond a full 20-byte name is ignored, as it may have been cut; for a shorter name
        // only blanks may follow, so "ab cd" does not have the name "ab".
        if (length < kb_name_size && *rest != 0) return false;
        for (std::size_t i = length; i < kb_name_size; ++i)
            if (name[i] != 0) return false;
        return true;
    }
    // Texts with blanks inside are settled here: "ab cd" fails the strncmp against "abcd" but
    // matches once its blank is skipped.
    int n = 0;
    for (const char *p = text; *p && n < kb_name_size; ++p)
        if (*p != ' ' && name[n++] != *p) return false;
    for (; n < kb_name_size; ++n)
        if (name[n] != 0) return false;
    return true;
}

namespace {

int compare_key_parts(const char *name_a, const char *name_b, std::uint16_t sequence_a,
                      std::uint16_t sequence_b, std::uint32_t record_a, std::uint32_t record_b) {
    for (int i = 0; i < kb_name_size; ++i) {
        auto x = static_cast<signed char>(name_a[i]), y = static_cast<signed char>(name_b[i]);
        if (x != y) return x < y ? -1 : 1;
        if (x == 0) break;
    }
    // Sequences order as signed numbers, so 0x8000 counts as -32768 and comes first.
    auto sa = static_cast<std::int16_t>(sequence_a), sb = static_cast<std::int16_t>(sequence_b);
    if (sa != sb) return sa < sb ? -1 : 1;
    auto d = static_cast<std::int32_t>(record_a - record_b);
    return d < 0 ? -1 : d > 0 ? 1 : 0;
}

} // namespace

int kb_key_compare(const KbKey *a, const KbKey *b) {
    return compare_key_parts(a->name, b->name, a->sequence, b->sequence, a->record, b->record);
}

void kb_key_to_bytes(const KbKey &key, unsigned char *bytes) {
    // Stored layout: record in bytes 0 to 3, sequence in 4 and 5, name in 6 to 25.
    // kb_entry_compare uses the same offsets and must change with it.
    db_put_u32(bytes, key.record);
    db_put_u16(bytes + 4, key.sequence);
    std::memcpy(bytes + 6, key.name, kb_name_size);
}

KbKey kb_key_from_bytes(const unsigned char *bytes) {
    KbKey key;
    key.record = db_get_u32(bytes);
    key.sequence = db_get_u16(bytes + 4);
    std::memcpy(key.name, bytes + 6, kb_name_size);
    return key;
}

// Compared where they are stored, without making keys of them: a search compares many.
int kb_entry_compare(const void *entry, const void *key, int, int) {
    auto *a = static_cast<const unsigned char *>(entry);
    auto *b = static_cast<const unsigned char *>(key);
    return compare_key_parts(reinterpret_cast<const char *>(a + 6),
                             reinterpret_cast<const char *>(b + 6), db_get_u16(a + 4),
                             db_get_u16(b + 4), db_get_u32(a), db_get_u32(b));
}
