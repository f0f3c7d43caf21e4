// Display lists: entries by depth, placing and removing them, and drawing them in depth order
// with clip layers.
#include "button.h"
#include "movie.h"
#include "sprite.h"

#include <algorithm>

namespace swf {

namespace {

bool is_button(const DisplayEntry &e) {
    return e.character && e.character->kind() == CharKind::Button;
}

// A placed sprite is an instance, while callers pass the definition, so the comparison goes
// through the instance's definition.
bool same_character(const DisplayEntry &e, const Character *ch) {
    if (e.character && e.character->kind() == CharKind::Sprite)
        return static_cast<const Sprite *>(e.character)->definition == ch;
    return e.character == ch;
}

// Must run before an entry loses its button or goes away, since the region map and current_button
// hold its address. If the button was in the over state, its character is remembered so that a
// later placement can take the focus back.
void forget_button(FlashMovie &movie, DisplayEntry &e) {
    if (!is_button(e)) return;
    if (movie.device) movie.device->unregister_button(&e);
    e.region_id = 0;
    if (movie.current_button == &e) {
        if (e.button_state == 2) movie.lost_focus = e.character;
        movie.current_button = nullptr;
    }
}

// The region id is requested once and kept while the entry holds this button. An entry showing the
// character that lost focus becomes current again, in the over state.
void register_entry_button(FlashMovie &movie, DisplayEntry &e) {
    if (!is_button(e)) return;
    movie.buttons_changed = true;
    if (movie.device && !e.region_id) e.region_id = movie.device->register_button(&e);
    if (movie.lost_focus == e.character) {
        movie.lost_focus = nullptr;
        movie.current_button = &e;
        e.button_state = 2;
        apply_button_look(e);
    }
}

// Gives the entry its character, making a sprite instance for a sprite definition.
bool set_character(DisplayList &dl, DisplayEntry &e, Character *ch) {
    if (e.owned) {
        // An action of the old instance's timeline may be what is running now.
        auto old = std::make_unique<DisplayEntry>();
        // The graveyard takes display entries, so the old instance is wrapped in an empty one to
        // keep it alive for now.
        old->owned = std::move(e.owned);
        dl.movie->graveyard.push_back(std::move(old));
    }
    e.character = nullptr;
    if (ch->kind() == CharKind::SpriteDef) {
        int nesting = dl.owner ? dl.owner->nesting : 0;
        // Stops a sprite that contains itself from nesting without end. The entry is left without
        // a character, and drawing skips it.
        if (nesting >= kMaxTimelineNesting) return false;
        auto sprite = std::make_unique<Sprite>(*static_cast<MovieClip *>(ch), dl.owner);
        e.character = sprite.get();
        e.owned = std::move(sprite);
        return true;
    }
    e.character = ch;
    if (is_button(e)) {
        // Both states start at up, so a new button has no transition pending.
        e.button_state = e.acted_state = 1;
        apply_button_look(e);
    }
    return true;
}

} // namespace

DisplayList::~DisplayList() {
    if (!movie) return;
    // Buttons of a list that goes with its sprite must not stay in the region map.
    for (auto &e : entries)
        forget_button(*movie, *e);
    // Bounded by the count itself, so the unsigned subtraction can't wrap.
    movie->live_entries -= std::min(movie->live_entries, entries.size());
}

// The box is in the space of the list, with the entry's own matrix applied; an entry without a
// character gives an empty box.
Box entry_box(const DisplayEntry &e) {
    Box b;
    if (e.character) box_transform(e.matrix, e.character->bounds(&e), b);
    return b;
}

Box display_box(const DisplayList &dl) {
    Box b;
    for (const auto &e : dl.entries)
        box_union(b, entry_box(*e));
    return b;
}

void add_dirty(DisplayList &dl, const DisplayEntry &e) {
    box_union(dl.dirty, entry_box(e));
}

// Places a character at a depth, or changes the entry already there; a null ch changes the
// placement alone. Returns null when nothing was placed or changed, and also when a replacement
// fails. fresh is set when the entry received a new character or instance, and is otherwise left
// untouched, so callers must initialise it.
DisplayEntry *place_object(DisplayList &dl, Character *ch, int depth, const Matrix *m,
                           const Cxform *cx, const std::string &name, int clip_depth, int ratio,
                           bool *fresh) {
    FlashMovie &movie = *dl.movie;
    // Entries are sorted by depth with one per depth, so this finds either the entry to change or
    // the place to insert.
    auto it = std::lower_bound(
        dl.entries.begin(), dl.entries.end(), depth,
        [](const std::unique_ptr<DisplayEntry> &e, int d) { return e->depth < d; });
    if (it != dl.entries.end() && (*it)->depth == depth) {
        DisplayEntry &e = **it;
        if (e.kept) return nullptr;
        // Marks the old area before anything changes; the call after the update marks the new one.
        // Both need repainting when an entry moves.
        add_dirty(dl, e);
        if (ch && !same_character(e, ch)) {
            forget_button(movie, e);
            if (!set_character(dl, e, ch)) return nullptr;
            if (fresh) *fresh = true;
        } else if (ch && e.character && e.character->kind() == CharKind::Sprite) {
            auto *sprite = static_cast<Sprite *>(e.character);
            // The same sprite under the same name is left running as it is. Under another name it
            // gets a new instance.
            if (sprite->program && sprite->program->name == name) return nullptr;
            if (!set_character(dl, e, ch)) return nullptr;
            if (fresh) *fresh = true;
        }
        // A zero clip depth, like a null matrix or transform, means keep the present value. The
        // ratio is overwritten in all cases.
        if (clip_depth) e.clip_depth = clip_depth;
        if (m) e.matrix = *m;
        if (cx) e.cxform = *cx;
        register_entry_button(movie, e);
        e.ratio = ratio;
        add_dirty(dl, e);
        return &e;
    }
    if (!ch || movie.live_entries >= kMaxLiveEntries) return nullptr;
    auto e = std::make_unique<DisplayEntry>();
    e->depth = depth;
    e->owner = &dl;
    if (m) e->matrix = *m;
    if (cx) e->cxform = *cx;
    e->clip_depth = clip_depth;
    e->ratio = ratio;
    if (!set_character(dl, *e, ch)) return nullptr;
    // Taken before the pointer is moved into the list. The entry itself stays put when the vector
    // grows, so its address can be registered with the device.
    DisplayEntry *placed = e.get();
    dl.entries.insert(it, std::move(e));
    ++movie.live_entries;
    register_entry_button(movie, *placed);
    add_dirty(dl, *placed);
    if (fresh) *fresh = true;
    return placed;
}

// The order matters: the area is marked and the button unregistered while the entry is intact, and
// then it moves to the graveyard instead of being destroyed, as its own actions may be running.
void remove_entry(DisplayList &dl, DisplayEntry *entry) {
    auto it =
        std::find_if(dl.entries.begin(), dl.entries.end(),
                     [entry](const std::unique_ptr<DisplayEntry> &e) { return e.get() == entry; });
    if (it == dl.entries.end()) return;
    add_dirty(dl, **it);
    forget_button(*dl.movie, **it);
    dl.movie->graveyard.push_back(std::move(*it));
    dl.entries.erase(it);
    --dl.movie->live_entries;
}

void remove_object(DisplayList &dl, Character *, int depth) {
    for (auto &e : dl.entries)
        if (e->depth == depth) {
            if (!e->kept) remove_entry(dl, e.get());
            // Returning at once is required, because the removal has invalidated the loop's
            // iterators.
            return;
        }
}

void remove_after_frame(DisplayList &dl, int frame) {
    // Runs backwards so that an erased entry doesn't shift those still to be visited.
    for (size_t i = dl.entries.size(); i-- > 0;)
        if (dl.entries[i]->placed_frame > frame && !dl.entries[i]->kept)
            remove_entry(dl, dl.entries[i].get());
}

// A kept entry is passed over by place_object, remove_object and remove_after_frame until the mark
// is cleared.
void mark_kept(DisplayList &dl, bool kept) {
    for (auto &e : dl.entries)
        e->kept = kept;
}

namespace {

bool in_refresh(const GraphicDevice &dev, const Matrix &m, const DisplayEntry &e) {
    Box own = e.character->bounds(&e);
    if (own.empty()) return false;
    Box b;
    box_transform(matrix_multiply(dev.view(), m), own, b);
    int left = b.xmin >> 5, top = b.ymin >> 5;
    // Right and bottom round up to whole pixels: 65 in 1/32 pixel gives 2 + 1 = 3, while 64 gives
    // 2.
    int right = (b.xmax >> 5) + ((b.xmax & 31) != 0), bottom = (b.ymax >> 5) + ((b.ymax & 31) != 0);
    return right >= dev.refresh_left() && left < dev.refresh_right() &&
           bottom >= dev.refresh_top() && top < dev.refresh_bottom();
}

} // namespace

// Draws in list order, which is depth order, and empties the dirty box at the end. With clip set,
// the list is itself being drawn as part of a mask, so clip layers inside it are drawn as plain
// content.
bool draw_display_list(DisplayList &dl, GraphicDevice &dev, const Matrix *parent,
                       const Cxform *parent_cx, bool clip) {
    if (dl.background_set) dev.set_background(dl.background);
    bool changed = false;
    int clip_until = 0; // depth at which the open clip layer ends; 0 when none is open
    for (size_t i = 0; i < dl.entries.size(); ++i) {
        DisplayEntry &e = *dl.entries[i];
        if (!e.visible || !e.character) continue;
        // A layer with clip depth 10 masks the entries after it up to depth 9; the first drawable
        // entry at 10 or above closes it.
        if (clip_until && e.depth >= clip_until) {
            dev.end_clip();
            clip_until = 0;
        }
        Matrix m = parent ? matrix_multiply(*parent, e.matrix) : e.matrix;
        bool clip_layer = e.clip_depth != 0 && !clip;
        // Clip layers skip this test: a mask outside the refreshed area must still hide what it
        // covers.
        if (!clip_layer && !in_refresh(dev, m, e)) continue;
        Cxform cx = parent_cx ? cxform_compose(e.cxform, *parent_cx) : e.cxform;
        DrawArgs args{m, &cx, clip, e.ratio, &e};
        if (is_button(e)) {
            // Stored for the focus frame and the search for the nearest button, which need the
            // placement with all parents applied.
            e.last_matrix = m;
            changed |= draw_button_entry(e, dev, args);
            continue;
        }
        if (clip_layer) {
            // One layer is open at a time, so a new one ends the previous one early.
            if (clip_until) dev.end_clip();
            dev.start_clip();
            // Between these two calls drawing builds the mask; what is drawn afterwards is limited
            // by it.
            dev.set_clip_drawing(true);
            args.clip = true;
            e.character->draw(dev, args);
            dev.set_clip_drawing(false);
            clip_until = e.clip_depth;
            continue;
        }
        changed |= e.character->draw(dev, args);
    }
    if (clip_until && !clip) dev.end_clip();
    dl.dirty = Box{};
    return changed;
}

} // namespace swf
