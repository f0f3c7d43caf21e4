// Sprites: a definition (MovieClip) holds the frames the reader filled; each placement makes
// an instance (Sprite) with a timeline of its own over the same frames.
#pragma once

#include "character.h"
#include "model.h"

#include <memory>

namespace swf {

class MovieClip final : public Character {
public:
    MovieClip(uint16_t id, FlashMovie *movie, int frame_count)
        : Character(id, CharKind::SpriteDef),
          program(std::make_unique<Program>(movie, frame_count)) {}
    std::unique_ptr<Program> program;
};

class Sprite final : public Character {
public:
    Sprite(MovieClip &definition, Program *parent);
    bool draw(GraphicDevice &dev, const DrawArgs &args) override;
    void get_region(GraphicDevice &dev, const DrawArgs &args) override;
    void reset(Program &timeline) override;
    Box bounds(const DisplayEntry *entry) const override;

    MovieClip *definition;
    std::unique_ptr<Program> program; // null when the definition has no frames
};

} // namespace swf

namespace swf {

// The timeline of the sprite instance an entry shows, or null.
inline Program *sprite_program(const DisplayEntry &e) {
    if (!e.character || e.character->kind() != CharKind::Sprite) return nullptr;
    return static_cast<Sprite *>(e.character)->program.get();
}

} // namespace swf
