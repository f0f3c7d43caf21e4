/*
 * Reads a movie level from pieces of any size. feed collects the 8-byte file header, append adds
 * the body to buffer_ (inflating it if compressed), read_header creates the root timeline, and
 * parse_tags then handles each tag that has fully arrived. Definition tags end up in the
 * dictionary through add_character, while control tags become commands in the loading frame of the
 * timeline that filling points to. A sprite tag runs parse_tags again on its own bytes with its
 * own timeline. Errors before the header is complete set failed_, after which feed ignores further
 * input.
 */
#include "swf_parser.h"

#include "bitmap.h"
#include "log.h"
#include "movie.h"
#include "sprite.h"
#include "tag_readers.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <zlib.h>

namespace swf {

namespace {
constexpr size_t kHeaderBytes = 8;
constexpr size_t kMinParseBytes = 22;
constexpr size_t kInflateChunk = size_t(64) << 10;

// At the end of the file the frame being filled counts only if it holds commands.
void close_last_frame(Program &p) {
    const Frame *f = p.frame(p.loading);
    if (f && !f->controls.empty()) close_frame(p);
}
} // namespace

SwfParser::SwfParser(FlashMovie *m, int lvl) : level(lvl), movie(m) {}

SwfParser::~SwfParser() {
    root.reset(); // display lists refer to characters, so they go first
    characters_.clear();
    // zs_ is reset when inflateInit fails, so a stream found here was initialised.
    if (zs_) inflateEnd(zs_.get());
}

void SwfParser::add_character(std::unique_ptr<Character> ch) {
    // A repeated id makes find return the newer character. The older one stays owned by
    // characters_, so commands that already point to it remain valid.
    by_id_[ch->id()] = ch.get();
    characters_.push_back(std::move(ch));
}

Character *SwfParser::find(uint16_t id) const {
    auto it = by_id_.find(id);
    return it == by_id_.end() ? nullptr : it->second;
}

bool SwfParser::append(const uint8_t *data, size_t size) {
    if (!compressed_) {
        // Bytes beyond kMaxMovieBytes are dropped without an error.
        size_t room = kMaxMovieBytes - std::min(kMaxMovieBytes, buffer_.size());
        buffer_.insert(buffer_.end(), data, data + std::min(size, room));
        return true;
    }
    // buffer_ holds the 8 plain header bytes followed by inflated data, and file_length is
    // compared with that whole size. An announced length below 8 is raised to 8, which leaves no
    // room to inflate anything.
    size_t cap = std::min<size_t>(std::max<size_t>(file_length, kHeaderBytes), kMaxMovieBytes);
    zs_->next_in = const_cast<Bytef *>(data);
    zs_->avail_in = uInt(std::min<size_t>(size, UINT32_MAX));
    while (zs_->avail_in > 0 && buffer_.size() < cap) {
        size_t have = buffer_.size();
        size_t grow = std::min(kInflateChunk, cap - have);
        buffer_.resize(have + grow);
        zs_->next_out = buffer_.data() + have;
        zs_->avail_out = uInt(grow);
        int rc = inflate(zs_.get(), Z_SYNC_FLUSH);
        // Trims the buffer to what inflate produced: if 10000 of 65536 bytes were written,
        // avail_out is 55536 and the size becomes have + 10000.
        buffer_.resize(have + grow - zs_->avail_out);
        // Z_BUF_ERROR only means that no progress was possible with this input, so it is not a
        // failure; the stream state waits in zs_ for the next piece.
        if (rc == Z_STREAM_END || rc == Z_BUF_ERROR) break;
        if (rc != Z_OK) return false;
    }
    return true;
}

int SwfParser::read_header() {
    BitParser bp(buffer_.data(), buffer_.size());
    bp.seek(kHeaderBytes);
    frame_rect = bp.rect();
    uint16_t rate = bp.u16();
    frame_count = bp.u16();
    // Nothing but plain fields has been set yet and need_header_ is still true, so the next feed
    // reads these fields again from byte 8.
    if (bp.overrun()) return kFeedMoreData;
    // Keeps the whole frames per second and drops the fraction in the low byte: 0x0C80 gives 12.
    frame_rate = rate >> 8;
    if (frame_count == 0) return 0;
    root = std::make_unique<Program>(movie, frame_count);
    root->name = "_level0:";
    filling = root.get();
    pos_ = bp.pos();
    need_header_ = false;
    return kFeedHeader;
}

int SwfParser::feed(const uint8_t *data, size_t size) {
    if (failed_ || !data) return 0;
    try {
        // The first 8 bytes are never compressed and may arrive split, such as 3 and then 5. The
        // signature is checked once, when the eighth byte is in.
        if (need_header_ && buffer_.size() < kHeaderBytes) {
            size_t take = std::min(kHeaderBytes - buffer_.size(), size);
            buffer_.insert(buffer_.end(), data, data + take);
            data += take;
            size -= take;
            if (buffer_.size() < kHeaderBytes) return kFeedMoreData;
            const uint8_t *h = buffer_.data();
            if ((h[0] != 'F' && h[0] != 'C') || h[1] != 'W' || h[2] != 'S') {
                failed_ = true;
                buffer_ = {};
                return 0;
            }
            version = h[3];
            file_length =
                uint32_t(h[4]) | uint32_t(h[5]) << 8 | uint32_t(h[6]) << 16 | uint32_t(h[7]) << 24;
            compressed_ = h[0] == 'C';
            if (compressed_) {
                zs_ = std::make_unique<z_stream_s>();
                std::memset(zs_.get(), 0, sizeof(z_stream_s));
                if (inflateInit(zs_.get()) != Z_OK) {
                    zs_.reset();
                    failed_ = true;
                    return 0;
                }
            }
        }
        if (!append(data, size)) {
            failed_ = true;
            buffer_ = {};
            return 0;
        }
        int status = 0;
        if (need_header_) {
            // Too little to try the header yet. Unlike the other zero returns, this one leaves
            // failed_ unset, so feeding can go on.
            if (buffer_.size() < kMinParseBytes) return 0;
            int r = read_header();
            if (r == 0) {
                failed_ = true;
                buffer_ = {};
                return 0;
            }
            if (r == kFeedMoreData) return kFeedMoreData;
            status |= kFeedHeader;
        }
        if (!done_) {
            BitParser bp;
            // append may move the storage of buffer_, so the parser is set up anew for each feed
            // and only the offset pos_ is kept.
            bp.set(buffer_.data(), buffer_.size(), pos_);
            int s = parse_tags(bp, *root);
            pos_ = bp.pos();
            // Once done_ is set, later feeds still add bytes but no more tags are read.
            if (s & (kFeedEnd | kFeedOutOfMemory)) done_ = true;
            status |= s;
        }
        return status;
    } catch (const std::bad_alloc &) {
        log_err("Flash: Out of memory\n");
        // Without a complete header there is no root timeline to show, so the level is given up;
        // otherwise what was read so far is kept.
        failed_ = need_header_;
        return need_header_ ? 0 : kFeedOutOfMemory;
    }
}

// Handles complete tags until the data runs out, an end is reached or memory fails, and returns
// the collected kFeed flags. An incomplete tag puts the position back to its start, so that it is
// read whole next time.
int SwfParser::parse_tags(BitParser &bp, Program &prog) {
    int status = 0;
    for (;;) {
        size_t start = bp.pos();
        if (bp.left() < 2) return status | kFeedMoreData;
        uint16_t word = bp.u16();
        // The upper 10 bits are the code and the lower 6 the length, where 63 announces a 32-bit
        // length. 0x0243 is code 9 with 3 bytes.
        int code = word >> 6;
        uint64_t length = word & 63;
        if (length == 63) {
            if (bp.left() < 4) {
                bp.seek(start);
                return status | kFeedMoreData;
            }
            length = bp.u32();
        }
        if (length > bp.left()) {
            bp.seek(start);
            return status | kFeedMoreData;
        }
        size_t body = bp.pos();
        // The reader sees only its own tag, and the seek below goes to the tag's end however much
        // it consumed, so a damaged tag cannot shift the ones after it.
        BitParser tag(bp.data() + body, size_t(length));
        Program *outer = filling;
        // read_control and the label tag write to filling. It is put back after the tag, also
        // after a failed allocation, so that the outer timeline continues where it was.
        filling = &prog;
        try {
            handle_tag(code, tag);
        } catch (const std::bad_alloc &) {
            out_of_memory = true;
        }
        filling = outer;
        bp.seek(body + size_t(length));
        // The flag also carries a failure out of nested sprites: the inner call returns,
        // read_sprite drops the clip, and the outer loop stops here.
        if (out_of_memory) {
            log_err("Flash: Out of memory\n");
            return status | kFeedOutOfMemory;
        }
        if (code == 0) {
            close_last_frame(prog);
            return status | kFeedEnd;
        }
        if (code == 1) {
            close_frame(prog);
            status |= kFeedFrame;
            // Reaching the announced frame count ends the timeline even without an end tag.
            if (prog.frames_loaded >= prog.frame_count) return status | kFeedEnd;
        }
    }
}

void SwfParser::read_sprite(BitParser &tag) {
    uint16_t id = tag.u16();
    uint16_t count = tag.u16();
    if (count == 0 || tag.overrun() || sprite_nesting_ >= kMaxSpriteNesting) return;
    auto clip = std::make_unique<MovieClip>(id, movie, count);
    BitParser nested(tag.data() + tag.pos(), tag.left());
    ++sprite_nesting_;
    // The result is ignored: a sprite cut short keeps the frames closed so far. Characters defined
    // inside go into the same dictionary as the others.
    parse_tags(nested, *clip->program);
    --sprite_nesting_;
    if (out_of_memory) return;
    rewind(*clip->program);
    // Added only after its tags are read, so a sprite that places its own id does not find itself
    // and cannot contain itself.
    add_character(std::move(clip));
}

void SwfParser::read_control(int code, BitParser &tag) {
    Control c;
    switch (code) {
    case 4:
        c.kind = kControlPlace;
        c.character = find(tag.u16());
        c.depth = tag.u16();
        c.matrix = tag.matrix();
        c.flags = kControlChar | kControlMatrix;
        // This older form has no flag for the colour transform; leftover bytes show that it is
        // there.
        if (tag.left() > 0) {
            c.cxform = tag.cxform(false);
            c.flags |= kControlCxform;
        }
        break;
    case 26: {
        c.kind = kControlPlace2;
        uint8_t f = tag.u8();
        // The flag bits tell which of the following fields are present, so they must be read in
        // exactly this order.
        c.flags = f & 0x7F;
        c.depth = tag.u16();
        if (f & kControlChar) c.character = find(tag.u16());
        if (f & kControlMatrix) c.matrix = tag.matrix();
        if (f & kControlCxform) c.cxform = tag.cxform(true);
        if (f & kControlRatio) c.ratio = tag.u16();
        if (f & kControlName) {
            const char *s = tag.string();
            c.name = s ? s : "";
        }
        if (f & kControlClip) c.clip_depth = tag.u16();
        // An unknown id is treated as if no character had been given.
        if ((f & kControlChar) && !c.character) c.flags &= ~uint32_t(kControlChar);
        break;
    }
    case 5:
        c.kind = kControlRemove;
        c.character = find(tag.u16());
        c.depth = tag.u16();
        break;
    case 28:
        c.kind = kControlRemove2;
        c.depth = tag.u16();
        break;
    case 12:
        c.kind = kControlAction;
        // Copied, because the tag's bytes lie in buffer_, which may move on a later feed.
        c.actions.assign(tag.data(), tag.data() + tag.size());
        break;
    case 15:
        c.kind = kControlStartSound;
        c.character = find(tag.u16());
        break;
    case 16:
        c.kind = kControlStopSounds;
        break;
    case 9:
        c.kind = kControlBackground;
        c.color.r = tag.u8();
        c.color.g = tag.u8();
        c.color.b = tag.u8();
        break;
    }
    if (tag.overrun()) return; // a damaged command is left out
    filling->loading_frame().controls.push_back(std::move(c));
}

void SwfParser::handle_tag(int code, BitParser &tag) {
    switch (code) {
    // Codes 0 and 1 are acted on in parse_tags after this call; the others here are skipped.
    case 0:
    case 1:
    case 3:
    case 19:
    case 24:
        break;
    case 2:
        read_shape(*this, tag, 1);
        break;
    case 22:
        read_shape(*this, tag, 2);
        break;
    case 32:
        read_shape(*this, tag, 3);
        break;
    case 46:
        read_shape(*this, tag, 4);
        break;
    case 4:
    case 5:
    case 9:
    case 12:
    case 15:
    case 16:
    case 26:
    case 28:
        read_control(code, tag);
        break;
    case 6:
    case 21:
    case 35:
        read_jpeg_bitmap(*this, tag, code);
        break;
    case 8:
        read_jpeg_tables(*this, tag);
        break;
    case 20:
        read_lossless_bitmap(*this, tag, false);
        break;
    case 36:
        read_lossless_bitmap(*this, tag, true);
        break;
    case 7:
        read_button(*this, tag, false);
        break;
    case 34:
        read_button(*this, tag, true);
        break;
    case 23:
        read_button_cxform(*this, tag);
        break;
    case 17:
        read_button_sound(*this, tag);
        break;
    case 10:
        read_font(*this, tag);
        break;
    case 13:
        read_font_info(*this, tag);
        break;
    case 48:
        read_font2(*this, tag);
        break;
    case 11:
        read_text(*this, tag, false);
        break;
    case 33:
        read_text(*this, tag, true);
        break;
    case 37:
        read_edit_text(*this, tag);
        break;
    case 14:
        read_sound(*this, tag);
        break;
    case 18:
    case 45:
        tag.u8();
        tag.u8();
        tag.u16();
        break;
    case 39:
        read_sprite(tag);
        break;
    case 40: {
        uint16_t id = tag.u16();
        const char *s = tag.string();
        // Only a character defined earlier can be named.
        if (Character *ch = find(id); ch && s) ch->set_name(s);
        break;
    }
    case 43:
        if (const char *s = tag.string()) filling->loading_frame().label = s;
        break;
    default:
        log_out("Unknown Tag : %hu  - Length = %lu\n", (unsigned short)code,
                (unsigned long)tag.size());
        break;
    }
}

} // namespace swf
