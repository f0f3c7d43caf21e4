// The thumbnail view's selection list, the rubber band's selection, the navigation keys and
// type-ahead search.
#include "browser/thumbview/band_selection.h"
#include "browser/thumbview/key_navigation.h"
#include "browser/thumbview/selection_list.h"
#include "browser/thumbview/type_ahead.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Indices = std::vector<int>;

SelectionList selection_of(const Indices &indices) {
    SelectionList selection;
    for (int index : indices)
        selection.Select(index, SELECT_ADD);
    return selection;
}

// 20 items in 4 columns of 100 x 100 cells with 80 x 60 thumbnails at (10, 15) in the cell.
CellGrid band_grid() {
    CellGrid grid;
    grid.m_aCellMetrics[CELL_MEDIUM] = {4, 100, 80, 80, 60};
    grid.SetCaptionHeight(20);
    grid.m_nCount = 20;
    return grid;
}

} // namespace

TEST(BrowserSelection, OrderBitsAndPositions) {
    SelectionList selection = selection_of({4, 2, 9});
    EXPECT_TRUE(selection.IsSelected(2));
    EXPECT_FALSE(selection.IsSelected(3));
    EXPECT_FALSE(selection.IsSelected(-1));
    EXPECT_FALSE(selection.IsSelected(1000));
    EXPECT_EQ(selection.GetSelectionAt(-1, true), 9);
    EXPECT_EQ(selection.GetSelectionAt(-1, false), 4);
    EXPECT_EQ(selection.GetSelectionAt(2, false), 9);
    EXPECT_EQ(selection.GetSelectionAt(3, false), -1);
    // Adding a selected index changes nothing.
    EXPECT_FALSE(selection.Select(2, SELECT_ADD));
    EXPECT_EQ(selection.Indices(), (Indices{4, 2, 9}));
    // Ctrl toggles: a selected index leaves, an unselected one joins at the end.
    EXPECT_TRUE(selection.Deselect(2));
    EXPECT_FALSE(selection.Deselect(2));
    EXPECT_TRUE(selection.Select(2, SELECT_ADD));
    EXPECT_EQ(selection.Indices(), (Indices{4, 9, 2}));
    // Keys 0 replace.
    EXPECT_TRUE(selection.Select(7, SELECT_REPLACE));
    EXPECT_EQ(selection.Indices(), (Indices{7}));
    EXPECT_FALSE(selection.IsSelected(4));
    EXPECT_FALSE(selection.Select(7, SELECT_REPLACE));
    selection.DeselectAll({7, 3});
    EXPECT_TRUE(selection.IsEmpty());
    EXPECT_EQ(selection.GetSelectionAt(-1, true), -1);
}

TEST(BrowserSelection, SelectAllAndInvert) {
    SelectionList selection;
    selection.Invert(4);
    EXPECT_EQ(selection.Indices(), (Indices{0, 1, 2, 3}));
    selection.Invert(4);
    EXPECT_TRUE(selection.IsEmpty());
    selection = selection_of({4, 1});
    selection.Invert(5);
    EXPECT_EQ(selection.Indices(), (Indices{0, 2, 3}));
    EXPECT_FALSE(selection.IsSelected(4));
    selection.SelectAll(3);
    EXPECT_EQ(selection.Indices(), (Indices{0, 1, 2}));
    selection.Invert(0);
    EXPECT_TRUE(selection.IsEmpty());
}

