/*
 * Keeps the records of one folder in hash buckets and reads them from the index bytes as late as
 * it can. ReadHeader only notes where the folder's block lies, LoadRecords checks the whole block
 * once, and Bucket turns one bucket's bytes into records when it is first used. Methods that look
 * at records must therefore call LoadRecords first and reach the lists through Bucket, not through
 * m_buckets.
 */
#include "browser/items/record_block_allocator.h"
#include "browser/thumbdb/record_table.h"

#include <algorithm>
#include <iterator>
#include <new>

namespace {
constexpr char kIndexRecordMarker = 0x2E;
// A block is at least one end byte per bucket.
constexpr std::size_t kSmallestBlock = RECORD_BUCKETS;
} // namespace

// Adds every second byte only: "abc" gives 97 + 99 = 196, which is bucket 6 of 10, and "axc" lands
// there too. The index stores entries by bucket, so a changed sum would make saved entries
// impossible to find.
int CHashable::Hash(const std::string &key) const {
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i < key.size(); i += 2)
        sum += static_cast<unsigned char>(key[i]);
    return int(sum % std::uint32_t(GetBucketCount()));
}

// The object is built in a cell of the shared allocator, so it must be freed through Destroy and
// not with delete.
CTableLink *CTableLink::Make(const std::string &key) {
    void *cell = RecordBlockAllocator::Shared().AllocateZeroed(1, sizeof(CTableLink));
    CTableLink *folder = new (cell) CTableLink;
    folder->m_key = key;
    return folder;
}

void CTableLink::Destroy(CTableLink *folder) {
    if (!folder) return;
    folder->~CTableLink();
    RecordBlockAllocator::Shared().Free(folder);
}

CTableLink::~CTableLink() {
    Clear();
}

void CTableLink::Clear() {
    for (ThumbnailRecord *&head : m_buckets) {
        while (head) {
            ThumbnailRecord *next = head->m_next;
            ThumbnailRecord::Destroy(head);
            head = next;
        }
    }
    // Without this, Bucket would read the removed records back from the file bytes.
    std::fill(std::begin(m_unreadAt), std::end(m_unreadAt), 0);
}

bool CTableLink::LoadRecords() {
    if (m_loaded) return true;
    if (!CheckBlock()) {
        // A broken block gives no records at all: the folder stays unloaded.
        std::fill(std::begin(m_unreadAt), std::end(m_unreadAt), 0);
        return false;
    }
    m_loaded = true;
    return true;
}

// Most lookups touch a few buckets of a folder: the block is walked through once to be sure
// of it, and each bucket's records are made only when the bucket is first looked at.
bool CTableLink::CheckBlock() {
    IndexReader in(m_file);
    if (!in.Seek(m_blockOffset)) return false;
    for (int bucket = 0; bucket < RECORD_BUCKETS; ++bucket) {
        const std::size_t at = in.Position();
        std::uint8_t marker = 0;
        if (!in.ReadU8(marker)) return false;
        // The offset is that of the first marker, so Bucket can start with the same loop. Zero can
        // mean nothing unread because blocks lie behind the index header.
        if (marker != 0) m_unreadAt[bucket] = at;
        while (marker != 0)
            if (!ThumbnailRecord::Skip(in) || !in.ReadU8(marker)) return false;
    }
    return true;
}

ThumbnailRecord *&CTableLink::Bucket(int bucket) {
    ThumbnailRecord *&head = m_buckets[bucket];
    const std::size_t at = m_unreadAt[bucket];
    if (at == 0) return head;
    // Cleared before reading, so the bucket is filled just once even if a record fails to read.
    m_unreadAt[bucket] = 0;
    // These bytes were walked through whole by CheckBlock.
    IndexReader in(m_file, at);
    ThumbnailRecord **tail = &head;
    std::uint8_t marker = 0;
    while (in.ReadU8(marker) && marker != 0) {
        ThumbnailRecord *record = ThumbnailRecord::Make();
        *tail = record;
        // Appending at the tail keeps the order of the file, in which a newer record precedes an
        // older one of the same name.
        tail = &record->m_next;
        if (!record->Read(in)) break;
    }
    return head;
}

bool CTableLink::WriteRecords(std::string &out) {
    // Has to come before the offset is replaced, because the check of the block seeks to the old
    // one. Buckets still unread are not affected, as they hold their own positions in the old
    // bytes.
    if (!LoadRecords()) return false;
    m_blockOffset = std::uint32_t(out.size());
    for (int bucket = 0; bucket < RECORD_BUCKETS; ++bucket) {
        for (ThumbnailRecord *record = Bucket(bucket); record; record = record->m_next) {
            out.push_back(kIndexRecordMarker);
            record->Write(out);
        }
        out.push_back('\0');
    }
    return true;
}

bool CTableLink::ReadHeader(IndexReader &in, std::size_t first, std::size_t end) {
    if (!ThumbnailRecord::ReadString(in, m_key) || !in.ReadU32(m_blockOffset)) return false;
    // The test on end comes before the subtraction, which would wrap around for a directory closer
    // to the start than one block.
    if (m_blockOffset < first || end < kSmallestBlock || m_blockOffset > end - kSmallestBlock)
        return false;
    m_loaded = false;
    m_file = nullptr;
    return true;
}

void CTableLink::WriteHeader(std::string &out) const {
    ThumbnailRecord::WriteString(out, m_key);
    AppendU32(out, m_blockOffset);
}

// Takes ownership of the record, which is destroyed at once if the folder cannot be loaded. Going
// in at the front, it hides an older record of the same name from FindByName.
void CTableLink::Insert(const std::string &name, ThumbnailRecord *record) {
    if (!LoadRecords()) {
        ThumbnailRecord::Destroy(record);
        return;
    }
    ThumbnailRecord *&head = Bucket(Hash(name));
    record->m_next = head;
    head = record;
}

ThumbnailRecord *CTableLink::Find(const std::string &name, std::int64_t time) {
    ThumbnailRecord *record = FindByName(name);
    if (!record) return nullptr;
    // Both sides are local seconds, so fractions of a second do not count. A record with another
    // time is kept but marked stale and not returned.
    if (FileTimeToLocalSeconds(record->m_lastWriteTime) != time) {
        record->m_flags |= RECORD_STALE;
        return nullptr;
    }
    return record;
}

ThumbnailRecord *CTableLink::FindByName(const std::string &name) {
    if (!LoadRecords()) return nullptr;
    for (ThumbnailRecord *record = Bucket(Hash(name)); record; record = record->m_next)
        if (record->m_name == name) return record;
    return nullptr;
}

bool CTableLink::Contains(const std::string &name) {
    return FindByName(name) != nullptr;
}

void CTableLink::Remove(const std::string &name) {
    if (!LoadRecords()) return;
    // Walking by the address of each link lets the first record go the same way as a later one.
    // Only the first match is removed.
    for (ThumbnailRecord **at = &Bucket(Hash(name)); *at; at = &(*at)->m_next) {
        if ((*at)->m_name != name) continue;
        ThumbnailRecord *gone = *at;
        *at = gone->m_next;
        ThumbnailRecord::Destroy(gone);
        return;
    }
}
