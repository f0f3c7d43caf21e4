/*
 * Shows buttons, follows the pointer across them and runs their actions. The tag readers fill a
 * button's records, conditions and sounds; drawing an entry then paints the records of its current
 * state and marks its hit area in the device's region map. Pointer events look up that map, set
 * button_state on the entries, and a second pass compares it with acted_state to find transitions
 * whose sounds and actions are still due. Drawing must therefore come before a pointer update can
 * find a button. Records own their sprite instances, so entries that show the same button share
 * them.
 */
#include "button.h"

#include "actions.h"
#include "graphic_device.h"
#include "log.h"
#include "movie.h"
#include "sound.h"
#include "sprite.h"
#include "swf_parser.h"
#include "tag_readers.h"

#include <cmath>

namespace swf {

Button::Button(uint16_t id) : Character(id, CharKind::Button) {}
Button::~Button() = default;

// A sprite definition can't be shown itself, so the first call with an owner below the nesting
// limit makes an instance and later calls return that one, whatever owner they pass. Until then
// the result is null and callers skip the record.
Character *Button::shown(ButtonRecord &r, Program *owner) {
    if (!r.character || r.character->kind() != CharKind::SpriteDef) return r.character;
    if (!r.instance && owner && owner->nesting < kMaxTimelineNesting) {
        r.instance = std::make_unique<Sprite>(*static_cast<MovieClip *>(r.character), owner);
        r.instance->reset(*owner);
    }
    return r.instance.get();
}

// The list holding the entry belongs to a timeline, and that timeline is the result; null when a
// link of the chain is missing.
static Program *owner_of(const DisplayEntry *e) {
    return e && e->owner ? e->owner->owner : nullptr;
}

bool Button::draw(GraphicDevice &dev, const DrawArgs &args) {
    int state = args.entry ? args.entry->button_state : kButtonUp;
    Program *owner = owner_of(args.entry);
    for (ButtonRecord &r : records) {
        if (!(r.states & state)) continue;
        Character *ch = shown(r, owner);
        if (!ch) continue;
        Cxform cx = r.cxform;
        // The record's own transform applies first and the caller's on top of it. Without a caller
        // transform the record's stands alone.
        if (args.cxform) cx = r.has_cxform ? cxform_compose(r.cxform, *args.cxform) : *args.cxform;
        // The child gets no entry, so a button used directly as a record's character draws in its
        // up state.
        DrawArgs child{matrix_multiply(args.matrix, r.matrix), &cx, args.clip, args.ratio, nullptr};
        ch->draw(dev, child);
    }
    return true;
}

// Uses the hit records whatever the current state, so the sensitive area stays the same while the
// look changes.
void Button::get_region(GraphicDevice &dev, const DrawArgs &args) {
    Program *owner = owner_of(args.entry);
    for (ButtonRecord &r : records)
        if (r.states & kButtonHit)
            if (Character *ch = shown(r, owner))
                ch->get_region(dev, DrawArgs{matrix_multiply(args.matrix, r.matrix)});
}

// Being const, this can't make sprite instances: a sprite record not yet drawn is measured through
// its definition. The box is in the button's own space and stays empty when no record matches the
// state.
Box Button::bounds(const DisplayEntry *entry) const {
    int state = entry ? entry->button_state : kButtonUp;
    Box b;
    for (const ButtonRecord &r : records)
        if ((r.states & state) && r.character) {
            Character *ch = r.instance ? r.instance.get() : r.character;
            box_transform(r.matrix, ch->bounds(nullptr), b);
        }
    return b;
}

namespace {

// Maps a state change to the bit tested against ButtonCondition::condition. With menu set, changes
// between up and down that skip over use their own bits. An unchanged state gives 0, which matches
// no condition.
int transition_bits(int from, int to, bool menu) {
    if (from == kButtonUp && to == kButtonOver) return 0x01;
    if (from == kButtonOver && to == kButtonUp) return 0x02;
    if (from == kButtonOver && to == kButtonDown) return 0x04;
    if (from == kButtonDown && to == kButtonOver) return 0x08;
    if (from == kButtonDown && to == kButtonUp) return menu ? 0x100 : 0x10;
    if (from == kButtonUp && to == kButtonDown) return menu ? 0x80 : 0x20;
    return 0;
}

Button *button_of(const DisplayEntry &e) {
    return e.character && e.character->kind() == CharKind::Button
               ? static_cast<Button *>(e.character)
               : nullptr;
}

void collect_region(int row, int64_t x1, int64_t x2, void *user) {
    auto *target = static_cast<std::pair<GraphicDevice *, int> *>(user);
    target->first->mark_region(row, x1, x2, target->second);
}

// Calls fn for every button entry of every level, sprite instances included, in level and
// depth order, until fn returns true.
template <class Fn> bool each_button(DisplayList &dl, Fn &fn) {
    // The size is read again on each turn because fn may run actions that alter the list while it
    // is being walked.
    for (size_t i = 0; i < dl.entries.size(); ++i) {
        DisplayEntry &e = *dl.entries[i];
        if (button_of(e) && fn(e)) return true;
        if (Program *p = sprite_program(e); p && each_button(p->display, fn)) return true;
    }
    return false;
}

template <class Fn> bool each_button(FlashMovie &movie, Fn fn) {
    for (auto &level : movie.levels)
        if (level->root && each_button(level->root->display, fn)) return true;
    return false;
}

// Returns the step flags of the run, or 0 when there is no block or no owning timeline to run it
// in. On a redraw request the owner's sprites are brought up to date before it is marked changed.
int run_button_blocks(DisplayEntry &e, const ActionBlock *actions) {
    Program *owner = owner_of(&e);
    if (!actions || !owner) return 0;
    int r = run_actions(*owner, {actions});
    if (r & kStepRedraw) {
        update_sprites(owner->display);
        owner->changed = true;
    }
    return r;
}

} // namespace

// Once a button has conditions, its plain actions are no longer considered here. The first
// condition sharing a bit with the transition wins: over to down gives 0x04, so a condition of
// 0x0C matches. Without conditions, the plain actions belong to entering the down state.
const ActionBlock *Button::actions_for(int from, int to) const {
    if (!conditions.empty()) {
        int bits = transition_bits(from, to, menu_tracking);
        for (const ButtonCondition &c : conditions)
            if (c.condition & bits) return &c.actions;
        return nullptr;
    }
    return to == kButtonDown && !actions.empty() ? &actions : nullptr;
}

// Works like bounds(), but for the hit records, which the entry's state doesn't influence.
Box Button::hit_box() const {
    Box b;
    for (const ButtonRecord &r : records)
        if ((r.states & kButtonHit) && r.character) {
            Character *ch = r.instance ? r.instance.get() : r.character;
            box_transform(r.matrix, ch->bounds(nullptr), b);
        }
    return b;
}

// The whole condition must equal the shifted key, so one that also has transition bits set is
// passed over. Key 13 looks for 13 << 9, which is 0x1A00.
const ActionBlock *Button::actions_for_key(int key) const {
    for (const ButtonCondition &c : conditions)
        if (c.condition == uint16_t(key << 9)) return &c.actions;
    return nullptr;
}

// Must be called after each change of button_state. The look is cleared first, so a state without
// records leaves it null, and update_button_sprites then skips the entry.
void apply_button_look(DisplayEntry &e) {
    Button *b = button_of(e);
    e.look = nullptr;
    if (!b) return;
    for (ButtonRecord &r : b->records)
        if (r.states & e.button_state) {
            e.look = r.character;
            e.look_matrix = r.matrix;
            return;
        }
}

bool draw_button_entry(DisplayEntry &e, GraphicDevice &dev, const DrawArgs &args) {
    FlashMovie &movie = *e.owner->movie;
    // Until the pointer has been used, a state other than up comes from keyboard focus, and the
    // look is refreshed here.
    if (e.button_state != kButtonUp && !movie.pointer_used) apply_button_look(e);
    if (e.region_id) {
        // The whole hit area goes into the map, whatever part of the buffer is refreshed.
        std::pair<GraphicDevice *, int> target{&dev, e.region_id};
        GraphicDevice::Rect refresh = dev.refresh_rect();
        dev.restore_refresh(GraphicDevice::Rect{0, dev.width(), 0, dev.height()});
        dev.set_region_callback(collect_region, &target);
        e.character->get_region(dev, args);
        // The callback holds the address of a local pair, so it has to be cleared before this
        // block ends.
        dev.set_region_callback(nullptr, nullptr);
        dev.restore_refresh(refresh);
    }
    return e.character->draw(dev, args);
}

// Sprites inside button records aren't display-list entries, so their timelines are stepped from
// here. Records of other states are left out and keep their frame until their state shows.
int update_button_sprites(DisplayEntry &e) {
    Button *b = button_of(e);
    if (!b || !e.look) return 0;
    int r = 0;
    for (ButtonRecord &rec : b->records)
        if ((rec.states & e.button_state) && rec.instance && rec.instance->program) {
            Program &p = *rec.instance->program;
            // Nested sprites go first and even when this timeline is stopped; advancing and
            // running the new frame needs it to be playing.
            r |= update_sprites(p.display);
            if (p.playing) {
                advance(p);
                r |= execute_frame(p, p.current, kExecBoth);
            }
        }
    if (r) add_dirty(*e.owner, e);
    return r;
}

// Runs the plain block and all conditional blocks of each button, whatever its state, and combines
// the step flags.
int run_all_button_actions(DisplayList &dl) {
    int r = 0;
    auto run = [&r](DisplayEntry &e) {
        Button *b = button_of(e);
        r |= run_button_blocks(e, &b->actions);
        for (const ButtonCondition &c : b->conditions)
            r |= run_button_blocks(e, &c.actions);
        return false;
    };
    each_button(dl, run);
    return r;
}

// Works in three steps: buttons no longer under the pointer go back to up, the one under it
// becomes over or down, and then a pending transition is acted on. States are all settled before
// any action runs.
int update_pointer(FlashMovie &movie) {
    if (!movie.device) return 0;
    // Pointer coordinates are in 1/32 pixel, while the region map is addressed in whole pixels:
    // 3200 >> 5 is pixel 100.
    DisplayEntry *hit =
        movie.device->button_at(int(movie.pointer_x >> 5), int(movie.pointer_y >> 5));
    each_button(movie, [hit](DisplayEntry &e) {
        if (&e != hit && e.button_state != kButtonUp) {
            e.button_state = kButtonUp;
            apply_button_look(e);
            add_dirty(*e.owner, e);
        }
        return false;
    });
    if (!hit) {
        // current_button is kept when the pointer leaves, so key events still reach the last
        // button.
        if (movie.pointer_over) movie.pointer_over(0, movie.pointer_over_user);
    } else {
        int state = movie.pointer_pressed ? kButtonDown : kButtonOver;
        if (state != hit->button_state) {
            hit->button_state = state;
            apply_button_look(*hit);
            add_dirty(*hit->owner, *hit);
            movie.current_button = hit;
            if (movie.pointer_over) movie.pointer_over(1, movie.pointer_over_user);
        }
    }
    int result = 0;
    // Stops after the first button with a pending transition, since its actions may change the
    // lists being walked. When the pointer moves straight from one button to another, the second
    // one's transition waits for the next call.
    each_button(movie, [&movie, &result](DisplayEntry &e) {
        if (e.button_state == e.acted_state) return false;
        Button *b = button_of(e);
        const ActionBlock *actions = b->actions_for(e.acted_state, e.button_state);
        int slot = e.button_state == kButtonDown ? 2 : e.button_state == kButtonOver ? 1 : 0;
        if (movie.mixer && b->sounds[size_t(slot)])
            movie.mixer->start_sound(b->sounds[size_t(slot)]);
        // Recorded before the actions run, so an update started from within them would not find
        // the same transition again.
        e.acted_state = e.button_state;
        result |= run_button_blocks(e, actions);
        return true;
    });
    return result;
}

// Relies on last_matrix from the latest drawing, so the frame follows where the button was
// painted, not a placement changed since.
void draw_focus_frame(FlashMovie &movie) {
    DisplayEntry *e = movie.current_button;
    if (!e || !e->character || !movie.device) return;
    GraphicDevice &dev = *movie.device;
    Box b;
    box_transform(matrix_multiply(dev.view(), e->last_matrix), e->character->bounds(e), b);
    if (!b.empty()) dev.draw_frame(b.xmin, b.ymin, b.xmax, b.ymax);
}

int handle_pointer_event(FlashMovie &movie, const PointerEvent &ev) {
    switch (ev.kind) {
    case 1:
    case 2:
    case 3:
        // Pixels become 1/32 pixels, widened to 64 bits first so that large coordinates can't
        // overflow.
        movie.pointer_x = int64_t(ev.x) * 32;
        movie.pointer_y = int64_t(ev.y) * 32;
        if (ev.kind == 2) movie.pointer_pressed = true;
        if (ev.kind == 3) movie.pointer_pressed = false;
        movie.pointer_used = true;
        return update_pointer(movie);
    case 5:
        // Keys go to the current button alone, and not while a transition of it is still waiting
        // for its actions.
        if (DisplayEntry *e = movie.current_button; e && e->button_state == e->acted_state)
            if (Button *b = button_of(*e)) return run_button_blocks(*e, b->actions_for_key(ev.key));
        return 0;
    case 6:
        // Focus shows as the over state until a pointer event arrives. Since acted_state is left
        // alone, no actions run here.
        if (!movie.pointer_used && movie.current_button) {
            movie.current_button->button_state = kButtonOver;
            apply_button_look(*movie.current_button);
        }
        return 0;
    default:
        return 0;
    }
}

namespace {

// Returns true at a zero state byte and false when the tag runs out first. The overrun test
// precedes the zero test so that a truncated tag isn't taken for a proper end.
bool read_records(SwfParser &parser, BitParser &tag, Button &b, bool with_cxform) {
    for (;;) {
        uint8_t states = tag.u8();
        if (tag.overrun()) return false;
        if (states == 0) return true;
        ButtonRecord r;
        // The end test looked at the full byte, so 0x10 is still a record, one with no state set.
        // The low four bits match ButtonState.
        r.states = states & 0x0F;
        r.character = parser.find(tag.u16());
        r.depth = tag.u16();
        r.matrix = tag.matrix();
        if (with_cxform) {
            r.cxform = tag.cxform(true);
            r.has_cxform = true;
        }
        if (tag.overrun()) return false;
        b.records.push_back(std::move(r));
    }
}

} // namespace

void read_button(SwfParser &parser, BitParser &tag, bool conditional) {
    auto b = std::make_unique<Button>(tag.u16());
    if (!conditional) {
        // Leaving before add_character drops the half-read button.
        if (!read_records(parser, tag, *b, false)) return;
        b->actions.assign(tag.data() + tag.pos(), tag.data() + tag.size());
        parser.add_character(std::move(b));
        return;
    }
    tag.u8();
    size_t offset_at = tag.pos();
    uint16_t offset = tag.u16();
    if (!read_records(parser, tag, *b, true)) return;
    if (offset) {
        // The offset counts from its own field: with the field at 3 and a value of 20, the first
        // condition starts at 23.
        size_t at = offset_at + offset;
        while (at + 4 <= tag.size()) {
            tag.seek(at);
            uint16_t next = tag.u16();
            ButtonCondition c;
            c.condition = tag.u16();
            // A zero size marks the last condition, whose actions run to the end of the tag.
            // Larger sizes are cut at the tag's end.
            size_t end = next ? std::min(tag.size(), at + next) : tag.size();
            // A size below 4 would end inside this condition's own header. Stopping here also
            // guarantees that the loop moves forward.
            if (end < tag.pos()) break;
            c.actions.assign(tag.data() + tag.pos(), tag.data() + end);
            b->conditions.push_back(std::move(c));
            if (!next) break;
            at += next;
        }
    }
    parser.add_character(std::move(b));
}

// Transforms are matched to records by position. If the tag ends early, the remaining records keep
// what they had, and the temporary keeps a partly read transform out of the record.
void read_button_cxform(SwfParser &parser, BitParser &tag) {
    Character *ch = parser.find(tag.u16());
    if (!ch || ch->kind() != CharKind::Button) return;
    for (ButtonRecord &r : static_cast<Button *>(ch)->records) {
        if (tag.left() == 0) break;
        Cxform cx = tag.cxform(false);
        if (tag.overrun()) break;
        r.cxform = cx;
        r.has_cxform = true;
    }
}

void read_button_sound(SwfParser &parser, BitParser &tag) {
    Character *ch = parser.find(tag.u16());
    if (!ch || ch->kind() != CharKind::Button) return;
    auto *b = static_cast<Button *>(ch);
    for (int slot = 0; slot < 4 && tag.left() >= 2; ++slot) {
        uint16_t id = tag.u16();
        // An empty slot is just its zero id, with no sound settings after it.
        if (!id) continue;
        if (Character *s = parser.find(id); s && s->kind() == CharKind::Sound)
            b->sounds[size_t(slot)] = static_cast<Sound *>(s);
        // The settings are read to reach the next slot and then discarded, so this must happen
        // even if the id names no sound. Three points, for example, skip 24 bytes.
        uint8_t flags = tag.u8();
        if (flags & 0x01) tag.u32();
        if (flags & 0x02) tag.u32();
        if (flags & 0x04) tag.u16();
        if (flags & 0x08) {
            uint8_t points = tag.u8();
            tag.skip(size_t(points) * 8);
        }
        if (tag.overrun()) return;
    }
}

} // namespace swf

