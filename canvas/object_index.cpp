#include "canvas/object_index.h"

#include "canvas/graphic_types.h"
#include "canvas/text_element.h"
#include "records/gpk_records.h"
#include "records/graphic_type_codes.h"

#include <boost/geometry.hpp>
#include <boost/geometry/index/rtree.hpp>

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <unordered_map>
#include <utility>

namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;

namespace {

using IndexPoint = bg::model::point<int, 2, bg::cs::cartesian>;
using IndexBox = bg::model::box<IndexPoint>;
// The rank is the object's place in the z-order walk: higher is nearer the top.
using IndexEntry = std::pair<IndexBox, std::pair<std::uint32_t, GpkObject *>>;
using IndexTree = bgi::rtree<IndexEntry, bgi::quadratic<16>>;

// Objects appended since the last query wait here unsorted, so that loading a canvas pays
// no tree insertion per object; a query sorts them into the tree once there are enough.
constexpr std::size_t kPendingScanned = 32;

struct IndexLayer {
    IndexTree tree;
    std::vector<IndexEntry> pending;
};

enum class Layer { all, fields, painted };

// The layer of all objects holds their hit boxes in logical units, the field layer their
// device rectangles, the painted layer the device area each may paint.
struct ListIndex {
    IndexLayer all, fields, painted;
    std::uint32_t top_rank = 0;
    const GpkObject *top = nullptr; // the object of top_rank, when known
    // Objects changed since the layer of all objects was last searched: their hit boxes are
    // taken at the next search, as a script may move an object many times in between.
    std::vector<GpkObject *> stale;
    // Objects whose paint boxes are yet to be taken, at the next paint.
    std::vector<GpkObject *> paint_stale;
};

// What every move reads comes first, so that a move touches one line of the entry.
struct Placed {
    GpkList *list = nullptr;
    std::uint32_t rank = 0;
    bool field = false;
    // Where the object stands among its list's stale objects, or -1.
    long stale_at = -1;
    long paint_stale_at = -1;
    IndexBox box;
    IndexBox hit_box;
    IndexBox paint_box;
    // Where the object waits in each layer's pending list, or -1 when it is in the tree.
    long pending_all = -1;
    long pending_field = -1;
    long pending_paint = -1;
    std::uint32_t slot = 0; // the object's entry in the slot table
};

std::unordered_map<GpkList *, ListIndex> &lists() {
    static std::unordered_map<GpkList *, ListIndex> all;
    return all;
}

// The list asked last, as pointer moves ask for one list again and again.
GpkList *recent_list = nullptr;
ListIndex *recent_index = nullptr;

// The rare paths below are kept out of line, so that the callers' common paths stay short.
[[gnu::noinline]] ListIndex &remembered_index(GpkList *list) {
    recent_index = &lists()[list];
    recent_list = list;
    return *recent_index;
}

[[gnu::always_inline]] inline ListIndex &index_of(GpkList *list) {
    return list == recent_list && recent_index ? *recent_index : remembered_index(list);
}

// Hands single nodes out of a free list of its own and leaves larger blocks (bucket arrays)
// to the heap: loading a canvas adds an entry per object, and a heap block costs more than
// the entry. Nodes given back wait for the next entry.
template <class T> struct NodeAllocator {
    using value_type = T;
    static_assert(sizeof(T) >= sizeof(void *));
    static inline void *free_nodes = nullptr;

    NodeAllocator() = default;
    template <class U> NodeAllocator(const NodeAllocator<U> &) {}

    T *allocate(std::size_t n) {
        if (n != 1 || !free_nodes) return static_cast<T *>(::operator new(n * sizeof(T)));
        void *node = free_nodes;
        free_nodes = *static_cast<void **>(node);
        return static_cast<T *>(node);
    }
    void deallocate(T *block, std::size_t n) {
        if (n != 1) {
            ::operator delete(block);
            return;
        }
        *reinterpret_cast<void **>(block) = free_nodes;
        free_nodes = block;
    }
    template <class U> bool operator==(const NodeAllocator<U> &) const { return true; }
};

using PlacedMap = std::unordered_map<const GpkObject *, Placed, std::hash<const GpkObject *>,
                                     std::equal_to<const GpkObject *>,
                                     NodeAllocator<std::pair<const GpkObject *const, Placed>>>;

PlacedMap &placed() {
    static PlacedMap all;
    return all;
}

// Each placed object's slot names it and its place, so that a move finds its place through
// the slot its record holds instead of hashing; the map keeps its entries where they are
// until they are erased. A freed slot names no object and waits to be dealt again.
struct Slot {
    const GpkObject *object = nullptr;
    Placed *placed = nullptr;
};

std::vector<Slot> slots;
std::vector<std::uint32_t> free_slots;

Placed &placement_made_for(GpkObject *o) {
    auto [found, added] = placed().try_emplace(o);
    Placed &p = found->second;
    if (!added) {
        o->index_slot = p.slot;
        return p;
    }
    std::uint32_t at;
    if (free_slots.empty()) {
        at = std::uint32_t(slots.size());
        slots.emplace_back();
    } else {
        at = free_slots.back();
        free_slots.pop_back();
    }
    slots[at] = Slot{o, &p};
    o->index_slot = at;
    p.slot = at;
    return p;
}

// The object's record may be gone already: only the slot is cleared.
void erase_place(PlacedMap::iterator found) {
    if (found == placed().end()) return;
    slots[found->second.slot] = Slot{};
    free_slots.push_back(found->second.slot);
    placed().erase(found);
}

// A record that holds another's slot, copied with it, or one never placed.
[[gnu::noinline]] Placed *hashed_placement_of(const GpkObject *object) {
    auto &all = placed();
    auto found = all.find(object);
    return found == all.end() ? nullptr : &found->second;
}

[[gnu::always_inline]] inline Placed *placement_of(const GpkObject *object) {
    const std::uint32_t at = object->index_slot;
    if (at < slots.size() && slots[at].object == object) [[likely]]
        return slots[at].placed;
    return hashed_placement_of(object);
}

long long half_line(const GpkObject *o) {
    return o->line_width / 2 < 0 ? -(long long)(o->line_width / 2) : o->line_width / 2;
}

int clamped(long long v) {
    return int(std::clamp<long long>(v, INT_MIN, INT_MAX));
}

// The rectangle that holds every point the hit test may accept for the object and the
// bounds the owner test gives it: its device rectangle widened by half its line either way,
// computed wide and clamped so that no edge can overflow.
IndexBox box_of(const GpkObject *o) {
    long long x1 = o->dev_x, x2 = (long long)o->dev_x + o->dev_w;
    long long y1 = o->dev_y, y2 = (long long)o->dev_y + o->dev_h;
    bool outlined = !(o->type & G_FILLED) && IsLineOrShape(o->type);
    long long half = outlined ? half_line(o) : 0;
    return IndexBox(IndexPoint(clamped(std::min(x1, x2) - half), clamped(std::min(y1, y2) - half)),
                    IndexPoint(clamped(std::max(x1, x2) + half), clamped(std::max(y1, y2) + half)));
}

// The logical rectangle that holds every point the object's hit test may accept when it is
// not selected: its rectangle and points and its text's drawn rectangle,
// widened by its line, and for a picture, which may be turned about its centre, the circle
// through its corners. A field's control stands on the field's rectangle.
IndexBox hit_box_of(const GpkObject *o) {
    long long x1 = std::min<long long>(o->x, (long long)o->x + o->w);
    long long x2 = std::max<long long>(o->x, (long long)o->x + o->w);
    long long y1 = std::min<long long>(o->y, (long long)o->y + o->h);
    long long y2 = std::max<long long>(o->y, (long long)o->y + o->h);
    for (int i = 0; o->points && i < o->count; ++i) {
        x1 = std::min<long long>(x1, o->points[2 * i]);
        x2 = std::max<long long>(x2, o->points[2 * i]);
        y1 = std::min<long long>(y1, o->points[2 * i + 1]);
        y2 = std::max<long long>(y2, o->points[2 * i + 1]);
    }
    if (o->text) {
        std::int32_t r[4] = {clamped(x1), clamped(y1), clamped(x2), clamped(y2)};
        o->text->AdjustRect(r, 0, 0);
        x1 = std::min<long long>(x1, r[0]), y1 = std::min<long long>(y1, r[1]);
        x2 = std::max<long long>(x2, r[2]), y2 = std::max<long long>(y2, r[3]);
    }
    if (o->image) {
        // Half the sum of the sides is at least half the diagonal.
        const long long reach = (x2 - x1 + y2 - y1) / 2 + 1;
        const long long cx = (x1 + x2) / 2, cy = (y1 + y2) / 2;
        x1 = std::min(x1, cx - reach), x2 = std::max(x2, cx + reach);
        y1 = std::min(y1, cy - reach), y2 = std::max(y2, cy + reach);
    }
    // Unselected objects are hit without tolerance: a circle's ring reaches 5 beyond its
    // rectangle, and a filled circle takes a square of half its line round the point.
    const long long line = 2 * half_line(o) + 5;
    return IndexBox(IndexPoint(clamped(x1 - line), clamped(y1 - line)),
                    IndexPoint(clamped(x2 + line), clamped(y2 + line)));
}

// Past every device coordinate, for the objects that paint whatever area is painted; its sides
// still fit the tree's int arithmetic.
constexpr int kEverywhere = (1 << 30) - 1;
const IndexBox everywhere(IndexPoint(-kEverywhere, -kEverywhere),
                          IndexPoint(kEverywhere, kEverywhere));

// The device rectangle that holds all a screen paint may find the object to touch: its device
// rectangle widened by its whole line either way, and for a picture the circle it turns in.
// Drawing attributes, which set the style for the objects after them, fields, whose controls
// stand apart, and shadowed objects are met by every area.
IndexBox paint_box_of(const GpkObject *o) {
    if ((o->type & MASK_DRAWING_ATTRIBUTES) || IsFieldType(o->type) || o->control || o->shadow)
        return everywhere;
    long long x1 = std::min<long long>(o->dev_x, (long long)o->dev_x + o->dev_w);
    long long x2 = std::max<long long>(o->dev_x, (long long)o->dev_x + o->dev_w);
    long long y1 = std::min<long long>(o->dev_y, (long long)o->dev_y + o->dev_h);
    long long y2 = std::max<long long>(o->dev_y, (long long)o->dev_y + o->dev_h);
    if (shape_of(o->type) == G_IMAGE) {
        const long long reach = (x2 - x1 + y2 - y1) / 2 + 1;
        const long long cx = (x1 + x2) / 2, cy = (y1 + y2) / 2;
        x1 = std::min(x1, cx - reach), x2 = std::max(x2, cx + reach);
        y1 = std::min(y1, cy - reach), y2 = std::max(y2, cy + reach);
    }
    const long long line = std::abs((long long)o->line_width) + 1;
    return IndexBox(IndexPoint(clamped(x1 - line), clamped(y1 - line)),
                    IndexPoint(clamped(x2 + line), clamped(y2 + line)));
}

bool boxes_meet(const IndexBox &a, const IndexBox &b) {
    return bg::get<bg::min_corner, 0>(a) <= bg::get<bg::max_corner, 0>(b) &&
           bg::get<bg::min_corner, 0>(b) <= bg::get<bg::max_corner, 0>(a) &&
           bg::get<bg::min_corner, 1>(a) <= bg::get<bg::max_corner, 1>(b) &&
           bg::get<bg::min_corner, 1>(b) <= bg::get<bg::max_corner, 1>(a);
}

bool same_box(const IndexBox &a, const IndexBox &b) {
    return bg::get<bg::min_corner, 0>(a) == bg::get<bg::min_corner, 0>(b) &&
           bg::get<bg::min_corner, 1>(a) == bg::get<bg::min_corner, 1>(b) &&
           bg::get<bg::max_corner, 0>(a) == bg::get<bg::max_corner, 0>(b) &&
           bg::get<bg::max_corner, 1>(a) == bg::get<bg::max_corner, 1>(b);
}

long &pending_slot(Placed &p, Layer which) {
    if (which == Layer::painted) return p.pending_paint;
    return which == Layer::fields ? p.pending_field : p.pending_all;
}

void add_to_layer(IndexLayer &layer, const IndexEntry &v, Placed &p, Layer which) {
    pending_slot(p, which) = long(layer.pending.size());
    layer.pending.push_back(v);
}

void remove_from_layer(IndexLayer &layer, const IndexEntry &v, Placed &p, Layer which) {
    long &slot = pending_slot(p, which);
    if (slot < 0) {
        layer.tree.remove(v);
        return;
    }
    std::size_t at = std::size_t(slot);
    if (at + 1 != layer.pending.size()) {
        layer.pending[at] = layer.pending.back();
        pending_slot(placed()[layer.pending[at].second.second], which) = slot;
    }
    layer.pending.pop_back();
    slot = -1;
}

// A value waiting in the pending list is replaced where it stands.
void move_in_layer(IndexLayer &layer, const IndexEntry &before, const IndexEntry &after, Placed &p,
                   Layer which) {
    long slot = pending_slot(p, which);
    if (slot >= 0) {
        layer.pending[std::size_t(slot)] = after;
        return;
    }
    layer.tree.remove(before);
    add_to_layer(layer, after, p, which);
}

void flush(IndexLayer &layer, Layer which) {
    if (layer.pending.size() <= kPendingScanned) return;
    for (const IndexEntry &v : layer.pending)
        pending_slot(placed()[v.second.second], which) = -1;
    if (layer.pending.size() >= layer.tree.size()) {
        // Packing all values at once gives a better tree than inserting them one by one.
        std::vector<IndexEntry> values(layer.tree.begin(), layer.tree.end());
        values.insert(values.end(), layer.pending.begin(), layer.pending.end());
        layer.tree = IndexTree(values.begin(), values.end());
    } else {
        layer.tree.insert(layer.pending.begin(), layer.pending.end());
    }
    layer.pending.clear();
}

IndexEntry value_of(const GpkObject *o, const Placed &p) {
    return IndexEntry(p.box, {p.rank, const_cast<GpkObject *>(o)});
}

IndexEntry hit_value_of(const GpkObject *o, const Placed &p) {
    return IndexEntry(p.hit_box, {p.rank, const_cast<GpkObject *>(o)});
}

IndexEntry paint_value_of(const GpkObject *o, const Placed &p) {
    return IndexEntry(p.paint_box, {p.rank, const_cast<GpkObject *>(o)});
}

// A hit box no object has (its corners crossed), for an object whose box is yet to be taken.
const IndexBox hit_box_to_take(IndexPoint(1, 1), IndexPoint(0, 0));

// An object appended is stale at once: its hit box is taken at the next search and its paint
// box at the next paint, so that loading a canvas does not measure every object's text and line.
void insert(ListIndex &index, GpkList *list, GpkObject *o, std::uint32_t rank, bool appended) {
    if (rank == index.top_rank) index.top = o;
    Placed &p = placement_made_for(o);
    const std::uint32_t slot = p.slot;
    p = Placed{};
    p.list = list, p.rank = rank, p.field = IsFieldType(o->type), p.slot = slot;
    p.box = box_of(o);
    p.hit_box = appended ? hit_box_to_take : hit_box_of(o);
    p.paint_box = appended ? hit_box_to_take : paint_box_of(o);
    if (appended) {
        p.stale_at = long(index.stale.size());
        index.stale.push_back(o);
        p.paint_stale_at = long(index.paint_stale.size());
        index.paint_stale.push_back(o);
    }
    add_to_layer(index.all, hit_value_of(o, p), p, Layer::all);
    add_to_layer(index.painted, paint_value_of(o, p), p, Layer::painted);
    if (p.field) add_to_layer(index.fields, value_of(o, p), p, Layer::fields);
}

void forget_list(GpkList *list) {
    auto found = lists().find(list);
    if (found == lists().end()) return;
    // Every object is in the layer of all objects; the field layer holds some of them.
    for (const IndexEntry &v : found->second.all.tree)
        erase_place(placed().find(v.second.second));
    for (const IndexEntry &v : found->second.all.pending)
        erase_place(placed().find(v.second.second));
    lists().erase(found);
    recent_list = nullptr;
    recent_index = nullptr;
}

// The index of the list as the z-order walk from its last object sees it; rebuilt from that
// walk when the list was relinked behind the index's back.
[[gnu::noinline]] ListIndex &index_brought_in_step(GpkList *list, ListIndex &index) {
    auto top = list->last ? placed().find(list->last) : placed().end();
    bool in_step = list->last ? top != placed().end() && top->second.list == list &&
                                    top->second.rank == index.top_rank
                              : index.all.tree.empty() && index.all.pending.empty();
    if (in_step) {
        index.top = list->last;
        return index;
    }
    forget_list(list);
    ListIndex &fresh = index_of(list);
    std::uint32_t count = 0;
    for (GpkObject *o = list->last; o; o = o->z_prev)
        ++count;
    fresh.top_rank = count;
    for (GpkObject *o = list->last; o; o = o->z_prev)
        insert(fresh, list, o, count--, false);
    return fresh;
}

[[gnu::always_inline]] inline ListIndex &current_index(GpkList *list) {
    ListIndex &index = index_of(list);
    return list->last && list->last == index.top ? index : index_brought_in_step(list, index);
}

long &stale_slot(Placed &p, bool paint) {
    return paint ? p.paint_stale_at : p.stale_at;
}

void forget_stale(std::vector<GpkObject *> &stale, Placed &p, bool paint) {
    long &slot = stale_slot(p, paint);
    if (slot < 0) return;
    const std::size_t at = std::size_t(slot);
    if (at + 1 != stale.size()) {
        stale[at] = stale.back();
        stale_slot(placed()[stale[at]], paint) = slot;
    }
    stale.pop_back();
    slot = -1;
}

void mark_stale(std::vector<GpkObject *> &stale, GpkObject *object, Placed &p, bool paint) {
    long &slot = stale_slot(p, paint);
    if (slot >= 0) return;
    slot = long(stale.size());
    stale.push_back(object);
}

void refresh_hit_boxes(ListIndex &index) {
    for (GpkObject *o : index.stale) {
        Placed &p = *placement_of(o);
        p.stale_at = -1;
        const IndexBox hit_box = hit_box_of(o);
        if (same_box(p.hit_box, hit_box)) continue;
        const IndexEntry before = hit_value_of(o, p);
        p.hit_box = hit_box;
        move_in_layer(index.all, before, hit_value_of(o, p), p, Layer::all);
    }
    index.stale.clear();
}

void refresh_paint_boxes(ListIndex &index) {
    for (GpkObject *o : index.paint_stale) {
        Placed &p = *placement_of(o);
        p.paint_stale_at = -1;
        const IndexBox paint_box = paint_box_of(o);
        if (same_box(p.paint_box, paint_box)) continue;
        const IndexEntry before = paint_value_of(o, p);
        p.paint_box = paint_box;
        move_in_layer(index.painted, before, paint_value_of(o, p), p, Layer::painted);
    }
    index.paint_stale.clear();
}

// The tree's candidates, then the pending values that pass the same test.
template <typename Predicate, typename Test>
void query(IndexLayer &layer, Layer which, const Predicate &predicate, const Test &test,
           std::vector<IndexEntry> &hits) {
    flush(layer, which);
    layer.tree.query(predicate, std::back_inserter(hits));
    for (const IndexEntry &v : layer.pending)
        if (test(v)) hits.push_back(v);
}

void topmost_first(std::vector<IndexEntry> &hits, std::vector<GpkObject *> &out) {
    std::sort(hits.begin(), hits.end(), [](const IndexEntry &a, const IndexEntry &b) {
        return a.second.first > b.second.first;
    });
    for (const IndexEntry &v : hits)
        out.push_back(v.second.second);
}

[[gnu::noinline]] void fields_below(ListIndex &index, const GpkObject *object, std::uint32_t rank,
                                    std::vector<GpkObject *> &out) {
    static std::vector<IndexEntry> hits;
    hits.clear();
    IndexBox bounds = box_of(object);
    auto below = [rank](const IndexEntry &v) { return v.second.first < rank; };
    query(
        index.fields, Layer::fields, bgi::intersects(bounds) && bgi::satisfies(below),
        [&](const IndexEntry &v) { return below(v) && boxes_meet(v.first, bounds); }, hits);
    topmost_first(hits, out);
}

// A field's rectangle, searched on every move of another object, is taken at once.
[[gnu::noinline]] void reindex_field_rectangle(ListIndex &index, GpkObject *object, Placed &p,
                                               bool field) {
    const IndexBox box = box_of(object);
    if (same_box(p.box, box) && p.field == field) return;
    const IndexEntry before = value_of(object, p);
    p.box = box;
    const IndexEntry after = value_of(object, p);
    if (p.field == field) {
        if (field) move_in_layer(index.fields, before, after, p, Layer::fields);
        return;
    }
    if (p.field) remove_from_layer(index.fields, before, p, Layer::fields);
    p.field = field;
    if (field) add_to_layer(index.fields, after, p, Layer::fields);
}

// Kept out of line, so that a move of an object already stale saves no registers.
[[gnu::noinline]] void mark_changed(GpkObject *object, Placed &p, bool field) {
    ListIndex &index = index_of(p.list);
    mark_stale(index.stale, object, p, false);
    mark_stale(index.paint_stale, object, p, true);
    if (field || p.field) reindex_field_rectangle(index, object, p, field);
}

} // namespace

