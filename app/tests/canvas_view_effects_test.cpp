// The step painters of the page transition effects, checked pixel by pixel on pictures: what
// each kind shows at its first, a middle and its last step.
#include "effect_bench.h"

#include "app/canvas_view.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cmath>
#include <ostream>
#include <set>
#include <string>

namespace {

// Every page pixel inside `band` shows the new page's pixel `offset` away, every other one the
// old page, and the margins keep the old page.
void expect_band(EffectBench &bench, const EdgeRect &band, QPoint offset, const std::string &what) {
    int wrong = 0;
    for (int y = -bench.marginY; y < bench.height + bench.marginY; ++y)
        for (int x = -bench.marginX; x < bench.width + bench.marginX; ++x) {
            const bool inside =
                x >= band.left && x < band.right && y >= band.top && y < band.bottom;
            const QRgb wanted = inside ? new_page_pixel(x + offset.x() + bench.marginX,
                                                        y + offset.y() + bench.marginY)
                                       : kOldPage;
            if (bench.at(x, y) != wanted && wrong++ < 3)
                ADD_FAILURE() << what << ": pixel " << x << "," << y << " is " << std::hex
                              << bench.at(x, y) << ", wanted " << wanted;
        }
    EXPECT_EQ(wrong, 0) << what;
}

struct BandCase {
    int kind, step;
    EdgeRect band; // page coordinates
    QPoint offset; // of the new page's pixel shown
};

// A page of 40 x 30 in five steps: the middle step is half way.
const BandCase band_cases[] = {
    // scroll right, left, down, up
    {2, 0, {}, {}},
    {2, 2, {0, 0, 20, 30}, {20, 0}},
    {2, 4, {0, 0, 40, 30}, {}},
    {3, 0, {}, {}},
    {3, 2, {20, 0, 40, 30}, {-20, 0}},
    {3, 4, {0, 0, 40, 30}, {}},
    {4, 0, {}, {}},
    {4, 1, {0, 0, 40, 8}, {0, 22}}, // 7.5 rounds up
    {4, 2, {0, 0, 40, 15}, {0, 15}},
    {4, 4, {0, 0, 40, 30}, {}},
    {5, 0, {}, {}},
    {5, 2, {0, 15, 40, 30}, {0, -15}},
    {5, 4, {0, 0, 40, 30}, {}},
    // wipe right, left, down, up
    {6, 0, {}, {}},
    {6, 2, {0, 0, 20, 30}, {}},
    {6, 4, {0, 0, 40, 30}, {}},
    {7, 0, {}, {}},
    {7, 3, {10, 0, 40, 30}, {}},
    {7, 4, {0, 0, 40, 30}, {}},
    {8, 0, {}, {}},
    {8, 1, {0, 0, 40, 8}, {}},
    {8, 4, {0, 0, 40, 30}, {}},
    {9, 0, {}, {}},
    {9, 2, {0, 15, 40, 30}, {}},
    {9, 4, {0, 0, 40, 30}, {}},
    // none: nothing at any step
    {10, 0, {}, {}},
    {10, 2, {}, {}},
    {10, 4, {}, {}},
    // iris: half sizes 20 and 15 grown to 10 and 8 (7.5 rounded)
    {11, 0, {}, {}},
    {11, 2, {10, 7, 30, 23}, {}},
    {11, 4, {0, 0, 40, 30}, {}},
    // zoom: the last step shows the page in place
    {12, 0, {}, {}},
    {12, 4, {0, 0, 40, 30}, {}},
};

class EffectBands : public testing::TestWithParam<BandCase> {};

TEST_P(EffectBands, StepShowsTheBandOfTheNewPage) {
    const BandCase &c = GetParam();
    EffectBench bench(40, 30);
    CMeroCanvasView view(nullptr);
    view.m_effectKind = c.kind;
    view.m_effectSteps = 5;
    int step = c.step;
    view.DrawEffectStep(*bench.screen, *bench.page, bench.rect(), step);
    EXPECT_EQ(step, c.step);
    expect_band(bench, c.band, c.offset,
                "kind " + std::to_string(c.kind) + " step " + std::to_string(c.step));
}

INSTANTIATE_TEST_SUITE_P(Kinds, EffectBands, testing::ValuesIn(band_cases));

TEST(EffectWipe, StepRevealsTheNearestWholeNumberOfColumns) {
    struct Case {
        int width, steps, step, columns;
    };
    // 7 x 1/3 = 2.33, 7 x 2/3 = 4.67, 10 x 1/3 = 3.33, 10 x 2/3 = 6.67, 25 x 1/2 = 12.5
    const Case cases[] = {{7, 4, 0, 0},  {7, 4, 1, 2},  {7, 4, 2, 5},   {7, 4, 3, 7},
                          {10, 4, 1, 3}, {10, 4, 2, 7}, {25, 3, 1, 13}, {25, 1, 0, 25}};
    for (const Case &c : cases) {
        EffectBench bench(c.width, 6);
        CMeroCanvasView view(nullptr);
        view.m_effectKind = 6;
        view.m_effectSteps = c.steps;
        bench.draw(view, c.step);
        expect_band(bench, {0, 0, c.columns, 6}, {},
                    "width " + std::to_string(c.width) + " step " + std::to_string(c.step) +
                        " of " + std::to_string(c.steps));
    }
}

TEST(EffectZoom, MiddleStepShrinksTheWholePageIntoTheBox) {
    EffectBench bench(40, 30);
    CMeroCanvasView view(nullptr);
    view.m_effectKind = 12;
    view.m_effectSteps = 5;
    bench.draw(view, 2);
    const EdgeRect box{10, 7, 30, 23};
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            const bool inside = x >= box.left && x < box.right && y >= box.top && y < box.bottom;
            ASSERT_EQ(bench.shows_any_new(x, y), inside) << x << "," << y;
        }
    // Corners and centre of the box show the page's corners and centre.
    const auto page_pos = [&](int x, int y) {
        const QRgb p = bench.at(x, y);
        return QPoint(qRed(p) - bench.marginX, qGreen(p) - bench.marginY);
    };
    EXPECT_EQ(page_pos(10, 7), QPoint(0, 0));
    EXPECT_LE((page_pos(29, 22) - QPoint(39, 29)).manhattanLength(), 2);
    EXPECT_LE((page_pos(20, 15) - QPoint(20, 15)).manhattanLength(), 2);
}

