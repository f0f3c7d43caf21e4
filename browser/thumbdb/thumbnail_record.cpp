#include "browser/items/record_block_allocator.h"
#include "browser/thumbdb/record_table.h"

#include <new>

ThumbnailRecord *ThumbnailRecord::Make() {
    void *cell = RecordBlockAllocator::Shared().AllocateZeroed(1, sizeof(ThumbnailRecord));
    return new (cell) ThumbnailRecord;
}

void ThumbnailRecord::Destroy(ThumbnailRecord *record) {
    if (!record) return;
    record->~ThumbnailRecord();
    RecordBlockAllocator::Shared().Free(record);
}

bool ThumbnailRecord::ReadString(IndexReader &in, std::string &text) {
    return in.ReadString(text, INDEX_STRING_LIMIT);
}

void ThumbnailRecord::WriteString(std::string &out, const std::string &text) {
    AppendString(out, text);
}

bool ThumbnailRecord::Read(IndexReader &in) {
    m_indexPosition = std::uint32_t(in.Position());
    std::uint32_t low = 0, high = 0;
    if (!in.ReadU16(m_flags) || !in.ReadU32(m_pageCount) || !in.ReadU32(m_dataOffset) ||
        !in.ReadU16(m_sourceWidth) || !in.ReadU16(m_sourceHeight) || !in.ReadU16(m_sourceBits) ||
        !in.ReadU32(low) || !in.ReadU32(high))
        return false;
    m_lastWriteTime = (std::uint64_t(high) << 32) | low;
    return ReadString(in, m_name) && ReadString(in, m_type) && ReadString(in, m_comment);
}

void ThumbnailRecord::Write(std::string &out) const {
    AppendU16(out, m_flags);
    AppendU32(out, m_pageCount);
    AppendU32(out, m_dataOffset);
    AppendU16(out, m_sourceWidth);
    AppendU16(out, m_sourceHeight);
    AppendU16(out, m_sourceBits);
    AppendU32(out, std::uint32_t(m_lastWriteTime & 0xFFFFFFFFu));
    AppendU32(out, std::uint32_t(m_lastWriteTime >> 32));
    WriteString(out, m_name);
    WriteString(out, m_type);
    WriteString(out, m_comment);
}