void IndexAppendedObject(GpkList *list, GpkObject *object) {
    if (!list || !object) return;
    if (Placed *p = placement_of(object)) {
        if (p->list == list) {
            ReindexObject(object);
            return;
        }
        ForgetIndexedObject(object);
    }
    ListIndex &index = index_of(list);
    if (index.top_rank == UINT32_MAX) {
        // Ranks run out after four thousand million appends: they are dealt again.
        ReindexList(list);
        return;
    }
    insert(index, list, object, ++index.top_rank, true);
}

void ForgetIndexedObject(GpkObject *object) {
    auto found = placed().find(object);
    if (found == placed().end()) return;
    Placed &p = found->second;
    ListIndex &index = index_of(p.list);
    forget_stale(index.stale, p, false);
    forget_stale(index.paint_stale, p, true);
    remove_from_layer(index.all, hit_value_of(object, p), p, Layer::all);
    remove_from_layer(index.painted, paint_value_of(object, p), p, Layer::painted);
    if (p.field) remove_from_layer(index.fields, value_of(object, p), p, Layer::fields);
    if (index.top == object) {
        // An object unlinked from the top still names the one below, the new top.
        index.top = nullptr;
        auto below = object->z_prev ? placed().find(object->z_prev) : placed().end();
        if (below != placed().end() && below->second.list == p.list) {
            index.top_rank = below->second.rank;
            index.top = object->z_prev;
        }
    }
    erase_place(found);
}

