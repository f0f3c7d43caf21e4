/*
 * Gives each placed sprite its own timeline over the frames of its definition, and passes drawing,
 * hit regions and bounds on to that timeline's display list.
 */
#include "sprite.h"

#include "graphic_device.h"

namespace swf {

Sprite::Sprite(MovieClip &def, Program *parent)
    : Character(def.id(), CharKind::Sprite), definition(&def) {
    // Without a loaded frame, program stays null, and the methods below test for that.
    if (def.program->frames_loaded == 0) return;
    program = std::make_unique<Program>(def.program->movie, *def.program);
    program->parent = parent;
    program->nesting = parent ? parent->nesting + 1 : 1;
}

bool Sprite::draw(GraphicDevice &dev, const DrawArgs &args) {
    if (!program) return false;
    return draw_display_list(program->display, dev, &args.matrix, args.cxform, args.clip);
}

void Sprite::get_region(GraphicDevice &dev, const DrawArgs &args) {
    if (!program) return;
    for (auto &e : program->display.entries) {
        if (!e->character) continue;
        // Regions ignore colour and clipping, so the child gets neither.
        DrawArgs child{matrix_multiply(args.matrix, e->matrix), nullptr, false, e->ratio, e.get()};
        e->character->get_region(dev, child);
    }
}

void Sprite::reset(Program &) {
    if (!program) return;
    // Rewinding comes first, so that frame 0 is executed from the start state.
    rewind(*program);
    execute_frame(*program, 0, kExecDisplay);
}

Box Sprite::bounds(const DisplayEntry *) const {
    return program ? display_box(program->display) : Box{};
}

} // namespace swf
