/*
 * Checks the tool name table, snapping to the grid, angles of vectors, and the page rectangle with
 * the tests for points and objects against a rectangle. The fixture's window carries the state: a
 * test sets its grid, page or margin fields directly and then calls functions that read them. The
 * tool and angle tests use no window.
 */
#include "canvas_fixture.h"

#include "canvas/editing/page_geometry.h"
#include "canvas/graphic_types.h"
#include "canvas/set_commands.h"

#include <QWidget>

#include <cstring>
#include <string>

namespace {

using PageGeometry = CanvasTest;

// The row's length is where the argument begins, so c.text + row->length is the rest of the text.
// In "line width 5" the match takes in the blank, 11 characters, and leaves "5"; "field text"
// matches just "field" and leaves the blank in " text".
TEST(CanvasTools, PrefixLookupFindsLongerNamesFirstAndCarriesTheArgument) {
    struct Case {
        const char *text;
        int code;
        const char *argument;
    };
    const Case cases[] = {
        {"box fill", 3, ""}, {"box_fill", 3, ""},
        {"box", 2, ""},      {"line width 5", 47, "5"},
        {"line", 1, ""},     {"arc fill", 7, ""},
        {"arc", 6, ""},      {"paint on", 52, ""},
        {"paint", 45, ""},   {"field text", 16, " text"},
        {"zoom", 56, ""},
    };
    for (const Case &c : cases) {
        const CanvasToolRow *row = FindCanvasToolByPrefix(c.text);
        ASSERT_NE(row, nullptr) << c.text;
        EXPECT_EQ(row->code, c.code) << c.text;
        EXPECT_STREQ(c.text + row->length, c.argument) << c.text;
    }
    EXPECT_EQ(FindCanvasToolByPrefix("lasso"), nullptr);
}

// Code 3 is found under both "box fill" and "box_fill", and the name given back is the one with a
// blank. Codes without a name give null, which a caller has to expect.
TEST(CanvasTools, EventNamesAreTheFirstRowOfACodeAndSomeCodesHaveNone) {
    EXPECT_STREQ(CanvasToolName(3), "box fill");
    EXPECT_STREQ(CanvasToolName(5), "circle fill");
    EXPECT_STREQ(CanvasToolName(7), "arc fill");
    EXPECT_STREQ(CanvasToolName(9), "polygon fill");
    EXPECT_STREQ(CanvasToolName(11), "curve fill");
    for (int code : {15, 18, 19, 21, 22, 23, 24, 25, 26, 27, 28, 29, 41, 44})
        EXPECT_EQ(CanvasToolName(code), nullptr) << code;
    EXPECT_EQ(CanvasToolCount, 48);
}

// The results fit cutting to a multiple toward zero and adding a step when more than half remains:
// 26 cuts to 20, leaves 6 and goes to 30, while 15 leaves 5 and stays at 10. -7 cuts to 0 and
// stays there, although -10 is nearer.
TEST_F(PageGeometry, SnapRoundsHalfDownAndNegativesTowardZero) {
    window.gridOn = 1;
    window.gridStepX = window.gridStepY = 10;
    const int cases[][2] = {{14, 10}, {15, 10}, {16, 20}, {26, 30}, {-7, 0}, {-13, -10}, {5, 0}};
    for (const auto &c : cases) {
        int x = 0, y = 0;
        SnapToGrid(&window, c[0], c[0], &x, &y);
        EXPECT_EQ(x, c[1]) << c[0];
        EXPECT_EQ(y, c[1]) << c[0];
    }
    int x = 0, y = 0;
    window.gridStepX = 0; // a zero step leaves the coordinate
    SnapToGrid(&window, 14, 14, &x, &y);
    EXPECT_EQ(x, 14);
    EXPECT_EQ(y, 10);
    window.gridOn = 0;
    SnapToGrid(&window, 16, 26, &x, &y);
    EXPECT_EQ(x, 16);
    EXPECT_EQ(y, 26);
}

// With y pointing down, (0, 5) is 90. For (3, 1) the true angle is about 18.43, yet the result is
// 19: the angle from the other axis, about 71.57, is cut to 71 and taken from 90. The null vector
// gives 0.
TEST(PageGeometryAngles, AngleRunsClockwiseAndTruncatesTheTangentFirst) {
    const int cases[][3] = {{3, 1, 19},   {1, 1, 45}, {-1, 1, 135}, {-1, -1, 225}, {1, -1, 315},
                            {-5, 0, 180}, {5, 0, 0},  {0, -5, 270}, {0, 5, 90},    {0, 0, 0}};
    for (const auto &c : cases)
        EXPECT_EQ(AngleOfVector(c[0], c[1]), c[2]) << c[0] << "," << c[1];
}

TEST_F(PageGeometry, PageRectFollowsTheClientUnlessTheRequestIsLarger) {
    QWidget view;
    view.resize(800, 600);
    window.view = &view;
    window.pageWidth = window.pageHeight = -1;
    window.pageOriginX = 3;
    window.pageOriginY = 4;
    UpdatePageRect(&window);
    EXPECT_EQ(window.pageRect[0], 3);
    EXPECT_EQ(window.pageRect[1], 4);
    EXPECT_EQ(window.pageRect[2] - window.pageRect[0], 800);
    EXPECT_EQ(window.pageRect[3] - window.pageRect[1], 600);
    window.pageWidth = 1000;
    window.marginX = 10;
    UpdatePageRect(&window);
    // The requested 1000 beats the client's 800 and loses a margin on both sides and one more
    // pixel: 1000 - 2 * 10 - 1 = 979.
    EXPECT_EQ(window.pageRect[2] - window.pageRect[0], 979);

    // On a view the page origin (3, 4) is added: 1 + 3 = 4 and 40 + 4 = 44.
    const std::int32_t given[4] = {1, 2, 30, 40};
    SetPageRect(&window, given);
    EXPECT_EQ(window.pageRect[0], 4);
    EXPECT_EQ(window.pageRect[3], 44);
    window.printing = 1; // an outside context takes the rectangle as it is
    SetPageRect(&window, given);
    EXPECT_EQ(window.pageRect[0], 1);
    window.valid = 0;
    const std::int32_t other[4] = {9, 9, 9, 9};
    SetPageRect(&window, other);
    EXPECT_EQ(window.pageRect[0], 1);
    // The view is local and the fixture's window outlives it.
    window.view = nullptr;
}

TEST_F(PageGeometry, NormalizedRectAndObjectInOrTouchingARect) {
    std::int32_t r[4];
    MakeNormalizedRect(&window, r, 10, 20, 5, 30);
    EXPECT_EQ(r[0], 5);
    EXPECT_EQ(r[1], 20);
    EXPECT_EQ(r[2], 10);
    EXPECT_EQ(r[3], 30);

    GpkObject *outlined = append(G_BOX, 100, 100, 50, 50);
    outlined->line_width = 6;
    GpkObject *filled = append(G_BOXFILL, 100, 100, 50, 50);
    filled->line_width = 6;
    // A final 1 asks for touching, 0 for lying wholly inside. Half the pen of 6 widens the
    // outlined box to about 97, so it meets a rectangle ending at 98; the filled one starts at
    // 100. The same widening keeps the outlined box from fitting into its exact rectangle.
    const std::int32_t ending_early[4] = {0, 0, 98, 98};
    EXPECT_EQ(IsObjectInRect(&window, outlined, ending_early, 1), 1);
    EXPECT_EQ(IsObjectInRect(&window, filled, ending_early, 1), 0);
    const std::int32_t exact[4] = {100, 100, 150, 150};
    EXPECT_EQ(IsObjectInRect(&window, filled, exact, 0), 1);
    EXPECT_EQ(IsObjectInRect(&window, outlined, exact, 0), 0);
}

// Two margins of 10 leave 180 by 80, so (179, 79) is the last point inside. Clamping goes to the
// page height of 100, not to the margin.
TEST_F(PageGeometry, PointsInThePageAndClampedToIt) {
    window.pageWidth = window.pageUnitWidth = 200;
    window.pageHeight = window.pageUnitHeight = 100;
    window.marginX = window.marginY = 10;
    EXPECT_TRUE(IsPointInPage(&window, 0, 0));
    EXPECT_TRUE(IsPointInPage(&window, 179, 79));
    EXPECT_FALSE(IsPointInPage(&window, 180, 50)); // in the right margin
    EXPECT_FALSE(IsPointInPage(&window, -1, 50));
    int x = -5, y = 500;
    ClampPointToPage(&window, &x, &y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 100);
}

} // namespace
