// What the index file, the record store and the access layer share: the layer's error code
// and its numbers, little-endian field access, and positioned whole-block file I/O.
// Every failing operation leaves its reason in db_error: one of the numbers below, or the
// system's error number when a system call failed.
#pragma once

#include <cstddef>
#include <cstdint>

enum DbErrorNumber : int {
    DB_NO_FREE_ENTRY = 9, // all entries of the table of open knowledge bases in use
    DB_NOT_LOCKED = 769,
    DB_BAD_MAGIC = 770,
    DB_RECORD_RANGE = 771,
    DB_NOT_INDEX = 772,
    DB_DAMAGED = 773,
    DB_INDEX_FULL = 774,
    DB_RECORD_TOO_LONG = 775,
    DB_NO_KB = 777,
    DB_NO_MEMORY = 778,
    DB_KEY_MISMATCH = 779,
};

extern int db_error;

// The first call of a run clears db_error; later calls do nothing.
void db_init();

inline std::uint16_t db_get_u16(const unsigned char *p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}
inline std::uint32_t db_get_u32(const unsigned char *p) {
    return p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
inline void db_put_u16(unsigned char *p, std::uint16_t v) {
    p[0] = static_cast<unsigned char>(v);
    p[1] = static_cast<unsigned char>(v >> 8);
}
inline void db_put_u32(unsigned char *p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<unsigned char>(v >> (8 * i));
}

// Reads exactly n bytes at offset: a failed call leaves the system error, a file that ends
// early DB_DAMAGED (a layer only reads what it wrote whole).
bool db_read_at(int fd, void *buffer, std::size_t n, std::uint64_t offset);
// Writes exactly n bytes at offset; anything less leaves the system error (ENOSPC for a
// short write that gave none). A file under a journal has the bytes saved first.
bool db_write_at(int fd, const void *buffer, std::size_t n, std::uint64_t offset);
// The same for record bytes, which are seldom overwritten: the journal does not keep a copy.
bool db_write_data_at(int fd, const void *buffer, std::size_t n, std::uint64_t offset);
// Opens for reading and writing, else for reading only; -1 with the system error.
int db_open_file(const char *path, bool *read_only);
// Makes what was written durable (not in fuzz builds, where it only costs time).
void db_sync_file(int fd);
// Tests: a function called before every write call of the knowledge-base files and journals.
using DbWriteHook = void (*)();
void db_set_write_hook(DbWriteHook hook);
