// The indexed owner resolution and the hit searches against plain walks of the z-order, on a
// large random canvas changed the ways a canvas changes: appends, unlinks, zoom, style and
// clearing.
#include "canvas_fixture.h"

#include "canvas/canvas_hits.h"
#include "canvas/definition_attributes.h"
#include "canvas/editing/hit_tests.h"
#include "canvas/editing/object_handles.h"
#include "canvas/editing/page_geometry.h"
#include "canvas/editing/selection.h"
#include "canvas/editing_seams.h"
#include "canvas/graphic_types.h"
#include "canvas/object_index.h"

#include <algorithm>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using ObjectIndex = CanvasTest;

const std::int32_t *rect_of(const GpkObject *c) {
    static std::int32_t r[4];
    r[0] = c->dev_x, r[1] = c->dev_y, r[2] = c->dev_x + c->dev_w, r[3] = c->dev_y + c->dev_h;
    return r;
}

bool walk_can_own(const GpkObject *c, const GpkObject *o) {
    return c != o && c->field_type == FIELD_TYPE_CONTAINER && shape_of(c->type) == G_FIELD &&
           c->state == OBJECT_LIVE && !c->hidden && c->lock == LOCK_NONE &&
           IsObjectInRect(nullptr, o, rect_of(c), 0);
}

GpkObject *walked_owner(const GpkObject *o) {
    for (GpkObject *c = o->z_prev; c; c = c->z_prev)
        if (walk_can_own(c, o)) return c;
    return nullptr;
}

// The topmost object the point hits that is not locked: locked objects are never found.
GpkObject *walked_hit(CPR_WIN *window, int x, int y) {
    int side = CurrentCanvasSide(window);
    for (GpkObject *o = window->gpkList->last; o; o = o->z_prev)
        if (o->state == OBJECT_LIVE && o->shown && !o->hidden && o->side == side &&
            (shape_of(o->type) & MASK_TRACKABLE) && o->track && o->lock != LOCK_LOCKED &&
            HitTestObject(window, o, x, y, false) != -1)
            return o;
    return nullptr;
}

bool can_be_found(CPR_WIN *window, const GpkObject *o) {
    return o->state == OBJECT_LIVE && o->shown && !o->hidden &&
           o->side == CurrentCanvasSide(window) && (shape_of(o->type) & MASK_TRACKABLE);
}

// The search as a walk of the whole z-order: a selected object hit first, its handles
// answering at once; then the topmost hit from above it, or from the bottom.
GpkObject *walked_find(CPR_WIN *window, int x, int y) {
    GpkObject *candidate = nullptr;
    for (void *s = window->gpkList->selection; s; s = NextSelectionEntry(s)) {
        auto *o = static_cast<GpkObject *>(s);
        if (!can_be_found(window, o) || o->lock == LOCK_LOCKED ||
            HitTestObject(window, o, x, y, true) == -1)
            continue;
        if (HitTestObjectHandles(window, o, window->UnscaleX(x), window->UnscaleY(y)) == HANDLE_HIT)
            return o;
        candidate = o;
        break;
    }
    const int lock_allowed = candidate ? LOCK_FAKE : LOCK_NONE;
    for (GpkObject *o = candidate ? candidate->z_next : window->gpkList->first; o; o = o->z_next)
        if (can_be_found(window, o) && (o->lock == LOCK_NONE || o->lock == lock_allowed) &&
            HitTestObject(window, o, x, y, IsObjectSelected(window, o)) != -1)
            candidate = o;
    return candidate;
}

