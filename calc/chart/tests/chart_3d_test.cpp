// The 3-D projection context and the chart scene built on it.
#include "chart_fixture.h"

#include "calc/chart/context_3d.h"

#include <gtest/gtest.h>

#include <list>
#include <random>

namespace {

// The view's two angles are in degrees. With 30 and 30 at distance 700 the eye stands at
// 700·cos30·cos30 = 525, 700·cos30·sin30 = 303.1 and 700·sin30 = 350.
TEST(Chart3D, EyePositionFromTheView) {
    C3DContext context(0, 0);
    context.SetView(30, 30, 700, 400);
    EXPECT_NEAR(context.eye().x, 525, 0.5);
    EXPECT_NEAR(context.eye().y, 303.1, 0.5);
    EXPECT_NEAR(context.eye().z, 350, 0.5);
    double u, v, w;
    context.ProjectView({0, 0, 0}, &u, &v, &w);
    // The view looks at the world origin, so the origin's depth is exactly the eye distance,
    // whatever the angles.
    EXPECT_DOUBLE_EQ(w, 700);
    int x, y;
    // The centre may change after SetView: the origin lands on the new device centre without the
    // view being set again.
    context.SetCenter(100, 50);
    context.ProjectToDevice({0, 0, 0}, &x, &y);
    EXPECT_EQ(x, 100);
    EXPECT_EQ(y, 50);
}

// Three points on one line, or one point given three times, span no plane. Their normal is zero,
// and FacesEye must answer 0 for it rather than work with an undefined direction.
TEST(Chart3D, CollinearCornersNeverFaceTheEye) {
    C3DContext context(0, 0);
    context.SetView(30, 30, 700, 400);
    EXPECT_EQ(context.FacesEye({0, 0, 0}, {1, 1, 1}, {2, 2, 2}), 0);
    EXPECT_EQ(context.FacesEye({5, 5, 5}, {5, 5, 5}, {5, 5, 5}), 0);
    // The top of a box is seen from above; its bottom is not.
    EXPECT_EQ(context.FacesEye({10, 0, 10}, {10, 10, 10}, {0, 10, 10}), 1);
    // The order of the points decides which way a face looks. The top's points above give a normal
    // pointing up, these give one pointing down, away from an eye at height 350.
    EXPECT_EQ(context.FacesEye({10, 0, 0}, {0, 0, 0}, {0, 10, 0}), 0);
}

// The first two points share height 0 and are opposite base corners; the third only supplies the
// other height, 5. Corner 4 is therefore the first point with the second's x and y lifted to 5:
// (10, 20, 5).
TEST(Chart3D, BoxCornersNeedADistinctBase) {
    Point3 c[8];
    EXPECT_TRUE(BoxCorners({0, 0, 0}, {10, 20, 0}, {0, 0, 5}, c));
    EXPECT_EQ(c[4].x, 10);
    EXPECT_EQ(c[4].y, 20);
    EXPECT_EQ(c[4].z, 5);
    // Both base corners have x 0, so the base has no width; in the next case the heights 0, 3 and
    // 6 are all different and no base can be found.
    EXPECT_FALSE(BoxCorners({0, 0, 0}, {0, 20, 0}, {0, 0, 5}, c));
    EXPECT_FALSE(BoxCorners({0, 0, 0}, {1, 2, 3}, {4, 5, 6}, c));
}

TEST(Chart3D, GridLineAddedFirstPaintsBeforeALargerKeyBox) {
    C3DContext context(200, 200);
    context.SetView(30, 30, 700, 400);
    context.AddGridLine({0, 0, 0}, {10, 0, 0}, 0, 1, 0);
    // A box far behind the origin: its key is larger than the line's.
    context.AddBox({-300, -300, 0}, {-250, -250, 0}, {-300, -300, 40}, {RED, RED, RED, 0}, 1);
    // The order holds indices into records(), not records. The line was added first, so it is
    // record 0.
    const std::vector<int> &order = context.PaintOrder();
    ASSERT_GE(order.size(), 2u);
    EXPECT_EQ(context.records()[std::size_t(order[0])].kind, PRIMITIVE_GRID_LINE);
    EXPECT_GT(context.records()[std::size_t(order[1])].key, context.records()[0].key);
}

// The three faces have the same corners and so the same depth key. Only a strict comparison keeps
// them in the order added; letting an equal key pass would reverse the colours.
TEST(Chart3D, EqualKeysPaintInInsertionOrder) {
    C3DContext context(0, 0);
    context.SetView(30, 30, 700, 400);
    const Point3 face[4] = {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}};
    for (ColorRef color : {RED, GREEN, BLUE})
        context.AddFace(face, {color, color, color, 0}, 1, false);
    const std::vector<int> &order = context.PaintOrder();
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(context.records()[std::size_t(order[0])].color, RED);
    EXPECT_EQ(context.records()[std::size_t(order[1])].color, GREEN);
    EXPECT_EQ(context.records()[std::size_t(order[2])].color, BLUE);
}

