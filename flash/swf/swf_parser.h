// The SWF reader of one movie level: checks the header, inflates a compressed body (never
// beyond kMaxMovieBytes), and walks the tags, putting characters into the dictionary and the
// display commands of each frame into the timeline being filled. It can be fed in pieces;
// between feeds the position always rests at the start of a tag.
#pragma once

#include "bit_parser.h"
#include "model.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

struct z_stream_s;

namespace swf {

class JpegTables;

// A compressed movie may announce any length; it is never inflated past this.
constexpr size_t kMaxMovieBytes = size_t(256) << 20;
constexpr int kMaxSpriteNesting = 8;

class SwfParser {
public:
    SwfParser(FlashMovie *movie, int level);
    ~SwfParser();
    SwfParser(const SwfParser &) = delete;
    SwfParser &operator=(const SwfParser &) = delete;

    int feed(const uint8_t *data, size_t size);

    void add_character(std::unique_ptr<Character> ch);
    Character *find(uint16_t id) const;
    template <class Fn> void for_each_character(Fn fn) {
        for (auto &ch : characters_)
            fn(*ch);
    }

    int level;
    FlashMovie *movie;
    uint8_t version = 0;
    uint32_t file_length = 0;
    Box frame_rect{0, 0, 0, 0};
    int frame_rate = 0;
    uint16_t frame_count = 0;
    std::unique_ptr<Program> root;
    Program *filling = nullptr; // the timeline the tags go to
    bool out_of_memory = false;
    int glyph_bits = 0, advance_bits = 0;
    std::unique_ptr<JpegTables> jpeg_tables;

private:
    int read_header();
    bool append(const uint8_t *data, size_t size);
    int parse_tags(BitParser &bp, Program &prog);
    void handle_tag(int code, BitParser &tag);
    void read_sprite(BitParser &tag);
    void read_control(int code, BitParser &tag);

    std::vector<uint8_t> buffer_;
    bool need_header_ = true, failed_ = false, compressed_ = false, done_ = false;
    std::unique_ptr<z_stream_s> zs_;
    size_t pos_ = 8;
    int sprite_nesting_ = 0;
    std::vector<std::unique_ptr<Character>> characters_;
    std::unordered_map<uint16_t, Character *> by_id_;
};

} // namespace swf
