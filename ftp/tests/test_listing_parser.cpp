/*
 * Feeds single listing lines to parse_listing_line and compares the entry it fills in, with no
 * server or engine involved. One table holds Unix and DOS lines with the values expected from
 * them, the other holds lines that must be refused. The refused lines mostly differ from a good
 * one in a single place, so a failure points at the rule that broke.
 */
#include "listing_parser.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The values follow this order in the table, with the day before the month whatever the order in
// the line.
struct Expected {
    const char *name;
    std::int32_t size;
    // year is 0 when a Unix line gives a time instead of a year, and hour and minute are 0 in the
    // opposite case. flag is 0 for a file, 1 for a folder and 2 for a link.
    int day, month, year, hour, minute, flag;
};

} // namespace

// DOS dates put the month first and may have two-digit years: "01-05-21  02:34PM" is 5 January
// 2021, 14:34, while 99 means 1999. 12:05AM becomes hour 0 and 12:00PM stays 12. In Unix lines one
// blank ends the date and further ones belong to the name, hence " lead".
TEST(ListingParser, ReadsUnixAndDosLines) {
    struct Case {
        const char *line;
        Expected entry;
    } cases[] = {
        {"-rw-r--r--   1 u        g            1234 Mar 14 09:26 a b.txt",
         {"a b.txt", 1234, 14, 3, 0, 9, 26, 0}},
        {"drwxr-xr-x   2 u        g            4096 Jan  5  2021 sub dir",
         {"sub dir", 4096, 5, 1, 2021, 0, 0, 1}},
        {"lrwxrwxrwx   1 u        g               7 Dec 31 23:59 link -> a b.txt",
         {"link", 7, 31, 12, 0, 23, 59, 2}},
        // Owner and group missing or numeric; blanks inside and around the name kept.
        {"-rw-r--r-- 1 1000 1000 5 Feb 29 2024 two  blanks",
         {"two  blanks", 5, 29, 2, 2024, 0, 0, 0}},
        {"-rw-r--r-- 1 owner 77 Jul 4 10:00 nogroup", {"nogroup", 77, 4, 7, 0, 10, 0, 0}},
        {"-rw-r--r--+ 1 u g 9 sep 09 08:07  lead", {" lead", 9, 9, 9, 0, 8, 7, 0}},
        {"-rw-r--r-- 1 u g 1 Jan 1 00:00 a\"b", {"a\"b", 1, 1, 1, 0, 0, 0, 0}},
        // Sizes beyond the record's 32 bits are held at the largest value.
        {"-rw-r--r-- 1 u g 5000000000 Jan 1 2020 big", {"big", 2147483647, 1, 1, 2020, 0, 0, 0}},
        {"-rw-r--r-- 1 u g 12 Jan 1 2020 line\r", {"line", 12, 1, 1, 2020, 0, 0, 0}},
        {"01-05-21  02:34PM       <DIR>          Folder Name",
         {"Folder Name", 0, 5, 1, 2021, 14, 34, 1}},
        {"12-31-99  12:05AM                 1234 old file.txt",
         {"old file.txt", 1234, 31, 12, 1999, 0, 5, 0}},
        {"03-15-2022  17:45             1,234,567 wide.bin",
         {"wide.bin", 1234567, 15, 3, 2022, 17, 45, 0}},
        {"06-01-21  12:00PM                    0 noon", {"noon", 0, 1, 6, 2021, 12, 0, 0}},
    };
    for (const Case &c : cases) {
        // Zeroed for each line, so no value can be left over from the line before.
        CUT_DIRINFOTag entry{};
        ASSERT_TRUE(parse_listing_line(c.line, entry)) << c.line;
        EXPECT_STREQ(entry.fileName, c.entry.name) << c.line;
        EXPECT_EQ(entry.fileSize, c.entry.size) << c.line;
        EXPECT_EQ(entry.day, c.entry.day) << c.line;
        EXPECT_EQ(entry.month, c.entry.month) << c.line;
        EXPECT_EQ(entry.year, c.entry.year) << c.line;
        EXPECT_EQ(entry.hour, c.entry.hour) << c.line;
        EXPECT_EQ(entry.minute, c.entry.minute) << c.line;
        EXPECT_EQ(entry.isDir, c.entry.flag) << c.line;
    }
}

TEST(ListingParser, RefusesLinesThatAreNoEntry) {
    // Together with longest this marks the limit: 255 characters are accepted, and with 256 the
    // line is refused, not cut.
    const std::string too_long = "-rw-r--r-- 1 u g 1 Jan 1 2020 " + std::string(256, 'n');
    const std::string longest = "-rw-r--r-- 1 u g 1 Jan 1 2020 " + std::string(255, 'n');
    // A size far beyond 64 bits is refused, whereas the 5000000000 in the table above is held at
    // 2147483647. A line that ends after the date, with or without a blank, has no name and is no
    // entry either.
    const char *lines[] = {
        "",
        "total 12",
        "   ",
        "-rw-r--r-- 1 u g 12 Foo 1 2020 bad month",
        "-rw-r--r-- 1 u g 12 Jan 32 2020 bad day",
        "-rw-r--r-- 1 u g 12 Jan 1 25:00 bad hour",
        "-rw-r--r-- 1 u g 12 Jan 1 2020",
        "-rw-r--r-- 1 u g 12 Jan 1 2020 ",
        "-rw-r--r-- 1 u g 99999999999999999999999 Jan 1 2020 huge",
        "?rw-r--r-- 1 u g 12 Jan 1 2020 odd type",
        " -rw-r--r-- 1 u g 12 Jan 1 2020 indented",
        "13-05-21  02:34PM  <DIR>  bad month",
        "01-05-21  13:34PM  <DIR>  bad hour",
        "01-05-21  02:34PM  <DIR>",
        "01-05-21  02:34XM  12  bad suffix",
        too_long.c_str(),
    };
    for (const char *line : lines) {
        CUT_DIRINFOTag entry{};
        EXPECT_FALSE(parse_listing_line(line, entry)) << line;
    }
    CUT_DIRINFOTag entry{};
    EXPECT_TRUE(parse_listing_line(longest, entry));
    EXPECT_EQ(std::string(entry.fileName).size(), 255u);
}
