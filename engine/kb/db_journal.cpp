// Rollback journal: saving ranges before they are overwritten, commit and recovery.
#include "db_journal.h"

#include "db.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <iterator>
#include <map>
#include <new>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr std::uint32_t kMagic = 0x4A424B54; // "TKBJ"
constexpr std::size_t kHeaderBytes = 4 + 4 + 4 * db_journal_files + 4;
constexpr std::size_t kEntryHead = 12;
constexpr int kMaxJournals = 8;
// Writes up to this size are remembered, so saving them again needs no read; beyond the total
// the memory starts afresh.
constexpr std::size_t kRememberBytes = 8192;
constexpr std::size_t kRememberTotal = std::size_t{16} << 20;

struct Range {
    int file;
    std::uint64_t begin, end;
    bool overwritten; // not only saved ahead
};

} // namespace

struct DbJournal {
    std::string path;
    int fds[db_journal_files];
    bool active = false;
    int fd = -1;              // the journal file, once an operation saved something
    bool saving = false;      // this operation wrote a header
    std::uint32_t nonce = 0;  // of this operation, in its header and entry checksums
    std::uint64_t length = 0; // of this operation's journal
    std::uint32_t sizes[db_journal_files] = {};
    // The files' lengths as their writes left them, once read.
    bool lengths_known = false;
    std::uint64_t lengths[db_journal_files] = {};
    std::vector<Range> saved, last_saved;
    std::vector<unsigned char> entry;
    // What recent small writes put in the files, by file and offset; the ranges never overlap.
    std::map<std::uint64_t, std::vector<unsigned char>> written[db_journal_files];
    std::size_t written_bytes = 0;
};

