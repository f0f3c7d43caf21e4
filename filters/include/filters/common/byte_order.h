// Reading and writing fixed-width numbers of file formats, byte by byte.
#pragma once

#include <cstdint>

namespace filters {

// Bytes are widened before the shift, since a byte of 0x80 or more shifted by 24 would overflow a
// signed int.
inline std::uint32_t be32(const unsigned char *p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) |
           p[3];
}
inline std::uint16_t be16(const unsigned char *p) {
    return std::uint16_t((p[0] << 8) | p[1]);
}
inline std::uint16_t le16(const unsigned char *p) {
    return std::uint16_t(p[0] | (p[1] << 8));
}
inline std::uint32_t le32(const unsigned char *p) {
    return p[0] | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) |
           (std::uint32_t(p[3]) << 24);
}
// Each store into an unsigned char keeps just the low 8 bits of the shifted value.
inline void put_be32(unsigned char *p, std::uint32_t v) {
    p[0] = v >> 24, p[1] = v >> 16, p[2] = v >> 8, p[3] = v;
}
// Bits above the low 16 are dropped: 0x12345 is stored as 45 23.
inline void put_le16(unsigned char *p, std::uint32_t v) {
    p[0] = v, p[1] = v >> 8;
}

} // namespace filters
