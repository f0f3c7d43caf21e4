// The report list's size texts, the keys of its seven value kinds and the sort of its rows.
#include "browser/views/bytes_formatter.h"
#include "browser/views/list_sort.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QTime>

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

namespace {

using Texts = std::vector<std::string>;

// The cells in the order the sort puts them.
Texts sorted(const Texts &cells, int kind, bool ascending) {
    Texts out;
    // SortRowOrder gives row numbers, not texts: entry k is the row shown at place k. For "10%"
    // and "9%" as percents, ascending, it returns 1, 0, which becomes "9%", "10%".
    for (int row : SortRowOrder(cells, kind, ascending))
        out.push_back(cells[std::size_t(row)]);
    return out;
}

} // namespace

TEST(BrowserListSort, SizeTexts) {
    // A unit is left only when the count is above 1024 of it, so 1024 and 1048576 keep the smaller
    // unit and one byte more moves up. Two decimals are shown below ten units: 10236 / 1024 is
    // 9.996 and rounds to "10.00 KB", while 10240 is ten whole units and loses the decimals.
    const struct {
        std::int64_t bytes;
        const char *text;
    } cases[] = {{0, "0 B"},
                 {5, "5 B"},
                 {1024, "1024 B"},
                 {1025, "1.00 KB"},
                 {1536, "1.50 KB"},
                 {10236, "10.00 KB"},
                 {10240, "10 KB"},
                 {10751, "10 KB"},
                 {1048576, "1024 KB"},
                 {1048577, "1.00 MB"},
                 {5LL * 1073741824, "5.00 GB"},
                 {1099511627776LL, "1024 GB"},
                 {3 * 1099511627776LL, "3.00 TB"},
                 {-7, "-7 B"}};
    for (const auto &c : cases)
        EXPECT_EQ(std::string(BytesFormatter(c.bytes)), c.text) << c.bytes;
}

TEST(BrowserListSort, KeysOfTheValueKinds) {
    // Leading blanks are skipped, a sign is taken and reading ends at the first character that is
    // no digit.
    EXPECT_EQ(SortKeyInteger("  -42abc"), -42);
    EXPECT_EQ(SortKeyInteger("+7"), 7);
    EXPECT_EQ(SortKeyInteger("x1"), 0);
    // Too many digits clamp to the int range instead of wrapping, so huge numbers still sort at
    // the right end.
    EXPECT_EQ(SortKeyInteger("99999999999999999999"), 2147483647);
    EXPECT_EQ(SortKeyInteger("-99999999999999999999"), -2147483647 - 1);
    EXPECT_DOUBLE_EQ(SortKeyReal(" 2.5e1 m"), 25.0);
    // A NaN compares false with every number and would leave the sort without a consistent order,
    // so its key is 0.
    EXPECT_DOUBLE_EQ(SortKeyReal("nan"), 0.0);
    EXPECT_DOUBLE_EQ(SortKeyReal("pi"), 0.0);
    // The upper case of ß is two letters, so a key can be longer than its cell.
    EXPECT_EQ(SortKeyNoCase("straße Ab"), "STRASSE AB");
    EXPECT_EQ(SortKeyPercent("9%"), 9);
    EXPECT_EQ(SortKeyPercent("10 %"), 10);
    EXPECT_EQ(SortKeyPercent("75 done"), 75);
    EXPECT_EQ(SortKeyBytes("2 KB"), 2048);
    EXPECT_EQ(SortKeyBytes("1023 B"), 1023);
    // 1.5 * 1048576 = 1572864: the fraction is multiplied before the key becomes an integer.
    EXPECT_EQ(SortKeyBytes("1.5 MB"), 1572864);
    EXPECT_EQ(SortKeyBytes("3 kb"), 3); // units compare with case
    EXPECT_EQ(SortKeyBytes("2.5 KB/sec"), 2560);
    EXPECT_EQ(SortKeyBytes("5.00 GB"), 5368709120LL);
    EXPECT_EQ(SortKeyBytes("2048"), 0); // no blank
    // The product is far beyond 64 bits, and C++ leaves converting such a double to an integer
    // undefined, so the key has to be capped first.
    EXPECT_EQ(SortKeyBytes("1e300 TB"), INT64_MAX);
    EXPECT_EQ(SortKeyBytes("nan KB"), 0);
}