namespace {

DbJournal *journals[kMaxJournals];

std::uint32_t checksum(const unsigned char *p, std::size_t n, std::uint32_t sum = 2166136261u) {
    for (std::size_t i = 0; i < n; ++i)
        sum = (sum ^ p[i]) * 16777619u;
    return sum;
}

bool journal_of(int fd, DbJournal **journal, int *file) {
    for (DbJournal *j : journals)
        for (int i = 0; j && i < db_journal_files; ++i)
            if (j->fds[i] == fd) {
                *journal = j;
                *file = i;
                return true;
            }
    return false;
}

Range *covering(DbJournal &j, int file, std::uint64_t begin, std::uint64_t end) {
    auto r = std::find_if(j.saved.begin(), j.saved.end(), [&](const Range &r) {
        return r.file == file && r.begin <= begin && end <= r.end;
    });
    return r == j.saved.end() ? nullptr : &*r;
}

bool append(DbJournal &j, const void *bytes, std::size_t n) {
    if (!db_write_at(j.fd, bytes, n, j.length)) return false;
    j.length += n;
    return true;
}

// Puts this operation's header in front of its first entry; what follows them in the file
// from earlier operations has another nonce and is ignored.
bool start_saving(DbJournal &j) {
    if (j.fd < 0) j.fd = open(j.path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (j.fd < 0) {
        db_error = errno;
        return false;
    }
    j.length = 0;
    ++j.nonce;
    unsigned char header[kHeaderBytes];
    db_put_u32(header, kMagic);
    db_put_u32(header + 4, j.nonce);
    for (int i = 0; i < db_journal_files; ++i)
        db_put_u32(header + 8 + 4 * i, j.sizes[i]);
    db_put_u32(header + kHeaderBytes - 4, checksum(header + 4, kHeaderBytes - 8));
    j.saving = true;
    j.entry.assign(header, header + sizeof header);
    return true;
}

// The remembered bytes of [begin, end) of `file`, or null.
const unsigned char *remembered(const DbJournal &j, int file, std::uint64_t begin,
                                std::uint64_t end) {
    const auto &ranges = j.written[file];
    auto after = ranges.upper_bound(begin);
    if (after == ranges.begin()) return nullptr;
    auto r = std::prev(after);
    if (r->first + r->second.size() < end) return nullptr;
    return r->second.data() + (begin - r->first);
}

// Keeps what a write put in [offset, offset + n): overlapped ranges take the new bytes; a
// small write that overlaps none is remembered on its own when `keep`.
void remember(DbJournal &j, int file, std::uint64_t offset, const unsigned char *bytes,
              std::size_t n, bool keep) {
    auto &ranges = j.written[file];
    const std::uint64_t end = offset + n;
    auto r = ranges.upper_bound(offset);
    if (r != ranges.begin() && std::prev(r)->first + std::prev(r)->second.size() > offset) --r;
    bool overlapped = false;
    for (; r != ranges.end() && r->first < end; ++r) {
        overlapped = true;
        const std::uint64_t from = std::max(offset, r->first);
        const std::uint64_t to = std::min<std::uint64_t>(end, r->first + r->second.size());
        std::memcpy(r->second.data() + (from - r->first), bytes + (from - offset), to - from);
    }
    if (overlapped || !keep || n > kRememberBytes) return;
    if (j.written_bytes + n > kRememberTotal) {
        for (auto &f : j.written)
            f.clear();
        j.written_bytes = 0;
    }
    ranges.emplace(offset, std::vector<unsigned char>(bytes, bytes + n));
    j.written_bytes += n;
}

// Adds an entry for [begin, end) of file `file` to the bytes of the next journal write.
bool add_entry(DbJournal &j, int file, std::uint64_t begin, std::uint64_t end, bool overwritten) {
    const std::size_t at = j.entry.size();
    const std::size_t n = static_cast<std::size_t>(end - begin);
    j.entry.resize(at + kEntryHead + n + 4);
    unsigned char *e = j.entry.data() + at;
    db_put_u32(e, static_cast<std::uint32_t>(file));
    db_put_u32(e + 4, static_cast<std::uint32_t>(begin));
    db_put_u32(e + 8, static_cast<std::uint32_t>(n));
    if (const unsigned char *known = remembered(j, file, begin, end))
        std::memcpy(e + kEntryHead, known, n);
    else if (!db_read_at(j.fds[file], e + kEntryHead, n, begin))
        return false;
    db_put_u32(e + kEntryHead + n, checksum(e, kEntryHead + n, j.nonce));
    j.saved.push_back({file, begin, end, overwritten});
    return true;
}

// Appends the bytes of [begin, end) of file `file` in one write. The operation's first write
// carries the header, and also the ranges the last operation saved whose bytes are known
// without a read: operations in a row mostly overwrite the same headers and nodes, and a
// range saved that is not overwritten is put back as it is.
bool save_range(DbJournal &j, int file, std::uint64_t begin, std::uint64_t end) {
    if (!j.saving && !start_saving(j)) return false;
    const bool first = j.length == 0;
    if (!first) j.entry.clear();
    if (!add_entry(j, file, begin, end, true)) return false;
    for (std::size_t i = 0; first && i < j.last_saved.size(); ++i) {
        const Range &r = j.last_saved[i];
        const std::uint64_t to = std::min<std::uint64_t>(r.end, j.sizes[r.file]);
        if (r.begin < to && !covering(j, r.file, r.begin, to) &&
            remembered(j, r.file, r.begin, to) && !add_entry(j, r.file, r.begin, to, false))
            return false;
    }
    return append(j, j.entry.data(), j.entry.size());
}

// The whole entries of a journal's bytes; false when its header is not whole.
bool parse(const std::vector<unsigned char> &bytes, std::uint32_t sizes[db_journal_files],
           std::vector<std::size_t> &entries) {
    if (bytes.size() < kHeaderBytes || db_get_u32(bytes.data()) != kMagic ||
        db_get_u32(bytes.data() + kHeaderBytes - 4) != checksum(bytes.data() + 4, kHeaderBytes - 8))
        return false;
    const std::uint32_t nonce = db_get_u32(bytes.data() + 4);
    for (int i = 0; i < db_journal_files; ++i)
        sizes[i] = db_get_u32(bytes.data() + 8 + 4 * i);
    for (std::size_t at = kHeaderBytes; bytes.size() - at >= kEntryHead + 4;) {
        std::uint32_t file = db_get_u32(&bytes[at]), length = db_get_u32(&bytes[at + 8]);
        if (file >= db_journal_files || length > bytes.size() - at - kEntryHead - 4) break;
        std::size_t sum_at = at + kEntryHead + length;
        if (db_get_u32(&bytes[sum_at]) != checksum(&bytes[at], sum_at - at, nonce)) break;
        entries.push_back(at);
        at = sum_at + 4;
    }
    return true;
}

bool read_whole(int fd, std::vector<unsigned char> &bytes) {
    struct stat st;
    if (fstat(fd, &st) != 0) {
        db_error = errno;
        return false;
    }
    bytes.resize(static_cast<std::size_t>(st.st_size));
    return bytes.empty() || db_read_at(fd, bytes.data(), bytes.size(), 0);
}

} // namespace

bool db_journal_recover(const char *path, const char *const paths[db_journal_files]) {
    int jfd = open(path, O_RDONLY | O_CLOEXEC);
    if (jfd < 0) return true; // nothing to roll back
    std::vector<unsigned char> bytes;
    bool ok = read_whole(jfd, bytes);
    close(jfd);
    std::uint32_t sizes[db_journal_files];
    std::vector<std::size_t> entries;
    if (ok && parse(bytes, sizes, entries)) {
        int fds[db_journal_files];
        for (int i = 0; i < db_journal_files; ++i) {
            fds[i] = open(paths[i], O_RDWR | O_CLOEXEC);
            if (fds[i] < 0 && ok) db_error = errno, ok = false;
        }
        for (auto e = entries.rbegin(); ok && e != entries.rend(); ++e) {
            const unsigned char *entry = &bytes[*e];
            ok = db_write_at(fds[db_get_u32(entry)], entry + kEntryHead, db_get_u32(entry + 8),
                             db_get_u32(entry + 4));
        }
        for (int i = 0; i < db_journal_files; ++i) {
            if (ok && ftruncate(fds[i], sizes[i]) != 0) db_error = errno, ok = false;
            if (fds[i] >= 0) {
                db_sync_file(fds[i]);
                close(fds[i]);
            }
        }
    }
    // A journal without a whole header was cut before anything was overwritten.
    if (ok && unlink(path) != 0 && errno != ENOENT) db_error = errno, ok = false;
    return ok;
}

DbJournal *db_journal_attach(const char *path, const int fds[db_journal_files]) {
    auto *slot = std::find(std::begin(journals), std::end(journals), nullptr);
    if (slot == std::end(journals)) return nullptr;
    auto *j = new (std::nothrow) DbJournal;
    if (!j) return nullptr;
    j->path = path;
    std::copy(fds, fds + db_journal_files, j->fds);
    *slot = j;
    return j;
}

void db_journal_detach(DbJournal *journal) {
    if (!journal) return;
    db_journal_commit(journal);
    if (journal->fd >= 0) {
        close(journal->fd);
        unlink(journal->path.c_str());
    }
    std::replace(std::begin(journals), std::end(journals), journal,
                 static_cast<DbJournal *>(nullptr));
    delete journal;
}

void db_journal_begin(DbJournal *j) {
    if (!j) return;
    j->active = true;
    j->last_saved.clear();
    for (const Range &r : j->saved)
        if (r.overwritten) j->last_saved.push_back(r);
    j->saved.clear();
    for (int i = 0; !j->lengths_known && i < db_journal_files; ++i) {
        struct stat st;
        j->lengths[i] = fstat(j->fds[i], &st) == 0 ? static_cast<std::uint64_t>(st.st_size) : 0;
    }
    j->lengths_known = true;
    for (int i = 0; i < db_journal_files; ++i)
        j->sizes[i] = static_cast<std::uint32_t>(j->lengths[i]);
}

bool db_journal_commit(DbJournal *j) {
    if (!j || !j->active) return true;
    j->active = false;
    if (!j->saving) return true;
    j->saving = false;
    // A journal without its magic holds nothing to roll back.
    const unsigned char cleared[4] = {};
    return db_write_at(j->fd, cleared, sizeof cleared, 0);
}

bool db_journal_before_write(int fd, std::uint64_t offset, std::size_t n) {
    DbJournal *j;
    int file;
    if (!journal_of(fd, &j, &file) || !j->active) return true;
    std::uint64_t end = std::min<std::uint64_t>(offset + n, j->sizes[file]);
    if (offset >= end) return true;
    if (Range *r = covering(*j, file, offset, end)) {
        r->overwritten = true;
        return true;
    }
    return save_range(*j, file, offset, end);
}

void db_journal_after_write(int fd, std::uint64_t offset, const void *bytes, std::size_t n,
                            bool whole, bool keep) {
    DbJournal *j;
    int file;
    if (!journal_of(fd, &j, &file)) return;
    if (!whole) {
        // What a failed write left is unknown: read lengths and bytes afresh.
        j->lengths_known = false;
        for (auto &f : j->written)
            f.clear();
        j->written_bytes = 0;
        return;
    }
    j->lengths[file] = std::max(j->lengths[file], offset + n);
    remember(*j, file, offset, static_cast<const unsigned char *>(bytes), n, keep);
}