// A container's move takes the objects it owns along: they keep their owner and are found at
// their new places, and nothing is left at the old ones.
TEST_F(ObjectIndex, AMovedContainerTakesItsObjectsAlongAndTheyAreFoundThere) {
    GpkObject *container = append(G_FIELD, 0, 0, 200, 200);
    container->field_type = FIELD_TYPE_CONTAINER;
    GpkObject *owned = append(G_BOXFILL, 50, 50, 20, 20);
    ASSERT_EQ(owned->owner, container);
    ASSERT_EQ(FindObjectAt(&window, 60, 60, MASK_TRACKABLE, true), owned);
    ASSERT_EQ(SendGpkMess(&window, container, "move 1000 500", 0), 1);
    EXPECT_EQ(std::make_pair(owned->x, owned->y), std::make_pair(1050, 550));
    EXPECT_EQ(owned->owner, container);
    EXPECT_EQ(FindObjectAt(&window, 1060, 560, MASK_TRACKABLE, true), owned);
    EXPECT_EQ(FindObjectAt(&window, 60, 60, MASK_TRACKABLE, true), nullptr);
    EXPECT_EQ(FindObjectAt(&window, 1190, 510, MASK_TRACKABLE, true), container);
}

// A record names where the index keeps its entry: a place dealt again to another object, and
// a record copied with its source's place, must not lead to the other object's entry.
TEST_F(ObjectIndex, EachObjectIsFoundByItsOwnEntryWhateverPlaceItsRecordNames) {
    append(G_FIELD, 0, 0, 200, 200);
    GpkObject *right = append(G_FIELD, 1000, 0, 200, 200);
    GpkObject *forgotten = append(G_BOXFILL, 50, 50, 20, 20);
    ForgetIndexedObject(forgotten);
    GpkObject *taker = append(G_BOXFILL, 1050, 50, 20, 20);
    ASSERT_EQ(taker->index_slot, forgotten->index_slot);
    std::vector<GpkObject *> fields;
    EXPECT_FALSE(FieldsAroundObject(window.gpkList, forgotten, fields));
    ASSERT_TRUE(FieldsAroundObject(window.gpkList, taker, fields));
    EXPECT_EQ(fields, std::vector<GpkObject *>{right});
    GpkObject copy = *taker;
    EXPECT_FALSE(FieldsAroundObject(window.gpkList, &copy, fields));
}

// A paint of a device area tries the objects that may touch it, bottom first: a rectangle
// widened by its whole line, a picture by the circle it turns in, and every drawing attribute,
// field and shadowed object wherever it stands.
TEST_F(ObjectIndex, AnAreaFindsTheObjectsThatMayPaintInItBottomFirst) {
    GpkObject *inside = append(G_BOXFILL, 100, 100, 20, 20);
    GpkObject *far = append(G_BOXFILL, 400, 400, 20, 20);
    GpkObject *wide = append(G_BOX, 200, 100, 20, 20);
    wide->line_width = 12;
    GpkObject *picture = append(G_IMAGE, 100, 200, 40, 10);
    GpkObject *colour = append(G_COLOR, 900, 900, 1, 1);
    GpkObject *field = append(G_FIELD, 900, 900, 20, 20);
    GpkObject *shadowed = append(G_BOXFILL, 900, 900, 20, 20);
    shadowed->shadow = reinterpret_cast<ObjectShadow *>(shadowed); // only its presence is read
    ReindexObject(shadowed);
    struct Case {
        int left, top, right, bottom;
        std::vector<GpkObject *> found;
    } cases[] = {
        {110, 110, 112, 112, {inside, colour, field, shadowed}},
        {0, 0, 98, 98, {colour, field, shadowed}},
        {230, 110, 231, 111, {wide, colour, field, shadowed}},
        {234, 110, 236, 111, {colour, field, shadowed}},
        {120, 186, 121, 187, {picture, colour, field, shadowed}},
        {121, 121, 99, 99, {inside, colour, field, shadowed}},
        {0, 0, 1000, 1000, {inside, far, wide, picture, colour, field, shadowed}},
    };
    std::vector<GpkObject *> found;
    for (const Case &c : cases) {
        ObjectsPaintingDeviceRect(window.gpkList, c.left, c.top, c.right, c.bottom, found);
        EXPECT_EQ(found, c.found) << c.left << ", " << c.top << ", " << c.right << ", " << c.bottom;
    }
    // Moved away, then its place is taken at the next paint.
    inside->dev_x = 600;
    ReindexObject(inside);
    ObjectsPaintingDeviceRect(window.gpkList, 110, 110, 112, 112, found);
    EXPECT_EQ(found, (std::vector<GpkObject *>{colour, field, shadowed}));
    shadowed->shadow = nullptr;
    ReindexObject(shadowed);
    ObjectsPaintingDeviceRect(window.gpkList, 110, 110, 112, 112, found);
    EXPECT_EQ(found, (std::vector<GpkObject *>{colour, field}));
}

