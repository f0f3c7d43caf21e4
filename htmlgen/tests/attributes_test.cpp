// Reading settings from script objects.
#include "htmlgen/attributes.h"
#include "htmlgen/tests/htmlgen_fixture.h"

#include "engine/kelgen.h"

namespace {

using AttributesTest = HtmlgenTest;

TEST_F(AttributesTest, AbsentUnknownAndWronglyTypedValuesReadAsAbsent) {
    SiteBuilder site("attributes", 1);
    Symbol *primary = site.window_object();
    Symbol *secondary = site.page(1);
    site.set_page(1, "unknown_text", SiteBuilder::chars("unknown"));
    site.set_page(1, "number", SiteBuilder::integer(12));
    site.set_page(1, "empty", SiteBuilder::chars(""));
    site.set_page(1, "real", make_constant(TYPE_FLOAT, 0, 2.5, nullptr));
    site.set_page(1, "long_text", SiteBuilder::text("page text"));
    site.set_window("long_text", SiteBuilder::chars("window chars"));
    site.set_window("only_window", SiteBuilder::chars("from window"));
    site.set_window("logical", YESSYM);

    EXPECT_EQ(GetHtmlAttribute(primary, secondary, "unknown_text", ACCEPT_TEXT), std::nullopt);
    EXPECT_EQ(GetHtmlAttribute(primary, secondary, "missing", ACCEPT_TEXT), std::nullopt);
    EXPECT_EQ(GetHtmlAttribute(primary, secondary, "number", ACCEPT_TEXT), "12");
    EXPECT_EQ(GetHtmlAttribute(primary, secondary, "empty", ACCEPT_TEXT), std::nullopt);
    EXPECT_EQ(GetHtmlAttribute(primary, secondary, "real", ACCEPT_TEXT), std::nullopt);
    EXPECT_EQ(GetHtmlAttribute(primary, secondary, "long_text", ACCEPT_TEXT), "page text");
    EXPECT_EQ(GetHtmlAttribute(primary, secondary, "long_text", ACCEPT_CHAR), "window chars")
        << "a text value of the secondary object falls through to the primary";
    EXPECT_EQ(GetHtmlAttribute(primary, secondary, "only_window", ACCEPT_TEXT), "from window");
    EXPECT_EQ(GetHtmlAttribute(nullptr, secondary, "only_window", ACCEPT_TEXT), std::nullopt);
    EXPECT_EQ(GetHtmlAttribute(primary, nullptr, "number", ACCEPT_TEXT), std::nullopt);

    EXPECT_EQ(GetIntAttribute(secondary, "number"), 12);
    EXPECT_EQ(GetIntAttribute(secondary, "real"), std::nullopt) << "integers only";
    EXPECT_EQ(GetIntAttribute(nullptr, "number"), std::nullopt);
    EXPECT_EQ(GetCharAttribute(secondary, "long_text"), std::nullopt) << "char values only";
    EXPECT_EQ(GetCharAttribute(primary, "long_text"), "window chars");
}

TEST_F(AttributesTest, YesNoSwitchesLookTheValueUpInsideTheWords) {
    const struct {
        std::optional<std::string> value;
        std::uint8_t current;
        bool yes_first;
        std::uint8_t expected;
    } cases[] = {
        {"no", 1, false, 0},         {"yes", 0, false, 1},
        {"", 0, false, 1},           {"", 0, true, 1},
        {"n", 1, false, 0},          {"maybe", 1, false, 1},
        {std::nullopt, 1, false, 1}, {"es", 0, true, 1},
        {"o", 1, true, 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ReadSwitch(c.value, c.current, c.yes_first), c.expected)
            << (c.value ? *c.value : "(absent)") << " yes first " << c.yes_first;
}

} // namespace