TEST(BrowserListSort, DatesInTheLocaleSortAfterNonDates) {
    // The default has to be set before the next line, since a QLocale built without arguments
    // copies the default of that moment.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const QLocale locale;
    // The short format with four-digit years, as the details view writes dates.
    const QString format = locale.dateTimeFormat(QLocale::ShortFormat).replace("yy", "yyyy");
    const auto text = [&](int year, int month, int day) {
        return locale.toString(QDateTime(QDate(year, month, day), QTime(10, 30)), format)
            .toStdString();
    };
    const std::string y2040 = text(2040, 1, 1), y2030 = text(2030, 6, 1);
    // Keys count days from 1899-12-30, with the time as a fraction: the 31st is day 1 and 10:30 is
    // 10.5 / 24 = 0.4375.
    EXPECT_DOUBLE_EQ(SortKeyDate(text(1899, 12, 31)), 1.0 + 10.5 / 24);
    EXPECT_DOUBLE_EQ(SortKeyDate("1/2/1900"), 3.0);
    // The locale's own short text, two-digit years and all.
    EXPECT_DOUBLE_EQ(SortKeyDate("1/2/00 6:00 AM"), 3.25);
    EXPECT_GT(SortKeyDate(y2040), SortKeyDate(y2030));
    EXPECT_GT(SortKeyDate("2040-01-01T00:00:00"), SortKeyDate("2039-12-31T23:59:59"));
    // Dates before 1899 have negative keys, so the key of a non-date must lie below those too; 0
    // would not do.
    EXPECT_LT(SortKeyDate("not a date"), SortKeyDate("0101-01-01T00:00:00"));
    EXPECT_DOUBLE_EQ(SortKeyDate(y2030 + "|hidden"), SortKeyDate(y2030));
    // The empty cell and "soon" have equal keys and stay in row order, 1 before 3.
    EXPECT_EQ(sorted({y2040, "", y2030, "soon"}, SORT_DATE, true),
              (Texts{"", "soon", y2030, y2040}));
    // The default locale belongs to the whole process, so later tests would inherit the US one.
    QLocale::setDefault(QLocale::system());
}

TEST(BrowserListSort, RowsByKindAndDirection) {
    struct Case {
        Texts cells;
        // A plain int, so that a kind outside the known ones can be passed: 99 sorts as text.
        int kind;
        bool ascending;
        Texts order;
    } cases[] = {
        {{"1.5 MB", "2 KB", "1023 B"}, SORT_BYTES, true, {"1023 B", "2 KB", "1.5 MB"}},
        {{"1.5 MB", "2 KB", "1023 B"}, SORT_BYTES, false, {"1.5 MB", "2 KB", "1023 B"}},
        {{"10%", "9%"}, SORT_PERCENT, true, {"9%", "10%"}},
        {{"10%", "9%"}, SORT_TEXT, true, {"10%", "9%"}},
        {{"b", "B", "a", "A"}, SORT_TEXT, true, {"A", "B", "a", "b"}},
        {{"b", "B", "a", "A"}, SORT_TEXT_NOCASE, true, {"a", "A", "b", "B"}}, // ties keep rows
        {{"b", "B", "a", "A"}, SORT_TEXT_NOCASE, false, {"b", "B", "a", "A"}},
        {{"10", "9", "x"}, SORT_INTEGER, true, {"x", "9", "10"}},
        {{"1.25", "1.5", "-2"}, SORT_REAL, false, {"1.5", "1.25", "-2"}},
        {{"b", "a"}, 99, true, {"a", "b"}},
        {{}, SORT_BYTES, true, {}},
        {{"only"}, SORT_TEXT, false, {"only"}},
    };
    // Equal keys keep their row order in both directions, so a descending result is not simply the
    // ascending one reversed: "b", "B" stay that way round in each.
    for (const Case &c : cases)
        EXPECT_EQ(sorted(c.cells, c.kind, c.ascending), c.order) << c.kind;
}

// Rows already in order, as every refill re-sorts them, and reversed: the sort stays within a
// bounded stack and gives the order of the keys.
TEST(BrowserListSort, LargeSortedAndReversedColumns) {
    Texts cells;
    for (int i = 0; i < 100000; ++i)
        cells.push_back(std::to_string(i) + " B");
    // The cells are in ascending order, so the first pass sorts a finished column and the second
    // has to reverse it.
    for (bool ascending : {true, false}) {
        const std::vector<int> order = SortRowOrder(cells, SORT_BYTES, ascending);
        ASSERT_EQ(order.size(), cells.size());
        // All keys differ, so each place has just one right row: descending, place 0 holds row
        // 99999.
        for (std::size_t k = 0; k < order.size(); ++k)
            ASSERT_EQ(order[k], ascending ? int(k) : int(order.size() - 1 - k)) << k;
        std::vector<int> again = SortRowOrder(cells, SORT_BYTES, !ascending);
        EXPECT_EQ(again.front(), ascending ? 99999 : 0);
    }
}
