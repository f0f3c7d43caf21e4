// Timelines: moving between frames and executing a frame's display commands and actions.
#include "actions.h"
#include "button.h"
#include "model.h"
#include "movie.h"
#include "sound.h"
#include "sprite.h"

namespace swf {

// Here frames points at this object's own_frames, the vector that loading_frame() fills.
Program::Program(FlashMovie *m, int count)
    : display(m), frames(&own_frames), frame_count(count), movie(m) {
    display.owner = this;
}

// Shares the definition's frames by pointer, so the definition must outlive this timeline. The two
// counts are copied, so frames that the definition closes later do not raise frames_loaded here.
Program::Program(FlashMovie *m, const Program &definition)
    : display(m), frames(definition.frames), frames_loaded(definition.frames_loaded),
      frame_count(definition.frame_count), movie(m), stack(definition.stack) {
    display.owner = this;
    display.in_sprite = true;
}

// Frames beyond the declared count land in scratch: with frame_count 2, a third frame gets loading
// == 2 and is thrown away by close_frame().
Frame &Program::loading_frame() {
    if (loading >= frame_count) return scratch;
    if (own_frames.size() <= size_t(loading)) own_frames.resize(size_t(loading) + 1);
    return own_frames[size_t(loading)];
}

const Frame *Program::frame(int n) const {
    if (n < 0 || size_t(n) >= frames->size()) return nullptr;
    return &(*frames)[size_t(n)];
}

// frames_loaded moves on only when a frame is complete, which keeps playback off the one still
// being filled.
void close_frame(Program &p) {
    if (p.loading < p.frame_count) {
        ++p.loading;
        p.frames_loaded = p.loading;
    }
    p.scratch = Frame{};
}

void rewind(Program &p) {
    p.current = p.next = 0;
}

// Pulling next back to current means that the first advance() after play() enters this same frame
// again.
void stop(Program &p) {
    p.playing = false;
    p.next = p.current;
}

void play(Program &p) {
    p.playing = true;
}

void step(Program &p) {
    if (!p.playing) advance(p);
}

// Running past the loaded frames wraps: with 3 loaded, next == 3 becomes frame 0. The wrap also
// sets playing, so a step() that wraps sets a stopped timeline running.
void advance(Program &p) {
    p.current = p.next;
    p.next = p.current + 1;
    if (p.current >= p.frames_loaded) {
        p.current = p.next = 0;
        p.playing = true;
    }
}

// Setting next as well makes the following advance() land on n itself, not on n + 1. The range is
// not checked here; advance() wraps an n that is too large.
void set_current_frame(Program &p, int n) {
    p.current = p.next = n;
}

// Applies display controls at once and in order, but only gathers action blocks, so that scripts
// run against the finished display list. The mode bits choose the halves: go_to_frame() replays
// with kExecDisplay alone, which keeps scripts and sounds silent. The result is 1 when something
// needs redrawing, and 0 for a frame that does not exist.
int execute_frame(Program &p, int frame, int mode) {
    FlashMovie &movie = *p.movie;
    movie.buttons_changed = false;
    const Frame *f = p.frame(frame);
    if (!f) return 0;
    bool displayed = false;
    std::vector<const ActionBlock *> blocks;
    for (const Control &c : f->controls) {
        switch (c.kind) {
        case kControlPlace:
        case kControlPlace2: {
            if (!(mode & kExecDisplay)) break;
            const Matrix *m = (c.flags & kControlMatrix) ? &c.matrix : nullptr;
            // A control that brings a character hands over its cxform even with the flag clear; a
            // plain move without the flag passes null.
            const Cxform *cx = (c.character || (c.flags & kControlCxform)) ? &c.cxform : nullptr;
            int ratio = (c.flags & kControlRatio) ? c.ratio : -1;
            bool fresh = false;
            DisplayEntry *e = place_object(p.display, c.character, c.depth, m, cx, c.name,
                                           c.clip_depth, ratio, &fresh);
            displayed = true;
            if (!e || !fresh) break;
            // Only a new character dates the entry: a moved one survives a jump back.
            e->placed_frame = frame;
            if (e->character) {
                if (e->character->kind() == CharKind::Sprite) {
                    auto *sprite = static_cast<Sprite *>(e->character);
                    if (sprite->program) {
                        // Name and parent belong to this placement, not to the sprite's
                        // definition, so they are filled in before reset() runs.
                        sprite->program->name = c.name;
                        sprite->program->parent = &p;
                    }
                }
                e->character->reset(p);
            }
            break;
        }
        case kControlRemove:
        case kControlRemove2:
            if (mode & kExecDisplay) {
                remove_object(p.display, c.character, c.depth);
                displayed = true;
            }
            break;
        case kControlBackground:
            if (mode & kExecDisplay) {
                // The first background colour dirties a huge box so that the whole area is
                // repainted; later ones just store the colour.
                if (!p.display.background_set)
                    box_union(p.display.dirty, Box{-32768, 32768, -32768, 32768});
                p.display.background = c.color;
                p.display.background_set = true;
                displayed = true;
            }
            break;
        case kControlAction:
            if (mode & kExecActions) blocks.push_back(&c.actions);
            break;
        case kControlStartSound:
            // The kind test must come before the cast, since a control may refer to a character
            // that is not a sound.
            if ((mode & kExecActions) && movie.mixer && c.character &&
                c.character->kind() == CharKind::Sound)
                movie.mixer->start_sound(static_cast<Sound *>(c.character));
            break;
        case kControlStopSounds:
            if ((mode & kExecActions) && movie.mixer) movie.mixer->stop_sounds();
            break;
        }
    }
    int result = 0;
    if (!blocks.empty()) result |= run_actions(p, blocks);
    if ((mode & kExecActions) && p.nested_buttons) result |= run_all_button_actions(p.display);
    // Left until the scripts are done, because they too may have changed which buttons there are.
    if (movie.buttons_changed) update_pointer(movie);
    return (displayed || (result & kStepRedraw)) ? 1 : 0;
}

// Rebuilds the display list by replaying frames without their actions. Going from 5 back to 2
// replays 0, 1 and 2 with the surviving entries marked as kept; going from 2 to 5 replays 2 to 5.
// A target that is not loaded is ignored, and next is left as it was.
void go_to_frame(Program &p, int n) {
    if (n < 0 || n >= p.frames_loaded) return;
    remove_after_frame(p.display, n);
    if (n < p.current) {
        mark_kept(p.display, true);
        for (int f = 0; f <= n; ++f)
            execute_frame(p, f, kExecDisplay);
        mark_kept(p.display, false);
    } else {
        for (int f = p.current; f <= n; ++f)
            execute_frame(p, f, kExecDisplay);
    }
    p.current = n;
}

// Moves a timeline on by one beat, its own frame first and then its sprites. A stopped or waiting
// timeline still updates its sprites. The result stays 1 while the timeline plays, even if nothing
// changed.
int tick(Program &p, bool nested_buttons) {
    p.nested_buttons = nested_buttons;
    int r = 0;
    if (!p.playing || p.waiting) {
        r |= update_sprites(p.display);
    } else {
        advance(p);
        // Frame 0 may have been reached by wrapping, so entries placed by later frames must go
        // before it is executed.
        if (p.current == 0) remove_after_frame(p.display, 0);
        r |= execute_frame(p, p.current, kExecBoth);
        r |= update_sprites(p.display);
        // With 3 of 10 frames loaded, next == 3 after frame 2 makes the timeline wait for data
        // instead of wrapping. With all loaded, it stops unless bit 0 of loop_control is set.
        if (p.next == p.frames_loaded) {
            if (p.frames_loaded < p.frame_count)
                p.waiting = true;
            else if (!(p.loop_control & 1))
                stop(p);
        }
    }
    if (r) p.changed = true;
    p.nested_buttons = false;
    return (r || p.playing) ? 1 : 0;
}

// The first match wins, and frames not yet loaded are not searched, so -1 can also mean too early.
int find_label(const Program &p, const std::string &label) {
    for (int f = 0; f < p.frames_loaded; ++f) {
        const Frame *fr = p.frame(f);
        if (fr && fr->label == label) return f;
    }
    return -1;
}

int update_sprites(DisplayList &dl) {
    int r = 0;
    for (size_t i = 0; i < dl.entries.size(); ++i) {
        DisplayEntry &e = *dl.entries[i];
        if (!e.character) continue;
        if (e.character->kind() == CharKind::Sprite) {
            Program *sp = static_cast<Sprite *>(e.character)->program.get();
            if (!sp) continue;
            // Nested sprites go first, so what they dirty is already in this sprite's box when
            // that is passed up below.
            r |= update_sprites(sp->display);
            if (sp->playing) {
                advance(*sp);
                if (sp->current == 0) remove_after_frame(sp->display, 0);
                r |= execute_frame(*sp, sp->current, kExecBoth);
                // A one-frame sprite runs its frame once and then rests; otherwise its actions
                // would run again on the next update.
                if (sp->frames_loaded == 1) stop(*sp);
            }
            // Carries the dirty area into the parent's coordinates, then clears it so that it is
            // not reported twice. This is done for stopped sprites too, as their children may have
            // changed.
            box_transform(e.matrix, sp->display.dirty, dl.dirty);
            sp->display.dirty = Box{};
        } else if (e.character->kind() == CharKind::Button) {
            r |= update_button_sprites(e);
        }
    }
    return r;
}

} // namespace swf