// The object keeps its rank and its entry; only its values move, which the move messages do
// a hundred thousand times a second. Its hit box waits for the next search.
void ReindexObject(GpkObject *object) {
    Placed *placement = placement_of(object);
    if (!placement) return;
    Placed &p = *placement;
    const bool field = IsFieldType(object->type);
    // An object moved again before the next search is stale already, and most are no field.
    if (p.stale_at >= 0 && p.paint_stale_at >= 0 && !field && !p.field) return;
    mark_changed(object, p, field);
}

void ReindexList(GpkList *list) {
    forget_list(list);
    if (list) current_index(list);
}

void ForgetIndexedList(GpkList *list) {
    forget_list(list);
}

bool FieldsAroundObject(GpkList *list, GpkObject *object, std::vector<GpkObject *> &out) {
    out.clear();
    if (!list) return false;
    ListIndex &index = current_index(list);
    const Placed *placement = placement_of(object);
    if (!placement || placement->list != list) return false;
    // Most canvases hold no field at all.
    if (!index.fields.tree.empty() || !index.fields.pending.empty())
        fields_below(index, object, placement->rank, out);
    return true;
}

void ObjectsNearLogicalPoint(GpkList *list, int x, int y, int margin,
                             const std::vector<GpkObject *> &also, std::vector<GpkObject *> &out) {
    out.clear();
    if (!list) return;
    ListIndex &index = current_index(list);
    refresh_hit_boxes(index);
    static std::vector<IndexEntry> hits;
    hits.clear();
    const IndexBox near(IndexPoint(clamped((long long)x - margin), clamped((long long)y - margin)),
                        IndexPoint(clamped((long long)x + margin), clamped((long long)y + margin)));
    query(
        index.all, Layer::all, bgi::intersects(near),
        [&near](const IndexEntry &v) { return boxes_meet(v.first, near); }, hits);
    for (GpkObject *o : also) {
        auto found = placed().find(o);
        if (found != placed().end() && found->second.list == list)
            hits.push_back(hit_value_of(o, found->second));
    }
    std::sort(hits.begin(), hits.end(), [](const IndexEntry &a, const IndexEntry &b) {
        return a.second.first < b.second.first;
    });
    for (std::size_t i = 0; i < hits.size(); ++i)
        if (i == 0 || hits[i].second.second != hits[i - 1].second.second)
            out.push_back(hits[i].second.second);
}

void ObjectsPaintingDeviceRect(GpkList *list, int left, int top, int right, int bottom,
                               std::vector<GpkObject *> &out) {
    out.clear();
    if (!list) return;
    ListIndex &index = current_index(list);
    refresh_paint_boxes(index);
    static std::vector<IndexEntry> hits;
    hits.clear();
    const IndexBox area(IndexPoint(std::min(left, right), std::min(top, bottom)),
                        IndexPoint(std::max(left, right), std::max(top, bottom)));
    query(
        index.painted, Layer::painted, bgi::intersects(area),
        [&area](const IndexEntry &v) { return boxes_meet(v.first, area); }, hits);
    std::sort(hits.begin(), hits.end(), [](const IndexEntry &a, const IndexEntry &b) {
        return a.second.first < b.second.first;
    });
    for (const IndexEntry &v : hits)
        out.push_back(v.second.second);
}
