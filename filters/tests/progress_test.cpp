/*
 * Checks the percentage arithmetic and the two ways of reporting progress, one for reading and one
 * for writing. A callback collects the percentages in a list that the tests share, so a test
 * clears it before it starts reporting.
 */
#include "filters/common/progress.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

using namespace filters;

namespace {

std::vector<std::int32_t> reported;

std::int32_t note(std::uint32_t, std::int32_t percent, std::uint32_t) {
    reported.push_back(percent);
    return 1;
}

} // namespace

TEST(Progress, PercentagesIn64BitsAndNoDivisionByZero) {
    EXPECT_EQ(percent_of(50, 200), 25);
    EXPECT_EQ(percent_of(INT32_MAX, INT32_MAX), 100); // done x 100 would overflow 32 bits
    EXPECT_EQ(percent_of(10, 0), 100);
}

TEST(Progress, ReaderRuleReportsPastEachStepUpToTheTotal) {
    reported.clear();
    PVDLProgressRecord p{note, 100, 1000, 0, 0, 7, 0, 0};
    for (int i = 0; i < 12; ++i)
        report_read(&p, 60);
    ASSERT_FALSE(reported.empty());
    for (std::size_t i = 1; i < reported.size(); ++i)
        EXPECT_GE(reported[i], reported[i - 1]);
    EXPECT_LE(reported.back(), 100);
    // 12 calls of 60 make 720; whatever has not been reported yet must still be in accumulated.
    EXPECT_EQ(p.done + p.accumulated, 720); // nothing lost between reports
    EXPECT_LT(p.accumulated, p.step);
    PVDLProgressRecord zero{note, 0, 0, 0, 0, 0, 0, 0}; // a total of 0 must not divide
    report_read(&zero, 5);
    EXPECT_EQ(reported.back(), 100);
    // A null record must be accepted.
    report_read(nullptr, 5);
}

TEST(Progress, WriterRuleResetsTheAccumulation) {
    reported.clear();
    PVXDLProgressRecord p{0, 0, 400, 0, 50, 0, 9, note};
    for (int i = 0; i < 4; ++i)
        report_write(&p, 100);
    // Each call adds 100 of 400, so each brings a report, and nothing is left in accumulated
    // afterwards.
    EXPECT_EQ(reported, (std::vector<std::int32_t>{25, 50, 75, 100}));
    EXPECT_EQ(p.accumulated, 0);
}
