// Vector shapes: the style arrays and edge records of a shape tag kept as bytes and walked
// every time the shape is drawn. Glyphs of fonts are shapes without style arrays, filled with
// the device's foreground colour.
#pragma once

#include "character.h"
#include "fill_style.h"

#include <cstdint>
#include <vector>

namespace swf {

class SwfParser;

class Shape final : public Character {
public:
    Shape(uint16_t id, int shape_kind) : Character(id, CharKind::Shape), shape_kind(shape_kind) {}

    bool draw(GraphicDevice &dev, const DrawArgs &args) override;
    void get_region(GraphicDevice &dev, const DrawArgs &args) override;
    Box bounds(const DisplayEntry *entry) const override;

    bool is_morph() const { return shape_kind == 4; }

    int shape_kind; // 1 to 3 for the shape tags, 4 for a morph, 0 for a glyph
    Box start_bounds, end_bounds;
    std::vector<uint8_t> bytes, end_bytes;
    bool has_styles = true;
    bool alpha = false;
    SwfParser *parser = nullptr;
};

// Interpolates a morph value: start + (end - start) * ratio / 65535.
int32_t morph_int(int32_t start, int32_t end, int ratio);

} // namespace swf
