/*
 * Keeps thumbnails in a pair of files: JPEG pages appended to a data file, and an index of records
 * that point into it. Opening reads the whole index into memory, where the record table works on
 * it, and closing writes it back. In between, a flag byte in the index file stays 1 while the pair
 * is open for writing, so a pair that was never closed properly is recognised on the next opening
 * and replaced. Lookups open the pair on demand, and adding a thumbnail reopens it for writing
 * when needed.
 */
#include "browser/thumbdb/thumbnail_db.h"

#include "browser/document/browser_settings.h"
#include "browser/render/imaging_kit.h"
#include "browser/render/kit_bitmap.h"
#include "platform/base/movable_memory.h"
#include "platform/base/whole_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
constexpr std::size_t kPairHeaderSize = 8;
constexpr std::size_t kIndexOpenFlagAt = 8;
// Offsets and page lengths are stored in 32 bits, which bounds both the data file and a single
// page.
constexpr std::uint64_t kLargestPair = 0xFFFFFFFFu;

const std::string &data_path() {
    return theBrowserApp().m_thumbDataPath;
}
const std::string &index_path() {
    return theBrowserApp().m_thumbIndexPath;
}

bool pair_file_exists(const std::string &path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

// A write may take only part of the bytes or be interrupted by a signal, so it goes on until
// everything is written or a real error comes.
bool pair_write_all(int file, const void *bytes, std::size_t size) {
    const char *at = static_cast<const char *>(bytes);
    while (size > 0) {
        const ssize_t wrote = ::write(file, at, size);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) return false;
        at += wrote;
        size -= std::size_t(wrote);
    }
    return true;
}

// Reads at a given offset without moving the file position. Reaching the end of the file early is
// a failure, not a short result.
bool pair_read_exactly(int file, std::uint64_t at, void *bytes, std::size_t size) {
    char *to = static_cast<char *>(bytes);
    while (size > 0) {
        const ssize_t got = ::pread(file, to, size, off_t(at));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        to += got;
        at += std::uint64_t(got);
        size -= std::size_t(got);
    }
    return true;
}

bool pair_read_whole(int file, std::string &bytes) {
    struct stat info {};
    if (::fstat(file, &info) != 0 || info.st_size < 0) return false;
    bytes.resize(std::size_t(info.st_size));
    return bytes.empty() || pair_read_exactly(file, 0, bytes.data(), bytes.size());
}

// Opened for reading and writing with other writers kept out, or for reading alone.
int open_pair_file(const std::string &path, bool write, bool create) {
    const int flags = (write ? O_RDWR : O_RDONLY) | (create ? O_CREAT : 0) | O_CLOEXEC;
    const int file = ::open(path.c_str(), flags, 0600);
    if (file < 0 || !write) return file;
    // The lock is asked for without waiting, so a file held by another writer gives -1 at once. It
    // lasts until the descriptor is closed.
    if (::flock(file, LOCK_EX | LOCK_NB) != 0) {
        ::close(file);
        return -1;
    }
    return file;
}

void close_pair_file(int &file) {
    if (file >= 0) ::close(file);
    file = -1;
}

// The pictures of a thumbnail as the kit saves them, in page order.
struct SavedPages {
    std::vector<std::string> pages;
    std::uint64_t bytes = 0; // length words included
};

bool save_thumbnail_page(const KitBitmap &page, int bits, SavedPages &saved) {
    MemHandle block = 0;
    if (ImagingKit::SaveToMemory(page, ImagingKit::KIT_FORMAT_JPEG, bits,
                                 ImagingKit::KIT_QUALITY_DEFAULT, block) < 1)
        return false;
    const void *bytes = mem_lock_for_reading(block);
    const std::size_t size = mem_size(block);
    const bool ok = bytes && size <= kLargestPair;
    if (ok) {
        saved.pages.emplace_back(static_cast<const char *>(bytes), size);
        // A page of 1000 bytes counts as 1004 here, which lets the size check in WriteBitmapPages
        // know the exact growth of the file.
        saved.bytes += 4 + std::uint64_t(size);
    }
    mem_unlock(block);
    mem_free(block);
    return ok;
}

// The pages to write: the list's items up to the first that cannot be fetched, else the bitmap.
bool save_thumbnail_pages(int bits, const KitBitmap *bitmap, const KitBitmapList *list,
                          SavedPages &saved) {
    // A list, when given, takes precedence and the bitmap is not looked at. A list that yields no
    // page at all is a failure.
    if (!list) return bitmap && save_thumbnail_page(*bitmap, bits, saved);
    int count = 0;
    for (int index = 0;; ++index) {
        if (ImagingKit::CountList(list, count) < 1) return false;
        if (index >= count) return !saved.pages.empty();
        KitBitmap page;
        if (ImagingKit::FetchItem(list, index, page) < 1) return !saved.pages.empty();
        if (!save_thumbnail_page(page, bits, saved)) return false;
    }
}