// The set of dissolve cells (row * 8 + column of the 8 x 8 tile) the screen shows, checking
// that every pixel shows either the new page in place or the old page, and that every tile of
// the page agrees.
std::set<int> dissolve_cells_shown(EffectBench &bench) {
    std::set<int> cells;
    for (int y = 0; y < bench.height; ++y)
        for (int x = 0; x < bench.width; ++x) {
            const int cell = y % 8 * 8 + x % 8;
            const bool shown = bench.shows_new(x, y);
            EXPECT_TRUE(shown || bench.at(x, y) == kOldPage) << "stray pixel at " << x << "," << y;
            if (shown) cells.insert(cell);
            if (y >= 8 || x >= 8) {
                const bool first_tile = bench.shows_new(x % 8, y % 8);
                EXPECT_EQ(shown, first_tile) << "tiles differ at " << x << "," << y;
            }
        }
    return cells;
}

TEST(EffectDissolve, EachStepRevealsTwoMoreCellsUntilThePageIsWhole) {
    EffectBench bench(16, 16);
    CMeroCanvasView view(nullptr);
    view.m_effectKind = 1;
    view.CreateDissolvePatterns();
    EXPECT_EQ(view.m_effectSteps, 64);
    std::set<int> before;
    int drawn = 0;
    for (int step = 0; step < view.m_effectSteps; ++step, ++drawn) {
        const int was = step;
        view.DrawEffectStep(*bench.screen, *bench.page, bench.rect(), step);
        EXPECT_EQ(step, was + 1) << "a dissolve step takes two cells";
        const std::set<int> shown = dissolve_cells_shown(bench);
        if (was == 0) {
            EXPECT_EQ(shown, (std::set<int>{9, 45})) << "first step";
        }
        if (was == 30) {
            EXPECT_EQ(shown.size(), 32u) << "middle step";
        }
        EXPECT_EQ(shown.size(), before.size() + 2) << "step " << was;
        for (int cell : before)
            EXPECT_TRUE(shown.count(cell)) << "cell " << cell << " hidden again";
        before = shown;
    }
    CMeroCanvasView::FreeDissolvePatterns();
    EXPECT_EQ(drawn, 32);
    expect_band(bench, {0, 0, 16, 16}, {}, "after the last step");
}

TEST(EffectDissolve, WithoutPatternsAStepDrawsNothing) {
    EffectBench bench(16, 16);
    CMeroCanvasView view(nullptr);
    view.m_effectKind = 1;
    view.m_effectSteps = 64;
    CMeroCanvasView::FreeDissolvePatterns();
    bench.draw(view, 0);
    expect_band(bench, {}, {}, "no patterns");
}

