// The transition names, the step painters' geometry and their timing by elapsed time.
#include "image_controls_fixture.h"

#include "imaging/controls/transitions.h"

#include <set>

namespace {
using namespace image_controls_test;

constexpr QRgb OLD = 0x0000FF;
constexpr QRgb NEW = 0xFF0000;

// A window surface showing the old picture.
class Surface : public BackingImageOwner {
public:
    Surface(int width, int height) : image(width, height, QImage::Format_RGB32) { image.fill(OLD); }
    QImage &backingImage() override { return image; }
    void backingImageChanged() override {}
    int newPixels() const {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += rgb_at(image, x, y) == NEW;
        return n;
    }
    QImage image;
};

// A target picture of the new colour, or of colour(x, y).
TransitionTarget new_picture(int width, int height) {
    TransitionTarget target = MakeTransitionTarget(width, height);
    target.context->fillRect({0, 0, width, height}, solid_brush(0x0000FF)); // red, 0x00BBGGRR
    return target;
}

// The first column from the left that still shows the old picture; the width when none.
int reveal_edge(const QImage &image, int y) {
    for (int x = 0; x < image.width(); ++x)
        if (rgb_at(image, x, y) == OLD) return x;
    return image.width();
}

class Transitions : public ImageFieldTest {
protected:
    WindowHandle window() const { return handle_of(form.get()); }
    void advance_to(TransitionPlayer &player, std::uint32_t now) {
        test_clock() = now;
        player.OnTimer(TRANSITION_TIMER_ID);
    }
};

TEST_F(Transitions, NamesGiveTheirCodesAndAnyOtherNameNone) {
    const std::pair<const char *, int> cases[] = {
        {"dissolve", 1},
        {"scroll right", 2},
        {"scroll left", 3},
        {"scroll down", 4},
        {"scroll up", 5},
        {"wipe right", 6},
        {"wipe left", 7},
        {"wipe down", 8},
        {"wipe up", 9},
        {"iris", 11},
        {"zoom", 12},
        {"mosaic", 15},
        {"iris circle", 16},
        {"Dissolve", 0},
        {"wipe", 0},
        {"wipe right ", 0},
        {"", 0},
    };
    for (const auto &[name, code] : cases)
        EXPECT_EQ(ParseTransitionName(name), code) << name;
    EXPECT_EQ(ParseTransitionName(nullptr), 0);
}

TEST_F(Transitions, AWipeRightStepsByElapsedTimeAndEndsAtItsLastStep) {
    Surface surface(200, 100);
    TransitionPlayer player(surface);
    ASSERT_EQ(player.Start(TRANSITION_WIPE_RIGHT, 1000 / 50, window(), new_picture(200, 100),
                           FIELD_TRANSITION_STEPS, {0, 0, 200, 100}),
              1);
    ASSERT_TRUE(player.Running());
    EXPECT_EQ(player.Effect()->stepTime, 20u);
    EXPECT_EQ(reveal_edge(surface.image, 50), 7); // 200 / 29 + 0.5
    advance_to(player, 1019);
    EXPECT_EQ(player.Effect()->currentStep, 1u) << "less than a step's time";
    advance_to(player, 1020);
    EXPECT_EQ(player.Effect()->currentStep, 2u);
    EXPECT_EQ(reveal_edge(surface.image, 50), 14);
    advance_to(player, 1000 + 28 * 20);
    EXPECT_EQ(player.Effect()->currentStep, 29u);
    EXPECT_EQ(reveal_edge(surface.image, 50), 200) << "the right reached at step 29";
    EXPECT_TRUE(player.Running());
    advance_to(player, 1579);
    EXPECT_TRUE(player.Running());
    advance_to(player, 1580);
    EXPECT_FALSE(player.Running()) << "step 30 ends it, 580 ms after the first";
}

TEST_F(Transitions, StepsLeftOverCarryToTheNextTimerMessage) {
    Surface surface(200, 100);
    TransitionPlayer player(surface);
    player.Start(TRANSITION_WIPE_DOWN, 0, window(), new_picture(200, 100), 30, {0, 0, 200, 100});
    EXPECT_EQ(player.Effect()->stepTime, DEFAULT_STEP_TIME) << "no time asked";
    advance_to(player, 1000 + 2 * 20 + 15);
    EXPECT_EQ(player.Effect()->currentStep, 3u);
    advance_to(player, 1000 + 3 * 20);
    EXPECT_EQ(player.Effect()->currentStep, 4u) << "the 15 ms left count";
}

TEST_F(Transitions, ADissolveShowsEveryCellUpToAStepItJumpsTo) {
    Surface surface(16, 16);
    TransitionPlayer player(surface);
    player.Start(TRANSITION_DISSOLVE, 20, window(), new_picture(16, 16), 30, {0, 0, 16, 16});
    EXPECT_EQ(player.Effect()->stepCount, DISSOLVE_STEPS);
    advance_to(player, 1040);
    ASSERT_EQ(player.Effect()->currentStep, 3u);
    advance_to(player, 1120);
    ASSERT_EQ(player.Effect()->currentStep, 7u);
    std::set<int> shown(DISSOLVE_ORDER, DISSOLVE_ORDER + 7);
    for (int cell = 0; cell < 64; ++cell) {
        const int x = cell % 8, y = cell / 8;
        const QRgb expected = shown.count(cell) ? NEW : OLD;
        // The pattern repeats every 8 pixels.
        EXPECT_EQ(rgb_at(surface.image, x, y), expected) << "cell " << cell;
        EXPECT_EQ(rgb_at(surface.image, x + 8, y + 8), expected) << "cell " << cell;
    }
    advance_to(player, 1000 + 63 * 20);
    EXPECT_FALSE(player.Running());
    EXPECT_EQ(surface.newPixels(), 16 * 16);
}

TEST_F(Transitions, TheIrisCircleAndTheMosaicMeasureTheirField) {
    const IrisCircleGeometry iris = IrisCircleOf({0, 0, 200, 100});
    EXPECT_EQ(iris.halfWidth, 100);
    EXPECT_EQ(iris.halfHeight, 50);
    EXPECT_EQ(iris.maxRadius, 142);
    struct Case {
        int width, height, block, columns, rows, cells, perStep;
    };
    const Case cases[] = {
        {300, 200, 3, 100, 66, 6683, 334},
        {6, 6, 2, 3, 3, 12, 1},  // fewer than 20 cells: one a step
        {1, 40, 2, 0, 20, 0, 1}, // narrower than a block: no cells
    };
    for (const Case &c : cases) {
        const MosaicGeometry g = MosaicOf({0, 0, c.width, c.height});
        EXPECT_EQ((std::vector<int>{g.block, g.columns, g.rows, g.cells, g.perStep}),
                  (std::vector<int>{c.block, c.columns, c.rows, c.cells, c.perStep}))
            << c.width << " x " << c.height;
    }
}

TEST_F(Transitions, TheMosaicOrderHoldsEveryCellOnce) {
    const std::vector<std::int32_t> order = BuildMosaicOrder(6683, 77);
    std::set<std::int32_t> cells(order.begin(), order.end());
    EXPECT_EQ(order.size(), 6683u);
    EXPECT_EQ(cells.size(), 6683u);
    EXPECT_EQ(*cells.begin(), 0);
    EXPECT_EQ(*cells.rbegin(), 6682);
    EXPECT_NE(order, BuildMosaicOrder(6683, 78));
}

TEST_F(Transitions, EveryPainterEndsOnTheWholeNewPicture) {
    for (int code : {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 15, 16}) {
        Surface surface(61, 37);
        TransitionPlayer player(surface);
        player.Start(code, 20, window(), new_picture(61, 37), 30, {0, 0, 61, 37});
        advance_to(player, test_clock() + 20);
        EXPECT_LT(surface.newPixels(), 61 * 37) << "code " << code << " at step 2";
        advance_to(player, test_clock() + 64 * 20);
        EXPECT_FALSE(player.Running()) << "code " << code;
        EXPECT_EQ(surface.newPixels(), 61 * 37) << "code " << code;
        test_clock() = 1000;
    }
}

TEST_F(Transitions, MosaicsOfSeveralControlsKeepTheirOwnOrders) {
    Surface small(40, 30), large(300, 200);
    TransitionPlayer first(small), second(large);
    first.Start(TRANSITION_MOSAIC, 20, window(), new_picture(40, 30), 30, {0, 0, 40, 30});
    second.Start(TRANSITION_MOSAIC, 20, window(), new_picture(300, 200), 30, {0, 0, 300, 200});
    EXPECT_EQ(first.Effect()->mosaicOrder.size(), std::size_t(MosaicOf({0, 0, 40, 30}).cells));
    EXPECT_EQ(second.Effect()->mosaicOrder.size(), 6683u);
    test_clock() += 10 * 20;
    first.OnTimer(TRANSITION_TIMER_ID);
    second.OnTimer(TRANSITION_TIMER_ID);
    // Steps 1 and 11 drew their slices of 334 cells, 3 x 3 pixels each (the last row of
    // cells only two pixels high).
    EXPECT_LE(large.newPixels(), 2 * 334 * 9);
    EXPECT_GE(large.newPixels(), 2 * 334 * 6);
    test_clock() += 20 * 20;
    first.OnTimer(TRANSITION_TIMER_ID);
    second.OnTimer(TRANSITION_TIMER_ID);
    EXPECT_EQ(small.newPixels(), 40 * 30);
    EXPECT_EQ(large.newPixels(), 300 * 200);
}

TEST_F(Transitions, WithoutATimerOrAPainterThePictureShowsAtOnce) {
    Surface surface(50, 20);
    TransitionPlayer player(surface);
    EXPECT_EQ(player.Start(TRANSITION_WIPE_LEFT, 20, 0, new_picture(50, 20), 30, {0, 0, 50, 20}),
              0);
    EXPECT_FALSE(player.Running());
    EXPECT_EQ(surface.newPixels(), 50 * 20);
    Surface other(50, 20);
    TransitionPlayer unpainted(other);
    EXPECT_EQ(unpainted.Start(10, 20, window(), new_picture(50, 20), 30, {0, 0, 50, 20}), 1);
    EXPECT_FALSE(unpainted.Running());
    EXPECT_EQ(other.newPixels(), 50 * 20);
}

TEST_F(Transitions, AnIrisCircleRevealsACircleAboutTheCentre) {
    Surface surface(200, 100);
    TransitionPlayer player(surface);
    player.Start(TRANSITION_IRIS_CIRCLE, 20, window(), new_picture(200, 100), 30, {0, 0, 200, 100});
    advance_to(player, 1000 + 9 * 20); // step 10: radius 142 / 29 * 10 + 0.5 = 49
    EXPECT_EQ(rgb_at(surface.image, 100, 50), NEW);
    EXPECT_EQ(rgb_at(surface.image, 100 + 45, 50), NEW);
    EXPECT_EQ(rgb_at(surface.image, 100 + 52, 50), OLD);
    EXPECT_EQ(rgb_at(surface.image, 100 + 40, 50 + 40), OLD) << "outside the circle, in its square";
}
} // namespace
