#include "browser/transfer/file_descriptor.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int COUNT_SIZE = 4;
constexpr int NAME_OFFSET = FILE_DESCRIPTOR_SIZE - DESCRIPTOR_NAME_SIZE;

void put_word(char *at, std::uint32_t word) {
    for (int i = 0; i < 4; ++i)
        at[i] = char(word >> (8 * i) & 0xFF);
}

std::uint32_t get_word(const char *at) {
    std::uint32_t word = 0;
    for (int i = 3; i >= 0; --i)
        word = word << 8 | std::uint8_t(at[i]);
    return word;
}

void put_time(char *at, std::uint64_t time) {
    put_word(at, std::uint32_t(time));
    put_word(at + 4, std::uint32_t(time >> 32));
}

std::uint64_t get_time(const char *at) {
    return std::uint64_t(get_word(at)) | std::uint64_t(get_word(at + 4)) << 32;
}

void put_entry(char *at, const FILEDESCRIPTOR &d) {
    put_word(at, d.dwFlags);
    std::memcpy(at + 4, d.clsid.data(), d.clsid.size());
    put_word(at + 20, std::uint32_t(d.sizel[0]));
    put_word(at + 24, std::uint32_t(d.sizel[1]));
    put_word(at + 28, std::uint32_t(d.pointl[0]));
    put_word(at + 32, std::uint32_t(d.pointl[1]));
    put_word(at + 36, d.dwFileAttributes);
    put_time(at + 40, d.ftCreationTime);
    put_time(at + 48, d.ftLastAccessTime);
    put_time(at + 56, d.ftLastWriteTime);
    put_word(at + 64, d.nFileSizeHigh);
    put_word(at + 68, d.nFileSizeLow);
    const std::size_t length = std::min<std::size_t>(d.cFileName.size(), DESCRIPTOR_NAME_SIZE - 1);
    std::memcpy(at + NAME_OFFSET, d.cFileName.data(), length);
}

FILEDESCRIPTOR get_entry(const char *at) {
    FILEDESCRIPTOR d;
    d.dwFlags = get_word(at);
    std::memcpy(d.clsid.data(), at + 4, d.clsid.size());
    d.sizel[0] = std::int32_t(get_word(at + 20));
    d.sizel[1] = std::int32_t(get_word(at + 24));
    d.pointl[0] = std::int32_t(get_word(at + 28));
    d.pointl[1] = std::int32_t(get_word(at + 32));
    d.dwFileAttributes = get_word(at + 36);
    d.ftCreationTime = get_time(at + 40);
    d.ftLastAccessTime = get_time(at + 48);
    d.ftLastWriteTime = get_time(at + 56);
    d.nFileSizeHigh = get_word(at + 64);
    d.nFileSizeLow = get_word(at + 68);
    const char *name = at + NAME_OFFSET;
    const void *end = std::memchr(name, 0, DESCRIPTOR_NAME_SIZE);
    d.cFileName.assign(name, end ? std::size_t(static_cast<const char *>(end) - name)
                                 : std::size_t(DESCRIPTOR_NAME_SIZE));
    return d;
}

} // namespace

QByteArray EncodeFileGroupDescriptor(const std::vector<FILEDESCRIPTOR> &entries) {
    QByteArray block(COUNT_SIZE + qsizetype(entries.size()) * FILE_DESCRIPTOR_SIZE, '\0');
    put_word(block.data(), std::uint32_t(entries.size()));
    for (std::size_t i = 0; i < entries.size(); ++i)
        put_entry(block.data() + COUNT_SIZE + qsizetype(i) * FILE_DESCRIPTOR_SIZE, entries[i]);
    return block;
}

std::optional<std::vector<FILEDESCRIPTOR>> DecodeFileGroupDescriptor(const QByteArray &block) {
    if (block.size() < COUNT_SIZE) return std::nullopt;
    const std::uint32_t count = get_word(block.constData());
    if (count > std::uint32_t((block.size() - COUNT_SIZE) / FILE_DESCRIPTOR_SIZE))
        return std::nullopt;
    std::vector<FILEDESCRIPTOR> entries;
    entries.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i)
        entries.push_back(
            get_entry(block.constData() + COUNT_SIZE + qsizetype(i) * FILE_DESCRIPTOR_SIZE));
    return entries;
}