// Columns of the page that show the new page top to bottom; every other column must show the
// old page throughout.
std::set<int> columns_shown(EffectBench &bench) {
    std::set<int> columns;
    for (int x = 0; x < bench.width; ++x) {
        int shown = 0;
        for (int y = 0; y < bench.height; ++y) {
            shown += bench.shows_new(x, y);
            EXPECT_TRUE(bench.shows_new(x, y) || bench.at(x, y) == kOldPage) << x << "," << y;
        }
        EXPECT_TRUE(shown == 0 || shown == bench.height) << "column " << x << " partly shown";
        if (shown) columns.insert(x);
    }
    return columns;
}

TEST(EffectBlinds, StepsRevealTheirColumnsOfTheRandomOrder) {
    EffectBench bench(40, 30);
    CMeroCanvasView view(nullptr);
    view.m_effectKind = 14;
    view.m_effectSteps = 5; // 40 / 5 + 1 = 9 columns a step
    std::set<int> wanted;
    for (int step = 0; step < 5; ++step) {
        bench.draw(view, step);
        ASSERT_EQ(view.m_effectOrder.size(), 40u);
        for (int i = 9 * step; i < std::min(9 * step + 9, 40); ++i)
            wanted.insert(view.m_effectOrder[std::size_t(i)]);
        EXPECT_EQ(columns_shown(bench), wanted) << "step " << step;
    }
    EXPECT_EQ(wanted.size(), 40u) << "the order is a permutation of the columns";
}

TEST(EffectBlinds, AStepPastTheColumnsShowsThePageAndAnOrderIsMadeWhenMissing) {
    EffectBench bench(40, 30);
    CMeroCanvasView view(nullptr);
    view.m_effectKind = 14;
    view.m_effectSteps = 5;
    bench.draw(view, 2); // no step 0 came before
    EXPECT_EQ(columns_shown(bench).size(), 9u);
    bench.draw(view, 5);
    expect_band(bench, {0, 0, 40, 30}, {}, "past the last column");
}

// Cells of `cell` x `cell` pixels that show the new page, each wholly or not at all.
std::set<int> mosaic_cells_shown(EffectBench &bench, int cell, int columns) {
    std::set<int> cells;
    for (int y = 0; y < bench.height; ++y)
        for (int x = 0; x < bench.width; ++x) {
            const bool shown = bench.shows_new(x, y);
            EXPECT_TRUE(shown || bench.at(x, y) == kOldPage) << x << "," << y;
            const int number = y / cell * columns + x / cell;
            const bool corner_shown = bench.shows_new(x / cell * cell, y / cell * cell);
            EXPECT_EQ(shown, corner_shown) << "cell " << number << " partly shown";
            if (shown) cells.insert(number);
        }
    return cells;
}

TEST(EffectMosaic, StepsRevealTheirCellsOfTheRandomOrder) {
    // Cells of 2: 20 columns, 15 rows, 317 numbers with the partial row below the page;
    // 317 / 20 = 15 cells a step, whatever the step count.
    EffectBench bench(40, 30);
    CMeroCanvasView view(nullptr);
    view.m_effectKind = 15;
    view.m_effectSteps = 30;
    std::set<int> wanted;
    for (int step = 0; step < 3; ++step) {
        bench.draw(view, step);
        ASSERT_EQ(view.m_effectOrder.size(), 317u);
        for (int i = 15 * step; i < 15 * step + 15; ++i)
            if (view.m_effectOrder[std::size_t(i)] < 300) // cells of the row below show nothing
                wanted.insert(view.m_effectOrder[std::size_t(i)]);
        EXPECT_EQ(mosaic_cells_shown(bench, 2, 20), wanted) << "step " << step;
    }
    bench.draw(view, 22); // 22 x 15 = 330 is past the numbers
    expect_band(bench, {0, 0, 40, 30}, {}, "past the last cell");
}

TEST(EffectMosaic, PagesOfFewerThanTwentyCellsShowNothing) {
    EffectBench bench(6, 8); // 3 columns, 4 rows: 3.5 x 4.5 = 15 numbers
    CMeroCanvasView view(nullptr);
    view.m_effectKind = 15;
    view.m_effectSteps = 30;
    for (int step = 0; step < 30; ++step) {
        bench.draw(view, step);
    }
    expect_band(bench, {}, {}, "fewer than 20 cells");
}

TEST(EffectMosaic, APageNarrowerThanACellIsShownWholeOnceTheCountIsPassed) {
    EffectBench bench(1, 220); // cells of 2 and no column: nothing to place cells in
    CMeroCanvasView view(nullptr);
    view.m_effectKind = 15;
    view.m_effectSteps = 30;
    bench.draw(view, 0);
    expect_band(bench, {}, {}, "no column");
    bench.draw(view, 29); // 110 x 0.5 = 55 numbers, 2 a step
    expect_band(bench, {0, 0, 1, 220}, {}, "past the count");
}

