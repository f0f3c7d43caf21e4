/*
 * Keeps thumbnail records in cells of the shared block allocator and moves them to and from the
 * index's byte layout. Reading, skipping and writing follow the same layout, a fixed block and
 * then three strings, so a change to one must be made in the others and in the fixed size.
 */
#include "browser/items/record_block_allocator.h"
#include "browser/thumbdb/record_table.h"

#include <new>

namespace {
// Flags, page count, data offset, width, height, bits, time low and high.
constexpr std::size_t kFixedBytes = 2 + 4 + 4 + 2 + 2 + 2 + 4 + 4;
} // namespace

// The object is built in place in an allocator cell, so it must end in Destroy, which runs the
// destructor and gives the cell back to the same allocator.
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

// The position is taken before any byte is read, so it marks the record's start. On false the
// record may be partly filled.
bool ThumbnailRecord::Read(IndexReader &in) {
    m_indexPosition = std::uint32_t(in.Position());
    const unsigned char *at = nullptr;
    if (!in.ReadBytes(kFixedBytes, at)) return false;
    m_flags = LittleU16(at);
    m_pageCount = LittleU32(at + 2);
    m_dataOffset = LittleU32(at + 6);
    m_sourceWidth = LittleU16(at + 10);
    m_sourceHeight = LittleU16(at + 12);
    m_sourceBits = LittleU16(at + 14);
    // The low half is stored first: low 2 and high 1 give 0x100000002.
    m_lastWriteTime = (std::uint64_t(LittleU32(at + 20)) << 32) | LittleU32(at + 16);
    return ReadString(in, m_name) && ReadString(in, m_type) && ReadString(in, m_comment);
}

bool ThumbnailRecord::Skip(IndexReader &in) {
    const unsigned char *at = nullptr;
    return in.ReadBytes(kFixedBytes, at) && in.SkipString(INDEX_STRING_LIMIT) &&
           in.SkipString(INDEX_STRING_LIMIT) && in.SkipString(INDEX_STRING_LIMIT);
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
