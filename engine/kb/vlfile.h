// The knowledge-base record store: NAME.dta holds record bytes after a 20-byte header, in
// segments of an 8192-byte bitmap page and 65536 units; NAME.ink holds, for each record
// number, the u32 offset and u16 length of its bytes (8 bytes an entry, entry 0 unused).
// A record of length L takes a block of the smallest power-of-two number of units that holds
// it, so rewrites within the same class stay in place. All numbers are little-endian.
//
// Records of 65,536 bytes or more are refused with DB_RECORD_TOO_LONG: the .ink length field
// has 16 bits and its spare bytes may hold anything in stored files.
// Each write puts the new bytes in place before the .ink entry points to them and frees the
// old block last, and the header is written before the operation returns.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr std::uint16_t vl_magic = 0xE501;
constexpr int vl_header_bytes = 20;
constexpr std::uint16_t vl_kb_unit = 32; // bytes per unit in knowledge bases
constexpr std::size_t vl_max_length = 0xFFFF;

struct VlHeader {
    std::uint16_t magic;
    std::uint16_t reserved1;
    std::uint32_t record_count; // records whose length is not 0
    std::uint16_t unit;
    std::uint16_t reserved2;
    std::uint32_t end;         // offset just past the last segment
    std::uint32_t next_record; // next record number to hand out
};

struct VlFile {
    std::uint16_t magic;
    int index_descriptor;
    int data_descriptor;
    char *index_path;
    char *data_path;
    std::int16_t lock_depth;
    std::uint16_t header_changed;
    std::uint16_t header_read; // the header is read at the first lock and kept in step after
    VlHeader header;
    // Per segment, 1 + log2 of the smallest unit count known not to fit there (0: unknown),
    // so that searches skip segments that cannot take the block; freeing clears a hint.
    std::uint8_t *room_hint;
    std::uint32_t room_hint_count;
    // NAME.dta mapped for reading record bytes; null when not mapped. The mapping reaches past
    // the end of the file, so a file that grows is not mapped again; only the first
    // data_map_length bytes, which the file was seen to hold, are read through it.
    const unsigned char *data_map;
    std::size_t data_map_length;
    std::size_t data_map_reserved;
};

VlFile *vl_create(const char *name, std::uint16_t unit);
VlFile *vl_open(const char *name);
int vl_close(VlFile *handle);
int vl_lock(VlFile *handle);
int vl_unlock(VlFile *handle);
// Length of the record; copies up to size bytes when a buffer is given. 0 with db_error set
// on failure (db_error 0 for an empty record).
long vl_read(VlFile *handle, std::uint32_t record, void *buffer, std::size_t size);
// As vl_read, for the bytes from `from` on (from may not lie beyond the length).
long vl_read_at(VlFile *handle, std::uint32_t record, std::size_t from, void *buffer,
                std::size_t size);
// As vl_read, for the last min(size, length) bytes; *copied says how many and *tail points at
// them: inside the mapping of NAME.dta when it holds them (valid until the store is written or
// closed), else in buffer.
long vl_read_tail(VlFile *handle, std::uint32_t record, void *buffer, std::size_t size,
                  const unsigned char **tail, std::size_t *copied);
// Asks the processor to fetch the end of a record that is about to be read (its key, in a
// knowledge base) while other work goes on; reads nothing itself and reports nothing.
void vl_prefetch_tail(VlFile *handle, std::uint32_t record);
std::uint32_t vl_add_record(VlFile *handle, const void *data, std::size_t length);
int vl_write(VlFile *handle, std::uint32_t record, const void *data, std::size_t length);
int vl_truncate(VlFile *handle, std::uint32_t record);