TEST(BrowserSelection, ShiftPressStretchesTheBlock) {
    SelectionList selection = selection_of({7, 3});
    selection.ShiftSelectTo(5);
    EXPECT_EQ(selection.Indices(), (Indices{3, 4, 5}));
    selection.ShiftSelectTo(9);
    EXPECT_EQ(selection.Indices(), (Indices{3, 4, 5, 6, 7, 8, 9}));
    selection.ShiftSelectTo(1);
    EXPECT_EQ(selection.Indices(), (Indices{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    SelectionList empty;
    empty.ShiftSelectTo(4);
    EXPECT_TRUE(empty.IsEmpty());
}

TEST(BrowserSelection, BandSelectsAddsAndToggles) {
    const CellGrid grid = band_grid();
    // Over the thumbnails of items 1, 2, 5 and 6 (columns 1-2, rows 0-1).
    const QRect band(150, 50, 100, 100);
    SelectionList plain = selection_of({0, 13});
    EXPECT_EQ(SelectItemsInBand(grid, band, plain, nullptr), (Indices{13, 6, 5, 2, 1, 0}));
    EXPECT_EQ(plain.Indices(), (Indices{6, 5, 2, 1}));

    // Shift adds to the selection the band started from.
    BandBase shift{selection_of({0, 13}), SELECT_SHIFT};
    SelectionList added = selection_of({0, 13});
    SelectItemsInBand(grid, band, added, &shift);
    EXPECT_EQ(added.Indices(), (Indices{0, 13, 6, 5, 2, 1}));

    // Ctrl toggles against it: 5 was selected and leaves.
    BandBase control{selection_of({5, 13}), SELECT_ADD};
    SelectionList toggled = selection_of({5, 13});
    SelectItemsInBand(grid, band, toggled, &control);
    EXPECT_EQ(toggled.Indices(), (Indices{13, 6, 2, 1}));

    // Shrunk to one cell: without keys only it stays.
    EXPECT_EQ(SelectItemsInBand(grid, QRect(150, 50, 10, 10), plain, nullptr), (Indices{6, 5, 2}));
    EXPECT_EQ(plain.Indices(), (Indices{1}));
    // A band between the thumbnails touches nothing.
    SelectItemsInBand(grid, QRect(0, 0, 8, 8), plain, nullptr);
    EXPECT_TRUE(plain.IsEmpty());
    // A band past the last row or right of the grid.
    SelectionList far;
    SelectItemsInBand(grid, QRect(0, 900, 1000, 100), far, nullptr);
    SelectItemsInBand(grid, QRect(500, 0, 300, 300), far, nullptr);
    EXPECT_TRUE(far.IsEmpty());
}

TEST(BrowserKeys, NavigationTargets) {
    const int last = 29, columns = 4, rows = 3;
    struct Case {
        int key;
        Indices selected;
        int target;
    } cases[] = {
        {Qt::Key_PageDown, {2}, 14}, {Qt::Key_PageDown, {25}, 29}, {Qt::Key_PageUp, {14}, 2},
        {Qt::Key_PageUp, {5}, 0},    {Qt::Key_Home, {9}, 0},       {Qt::Key_End, {}, 29},
        {Qt::Key_Down, {}, 4},       {Qt::Key_Up, {2}, -1},        {Qt::Key_Left, {0}, -1},
        {Qt::Key_Right, {29}, -1},   {Qt::Key_Right, {8, 3}, 9},   {Qt::Key_Up, {9}, 5},
        {Qt::Key_Escape, {3}, -1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(NavigationTarget(c.key, selection_of(c.selected), last, columns, rows), c.target)
            << c.key;
    EXPECT_EQ(NavigationTarget(Qt::Key_End, SelectionList(), -1, columns, rows), -1);
    EXPECT_TRUE(IsNavigationKey(Qt::Key_PageUp));
    EXPECT_FALSE(IsNavigationKey(Qt::Key_Return));
}

TEST(BrowserKeys, FocusMoves) {
    const int last = 9;
    struct Case {
        int direction;
        Indices selected;
        int target;
    } cases[] = {
        {0, {4}, 0}, {0, {0}, -1}, {0, {}, 0},  {1, {4, 2}, 3}, {1, {0}, -1}, {1, {}, -1},
        {2, {}, 1},  {2, {4}, 5},  {2, {9}, 9}, {3, {2}, 9},    {4, {2}, -1}, {7, {2}, -1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(MoveFocusTarget(c.direction, selection_of(c.selected), last), c.target)
            << c.direction;
    EXPECT_EQ(MoveFocusTarget(2, SelectionList(), -1), -1);
    EXPECT_EQ(MoveFocusTarget(3, SelectionList(), -1), -1);
}

TEST(BrowserKeys, ShiftMovesExtendTheBlockFromTheFirstSelected) {
    SelectionList selection = selection_of({5});
    for (int press = 0; press < 2; ++press) {
        MoveSelection(selection, NavigationTarget(Qt::Key_Down, selection, 29, 4, 3), true);
        EXPECT_EQ(selection.Indices(), (Indices{5, 6, 7, 8, 9})) << press;
    }
    // Upwards the block is selected from its far end.
    MoveSelection(selection, NavigationTarget(Qt::Key_Up, selection, 29, 4, 3), true);
    EXPECT_EQ(selection.Indices(), (Indices{9, 8, 7, 6, 5, 4, 3, 2, 1}));
    MoveSelection(selection, 12, false);
    EXPECT_EQ(selection.Indices(), (Indices{12}));
    SelectionList empty;
    MoveSelection(empty, 4, true);
    EXPECT_TRUE(empty.IsEmpty());
}

TEST(BrowserTypeAhead, PrefixesCycleAndPauses) {
    const std::vector<std::string> paths = {"/p/Apple", "/p/Avocado", "/p/Banana", "/p/ b"};
    const TypeAhead::PathAt path = [&](int index) { return paths[std::size_t(index)]; };
    std::chrono::milliseconds now{1000};
    TypeAhead search([&] { return now; });
    SelectionList selection;
    const auto type = [&](char c) {
        const int found = search.Type(c, selection, int(paths.size()), path);
        if (found != -1) selection.Select(found, SELECT_REPLACE);
        return found;
    };
    EXPECT_EQ(type('a'), 0);
    now += std::chrono::milliseconds(100);
    EXPECT_EQ(type('a'), 1); // the same letter again: the next item beginning with it
    now += std::chrono::milliseconds(499);
    EXPECT_EQ(type('a'), 0); // wraps around
    now += std::chrono::milliseconds(600);
    EXPECT_EQ(search.Prefix(), "");
    EXPECT_EQ(type('a'), 1);
    EXPECT_EQ(type('v'), 1); // "AV"
    EXPECT_EQ(search.Prefix(), "AV");
    now += std::chrono::milliseconds(501);
    EXPECT_EQ(type('b'), 2);
    now += std::chrono::milliseconds(501);
    EXPECT_EQ(type(' '), 3);
    now += std::chrono::milliseconds(501);
    EXPECT_EQ(type('z'), -1);
    EXPECT_EQ(type('\t'), -1);
    EXPECT_EQ(type(char(0xC3)), -1);
    EXPECT_EQ(search.Prefix(), "Z");
}

TEST(BrowserTypeAhead, SpaceWithNothingSelectedPicksTheFirst) {
    const std::vector<std::string> paths = {"/p/Apple", "/p/ b"};
    const TypeAhead::PathAt path = [&](int index) { return paths[std::size_t(index)]; };
    std::chrono::milliseconds now{0};
    TypeAhead search([&] { return now; });
    SelectionList selection;
    EXPECT_EQ(search.Character(' ', selection, 2, path), 0);
    EXPECT_EQ(search.Prefix(), "");
    EXPECT_EQ(search.Character(' ', selection, 0, path), -1);
    selection.Select(0, SELECT_REPLACE);
    EXPECT_EQ(search.Character(' ', selection, 2, path), 1);
    EXPECT_EQ(search.Prefix(), " ");
    now += std::chrono::milliseconds(500);
    EXPECT_EQ(search.Character('a', selection, 2, path), 0);
}

TEST(BrowserTypeAhead, NamesOfPaths) {
    EXPECT_EQ(TypeAhead::NameOfPath("/home/u/Photo.jpg"), "Photo.jpg");
    EXPECT_EQ(TypeAhead::NameOfPath("Photo.jpg"), "Photo.jpg");
    EXPECT_EQ(TypeAhead::NameOfPath("::{20D04FE0}\\Trash"), "Trash");
    EXPECT_EQ(TypeAhead::NameOfPath("::{20D04FE0}"), "");
    EXPECT_EQ(TypeAhead::NameOfPath("/a\\b"), "a\\b");
}
