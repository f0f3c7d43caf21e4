// What each build mode answers: the page shape, the style writer, the markup.
#include "htmlgen/build_modes.h"
#include "htmlgen/save_state.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

struct ModeCase {
    std::uint8_t code;
    bool table, dhtml, css, xhtml;
    const char *empty_end;
};

const ModeCase mode_cases[] = {
    {BUILD_TABLE, true, false, false, false, ">"},
    {BUILD_DHTML, false, true, false, false, ">"},
    {BUILD_CSS, false, false, true, false, ">"},
    {BUILD_XHTML, false, false, true, true, " />"},
    // A number that is no mode answers no question yes.
    {3, false, false, false, false, ">"},
};

TEST(BuildModes, EachModeAnswersItsQuestions) {
    for (const ModeCase &c : mode_cases) {
        reset_save_state();
        save_state().build_mode = c.code;
        EXPECT_EQ(table_build(), c.table) << int(c.code);
        EXPECT_EQ(dhtml_build(), c.dhtml) << int(c.code);
        EXPECT_EQ(css_build(), c.css) << int(c.code);
        EXPECT_EQ(xhtml_build(), c.xhtml) << int(c.code);
        EXPECT_STREQ(empty_element_end(), c.empty_end) << int(c.code);
        EXPECT_EQ(current_build_mode() != nullptr, c.table || c.dhtml || c.css) << int(c.code);
    }
    reset_save_state();
}

TEST(BuildModes, ShapesPickThePageWriter) {
    EXPECT_EQ(FindBuildMode(BUILD_TABLE)->shape, PageShape::Table);
    EXPECT_EQ(FindBuildMode(BUILD_DHTML)->shape, PageShape::Layers);
    EXPECT_EQ(FindBuildMode(BUILD_CSS)->shape, PageShape::Css);
    EXPECT_EQ(FindBuildMode(BUILD_XHTML)->shape, PageShape::Css);
    EXPECT_EQ(FindBuildMode(8), nullptr);
}

} // namespace
