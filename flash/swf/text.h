// Fonts (arrays of glyph shapes with codes and metrics), static text runs and text fields.
#pragma once

#include "character.h"
#include "model.h"

#include <memory>
#include <string>
#include <vector>

namespace swf {

class Shape;

class SwfFont final : public Character {
public:
    explicit SwfFont(uint16_t id);
    // Defined out of line because Shape is only declared here, and destroying the unique_ptrs in
    // glyphs needs its full definition.
    ~SwfFont() override;

    // An index past the end gives null, so a caller has to test the result before using it.
    Shape *glyph(size_t i) const { return i < glyphs.size() ? glyphs[i].get() : nullptr; }
    // Checked against its own vector, so advances may be shorter than glyphs: with 3 glyphs and no
    // advances, index 2 still reaches its shape while the advance is 0.
    int advance(size_t i) const { return i < advances.size() ? advances[i] : 0; }
    size_t index_of(uint16_t code) const;

    std::string font_name;
    uint16_t flags = 0;
    std::vector<std::unique_ptr<Shape>> glyphs;
    std::vector<uint16_t> codes;
    std::vector<int16_t> advances;
    int ascent = 0, descent = 0, leading = 0;
    struct Kerning {
        uint16_t first, second;
        int16_t adjust;
    };
    std::vector<Kerning> kerning;
};

struct TextRecord {
    uint8_t flags = 0;
    // A plain pointer: the record does not own the font, which has to outlive it.
    SwfFont *font = nullptr;
    uint16_t height = 0;
    Color color;
    int16_t x = 0, y = 0;
    struct Glyph {
        uint32_t index;
        int32_t advance;
    };
    std::vector<Glyph> glyphs;
};

class Text final : public Character {
public:
    explicit Text(uint16_t id) : Character(id, CharKind::Text) {}
    bool draw(GraphicDevice &dev, const DrawArgs &args) override;
    void get_region(GraphicDevice &dev, const DrawArgs &args) override;
    Box bounds(const DisplayEntry *) const override { return box; }

    Box box;
    Matrix matrix;
    std::vector<TextRecord> records;

private:
    void walk(GraphicDevice &dev, const DrawArgs &args, bool region);
};

class Textfield final : public Character {
public:
    explicit Textfield(uint16_t id) : Character(id, CharKind::TextField) {}
    bool draw(GraphicDevice &dev, const DrawArgs &args) override;
    // Deliberately does nothing, so a text field adds no area to a region.
    void get_region(GraphicDevice &, const DrawArgs &) override {}
    void reset(Program &timeline) override;
    Box bounds(const DisplayEntry *) const override { return box; }

    Box box;
    uint16_t flags = 0;
    // Not owned, like the font of a TextRecord, and null until it is set.
    SwfFont *font = nullptr;
    uint16_t height = 0;
    Color color;
    uint16_t max_length = 0;
    uint8_t align = 0;
    uint16_t left_margin = 0, right_margin = 0, indent = 0, leading = 0;
    std::string variable_name;
    std::string text;
    // Not owned. It starts out null, so test it before following it.
    Variable *linked = nullptr;
};

// Gives every text field of the movie that shows the variable its new value.
void refresh_text_fields(FlashMovie &movie, const Variable &var);

} // namespace swf
