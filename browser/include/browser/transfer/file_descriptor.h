// The file descriptors of virtual files as they travel under "FileGroupDescriptor": a 4-byte
// count, then that many 332-byte entries, little-endian: flags, a 16-byte class id, size and
// point (4 x 4 bytes), attributes, creation, access and write times (8 bytes each), size high
// and low, and a 260-byte file name ended by a zero.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <QByteArray>

enum : std::uint32_t {
    FD_ATTRIBUTES = 0x4,
    FD_CREATETIME = 0x8,
    FD_ACCESSTIME = 0x10,
    FD_WRITESTIME = 0x20,
    FD_FILESIZE = 0x40,
};
constexpr std::uint32_t FILE_ATTRIBUTE_DIRECTORY = 0x10;

// Media a file's contents can be rendered in.
enum : std::uint32_t { TYMED_HGLOBAL = 1, TYMED_FILE = 2, TYMED_ISTREAM = 4, TYMED_ISTORAGE = 8 };

constexpr int FILE_DESCRIPTOR_SIZE = 332;
constexpr int DESCRIPTOR_NAME_SIZE = 260;

struct FILEDESCRIPTOR {
    std::uint32_t dwFlags = 0;
    std::array<std::uint8_t, 16> clsid{};
    std::int32_t sizel[2]{};
    std::int32_t pointl[2]{};
    std::uint32_t dwFileAttributes = 0;
    std::uint64_t ftCreationTime = 0, ftLastAccessTime = 0, ftLastWriteTime = 0;
    std::uint32_t nFileSizeHigh = 0, nFileSizeLow = 0;
    std::string cFileName; // at most 259 bytes travel
};

QByteArray EncodeFileGroupDescriptor(const std::vector<FILEDESCRIPTOR> &entries);
// The entries of a block; nothing when the block is shorter than its count says. A name
// without its zero inside its 260 bytes ends at the field's end.
std::optional<std::vector<FILEDESCRIPTOR>> DecodeFileGroupDescriptor(const QByteArray &block);
