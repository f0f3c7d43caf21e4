// The thumbnail cache's record table: a hash table of folders, each holding a hash table of the
// records of its files, loaded from an index file's directory on opening (a folder's records
// only when first needed) and written back whole on closing. Keys compare byte for byte, case
// included: the file system tells "a.jpg" and "A.JPG" apart. Folders and records live in the
// browser's record block allocator.
#pragma once

#include "browser/thumbdb/index_bytes.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Record flag bits.
enum : std::uint16_t {
    RECORD_STALE = 1, // the source file's write time differed when last looked up
};

// The longest string an index holds; a longer one fails the load and is never written.
constexpr std::size_t INDEX_STRING_LIMIT = 1023;
// Buckets of a folder and of the database's table of folders.
constexpr int RECORD_BUCKETS = 211;
// The key mode of the database's table: folders on mounted volumes keyed by the volume.
constexpr int KEY_BY_VOLUME = 512;

struct ThumbnailRecord {
    std::uint32_t m_indexPosition = 0; // where it was read; 0 when made since opening
    std::uint32_t m_pageCount = 0;
    std::uint32_t m_dataOffset = 0; // of the first page's length word
    std::uint16_t m_flags = 0;
    std::uint16_t m_sourceWidth = 0, m_sourceHeight = 0, m_sourceBits = 0;
    std::uint64_t m_lastWriteTime = 0; // FILETIME of the source file
    std::string m_type;
    std::string m_fullPath; // in memory only
    std::string m_name;
    std::string m_comment;
    ThumbnailRecord *m_next = nullptr;

    static ThumbnailRecord *Make();
    static void Destroy(ThumbnailRecord *record);

    bool Read(IndexReader &in);
    // Past one record as Read would take it.
    static bool Skip(IndexReader &in);
    void Write(std::string &out) const;
    static bool ReadString(IndexReader &in, std::string &text);
    static void WriteString(std::string &out, const std::string &text);
};

class CHashable {
public:
    virtual ~CHashable() = default;
    virtual int GetBucketCount() const = 0;
    // The sum of the bytes at even positions, modulo the bucket count.
    int Hash(const std::string &key) const;
};

class CTableLink : public CHashable {
public:
    static CTableLink *Make(const std::string &key);
    static void Destroy(CTableLink *folder);
    ~CTableLink() override;

    int GetBucketCount() const override { return RECORD_BUCKETS; }
    const std::string &GetKey() const { return m_key; }
    bool IsLoaded() const { return m_loaded; }
    std::uint32_t GetBlockOffset() const { return m_blockOffset; }
    // The chain of a bucket of a loaded folder, read from the index when first asked for.
    ThumbnailRecord *GetHead(int bucket) { return Bucket(bucket); }
    CTableLink *GetNext() const { return m_next; }

    // Checks the whole block; each bucket's records are made when it is first looked at.
    bool LoadRecords();
    // Appends the folder's block; false, nothing written, when it cannot be loaded.
    bool WriteRecords(std::string &out);
    // A directory entry: the key, then a block offset that must lie between `first` and `end`.
    bool ReadHeader(IndexReader &in, std::size_t first, std::size_t end);
    void WriteHeader(std::string &out) const;

    void Insert(const std::string &name, ThumbnailRecord *record);
    // The first record of the name: null when its write time, in local seconds, is not `time`
    // (it is then marked stale).
    ThumbnailRecord *Find(const std::string &name, std::int64_t time);
    // Exact names, as everywhere in the table.
    ThumbnailRecord *FindByName(const std::string &name);
    bool Contains(const std::string &name);
    void Remove(const std::string &name);

private:
    friend class CRecordTable;
    CTableLink() = default;
    bool CheckBlock();
    ThumbnailRecord *&Bucket(int bucket);
    void Clear();

    std::string m_key;
    CTableLink *m_next = nullptr;
    ThumbnailRecord *m_buckets[RECORD_BUCKETS] = {};
    // Where a bucket's records lie still unread in m_file; 0 once read, or for an empty one.
    std::size_t m_unreadAt[RECORD_BUCKETS] = {};
    std::uint32_t m_blockOffset = 0;
    bool m_loaded = true;
    IndexBytes m_file;
};

class CRecordTable : public CHashable {
public:
    CRecordTable(int buckets, int keyMode);
    ~CRecordTable() override;
    CRecordTable(const CRecordTable &) = delete;
    CRecordTable &operator=(const CRecordTable &) = delete;

    int GetBucketCount() const override { return int(m_buckets.size()); }
    // The directory of an index, from `start` (behind the open flag) on; false when any part
    // of it is missing or out of place. The table is emptied first.
    bool Load(IndexBytes file, std::size_t start);
    // Appends the blocks, then the directory, then fills in the directory offset at `out`'s
    // size on entry. A folder whose block cannot be read is left out.
    bool Save(std::string &out);
    void LoadAllFolders();
    void RemoveAll();

    void Select(const std::string &folder);
    void InsertRecord(const std::string &folder, const std::string &name, ThumbnailRecord *record);
    ThumbnailRecord *FindRecord(const std::string &folder, const std::string &name,
                                std::int64_t time);
    CTableLink *GetCurrent() const { return m_current; }
    CTableLink *GetFirstFolder(int bucket) const { return m_buckets[std::size_t(bucket)]; }
    // The key of a folder path in the table's mode.
    std::string FolderKey(const std::string &folder);

private:
    std::vector<CTableLink *> m_buckets;
    CTableLink *m_current = nullptr;
    int m_keyMode;
    // The last folder path keyed and its key, so that runs of lookups ask for the mounts once.
    std::string m_keyedPath, m_keyedKey;
    bool m_hasKeyed = false;
};

struct ShellDrive;
// The name of a drive's volume: its label, else its file system's UUID; empty when it has
// neither.
std::string GetVolumeLabel(const ShellDrive &drive);

// A FILETIME (100 ns since 1601, UTC) from a file time, and the local calendar time of one in
// whole seconds, as lookups compare them.
std::uint64_t FileTimeFromUnix(std::int64_t seconds, std::int64_t nanoseconds);
std::int64_t FileTimeToLocalSeconds(std::uint64_t filetime);
