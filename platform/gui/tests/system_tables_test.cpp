/*
 * Pins the fixed answers of the system colour, metric and version queries, so that a changed table
 * entry shows up as a failed comparison.
 */
#include "platform/gui/system_tables.h"

#include <gtest/gtest.h>

namespace {

TEST(SystemTables, ColoursAreTheFixedScheme) {
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), BTNFACE_COLOUR);
    // The low byte is red, so this is red 0xD4, green 0xD0 and blue 0xC8.
    EXPECT_EQ(BTNFACE_COLOUR, 0x00C8D0D4u);
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), RGB(255, 255, 255));
    EXPECT_EQ(GetSysColor(COLOR_WINDOWTEXT), RGB(0, 0, 0));
    EXPECT_EQ(GetSysColor(COLOR_BTNSHADOW), RGB(128, 128, 128));
    EXPECT_EQ(GetSysColor(COLOR_BTNHIGHLIGHT), RGB(255, 255, 255));
    EXPECT_EQ(GetSysColor(COLOR_MENUBAR), BTNFACE_COLOUR);
    // An index outside the table gives 0, which is also the value of black, so callers can't tell
    // the two apart by the result.
    EXPECT_EQ(GetSysColor(-1), 0u);
    EXPECT_EQ(GetSysColor(31), 0u);
    EXPECT_EQ(GetRValue(RGB(1, 2, 3)), 1);
    EXPECT_EQ(GetGValue(RGB(1, 2, 3)), 2);
    EXPECT_EQ(GetBValue(RGB(1, 2, 3)), 3);
}

TEST(SystemTables, FrameSizesEqualTheReferenceSizes) {
    // The frame corrections of window creation: reference less metric, all 0.
    struct Reference {
        int metric, value;
    } references[] = {{SM_CXFRAME, 4},    {SM_CYFRAME, 4},      {SM_CXDLGFRAME, 3},
                      {SM_CYDLGFRAME, 3}, {SM_CXBORDER, 1},     {SM_CYBORDER, 1},
                      {SM_CYCAPTION, 19}, {SM_CYSMCAPTION, 16}, {SM_CYMENU, 19}};
    for (const Reference &r : references)
        EXPECT_EQ(r.value - GetSystemMetrics(r.metric), 0) << r.metric;
    // The screen size depends on the display in use, so it is merely required to be positive.
    EXPECT_GT(GetSystemMetrics(SM_CXSCREEN), 0);
    EXPECT_GT(GetSystemMetrics(SM_CYSCREEN), 0);
    EXPECT_EQ(GetSystemMetrics(9999), 0);
}

TEST(SystemTables, TheProgramReportsTheFullVersionClass) {
    EXPECT_EQ(os_version_class(), OS_CLASS_THEMED);
    EXPECT_NE(os_version_class(), OS_CLASS_BASIC);
}

} // namespace
