// Block allocation in the bitmap pages, and the one page buffer shared by all open stores.
// Word 0 of a page is its magic; words 1 to 4095 carry one bit per unit from unit 16 on, so
// units 0 to 15 of a segment are only ever used by the block that opened the segment.
// Only the words a change touches are written back; a new segment's page is written whole.
#include "db.h"
#include "kelmem.h"
#include "vlio.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

struct PageCache {
    const VlFile *owner;
    std::uint64_t segment;
    // Every word before this one is full, so a search for a free block starts here.
    std::uint32_t open_word;
    std::uint16_t words[vl_page_words];
};

PageCache page;

bool block_free(std::uint32_t p, std::uint32_t n) {
    if (n < 16) return (page.words[p / 16] & vl_mask(p % 16, n)) == 0;
    for (std::uint32_t w = p / 16; w < (p + n) / 16; ++w)
        if (page.words[w] != 0) return false;
    return true;
}

// First free block of n units in the cached page, from unit 16 on; 0 when there is none.
// Blocks lie at unit 16 + k * n (n is a power of two); a block starting before the first word
// that is not full holds a used unit, so the search starts at the first such position at or
// after that word.
std::uint32_t find_in_page(std::uint32_t n) {
    while (page.open_word < vl_page_words && page.words[page.open_word] == 0xFFFF)
        ++page.open_word;
    std::uint32_t open_unit = page.open_word * 16, p = 16;
    if (open_unit > p) p += (open_unit - p + n - 1) / n * n;
    for (; p + n <= vl_segment_units; p += n) {
        if (n < 16 && page.words[p / 16] == 0xFFFF) {
            p = (p / 16 + 1) * 16 - n; // on to the next word
            continue;
        }
        if (block_free(p, n)) return p;
    }
    return 0;
}

// The words a block of n units covers.
std::uint32_t words_of(std::uint32_t n) {
    return n < 16 ? 1 : n / 16;
}

void mark(std::uint32_t p, std::uint32_t n, bool used) {
    if (!used) page.open_word = std::min(page.open_word, p / 16);
    if (n < 16) {
        std::uint16_t m = vl_mask(p % 16, n);
        page.words[p / 16] = used ? page.words[p / 16] | m : page.words[p / 16] & ~m;
        return;
    }
    for (std::uint32_t w = p / 16; w < (p + n) / 16; ++w)
        page.words[w] = used ? 0xFFFF : 0;
}

void new_page(VlFile *h, std::uint64_t segment) {
    std::memset(page.words, 0, sizeof page.words);
    page.owner = h;
    page.segment = segment;
    page.open_word = 1;
}

// Writes words first to first + count - 1 of the cached page; word 0 is always the magic.
bool store_page(std::uint32_t first, std::uint32_t count) {
    page.words[0] = vl_magic;
    unsigned char bytes[vl_page_bytes];
    for (std::uint32_t i = 0; i < count; ++i)
        db_put_u16(bytes + 2 * i, page.words[first + i]);
    auto *owner = const_cast<VlFile *>(page.owner);
    if (db_write_at(owner->data_descriptor, bytes, 2 * count, page.segment + 2 * first))
        return true;
    page.owner = nullptr;
    return false;
}

int log2_of(std::uint32_t n) {
    int e = 0;
    while ((1u << e) < n)
        ++e;
    return e;
}

// No block of n units fits where none of a smaller power of two did.
bool no_room(const VlFile *h, std::uint64_t k, std::uint32_t n) {
    return k < h->room_hint_count && h->room_hint[k] != 0 && log2_of(n) >= h->room_hint[k] - 1;
}

void set_hint(VlFile *h, std::uint64_t k, int value) {
    if (k >= h->room_hint_count) {
        if (value == 0) return;
        std::uint64_t count = std::max<std::uint64_t>(k + 1, 2 * std::uint64_t{h->room_hint_count});
        auto *grown = static_cast<std::uint8_t *>(kel_mem_calloc(count, 1));
        if (!grown) return; // hints only save time
        if (h->room_hint) std::memcpy(grown, h->room_hint, h->room_hint_count);
        kel_free(h->room_hint);
        h->room_hint = grown;
        h->room_hint_count = static_cast<std::uint32_t>(count);
    }
    std::uint8_t &hint = h->room_hint[k];
    auto v = static_cast<std::uint8_t>(value);
    hint = value == 0 || hint == 0 ? v : std::min(hint, v);
}

} // namespace

const std::uint16_t *vl_page_words_of() {
    return page.words;
}

bool vl_load_page(VlFile *h, std::uint64_t segment) {
    if (page.owner == h && page.segment == segment) return true;
    page.owner = nullptr;
    unsigned char bytes[vl_page_bytes];
    if (!db_read_at(h->data_descriptor, bytes, vl_page_bytes, segment)) return false;
    if (db_get_u16(bytes) != vl_magic) {
        db_error = DB_DAMAGED;
        return false;
    }
    for (int i = 0; i < vl_page_words; ++i)
        page.words[i] = db_get_u16(bytes + 2 * i);
    page.owner = h;
    page.segment = segment;
    page.open_word = 1;
    return true;
}

void vl_forget_page(VlFile *h) {
    if (page.owner == h) page.owner = nullptr;
    kel_free(h->room_hint);
    h->room_hint = nullptr;
    h->room_hint_count = 0;
}

bool vl_alloc(VlFile *h, std::uint32_t n, std::uint32_t *offset) {
    db_error = 0;
    std::uint64_t size = vl_segment_size(h);
    std::uint64_t segments = (h->header.end - vl_header_bytes) / size;
    std::uint32_t p = 0;
    std::uint64_t segment = 0;
    bool found = false;
    for (std::uint64_t k = segments; k-- > 0 && !found;) {
        if (no_room(h, k, n)) continue;
        segment = vl_header_bytes + k * size;
        if (!vl_load_page(h, segment)) return false;
        p = find_in_page(n);
        found = p != 0;
        if (!found) set_hint(h, k, log2_of(n) + 1);
    }
    if (!found) {
        segment = h->header.end;
        if (segment + size > UINT32_MAX) {
            db_error = EFBIG;
            return false;
        }
        h->header.end = static_cast<std::uint32_t>(segment + size);
        h->header_changed = 1;
        new_page(h, segment);
        p = 0;
    }
    mark(p, n, true);
    if (!(found ? store_page(p / 16, words_of(n)) : store_page(0, vl_page_words))) return false;
    *offset =
        static_cast<std::uint32_t>(segment + vl_page_bytes + std::uint64_t{p} * h->header.unit);
    return true;
}

bool vl_free(VlFile *h, std::uint32_t offset, std::uint32_t length) {
    if (length == 0) return true;
    std::uint32_t n = vl_unit_count(h, length);
    std::uint64_t segment;
    std::uint32_t p;
    if (!vl_block_position(h, offset, n, &segment, &p) || !vl_load_page(h, segment)) return false;
    mark(p, n, false);
    set_hint(h, (segment - vl_header_bytes) / vl_segment_size(h), 0);
    return store_page(p / 16, words_of(n));
}