class RandomCanvas : public ObjectIndex {
protected:
    std::mt19937 random{40};

    int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }

    GpkObject *add_random() {
        static const std::uint32_t types[] = {G_BOX,   G_BOXFILL,  G_LINE,     G_CIRCLE,    G_TEXT,
                                              G_FIELD, G_POLYLINE, G_POLYFILL, G_CIRCLEFILL};
        std::uint32_t type = types[between(0, 8)];
        GpkObject *o = NewGpkObject(&window, type);
        bool big = type == G_FIELD && between(0, 3) == 0;
        o->x = o->dev_x = between(0, 3000);
        o->y = o->dev_y = between(0, 3000);
        o->w = o->dev_w = big ? between(200, 900) : between(-5, 60);
        o->h = o->dev_h = big ? between(200, 900) : between(-5, 60);
        o->line_width = between(0, 9);
        const bool polygon = type == G_POLYLINE || type == G_POLYFILL;
        o->count = polygon ? 3 : 2;
        o->points = NewPointArray(o->count);
        o->dev_points = NewPointArray(o->count);
        const std::int32_t corners[] = {o->x, o->y, o->x + o->w, o->y + o->h, o->x, o->y + o->h};
        std::copy(corners, corners + 2 * o->count, o->points);
        std::copy(corners, corners + 2 * o->count, o->dev_points);
        o->track = between(0, 9) != 0;
        o->lock = between(0, 19) == 0 ? LOCK_LOCKED : LOCK_NONE;
        o->hidden = between(0, 29) == 0;
        if (type == G_FIELD) o->field_type = between(0, 2) ? FIELD_TYPE_CONTAINER : 0;
        AppendObject(&window, o);
        return o;
    }

    std::vector<GpkObject *> objects() const {
        std::vector<GpkObject *> all;
        for (GpkObject *o = window.gpkList->first; o; o = o->z_next)
            all.push_back(o);
        return all;
    }

    // The number of points over an object.
    int expect_hits_as_walked(int points) {
        int hits = 0;
        for (int i = 0; i < points; ++i) {
            int x = between(-20, 3100), y = between(-20, 3100);
            GpkObject *walked = walked_hit(&window, x, y);
            EXPECT_EQ(FindTrackableObjectAt(&window, x, y, MASK_TRACKABLE, nullptr), walked)
                << "at " << x << ", " << y;
            EXPECT_EQ(FindObjectAt(&window, x, y, MASK_TRACKABLE, true), walked)
                << "at " << x << ", " << y;
            hits += walked != nullptr;
        }
        return hits;
    }
};

TEST_F(RandomCanvas, OwnersOfTenThousandObjectsAreThoseOfTheWalk) {
    std::vector<GpkObject *> expected;
    int owned = 0;
    for (int i = 0; i < 10000; ++i) {
        GpkObject *o = add_random();
        // The walk as loading did it, on the list as it stood when the object came.
        GpkObject *walked = shape_of(o->type) == G_FIELD && o->field_type == FIELD_TYPE_CONTAINER
                                ? o->owner
                                : walked_owner(o);
        ASSERT_EQ(o->owner, walked) << "object " << i;
        owned += o->owner != nullptr;
    }
    EXPECT_GT(owned, 100);
    // Later resolutions, after owners changed state, also follow the walk.
    std::vector<GpkObject *> all = objects();
    for (std::size_t i = 0; i < all.size(); i += 7)
        if (shape_of(all[i]->type) == G_FIELD) all[i]->lock = LOCK_LOCKED;
    for (GpkObject *o : all) {
        if (shape_of(o->type) == G_FIELD && o->field_type == FIELD_TYPE_CONTAINER) continue;
        ResolveObjectOwner(&window, o);
        ASSERT_EQ(o->owner, walked_owner(o));
    }
}

