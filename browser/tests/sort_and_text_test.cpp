// Sort keys and the fourteen sort orders, formatted strings and the cell array.
#include "browser/frame/cell_array.h"
#include "browser/util/string_formatted.h"
#include "browser/views/sort_keys.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Items 0 and 1 are a folder and a file; each comparison says folders first, then by value.
class FakeView : public SortComparisons {
public:
    int values[3] = {5, 3, 3};
    bool folder[3] = {true, false, false};
    int Compare(int a, int b) {
        if (folder[a] != folder[b]) return folder[a] ? -1 : 1;
        return values[a] - values[b];
    }
    int CompareByName(int a, int b) override { return ++calls[0], Compare(a, b); }
    int CompareByExtension(int a, int b) override { return ++calls[1], Compare(a, b); }
    int CompareByDate(int a, int b) override { return ++calls[2], Compare(a, b); }
    int CompareBySize(int a, int b) override { return ++calls[3], Compare(a, b); }
    int CompareByBitCount(int a, int b) override { return ++calls[4], Compare(a, b); }
    int CompareByWidth(int a, int b) override { return ++calls[5], Compare(a, b); }
    int CompareByHeight(int a, int b) override { return ++calls[6], Compare(a, b); }
    int calls[7] = {};
};

} // namespace

TEST(BrowserSortKeys, TextsCompareByteWiseAndNumbersByValue) {
    const CSortItemString zebra("Zebra"), apple("apple"), abc("abc"), abcd("abcd"), abc2("abc");
    EXPECT_TRUE(zebra.Compare(&apple, SORT_LESS));
    EXPECT_TRUE(abc.Compare(&abcd, SORT_LESS));
    EXPECT_FALSE(abcd.Compare(&abc, SORT_LESS_EQUAL));
    for (int code : {2, 3, 4, 5, -1})
        EXPECT_TRUE(abc.Compare(&abc2, code)) << code;
    EXPECT_FALSE(abc.Compare(&abcd, 4));

    const CSortItemNumber<std::int64_t> big(4294967296LL), less(4294967295LL), minus(-1), zero(0);
    EXPECT_TRUE(big.Compare(&less, SORT_GREATER));
    EXPECT_TRUE(minus.Compare(&zero, SORT_LESS));
    EXPECT_FALSE(big.Compare(&less, 5)); // any other code tests equality
    const CSortItemNumber<double> half(0.5), third(1.0 / 3);
    EXPECT_TRUE(third.Compare(&half, SORT_LESS));
    const CSortItemNumber<int> one(1), other_one(1);
    EXPECT_TRUE(one.Compare(&other_one, -1));
}

TEST(BrowserSortOrders, IdsNamesAndDirections) {
    FakeView view;
    const char *names[] = {"Name", "Date", "Size", "Extension", "Height", "Width", "BitCount"};
    for (int id = 0; id < 14; ++id) {
        std::unique_ptr<CSortObj> order(MakeSortOrder(id, &view));
        ASSERT_TRUE(order);
        EXPECT_EQ(order->GetSortId(), id);
        EXPECT_EQ(order->m_strName, names[id % 7]);
        const bool down = id >= 7;
        // A folder (0) before a file (1) ascending, after it descending.
        EXPECT_EQ(order->IsBefore(0, 1), !down) << id;
        EXPECT_EQ(order->IsAfter(0, 1), down) << id;
        EXPECT_TRUE(order->IsEqual(1, 2)) << id;
        EXPECT_EQ(IsImageSortId(id), id % 7 >= 4) << id;
    }
    EXPECT_FALSE(MakeSortOrder(14, &view));
    EXPECT_EQ(CSortImageWidthDown(&view).GetSortId(), 12);
    CSortFileNameDown by_name(&view);
    EXPECT_TRUE(by_name.IsAfter(0, 1));
    // Each order asks the view for its own property: height is the seventh comparison.
    FakeView counting;
    CSortImageHeightUp(&counting).IsBefore(1, 2);
    EXPECT_EQ(counting.calls[6], 1);
    EXPECT_EQ(counting.calls[5] + counting.calls[0], 0);
}

TEST(BrowserFormattedStrings, PlaceholdersInNumberOrder) {
    const struct {
        const char *pattern;
        std::vector<std::string> arguments;
        const char *text;
        bool complete;
    } cases[] = {
        {"%1 KB", {"1.50"}, "1.50 KB", true},
        {"%2 of %1", {"a", "b"}, "b of a", true},
        {"50%%", {}, "50%", true},
        {"%1%%", {"100"}, "100%", true},
        {"%1%%", {"1%2"}, "1%2%", true},
        {"%1 and %1", {"x", "y"}, "x and %1", false},
        {"100%", {}, "100%", true},
        {"%%%%%1", {"a"}, "%%a", true},
        {"%2 %1", {"a"}, "%2 a", false},
    };
    for (const auto &c : cases) {
        StringFormatted text(c.pattern);
        for (const std::string &a : c.arguments)
            text.AddArgument(a);
        EXPECT_EQ(text.GetText(), c.text) << c.pattern;
        EXPECT_EQ(text.IsComplete(), c.complete) << c.pattern;
    }
    StringFormatted number("%1 bytes");
    number.AddArgument(std::int64_t(-5000000000LL));
    EXPECT_EQ(number.GetText(), "-5000000000 bytes");
    StringFormatted copy = number; // a copy starts over from the pattern
    EXPECT_EQ(copy.GetText(), "%1 bytes");
    StringFormatted &same = copy;
    copy = same; // assigning an object to itself changes nothing
    EXPECT_EQ(copy.GetText(), "%1 bytes");
}

TEST(BrowserCellArray, SizedOnceAllZero) {
    C2DArray cells;
    cells.SetSize(2, 3);
    int zeros = 0;
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c)
            zeros += cells.At(r, c) == 0;
    EXPECT_EQ(zeros, 6);
    C2DArray empty;
    empty.SetSize(0, 4);
    EXPECT_EQ(empty.Rows() * empty.Columns(), 0);
}
