// The rollback journal of a knowledge base, NAME.jnl beside its three files. While an
// operation runs, the bytes of every range about to be written in place are appended to the
// journal, handed to the system before the range is overwritten; once the operation has
// written its headers the journal is cleared (its magic overwritten; the file itself goes when
// the knowledge base is closed). Opening a knowledge base that has a journal puts
// the saved bytes back and cuts each file to its length before the operation, so the files are
// as the last completed operation left them when the process was killed. Nothing is flushed to
// the disk per operation (that costs a hundred times the write itself); the files are flushed
// when they are closed, as before. The files' format is unchanged: a reader that ignores the
// journal still reads them.
//
// Journal layout (little-endian): magic, the operation's nonce, the three files' lengths as
// u32, a checksum of nonce and lengths; then entries of u32 file number, u32 offset, u32
// length, the bytes and a checksum of the entry seeded with the nonce. Entries are applied last
// first, so the oldest bytes of a range win; a torn tail, and entries an earlier operation left
// behind the header, fail their checksum and end the list.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr int db_journal_files = 3;

struct DbJournal;

// Rolls back the journal at `path` onto the files at `paths`, when there is one; false (with
// db_error) when a file cannot be repaired.
bool db_journal_recover(const char *path, const char *const paths[db_journal_files]);

// The journal for three open files, or null without memory. The files must stay open until
// it is detached.
DbJournal *db_journal_attach(const char *path, const int fds[db_journal_files]);
void db_journal_detach(DbJournal *journal);

// An operation that may write begins; then its headers are written (the journal goes).
void db_journal_begin(DbJournal *journal);
bool db_journal_commit(DbJournal *journal);

// Called by the block layer before it writes n bytes at offset of fd: saves what they cover.
bool db_journal_before_write(int fd, std::uint64_t offset, std::size_t n);
// Called after that write: `whole` when all n bytes went. The journal keeps the files' lengths
// and, when `keep`, the bytes of a small write, so saving them later needs neither a stat nor
// a read.
void db_journal_after_write(int fd, std::uint64_t offset, const void *bytes, std::size_t n,
                            bool whole, bool keep);
