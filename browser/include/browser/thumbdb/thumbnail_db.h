// The thumbnail cache of the folder shown: a data file (".ctf") of thumbnail pages appended one
// after another, and an index file (".cxf") of one record per thumbnail, at the two paths the
// folder document sets on the settings object. A pair left open for writing (its index's open
// flag still 1) is thrown away and made anew. The index is written whole to "<name>.cxf.new"
// and renamed over the old one, so its flag is 0 only in a complete file. The data file is
// locked against other writers while open for writing; a pair another writer holds is read,
// never replaced, while a broken one is replaced by the next addition. Offsets are 32-bit, as the
// files have them: a pair that would pass 4 GiB is started anew.
#pragma once

#include "browser/thumbdb/folder_entry.h"
#include "browser/thumbdb/record_table.h"

#include <sys/stat.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CPhysicalTreeCtlItem;
class CTreeCtlData;
class ShellFolder;
struct KitBitmap;
struct KitBitmapList;

class CThumbnailDB {
public:
    CThumbnailDB();
    virtual ~CThumbnailDB();
    CThumbnailDB(const CThumbnailDB &) = delete;
    CThumbnailDB &operator=(const CThumbnailDB &) = delete;

    bool Open(bool write);
    bool Create();
    void Close();
    bool Delete();

    // The data offset of the thumbnail of the file (its cached one when current), 0 on failure.
    // The pages are `pages` when given, else `bitmap` alone.
    std::uint32_t AddThumbnail(const std::string &path, const char *comment, const char *type,
                               int bits, const KitBitmap *bitmap, const std::uint16_t *width,
                               const std::uint16_t *height, const std::uint16_t *sourceBits,
                               const KitBitmapList *pages);
    // The current record of the file whose write time, in local seconds, is `time`; null when
    // there is none or it is stale (then marked so).
    ThumbnailRecord *Find(const std::string &path, std::int64_t time);
    bool SetFlags(ThumbnailRecord *record, std::uint16_t flags);
    // At the last "/" above position 0; else no folder and the whole path as the name.
    static void SplitPath(const std::string &path, std::string &folder, std::string &name);
    // The first page's offset and the number of pages written; -1 when nothing could be.
    std::int64_t WriteBitmapPages(int bits, const KitBitmap *bitmap, const KitBitmapList *pages,
                                  std::uint32_t &pageCount);
    bool LoadIndex();
    void SaveIndex();

    static bool WriteDataHeader(int file, std::uint32_t pageWord);
    static bool WriteIndexHeader(int file);
    // The first 8 bytes of a data file or an index file.
    static bool CheckDataHeader(const unsigned char *bytes, std::size_t size,
                                std::uint32_t &pageWord);
    static bool CheckIndexHeader(const unsigned char *bytes, std::size_t size);

    // The entries of a folder: a shell node's listing, the children of the root of a tree the
    // shell does not back, else the files of the path. False when the folder cannot be listed.
    virtual bool ListFolder(CTreeCtlData *node, const std::string &path, bool flatNames);
    // Entries of the ids a shell folder listed: files whose thumbnails are cached, with their
    // current records, and items shown by their icons.
    virtual bool ListShellFolder(const std::shared_ptr<ShellFolder> &folder,
                                 const std::vector<ItemIdList> &ids, CPhysicalTreeCtlItem *node,
                                 const std::string &path, bool flatNames);
    virtual void ClearFolderEntries();
    const std::vector<FolderEntry *> &GetFolderEntries() const { return m_entries; }

    bool IsReadOnly() const { return m_readOnly; }
    // True while the index file is written.
    virtual bool IsSaving() const { return m_saving; }
    bool IsOpen() const { return m_openResult; }
    const CRecordTable &GetRecordTable() const { return m_table; }

protected:
    // For a listing of another kind: the entry joins the list, which owns it.
    void AddFolderEntry(FolderEntry *entry) { m_entries.push_back(entry); }

private:
    // The current record of a listed file, by its cache path and the write time of the file at
    // the stat path; none from a read-only pair.
    ThumbnailRecord *FindListedRecord(const std::string &cachePath, const std::string &statPath);
    bool OpenFiles(bool write);
    void CloseFiles();
    bool DeleteFiles();

    std::uint32_t m_pageWord = 512;
    bool m_readOnly = false;
    bool m_heldByOther = false; // the data file is another writer's
    std::string m_defaultType = "JPG";
    int m_dataFile = -1;
    int m_indexFile = -1;
    std::vector<FolderEntry *> m_entries;
    FolderEntry *m_currentEntry = nullptr;
    CRecordTable m_table{RECORD_BUCKETS, KEY_BY_VOLUME};
    bool m_writable = false;
    std::atomic<bool> m_saving{false};
    bool m_openResult = false;
    IndexBytes m_indexBytes;
};

// The local calendar time of a file's last write in whole seconds, as lookups take it.
std::int64_t LocalWriteSeconds(const struct stat &info);
