/*
 * Moves, sets and scales objects through EditObjectGeometry and MoveObjectBy, then reads back the
 * object's rectangle, its points and the slots of its definition. The handle number picks the
 * corner, edge or point to change. The mode decides whether the numbers are a position, an offset
 * or scale factors. Later tests cover the limits on the result: least text height, owned objects,
 * turned pictures, arcs and the grid.
 */
#include "message_fixture.h"

#include "app/windows/font_cache.h"
#include "canvas/gpk_objects.h"
#include "canvas/graphic_types.h"
#include "canvas/object_creators.h"
#include "canvas/object_geometry.h"
#include "canvas/object_imaging_hooks.h"
#include "canvas/window_events.h"
#include "records/gpk_records.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

namespace {

using ObjectGeometry = MessageTest;

// Gives inclusive corners, so an object at 10 with width 11 ends at 20.
auto corners_of(const GpkObject *o) {
    return std::make_tuple(o->x, o->y, o->x + o->w - 1, o->y + o->h - 1);
}

TEST_F(ObjectGeometry, HandlesPointsAndScaling) {
    CreateLineFromDefinition(&window, corners("og_line", 10, 10, 20, 20), nil_slot_packet());
    GpkObject *line = window.gpkList->last;
    EditObjectGeometry(&window, line, 1, 30, 40, 1, 1, GEOMETRY_SET);
    // A line's size is the plain difference of its ends, 30 - 10 and 40 - 10, without the + 1 that
    // boxes have.
    EXPECT_EQ(std::tie(line->w, line->h), std::make_tuple(20, 30));
    EXPECT_EQ(slot_text(line->definition, "POINT00002"), "30");

    GpkObject *b = box("og_box", 10, 10, 20, 20);
    EditObjectGeometry(&window, b, 0, 0, 0, 2.0, 0.5, GEOMETRY_SCALE);
    // Scaling is about the origin and applies to both corners: x goes from 10 and 20 to 20 and 40,
    // y to 5 and 10.
    EXPECT_EQ(corners_of(b), std::make_tuple(20, 5, 40, 10));
    EXPECT_EQ(std::tie(b->dev_x, b->dev_y), std::make_tuple(20, 5));

    std::int32_t *points = NewPointArray(3);
    const std::int32_t xy[] = {0, 0, 10, 10, 20, 0};
    std::copy(std::begin(xy), std::end(xy), points);
    NewPolylineObject(&window, 0, points, 3, nil_slot_packet());
    GpkObject *poly = window.gpkList->last;
    // Three points have handles 0 to 2, so handle 3 must be ignored in both modes and not write
    // past the array.
    EditObjectGeometry(&window, poly, 3, 50, 50, 1, 1, GEOMETRY_SET);
    EditObjectGeometry(&window, poly, 3, 50, 50, 1, 1, GEOMETRY_MOVE);
    EXPECT_EQ(std::vector<std::int32_t>(poly->points, poly->points + 6),
              std::vector<std::int32_t>(std::begin(xy), std::end(xy)));
    EditObjectGeometry(&window, poly, 1, 5, -5, 1, 1, GEOMETRY_MOVE);
    // The middle point moves by the offset: 10 + 5 = 15 and 10 - 5 = 5.
    EXPECT_EQ(std::tie(poly->points[2], poly->points[3]), std::make_tuple(15, 5));

    b->lock = LOCK_LOCKED;
    EditObjectGeometry(&window, b, 1, 99, 99, 1, 1, GEOMETRY_SET);
    EXPECT_EQ(corners_of(b), std::make_tuple(20, 5, 40, 10));
}

TEST_F(ObjectGeometry, TextsAndContainersKeepTheirLimits) {
    GpkObject *t = text("og_text", "words");
    t->padding = 3;
    // The least height is one line of the text's font plus the padding of 3 above and below.
    const int least = GetFontHeight(&window, t->font_spec) + 6;
    window.tool = TOOL_RESIZE;
    EditObjectGeometry(&window, t, 5, 0, t->y + 1, 1, 1, GEOMETRY_SET);
    EXPECT_EQ(t->h - 1, least);
    // Moving this edge by 500 would push it far past the opposite one; the height stops at the
    // same minimum.
    EditObjectGeometry(&window, t, 4, 0, 500, 1, 1, GEOMETRY_MOVE);
    EXPECT_EQ(t->h - 1, least);

    GpkObject *container = append(G_FIELD, 40, 0, 100, 100);
    container->field_type = FIELD_TYPE_CONTAINER;
    GpkObject *owned = append(G_BOX, 50, 10, 10, 10);
    owned->owner = container;
    EditObjectGeometry(&window, container, 0, 60, 0, 1, 1, GEOMETRY_SET);
    // The owned box starts at 50, so the container may not begin at 60. It ends up at 35, which
    // leaves 15 in front of the box.
    EXPECT_EQ(container->x, 35);
}

// Outside the test so that the hook, a lambda without captures, can read it.
int picture_turn = 0;

TEST_F(ObjectGeometry, TurnedPicturesKeepTheirAnchorCorner) {
    alignas(8) static unsigned char picture[8];
    ImagingHooks().pictureRotation = [](const CPV2_Image *) { return picture_turn; };
    // (10, 10) to (49, 29) with its bottom-right corner set to (100, 80). Turned a quarter
    // counter-clockwise on the screen, the top-left corner stands at (20, 39) before; the new
    // rectangle (10, 10) to (100, 80) would put it at (20, 90), so it shifts up by 51.
    struct Case {
        int turn, x, y;
    };
    for (Case c : {Case{0, 10, 10}, Case{90, 10, -41}}) {
        picture_turn = c.turn;
        GpkObject *image = append(G_IMAGE, 10, 10, 40, 20);
        image->image = reinterpret_cast<CPV2_Image *>(picture);
        EditObjectGeometry(&window, image, 1, 100, 80, 1, 1, GEOMETRY_SET);
        EXPECT_EQ(std::tie(image->x, image->y), std::tie(c.x, c.y)) << c.turn;
        // The size is the same for both turns, 100 - 10 + 1 = 91 and 80 - 10 + 1 = 71. Only the
        // position makes up for the rotation.
        EXPECT_EQ(std::tie(image->w, image->h), std::make_tuple(91, 71)) << c.turn;
        // The picture is a static dummy, so it is taken off the object before the list is freed.
        image->image = nullptr;
    }
}

TEST_F(ObjectGeometry, ArcEndsStayOnTheCircle) {
    std::int32_t *points = NewPointArray(3);
    const std::int32_t xy[] = {0, 0, 1, 0, 10, 0};
    std::copy(std::begin(xy), std::end(xy), points);
    NewArcObject(&window, 0, points, 3, nil_slot_packet());
    GpkObject *a = window.gpkList->last;
    // Moving the start to (3, 4) sets the radius to 5, the root of 9 + 16. The end keeps its
    // direction from the centre and is pulled in from (10, 0) to (5, 0), and the box becomes twice
    // the radius wide.
    EditObjectGeometry(&window, a, 1, 3, 4, 1, 1, GEOMETRY_SET);
    EXPECT_EQ(std::tie(a->points[4], a->points[5]), std::make_tuple(5, 0));
    EXPECT_EQ(std::tie(a->x, a->y, a->w, a->h), std::make_tuple(-5, -5, 10, 10));
}

TEST_F(ObjectGeometry, MovesSnapToTheGrid) {
    window.gridOn = 1;
    window.gridStepX = window.gridStepY = 10;
    struct Case {
        int dx, x;
    };
    // An exact half goes down, 15 to 10, while 16 goes up to 20. The negative cases go to the
    // multiple nearer zero: -6 becomes 0 and -13 becomes -10.
    for (Case c :
         {Case{14, 10}, Case{15, 10}, Case{16, 20}, Case{-4, 0}, Case{-6, 0}, Case{-13, -10}}) {
        // Every case needs a new box at 0, so that the offset equals the unsnapped position.
        GpkObject *b = box("og_grid", 0, 0, 9, 9);
        MoveObjectBy(&window, b, c.dx, c.dx);
        EXPECT_EQ(std::tie(b->x, b->y), std::tie(c.x, c.x)) << c.dx;
        // The definition must receive the snapped position and not the raw offset.
        EXPECT_EQ(slot_text(b->definition, "POINT00001"), std::to_string(c.x)) << c.dx;
    }
}

} // namespace