bool fits_index_string(const char *text) {
    return !text || std::strlen(text) <= INDEX_STRING_LIMIT;
}
} // namespace

// Converts through a file time just as a stored record's time is converted, so that the two can be
// compared for equality in CTableLink::Find.
std::int64_t LocalWriteSeconds(const struct stat &info) {
    return FileTimeToLocalSeconds(FileTimeFromUnix(info.st_mtim.tv_sec, info.st_mtim.tv_nsec));
}

CThumbnailDB::CThumbnailDB() {
    m_entries.reserve(500);
}

CThumbnailDB::~CThumbnailDB() {
    Close();
}

bool CThumbnailDB::CheckDataHeader(const unsigned char *bytes, std::size_t size,
                                   std::uint32_t &pageWord) {
    if (!bytes || size < kPairHeaderSize || std::memcmp(bytes, "TDMI", 4) != 0) return false;
    pageWord = LittleU32(bytes + 4);
    return true;
}

bool CThumbnailDB::CheckIndexHeader(const unsigned char *bytes, std::size_t size) {
    return bytes && size >= kPairHeaderSize && std::memcmp(bytes, "XIMI", 4) == 0;
}

bool CThumbnailDB::WriteDataHeader(int file, std::uint32_t pageWord) {
    std::string header = "TDMI";
    AppendU32(header, pageWord);
    return ::lseek(file, 0, SEEK_SET) == 0 && pair_write_all(file, header.data(), header.size());
}

// Writes nine bytes, the last being the open flag, already 1 because a newly created pair is open
// for writing. SaveIndex writes the same layout with the flag at 0.
bool CThumbnailDB::WriteIndexHeader(int file) {
    std::string header = "XIMI";
    AppendU32(header, 0);
    AppendU8(header, 1);
    return ::lseek(file, 0, SEEK_SET) == 0 && pair_write_all(file, header.data(), header.size());
}

void CThumbnailDB::CloseFiles() {
    close_pair_file(m_dataFile);
    close_pair_file(m_indexFile);
    m_indexBytes.reset();
}

bool CThumbnailDB::DeleteFiles() {
    ::unlink(index_path().c_str());
    ::unlink(data_path().c_str());
    return true;
}

// Leaves the pair open and the index loaded, or returns false with the files closed. When either
// file is missing both are created, and the pair is then writable whatever was asked for.
bool CThumbnailDB::Open(bool write) {
    m_writable = false;
    if (m_openResult) Close();
    CloseFiles();
    m_readOnly = false;
    m_heldByOther = false;
    if (!pair_file_exists(data_path()) || !pair_file_exists(index_path())) {
        m_writable = true;
        return m_openResult = Create();
    }
    if (!OpenFiles(write)) {
        // Makes FindListedRecord and SetFlags give up until a later Open clears it. Close does not
        // reset m_heldByOther, so the caller can still see why the opening failed.
        m_readOnly = true;
        Close();
        return false;
    }
    // This looks at the bytes as they were read, before OpenFiles set the flag in the file itself,
    // so a pair just opened for writing does not mistake its own mark for an old one.
    if (m_indexBytes->at(kIndexOpenFlagAt) != 0) {
        // Left open for writing: what it holds cannot be trusted.
        Close();
        DeleteFiles();
        // With the files gone, the second call takes the branch that creates them instead of
        // coming back here.
        m_openResult = Open(write);
        if (!m_openResult) m_readOnly = true;
        return m_openResult;
    }
    m_writable = write;
    return m_openResult = true;
}