TEST(EffectCircle, TheCircleGrowsFromTheCentreToTheCorners) {
    // Half sizes 20 and 15: the last radius is 20 x 1.414 + 1 = 29, the others 29 k / 4
    // rounded. The steps draw onto one picture, as during an effect.
    const double radius[] = {1, 7, 15, 22, 29};
    EffectBench bench(40, 30);
    CMeroCanvasView view(nullptr);
    view.m_effectKind = 16;
    view.m_effectSteps = 5;
    for (int step = 0; step < 5; ++step) {
        bench.draw(view, step);
        EXPECT_FALSE(bench.screen->clipRegion()) << "the clip is taken away again";
        const double r = radius[step];
        int shown = 0;
        for (int y = -bench.marginY; y < 30 + bench.marginY; ++y)
            for (int x = -bench.marginX; x < 40 + bench.marginX; ++x) {
                const double d = std::hypot(x + 0.5 - 20, y + 0.5 - 15);
                const bool on_page = x >= 0 && x < 40 && y >= 0 && y < 30;
                if (bench.shows_any_new(x, y)) {
                    ++shown;
                    EXPECT_TRUE(bench.shows_new(x, y)) << x << "," << y;
                    EXPECT_TRUE(on_page && d <= r + 1)
                        << "step " << step << " at " << x << "," << y;
                } else {
                    EXPECT_EQ(bench.at(x, y), kOldPage);
                    EXPECT_FALSE(on_page && d < r - 1.5)
                        << "step " << step << " at " << x << "," << y;
                }
            }
        EXPECT_GT(shown, 0) << "step " << step;
        if (step == 4) {
            EXPECT_EQ(shown, 40 * 30);
        }
    }
}

TEST(EffectCircle, AClipTheDestinationHadStaysAndLimitsTheCircle) {
    EffectBench bench(40, 30);
    CMeroCanvasView view(nullptr);
    view.m_effectKind = 16;
    view.m_effectSteps = 5;
    const QRegion left_half(QRect(bench.marginX, bench.marginY, 20, 30));
    bench.screen->selectClipRegion(&left_half);
    bench.draw(view, 4);
    EXPECT_EQ(bench.screen->clipRegion(), std::optional<QRegion>(left_half));
    expect_band(bench, {0, 0, 20, 30}, {}, "clipped to the left half");
}

// The page turn of a 160 x 120 page in five steps; the folds follow from the grown widths
// 0, 40, 80, 120, 160 (worked out by hand from the fold formulas):
//   step 1: fold from 160, u = 104, y = 109, x2 = 130, x0 = 150
//   step 4: fold from 40,  u = -96, y = 85,  x2 = 29,  x0 = -72
TEST(EffectPageTurn, FoldSweepsLeftAndTheNewPageShowsRightOfIt) {
    EffectBench bench(160, 120);
    CMeroCanvasView view(nullptr);
    view.m_effectKind = 13;
    view.m_effectSteps = 5;
    EffectBench scratch(160, 120);
    scratch.draw(view, 4); // a last step leaves no fold behind, whatever ran before

    bench.draw(view, 0);
    expect_band(bench, {}, {}, "first step");

    bench.draw(view, 1);
    for (int y = 0; y < 120; ++y) {
        EXPECT_TRUE(bench.shows_new(130, y) && bench.shows_new(159, y)) << y;
        EXPECT_EQ(bench.at(100, y), kOldPage) << y;
    }
    // At y = 60 the fold's edge from (150, 0) to (104, 109) is at x = 124.7.
    EXPECT_EQ(bench.at(127, 60), 0xFF9F9F9Fu) << "the folded corner is grey";
    EXPECT_EQ(bench.at(121, 60), kOldPage);
    EXPECT_EQ(bench.at(145, 60), new_page_pixel(165, 72)) << "new page in place";

    for (int step = 2; step <= 4; ++step) {
        bench.draw(view, step);
    }
    for (int y = 0; y < 120; ++y)
        EXPECT_TRUE(bench.shows_new(29, y) && bench.shows_new(100, y)) << y;
    // The fold's lower edge runs from (-96, 85) to (29, 120): at y = 110 it is at x = -6.7.
    EXPECT_EQ(bench.at(10, 110), 0xFF9F9F9Fu) << "the fold's foot at the last step";
    EXPECT_EQ(bench.at(-1, 60), kOldPage) << "nothing left of the page";
    EXPECT_EQ(bench.at(0, 119), kOldPage);
}

