// The imaging kit's metadata comments: the numbered comment types 0 to 244 of a file, or of a
// file's image in memory, each handed over as its value bytes, integers little-endian in the
// layout its readers take (shorts, rationals of two 32-bit words, bytes and texts as stored).
// The kit reads the camera data and GPS position of JPEG and TIFF files, the IPTC news fields
// of JPEG, TIFF and layered pictures, and the PNG text chunks whose keywords name a comment
// type. A source is parsed once, on its first question; every later question reads that one
// parsed block.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

struct KitCommentBlock;

class KitCommentSource {
public:
    static KitCommentSource File(const std::string &path);
    // The bytes are not copied: they stay as they are while the source is asked.
    static KitCommentSource Memory(const std::uint8_t *bytes, std::size_t size);

    // The parsed block, made on the first call.
    const KitCommentBlock &Block() const;

private:
    KitCommentSource() = default;
    std::string m_path;
    const std::uint8_t *m_bytes = nullptr;
    std::size_t m_size = 0;
    bool m_inMemory = false;
    mutable std::shared_ptr<const KitCommentBlock> m_block;
};

namespace ImagingKit {

enum : int {
    KIT_COMMENT_TYPES = 245,
    KIT_NO_COMMENTS = -16, // the source holds no metadata the kit reads: ask no further
};

// Without a buffer, the byte count of comment `type` (0 when absent); with one, copies at most
// `size` of its bytes and answers how many it copied.
int ReadComment(const KitCommentSource &source, int type, std::uint8_t *buffer, std::size_t size);

} // namespace ImagingKit