TEST_F(RandomCanvas, HitsFollowTheWalkThroughEveryChangeOfTheList) {
    for (int i = 0; i < 10000; ++i)
        add_random();
    EXPECT_GT(expect_hits_as_walked(3000), 300);

    std::vector<GpkObject *> all = objects();
    for (std::size_t i = 0; i < all.size(); i += 3)
        UnlinkObject(&window, all[i]);
    for (int i = 0; i < 500; ++i)
        add_random();
    expect_hits_as_walked(3000);

    window.zoomX = window.zoomY = 150;
    RescaleObjects(&window);
    expect_hits_as_walked(3000);

    // Wider lines from the current style.
    all = objects();
    window.currentStyle->line_width = 40;
    for (std::size_t i = 0; i < all.size(); i += 5)
        ApplyCurrentStyle(&window, all[i]);
    expect_hits_as_walked(3000);

    ClearCanvas(&window);
    EXPECT_EQ(expect_hits_as_walked(100), 0);
    for (int i = 0; i < 100; ++i)
        add_random();
    EXPECT_GT(expect_hits_as_walked(1000), 0);
}

// A moved object's hit box is placed at the next search: objects moved many times between
// two searches, and moved objects unlinked before any search, leave the searches as the walk
// finds them.
TEST_F(RandomCanvas, MovedObjectsAreFoundWhereTheirLastMoveLeftThem) {
    for (int i = 0; i < 3000; ++i)
        add_random();
    expect_hits_as_walked(200);
    std::vector<GpkObject *> all = objects();
    for (std::size_t round = 0; round < 4; ++round) {
        for (int i = 0; i < 6000; ++i) {
            GpkObject *o = all[std::size_t(between(0, int(all.size()) - 1))];
            const std::string move = "move " + std::to_string(between(-10, 3000)) + " " +
                                     std::to_string(between(-10, 3000));
            SendGpkMess(&window, o, move.c_str(), 0);
        }
        for (std::size_t i = round; i < all.size(); i += 40)
            UnlinkObject(&window, all[i]);
        all = objects();
        EXPECT_GT(expect_hits_as_walked(2000), 200) << "round " << round;
    }
}

// Selected objects are tried first and hit with their handles' tolerance, at any zoom.
TEST_F(RandomCanvas, SearchesWithASelectionFollowTheWalkAtEveryZoom) {
    for (int i = 0; i < 2000; ++i)
        add_random();
    std::vector<GpkObject *> all = objects();
    for (std::size_t i = 0; i < all.size(); i += 20)
        AddToSelection(&window, all[i], SELECT_EXTEND_SHIFT);
    ASSERT_NE(window.gpkList->selection, nullptr);
    int hits = 0, on_selected = 0;
    for (int zoom : {100, 25, 300}) {
        window.zoomX = window.zoomY = zoom;
        RescaleObjects(&window);
        for (int i = 0; i < 1000; ++i) {
            // Half the points close to a selected object's corner, where handles lie.
            int x = between(-20, 3100) * zoom / 100, y = between(-20, 3100) * zoom / 100;
            if (i % 2) {
                const GpkObject *s = all[std::size_t(between(0, int(all.size() - 1)) / 20 * 20)];
                x = s->dev_x + s->dev_w + between(-8, 8);
                y = s->dev_y + between(-8, 8);
            }
            GpkObject *walked = walked_find(&window, x, y);
            ASSERT_EQ(FindObjectAt(&window, x, y, MASK_TRACKABLE, false), walked)
                << "at " << x << ", " << y << " zoom " << zoom;
            hits += walked != nullptr;
            on_selected += walked && IsObjectSelected(&window, walked);
        }
    }
    EXPECT_GT(hits, 1000);
    EXPECT_GT(on_selected, 300);
}

} // namespace