TEST(EffectPageTurn, TinyPagesKeepTheFoldOnThePageOrDrawNone) {
    // A page one pixel wide has no fold (its height would divide by log 1); on the others the
    // fold's figures run far off the page and must stay finite and clipped.
    for (const QSize size : {QSize(1, 40), QSize(40, 1), QSize(3, 3), QSize(2, 200)}) {
        EffectBench bench(size.width(), size.height());
        CMeroCanvasView view(nullptr);
        view.m_effectKind = 13;
        view.m_effectSteps = 7;
        for (int step = 0; step < 7; ++step) {
            bench.draw(view, step);
        }
        for (int y = -bench.marginY; y < size.height() + bench.marginY; ++y)
            for (int x = -bench.marginX; x < size.width() + bench.marginX; ++x) {
                const bool on_page = x >= 0 && x < size.width() && y >= 0 && y < size.height();
                if (!on_page || size.width() == 1) {
                    EXPECT_EQ(bench.at(x, y), kOldPage)
                        << size.width() << "x" << size.height() << " at " << x << "," << y;
                }
            }
    }
}

TEST(EffectFrames, DissolveFramesAccumulateOnOnePictureAndLeaveTheStepCountAt64) {
    EffectBench bench(16, 16);
    CMeroCanvasView view(nullptr);
    view.m_effectKind = 1;
    view.RenderEffectFrame(*bench.screen, *bench.page, 0, bench.rect());
    EXPECT_EQ(view.m_effectSteps, 64);
    EXPECT_EQ(dissolve_cells_shown(bench), (std::set<int>{9, 45}));
    view.RenderEffectFrame(*bench.screen, *bench.page, 62, bench.rect());
    EXPECT_EQ(dissolve_cells_shown(bench), (std::set<int>{9, 45, 28, 42}));
    view.RenderEffectFrame(*bench.screen, *bench.page, 63, bench.rect());
    EXPECT_EQ(dissolve_cells_shown(bench).size(), 4u) << "past the table: one cell, shown already";

    EffectBench fresh(16, 16);
    view.RenderEffectFrame(*fresh.screen, *fresh.page, 2, fresh.rect());
    EXPECT_EQ(dissolve_cells_shown(fresh), (std::set<int>{13, 41})) << "patterns start clear";
}

TEST(EffectFrames, FramesNeedAKindAndASteps) {
    for (const auto &[kind, steps] : {std::pair{0, 30}, std::pair{17, 30}, std::pair{6, 0}}) {
        EffectBench bench(40, 30);
        CMeroCanvasView view(nullptr);
        view.m_effectKind = kind;
        view.m_effectSteps = steps;
        view.RenderEffectFrame(*bench.screen, *bench.page, 0, bench.rect());
        view.RenderEffectFrame(*bench.screen, *bench.page, 3, bench.rect());
        expect_band(bench, {}, {}, "kind " + std::to_string(kind));
    }
    EffectBench bench(40, 30);
    CMeroCanvasView view(nullptr);
    view.m_effectKind = 6;
    view.m_effectSteps = 5;
    view.RenderEffectFrame(*bench.screen, *bench.page, 2, bench.rect());
    expect_band(bench, {0, 0, 20, 30}, {}, "a wipe frame");
}

TEST(EffectSteps, EmptyAndOnePixelPagesDrawNothingBesideThePage) {
    // Widths and heights of 0 and 1 reach every division of the painters.
    for (const QSize size : {QSize(0, 30), QSize(40, 0), QSize(0, 0), QSize(1, 1)}) {
        for (int kind = 1; kind <= 16; ++kind) {
            EffectBench bench(size.width(), size.height());
            CMeroCanvasView view(nullptr);
            view.m_effectKind = kind;
            view.m_effectSteps = 4;
            if (kind == 1) view.CreateDissolvePatterns();
            for (int step = 0; step < view.m_effectSteps;)
                step = bench.draw(view, step) + 1;
            CMeroCanvasView::FreeDissolvePatterns();
            for (int y = -bench.marginY; y < size.height() + bench.marginY; ++y)
                for (int x = -bench.marginX; x < size.width() + bench.marginX; ++x) {
                    const bool on_page = x >= 0 && x < size.width() && y >= 0 && y < size.height();
                    if (!on_page) {
                        EXPECT_EQ(bench.at(x, y), kOldPage)
                            << "kind " << kind << " at " << x << "," << y;
                    }
                }
        }
    }
}

} // namespace
