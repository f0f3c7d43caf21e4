#include "text/tests/text_fixture.h"

#include "records/field_type_codes.h"
#include "text/text_handles.h"

#include <QPoint>

#include <tuple>

namespace {

using TextHandles = TextCanvasTest;

TEST_F(TextHandles, TextRectangleOfTheGenerator) {
    GpkObject *o = text_object("x", 10, 20, 100, 50);
    std::int32_t r[4] = {};
    EXPECT_NE(GetGpkTextRect(o, r), 0);
    EXPECT_EQ(std::tie(r[0], r[1], r[2], r[3]), std::make_tuple(10, 20, 109, 69));
}

TEST_F(TextHandles, HitMarginFollowsTheZoom) {
    struct Case {
        int zoom, inside, outside;
    };
    for (Case c : {Case{200, 2, 3}, Case{50, 9, 10}, Case{100, 4, 5}}) {
        window.zoomX = window.zoomY = c.zoom;
        GpkObject *o = text_object("x", 100, 100, 200, 200);
        CI_String &e = element(o);
        EXPECT_EQ(e.GetHitKind(&window, o, 100 + c.inside, 100 - c.inside, 0), 2) << c.zoom;
        EXPECT_EQ(e.GetHitKind(&window, o, 100 + c.outside, 100, 0), 1) << c.zoom;
        EXPECT_EQ(e.GetHitKind(&window, o, 200, 299 + c.inside, 0), 2) << "bottom midpoint";
        EXPECT_EQ(e.GetHitKind(&window, o, 150, 150, 0), 1);
    }
}

TEST_F(TextHandles, FindHandleAtSnapsToTheCornerWithinSevenPixels) {
    GpkObject *o = text_object("x", 10, 10, 200, 100);
    CI_String &e = element(o);
    ElementPoint p{17, 17};
    EXPECT_EQ(e.FindHandleAt(&window, o, &p, 0), 0);
    EXPECT_EQ(p, (ElementPoint{10, 10}));
    p = ElementPoint{18, 18};
    EXPECT_EQ(e.FindHandleAt(&window, o, &p, 0), -1);
    EXPECT_EQ(p, (ElementPoint{18, 18}));
    p = ElementPoint{205, 106};
    EXPECT_EQ(e.FindHandleAt(&window, o, &p, 0), 1);
    EXPECT_EQ(p, (ElementPoint{209, 109}));
    p = ElementPoint{112, 104};
    EXPECT_EQ(e.FindHandleAt(&window, o, &p, 0), 5) << "bottom midpoint";
    EXPECT_EQ(p, (ElementPoint{109, 109}));
    o->field_type = FIELD_CONTAINER;
    p = ElementPoint{60, 12};
    EXPECT_EQ(e.FindHandleAt(&window, o, &p, 0), 4) << "a container's edge";
    EXPECT_EQ(p, (ElementPoint{60, 12}));
}

TEST_F(TextHandles, KeepAspectRatioFromTheAnchor) {
    GpkObject *o = text_object("x", 10, 20, 200, 100);
    CI_String &e = element(o);
    const std::int32_t anchor[4] = {10, 20, 210, 120};
    ElementPoint p{60, 130};
    e.KeepAspectRatio(1, anchor, &p);
    EXPECT_EQ(p, (ElementPoint{60, 45}));
    p = ElementPoint{110, 0};
    e.KeepAspectRatio(0, anchor, &p);
    EXPECT_EQ(p, (ElementPoint{110, 70}));
    p = ElementPoint{160, 300};
    e.KeepAspectRatio(7, anchor, &p);
    EXPECT_EQ(p, (ElementPoint{160, 95})) << "relative to the anchor's top";
    p = ElementPoint{110, 300};
    e.KeepAspectRatio(6, anchor, &p);
    EXPECT_EQ(p, (ElementPoint{110, 170})) << "relative to the anchor's bottom";
    p = ElementPoint{0, 70};
    e.KeepAspectRatio(4, anchor, &p);
    EXPECT_EQ(p, (ElementPoint{110, 70}));
    o->dev_h = 0;
    p = ElementPoint{0, 70};
    e.KeepAspectRatio(4, anchor, &p);
    EXPECT_EQ(p, (ElementPoint{0, 70})) << "no height, no ratio";
}

TEST_F(TextHandles, HitTestTakesLeftAndTopButNotRightAndBottom) {
    CI_String e(nullptr, nullptr);
    const std::int32_t r[4] = {10, 10, 51, 51};
    EXPECT_EQ(e.HitTest(10, 10, r), 1);
    EXPECT_EQ(e.HitTest(49, 49, r), 1);
    EXPECT_EQ(e.HitTest(50, 20, r), -1);
    EXPECT_EQ(e.HitTest(20, 50, r), -1);
    EXPECT_EQ(e.HitTest(9, 20, r), -1);
}

TEST_F(TextHandles, MoveTrackSnapsEachCornerOnItsOwn) {
    GpkObject *o = text_object("x", 12, 12, 50, 30);
    window.gridOn = 1;
    window.gridStepX = window.gridStepY = 10;
    element(o).DrawMoveTrack(&window, o, 3, 4);
    save("move_track");
    const QRect ink = inked();
    EXPECT_EQ(ink.topLeft(), QPoint(10, 20));
    EXPECT_EQ(ink.bottomRight(), QPoint(60, 40));
}

TEST_F(TextHandles, ResizeTrackMovesTheHandlesSides) {
    GpkObject *o = text_object("x", 20, 20, 50, 30);
    element(o).DrawResizeTrack(&window, o, 3, 10, -5, 0, 1.0, 1.0);
    EXPECT_EQ(inked(), QRect(QPoint(20, 15), QPoint(79, 49)));
    clear();
    element(o).DrawResizeTrack(&window, o, 8, 10, -5, 0, 1.0, 1.0);
    EXPECT_EQ(inked(), QRect(QPoint(20, 20), QPoint(69, 49))) << "rotation leaves it";
    clear();
    element(o).DrawResizeTrack(&window, o, 0, 20, 20, 1, 2.0, 2.0);
    EXPECT_EQ(inked(), QRect(QPoint(20, 20), QPoint(118, 78))) << "scaled about (20, 20)";
}

TEST_F(TextHandles, HandlesAreDrawnAtTheCornersAndMidpoints) {
    CI_String e(nullptr, nullptr);
    const ElementPoint a{40, 40}, b{141, 91};
    e.DrawHandles(dc.get(), &a, &b, 0, 0);
    save("handles");
    EXPECT_EQ(inked(), QRect(QPoint(35, 35), QPoint(145, 95)));
    EXPECT_EQ(at(40, 40), WHITE) << "the inside of a normal marker";
    EXPECT_EQ(at(35, 40), BLACK);
    EXPECT_EQ(at(86, 40), BLACK) << "the top midpoint marker";
    EXPECT_EQ(at(90, 40), WHITE);
}

} // namespace
