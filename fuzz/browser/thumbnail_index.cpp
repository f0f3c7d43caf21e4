// Arbitrary bytes as a thumbnail cache index (and as the head of a data file): a directory that
// loads, with every folder's records, saves to bytes that load again and save to the same bytes.
#include "browser/thumbdb/index_bytes.h"
#include "browser/thumbdb/record_table.h"
#include "browser/thumbdb/thumbnail_db.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace {

constexpr std::size_t kDirectoryAt = 9;

std::string saved_index(CRecordTable &table) {
    std::string out("XIMI\x00\x00\x00\x00\x00", kDirectoryAt);
    table.Save(out);
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    std::uint32_t page_word = 0;
    CThumbnailDB::CheckDataHeader(data, size, page_word);
    if (!CThumbnailDB::CheckIndexHeader(data, size) || size <= kDirectoryAt) return 0;
    auto bytes = std::make_shared<const std::string>(reinterpret_cast<const char *>(data), size);
    CRecordTable table(RECORD_BUCKETS, KEY_BY_VOLUME);
    if (!table.Load(bytes, kDirectoryAt)) return 0;
    for (int bucket = 0; bucket < table.GetBucketCount(); ++bucket) {
        for (CTableLink *folder = table.GetFirstFolder(bucket); folder;
             folder = folder->GetNext()) {
            if (!folder->LoadRecords()) continue;
            for (int b = 0; b < RECORD_BUCKETS; ++b)
                for (ThumbnailRecord *record = folder->GetHead(b); record; record = record->m_next)
                    if (record->m_name.size() > INDEX_STRING_LIMIT) __builtin_trap();
        }
    }
    const std::string first = saved_index(table);
    CRecordTable again(RECORD_BUCKETS, KEY_BY_VOLUME);
    if (!again.Load(std::make_shared<const std::string>(first), kDirectoryAt)) __builtin_trap();
    if (saved_index(again) != first) __builtin_trap();
    return 0;
}