// The painting order against the plain walk the order is defined by: a record goes in front
// of the first record that is not a grid line and has a smaller key.
TEST(Chart3D, PaintOrderMatchesTheInsertionWalk) {
    // The fixed seed makes every run draw the same scenes, so a failing round can be repeated.
    std::mt19937 random(7);
    for (int round = 0; round < 50; ++round) {
        C3DContext context(0, 0);
        context.SetView(30, 30, 700, 400);
        std::list<int> walk;
        std::vector<std::pair<bool, double>> added; // grid line, key
        const int count = 1 + int(random() % 60);
        for (int i = 0; i < count; ++i) {
            const bool line = random() % 3 == 0;
            // Only 35 positions exist for up to 60 records, so equal keys come up often and the
            // tie rule is exercised.
            const Point3 p{double(random() % 7) * 20, double(random() % 5) * 20, 0};
            if (line)
                context.AddGridLine(p, p, 0, 1, 0);
            else
                context.AddText(p, "t", 0, QFont(), 0);
            // The key is read back from the record just added, so the walk compares the very
            // doubles the context sorts by.
            const double key = context.records().back().key;
            auto at = walk.begin();
            // Grid lines are stepped over whatever their key. With 5, line, 3 in the walk, a new 4
            // passes the 5 and the line and stops before the 3, while a new 6 goes to the very
            // front.
            while (at != walk.end() &&
                   (added[std::size_t(*at)].first || added[std::size_t(*at)].second >= key))
                ++at;
            added.push_back({line, key});
            walk.insert(at, i);
        }
        const std::vector<int> &order = context.PaintOrder();
        EXPECT_EQ(std::vector<int>(walk.begin(), walk.end()), order) << "round " << round;
    }
}

// A chart object without cells must still give a usable scene, with one category and one series.
TEST(Chart3D, SceneMakesCountsAtLeastOneAndLabelsTheScale) {
    ChartFixture f(300, 200);
    f.slot("type", make_char("3D"));
    f.read();
    ASSERT_TRUE(f.chart->context3D);
    EXPECT_EQ(f.chart->categoryCount, 1);
    EXPECT_EQ(f.chart->seriesCount, 1);

    ChartFixture g(300, 200);
    g.slot("type", make_char("3D"));
    g.colored_cell(2, 2, make_int(37), "#ff0000");
    g.colored_cell(3, 2, make_int(12), "#0000ff");
    g.cell(2, 3, make_int(20));
    g.cell(3, 3, make_int(30));
    g.cell(1, 2, make_char("one"));
    g.cell(1, 3, make_char("two"));
    g.read();
    ASSERT_TRUE(g.chart->context3D);
    // Texts that end at their anchor are taken as the labels of the value scale; texts in other
    // modes are left out.
    std::vector<std::pair<std::string, int>> labels; // text, device y
    for (const Primitive &r : g.chart->context3D->records())
        if (r.kind == PRIMITIVE_TEXT && r.mode == TEXT_TO_ANCHOR)
            labels.push_back({r.text, r.points[0].y()});
    // One label per grid height that fits the room: 0, 10, 20, ...
    ASSERT_GE(labels.size(), 4u);
    for (std::size_t i = 0; i < labels.size(); ++i)
        EXPECT_EQ(labels[i].first, std::to_string(10 * i));
    // Device y grows downwards, so the label of the lowest value has the larger y.
    EXPECT_GT(labels.front().second, labels.back().second); // the lowest value at the floor
    const QImage image = g.paint();
    save_image(image, "chart_3d");
    EXPECT_GT(count_color(image, 0, image.rect()), 0);
}

// These eye distances are small against a 300 by 200 field. Each record must still fit the five
// points a Primitive has room for, both after reading and after painting.
TEST(Chart3D, SmallEyeDistanceStaysInsideTheFaceGroup) {
    for (int distance : {1, 5, 20, 60}) {
        ChartFixture f(300, 200);
        f.slot("type", make_char("3D"));
        f.slot("distance_d", make_int(distance));
        for (int r = 2; r <= 4; ++r)
            for (int s = 2; s <= 4; ++s)
                f.cell(s, r, make_int(r * s));
        f.read();
        ASSERT_TRUE(f.chart->context3D);
        f.paint();
        for (const Primitive &r : f.chart->context3D->records())
            EXPECT_LE(r.count, 5);
    }
}

} // namespace