// May return false with descriptors still open; Open then closes them. The open flag is set only
// after both headers have been checked, so a file of another kind is not written to.
bool CThumbnailDB::OpenFiles(bool write) {
    m_dataFile = open_pair_file(data_path(), write, false);
    if (m_dataFile < 0) {
        // The second try, for reading alone, takes no lock. If it succeeds the file exists and can
        // be read, and only the opening for writing failed.
        m_dataFile = open_pair_file(data_path(), false, false);
        // Another writer has it: it may be read, never changed nor replaced.
        m_heldByOther = m_dataFile >= 0;
        return false;
    }
    unsigned char header[kPairHeaderSize];
    if (!pair_read_exactly(m_dataFile, 0, header, sizeof header) ||
        !CheckDataHeader(header, sizeof header, m_pageWord))
        return false;
    m_indexFile = open_pair_file(index_path(), write, false);
    auto bytes = std::make_shared<std::string>();
    if (m_indexFile < 0 || !pair_read_whole(m_indexFile, *bytes) ||
        !CheckIndexHeader(reinterpret_cast<const unsigned char *>(bytes->data()), bytes->size()) ||
        bytes->size() <= kIndexOpenFlagAt)
        return false;
    // The table shares this buffer and reads records from it on demand, so it must not change
    // while the table is in use.
    m_indexBytes = std::move(bytes);
    if (write) {
        const unsigned char open = 1;
        if (::pwrite(m_indexFile, &open, 1, kIndexOpenFlagAt) != 1) return false;
    }
    // The table's part begins at byte 9, after the eight header bytes and the flag.
    return LoadIndex();
}

bool CThumbnailDB::Create() {
    CloseFiles();
    m_table.RemoveAll();
    m_dataFile = open_pair_file(data_path(), true, true);
    m_pageWord = 512;
    // The file is emptied only after open_pair_file has locked it. Truncating in the open call
    // itself would wipe a file that another writer is using.
    if (m_dataFile < 0 || ::ftruncate(m_dataFile, 0) != 0 ||
        !WriteDataHeader(m_dataFile, m_pageWord)) {
        CloseFiles();
        return false;
    }
    m_indexFile = open_pair_file(index_path(), true, true);
    if (m_indexFile < 0 || ::ftruncate(m_indexFile, 0) != 0 || !WriteIndexHeader(m_indexFile)) {
        CloseFiles();
        return false;
    }
    return true;
}

void CThumbnailDB::Close() {
    close_pair_file(m_dataFile);
    // An open index descriptor shows that there may be something to save. It is closed only after
    // SaveIndex, so the lock is held while the new index is written.
    if (m_indexFile >= 0) SaveIndex();
    CloseFiles();
    m_table.RemoveAll();
    m_openResult = false;
    ClearFolderEntries();
}

bool CThumbnailDB::Delete() {
    Close();
    return DeleteFiles();
}

bool CThumbnailDB::LoadIndex() {
    return m_indexBytes && m_table.Load(m_indexBytes, kIndexOpenFlagAt + 1);
}

void CThumbnailDB::SaveIndex() {
    m_saving = true;
    // Only a pair opened for writing is saved. The table is emptied in either case, so nothing may
    // use its records after this call.
    if (!m_readOnly && m_writable) {
        // The folders read their records from the old index bytes, so they are loaded before the
        // new index is put together.
        m_table.LoadAllFolders();
        std::string bytes = "XIMI";
        AppendU32(bytes, 0);
        // The zero is the open flag, which marks the pair as properly closed once these bytes
        // reach the file.
        AppendU8(bytes, 0);
        m_table.Save(bytes);
        // A failed write leaves the old index, open flag set: the pair is made anew next time.
        write_file_whole(index_path(), bytes);
    }
    m_table.RemoveAll();
    m_saving = false;
}

void CThumbnailDB::ClearFolderEntries() {
    // The list owns its entries, so pointers to them, m_currentEntry among them, end here.
    for (FolderEntry *entry : m_entries)
        delete entry;
    m_entries.clear();
    m_currentEntry = nullptr;
}

// Gives /a and b.jpg for /a/b.jpg. For /b.jpg the slash is at position 0, so the folder is empty
// and the name stays /b.jpg.
void CThumbnailDB::SplitPath(const std::string &path, std::string &folder, std::string &name) {
    const std::size_t slash = path.rfind('/');
    if (slash != std::string::npos && slash > 0) {
        folder = path.substr(0, slash);
        name = path.substr(slash + 1);
    } else {
        folder.clear();
        name = path;
    }
}

// Replaces all the flags, so a caller that wants to change one must pass the others along. The
// change reaches the file only when the index is saved.
bool CThumbnailDB::SetFlags(ThumbnailRecord *record, std::uint16_t flags) {
    if (!record || m_readOnly) return false;
    record->m_flags = flags;
    return true;
}

// The record belongs to the table and is valid only until the table is emptied, as Close does.
// Null means no record, one with another write time, or a pair that could not be opened.
ThumbnailRecord *CThumbnailDB::Find(const std::string &path, std::int64_t time) {
    if (!m_openResult && !Open(false)) {
        DeleteFiles();
        if (!Open(false)) return nullptr;
    }
    std::string folder, name;
    SplitPath(path, folder, name);
    return m_table.FindRecord(folder, name, time);
}

