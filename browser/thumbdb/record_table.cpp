/*
 * Holds the folders of the thumbnail index in hash buckets and moves them between memory and the
 * index file. Load reads only the directory of folder headers, and each folder fetches its records
 * later from the shared file bytes. Lookups and inserts go through Select, which makes the wanted
 * folder current and creates it when it is not there.
 */
#include "browser/thumbdb/record_table.h"

namespace {
constexpr char kIndexFolderMarker = 0x2E;
// The index header and its open flag come before the directory offset.
constexpr std::size_t kIndexFirstBlock = 13;
} // namespace

CRecordTable::CRecordTable(int buckets, int keyMode)
    : m_buckets(std::size_t(buckets > 0 ? buckets : 1), nullptr), m_keyMode(keyMode) {}

CRecordTable::~CRecordTable() {
    RemoveAll();
}

void CRecordTable::RemoveAll() {
    for (CTableLink *&head : m_buckets) {
        while (head) {
            CTableLink *next = head->m_next;
            CTableLink::Destroy(head);
            head = next;
        }
    }
    // Both would outlive the folders just freed: m_current would dangle, and the remembered key
    // belongs to the old contents.
    m_current = nullptr;
    m_hasKeyed = false;
}

// The word at start gives the directory's offset. The directory holds, for each bucket, its folder
// headers, each after a nonzero marker, and a zero byte to end the bucket.
bool CRecordTable::Load(IndexBytes file, std::size_t start) {
    RemoveAll();
    IndexReader in(file, start);
    std::uint32_t directory = 0;
    if (!in.ReadU32(directory) || directory < kIndexFirstBlock || !in.Seek(directory)) return false;
    for (CTableLink *&head : m_buckets) {
        CTableLink **tail = &head;
        std::uint8_t marker = 0;
        if (!in.ReadU8(marker)) return false;
        while (marker != 0) {
            CTableLink *folder = CTableLink::Make(std::string());
            *tail = folder;
            tail = &folder->m_next;
            if (!folder->ReadHeader(in, kIndexFirstBlock, directory)) return false;
            // The folder shares ownership of the bytes, since its records are read from them long
            // after Load returns.
            folder->m_file = file;
            if (!in.ReadU8(marker)) return false;
        }
    }
    return true;
}

// Blocks of records come first and the directory last, because a header needs its block's offset.
// The word at the front is filled in once the directory's position is known.
bool CRecordTable::Save(std::string &out) {
    const std::size_t at = out.size();
    AppendU32(out, 0);
    std::vector<CTableLink *> written;
    for (CTableLink *head : m_buckets)
        for (CTableLink *folder = head; folder; folder = folder->m_next)
            if (folder->WriteRecords(out)) written.push_back(folder);
    PutU32(out, at, std::uint32_t(out.size()));
    std::size_t next = 0;
    for (CTableLink *head : m_buckets) {
        for (CTableLink *folder = head; folder; folder = folder->m_next) {
            // A folder whose records could not be loaded wrote no block and gets no header. The
            // list was filled in this same order, so one running index is enough.
            if (next == written.size() || written[next] != folder) continue;
            ++next;
            out.push_back(kIndexFolderMarker);
            folder->WriteHeader(out);
        }
        out.push_back('\0');
    }
    return true;
}

void CRecordTable::LoadAllFolders() {
    for (CTableLink *head : m_buckets)
        for (CTableLink *folder = head; folder; folder = folder->m_next)
            if (!folder->LoadRecords()) return;
}

void CRecordTable::Select(const std::string &folder) {
    const std::string key = FolderKey(folder);
    if (m_current && m_current->m_key == key) return;
    m_current = nullptr;
    CTableLink *&head = m_buckets[std::size_t(Hash(key))];
    for (CTableLink *link = head; link; link = link->m_next) {
        if (link->m_key == key) {
            m_current = link;
            return;
        }
    }
    CTableLink *made = CTableLink::Make(key);
    // New folders go to the front of their bucket.
    made->m_next = head;
    head = made;
    m_current = made;
}

void CRecordTable::InsertRecord(const std::string &folder, const std::string &name,
                                ThumbnailRecord *record) {
    Select(folder);
    m_current->Insert(name, record);
}

ThumbnailRecord *CRecordTable::FindRecord(const std::string &folder, const std::string &name,
                                          std::int64_t time) {
    Select(folder);
    ThumbnailRecord *record = m_current->Find(name, time);
    // The key leaves out the mount point, so the full path is rebuilt from the folder asked for.
    if (record && m_keyMode == KEY_BY_VOLUME)
        record->m_fullPath = folder.empty() ? record->m_name : folder + "/" + record->m_name;
    return record;
}