namespace swf {

namespace {

// The hit area of a button entry where it was last drawn, in twips of the movie.
Box placed_hit_box(const DisplayEntry &e) {
    Box b;
    if (Button *button = button_of(e)) box_transform(e.last_matrix, button->hit_box(), b);
    return b;
}

} // namespace

DisplayEntry *nearest_button(FlashMovie &movie, FocusDirection direction) {
    DisplayEntry *from = movie.current_button;
    if (!from) return nullptr;
    Box fb = placed_hit_box(*from);
    if (fb.empty()) return nullptr;
    const double fx = (double(fb.xmin) + fb.xmax) / 2, fy = (double(fb.ymin) + fb.ymax) / 2;
    // Half the current button's width, added as sideways tolerance in all four directions.
    const double widen = (double(fb.xmax) - fb.xmin) / 2;
    DisplayEntry *best = nullptr;
    double best_d = 0;
    each_button(movie, [&](DisplayEntry &e) {
        Box b = placed_hit_box(e);
        if (&e == from || b.empty()) return false;
        double dx = (double(b.xmin) + b.xmax) / 2 - fx, dy = (double(b.ymin) + b.ymax) / 2 - fy;
        bool horizontal = direction == kFocusLeft || direction == kFocusRight;
        // y grows downwards, so a button above has a negative dy and a positive distance ahead.
        double ahead = direction == kFocusLeft    ? -dx
                       : direction == kFocusRight ? dx
                       : direction == kFocusUp    ? -dy
                                                  : dy;
        double across = horizontal ? dy : dx;
        // Keeps buttons in a widening cone ahead. With widen 100, a button 300 ahead may lie up to
        // 400 to the side.
        if (ahead <= 0 || std::fabs(across) > ahead + widen) return false;
        double d = dx * dx + dy * dy;
        // Squared distance is enough for comparing; on a tie the button met first stays.
        if (!best || d < best_d) best = &e, best_d = d;
        return false;
    });
    return best;
}

} // namespace swf
