/*
 * Decodes bytes, bit fields and packed records from one bounded block through a single cursor.
 * Byte reads go through need(), which drops the unread bits of the current byte, so they resume at
 * the next whole byte, while ubits() keeps those bits for the next bit read. rect(), matrix() and
 * cxform() align first and then chain bit reads. Overrun stays set until set() is called, so a
 * caller can read several fields and test it once.
 */
#include "bit_parser.h"

#include <cstring>

namespace swf {

void BitParser::set(const uint8_t *data, size_t size, size_t pos) {
    data_ = data;
    size_ = size;
    pos_ = pos <= size ? pos : size;
    bits_ = 0;
    overrun_ = false;
}

bool BitParser::need(size_t n) {
    bits_ = 0;
    // pos_ never exceeds size_, so this subtraction cannot wrap, whereas pos_ + n could for a huge
    // n.
    if (size_ - pos_ >= n) return true;
    overrun_ = true;
    pos_ = size_;
    return false;
}

uint8_t BitParser::u8() {
    return need(1) ? data_[pos_++] : 0;
}

uint16_t BitParser::u16() {
    if (!need(2)) return 0;
    uint16_t v = uint16_t(data_[pos_] | data_[pos_ + 1] << 8);
    pos_ += 2;
    return v;
}

uint32_t BitParser::u32() {
    if (!need(4)) return 0;
    uint32_t v = uint32_t(data_[pos_]) | uint32_t(data_[pos_ + 1]) << 8 |
                 uint32_t(data_[pos_ + 2]) << 16 | uint32_t(data_[pos_ + 3]) << 24;
    pos_ += 4;
    return v;
}

// Takes bits from the top of each byte down: with 0xB4 (10110100), ubits(3) gives 5 and a
// following ubits(5) gives 20.
uint32_t BitParser::ubits(int n) {
    if (n <= 0) return 0;
    if (n > 32) {
        overrun_ = true;
        return 0;
    }
    uint64_t v = 0;
    while (n > 0) {
        if (bits_ == 0) {
            if (pos_ >= size_) {
                overrun_ = true;
                return 0;
            }
            bitbuf_ = data_[pos_++];
            bits_ = 8;
        }
        int take = n < bits_ ? n : bits_;
        uint32_t part = (bitbuf_ >> (bits_ - take)) & ((1u << take) - 1);
        v = v << take | part;
        bits_ -= take;
        n -= take;
    }
    return uint32_t(v);
}

int32_t BitParser::sbits(int n) {
    if (n <= 0) return 0;
    uint32_t v = ubits(n);
    // Copies the sign bit upward: the five bits 10100 read as 20 and become -12. A width of 32 is
    // left out because that shift would be undefined.
    if (n < 32 && (v & (1u << (n - 1)))) v |= ~0u << n;
    return int32_t(v);
}

void BitParser::seek(size_t pos) {
    pos_ = pos <= size_ ? pos : size_;
    bits_ = 0;
}

bool BitParser::skip(size_t n) {
    if (!need(n)) return false;
    pos_ += n;
    return true;
}

const char *BitParser::string() {
    bits_ = 0;
    const void *nul = pos_ < size_ ? std::memchr(data_ + pos_, 0, size_ - pos_) : nullptr;
    if (!nul) {
        overrun_ = true;
        pos_ = size_;
        return nullptr;
    }
    // Points into the block without copying, so the string lasts only as long as the block's
    // memory.
    const char *s = reinterpret_cast<const char *>(data_ + pos_);
    pos_ = size_t(static_cast<const uint8_t *>(nul) - data_) + 1;
    return s;
}

const uint8_t *BitParser::bytes(size_t n) {
    if (!need(n)) return nullptr;
    const uint8_t *p = data_ + pos_;
    pos_ += n;
    return p;
}

Box BitParser::rect() {
    align();
    int n = int(ubits(5));
    Box r;
    r.xmin = sbits(n);
    r.xmax = sbits(n);
    r.ymin = sbits(n);
    r.ymax = sbits(n);
    return r;
}

Matrix BitParser::matrix() {
    align();
    Matrix m;
    if (ubits(1)) {
        int n = int(ubits(5));
        m.a = float(sbits(n)) / 65536.0f;
        m.d = float(sbits(n)) / 65536.0f;
    }
    if (ubits(1)) {
        int n = int(ubits(5));
        m.c = float(sbits(n)) / 65536.0f;
        m.b = float(sbits(n)) / 65536.0f;
    }
    int n = int(ubits(5));
    m.tx = sbits(n);
    m.ty = sbits(n);
    return m;
}

Cxform BitParser::cxform(bool alpha) {
    align();
    Cxform cx;
    // The low flag announces multipliers, the high one offsets, and the multipliers come first in
    // the data. A stored 128 becomes 0.5.
    uint32_t has = ubits(2);
    int n = int(ubits(4));
    if (has & 1) {
        cx.ra = float(sbits(n)) / 256.0f;
        cx.ga = float(sbits(n)) / 256.0f;
        cx.ba = float(sbits(n)) / 256.0f;
        if (alpha) cx.aa = float(sbits(n)) / 256.0f;
    }
    if (has & 2) {
        cx.rb = sbits(n);
        cx.gb = sbits(n);
        cx.bb = sbits(n);
        if (alpha) cx.ab = sbits(n);
    }
    return cx;
}

} // namespace swf
