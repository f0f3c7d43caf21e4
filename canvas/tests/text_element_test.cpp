/*
 * Checks a text element by itself, with no object behind it: how it stores its text and when it
 * raises its changed flag.
 */
#include "canvas_fixture.h"

#include "engine/script_values.h"

namespace {

TEST(TextElement, SetTextKeepsACopyAndMarksChanged) {
    TestTextElement element(nullptr, engine_text_copy("start"));
    const int zero = 0;
    element.SetChanged(&zero);
    element.SetText("", 0);
    // Empty text is stored as null, just as a null text is.
    EXPECT_EQ(element.text, nullptr);
    EXPECT_EQ(element.changed, 1);
    std::string given = "kept";
    element.SetText(given.c_str(), 0);
    // Overwriting the caller's string shows that the element holds its own copy.
    given[0] = 'X';
    EXPECT_STREQ(element.text, "kept");
    element.SetText(nullptr, 0);
    EXPECT_EQ(element.text, nullptr);
}

TEST(TextElement, ModeAndChangedFlag) {
    TestTextElement element(nullptr, nullptr);
    const int zero = 0;
    EXPECT_EQ(element.SetChanged(&zero), element.GetChangedFlag());
    EXPECT_EQ(element.changed, 0);
    element.SetMode(0);
    EXPECT_EQ(element.changed, 1);
    element.SetChanged(&zero);
    element.SetMode(4);
    EXPECT_EQ(element.GetMode(), 4);
    EXPECT_EQ(element.changed, 1);
}

} // namespace