std::int64_t CThumbnailDB::WriteBitmapPages(int bits, const KitBitmap *bitmap,
                                            const KitBitmapList *pages, std::uint32_t &pageCount) {
    pageCount = 0;
    SavedPages saved;
    // The pages are encoded before the file is touched, so a picture that cannot be encoded leaves
    // the data file as it was.
    if (!save_thumbnail_pages(bits, bitmap, pages, saved)) return -1;
    off_t end = ::lseek(m_dataFile, 0, SEEK_END);
    if (end < 0) return -1;
    if (std::uint64_t(end) + saved.bytes > kLargestPair) {
        // The offsets are 32-bit: the pair starts anew rather than pass them.
        Delete();
        if (!Open(true)) return -1;
        // The end has to be taken again, as the old offset belonged to the deleted file. In a new
        // pair it is 8, just behind the header.
        end = ::lseek(m_dataFile, 0, SEEK_END);
        if (end < 0 || std::uint64_t(end) + saved.bytes > kLargestPair) return -1;
    }
    for (const std::string &page : saved.pages) {
        std::string framed;
        framed.reserve(4 + page.size());
        AppendU32(framed, std::uint32_t(page.size()));
        framed += page;
        // Each page is a length word followed by its bytes. Pages follow each other without gaps,
        // so the offset of the first and the page count are enough to find them all.
        if (::lseek(m_dataFile, 0, SEEK_END) < 0 ||
            !pair_write_all(m_dataFile, framed.data(), framed.size()))
            return -1;
    }
    pageCount = std::uint32_t(saved.pages.size());
    return std::int64_t(end);
}

// Returns the offset of the thumbnail's first page, or 0 on failure. No thumbnail can start at 0,
// because the data header takes the first eight bytes.
std::uint32_t CThumbnailDB::AddThumbnail(const std::string &path, const char *comment,
                                         const char *type, int bits, const KitBitmap *bitmap,
                                         const std::uint16_t *width, const std::uint16_t *height,
                                         const std::uint16_t *sourceBits,
                                         const KitBitmapList *pages) {
    // A pair broken on opening is replaced below; one another writer holds is left alone.
    if (path.empty() || (m_readOnly && m_heldByOther)) return 0;
    std::string folder, name;
    SplitPath(path, folder, name);
    // What the index could not read back is never written to it.
    if (name.size() > INDEX_STRING_LIMIT || folder.size() > INDEX_STRING_LIMIT ||
        !fits_index_string(comment) || !fits_index_string(type))
        return 0;
    // A pair open only for reading is opened again for writing, which empties the table and the
    // folder entries; pointers to either do not survive this call.
    if (!m_writable || !m_openResult) {
        if (!Open(true)) {
            if (m_heldByOther) return 0;
            DeleteFiles();
            if (!Open(true)) return 0;
        }
    }
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return 0;
    // A record with the file's present write time is reused and no page is written. If the time
    // differs, Find marks the old record stale and returns null, and the new one goes in ahead of
    // it.
    if (ThumbnailRecord *found = Find(path, LocalWriteSeconds(info))) {
        if (found->m_flags & RECORD_STALE) SetFlags(found, found->m_flags & ~RECORD_STALE);
        return found->m_dataOffset;
    }
    // The pages written, not the list's count: a list cut short keeps only what was written.
    std::uint32_t count = 0;
    const std::int64_t offset = WriteBitmapPages(bits, bitmap, pages, count);
    if (offset < 0) return 0;
    ThumbnailRecord *record = ThumbnailRecord::Make();
    record->m_pageCount = count;
    record->m_dataOffset = std::uint32_t(offset);
    record->m_sourceWidth = width ? *width : 0;
    record->m_sourceHeight = height ? *height : 0;
    record->m_sourceBits = sourceBits ? *sourceBits : 0;
    // The write time comes from the stat call made before the pages were written, so a file
    // changed in the meantime no longer matches and is seen as changed at the next lookup.
    record->m_lastWriteTime = FileTimeFromUnix(info.st_mtim.tv_sec, info.st_mtim.tv_nsec);
    record->m_type = type ? type : m_defaultType;
    record->m_fullPath = path;
    record->m_comment = comment ? comment : "";
    record->m_name = name;
    // The table takes the record over and may destroy it at once if its folder cannot be loaded,
    // so it is not touched after this and the offset is returned from the local variable.
    m_table.InsertRecord(folder, name, record);
    return std::uint32_t(offset);
}
