// Inside the record store: .ink entries, unit counts, block positions, the bitmap page cache
// shared by every open store, and the allocation steps.
#pragma once

#include "vlfile.h"

#include <cstdint>

constexpr int vl_page_bytes = 8192;
constexpr int vl_page_words = 4096;
constexpr std::uint32_t vl_segment_units = 65536;
constexpr int vl_entry_bytes = 8;

struct VlEntry {
    std::uint32_t offset;
    std::uint32_t length;
};

bool vl_check(VlFile *h);
bool vl_read_entry(VlFile *h, std::uint32_t record, VlEntry *out);
bool vl_write_entry(VlFile *h, std::uint32_t record, const VlEntry &entry);
bool vl_write_header(VlFile *h);
// Puts a record's bytes where its entry `old` says, or in a new block when its unit count
// changes, and writes the entry when it changed; the caller holds the lock.
bool vl_replace(VlFile *h, std::uint32_t record, const VlEntry &old, const void *data,
                std::size_t length);
// Reads exactly n bytes of NAME.dta at offset, as db_read_at does, through a read-only mapping
// of the file that is made again when the file has grown past it (the process's own writes
// show in it at once); without a mapping through db_read_at.
bool vl_read_data(VlFile *h, void *buffer, std::size_t n, std::uint64_t offset);
// The n bytes of NAME.dta at offset inside that mapping, or null when it cannot hold them.
const unsigned char *vl_mapped_data(VlFile *h, std::size_t n, std::uint64_t offset);
void vl_unmap_data(VlFile *h);
// Writes the header when it changed and releases the lock taken by the operation; returns ok.
bool vl_finish(VlFile *h, bool ok);

std::uint64_t vl_segment_size(const VlFile *h);
std::uint32_t vl_unit_count(const VlFile *h, std::size_t length);
// Where a block of `units` units at `offset` lies: its segment's start and first unit.
// False (DB_DAMAGED) unless it is a whole block inside one segment below the end.
bool vl_block_position(const VlFile *h, std::uint32_t offset, std::uint32_t units,
                       std::uint64_t *segment, std::uint32_t *first_unit);

// Bits b to b + n - 1 of a bitmap word (n <= 16).
std::uint16_t vl_mask(unsigned b, unsigned n);

// The cached bitmap page: its words, loaded for (segment start, store).
const std::uint16_t *vl_page_words_of();
bool vl_load_page(VlFile *h, std::uint64_t segment);
// Forgets the cached page and the room hints of a store that closes.
void vl_forget_page(VlFile *h);
// Forgets the cached .ink entries of a store (when it closes).
void vl_forget_entries(const VlFile *h);

// Finds and marks a block of n units; its offset in NAME.dta goes to *offset.
bool vl_alloc(VlFile *h, std::uint32_t units, std::uint32_t *offset);
// Clears the bits of the block of a record of `length` bytes at `offset`.
bool vl_free(VlFile *h, std::uint32_t offset, std::uint32_t length);
