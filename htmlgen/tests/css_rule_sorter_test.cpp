// Style rules come out in the cascade order link styles need, whatever order the map holds.
#include "htmlgen/css_rule_sorter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> sorted_keys(const std::vector<std::string> &keys) {
    CssRuleSorter::Map rules;
    for (const std::string &k : keys)
        rules[k] = "rule of " + k;
    CssRuleSorter sorter(rules);
    std::vector<std::string> out;
    for (std::size_t i = 0; i < sorter.size(); ++i) {
        EXPECT_EQ(sorter.rule(i), "rule of " + sorter.key(i));
        out.push_back(sorter.key(i));
    }
    return out;
}

TEST(CssRuleSorterTest, TagRulesLinkStatesAndClassesSortInCascadeOrder) {
    struct Case {
        std::vector<std::string> keys, expected;
    } cases[] = {
        {{"p", ".intro", "a:hover", "a:link", "a", "a:visited", "a:active"},
         {"a", "a:link", "a:visited", "a:hover", "a:active", "p", ".intro"}},
        {{".menu", "a.menu:hover"}, {"a.menu:hover", ".menu"}},
        {{"td.x", "td", "b", ".a"}, {"b", "td", "td.x", ".a"}},
        {{}, {}},
        {{"only"}, {"only"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(sorted_keys(c.keys), c.expected);
}

TEST(CssRuleSorterTest, RuleFollowsComparesNormalisedKeys) {
    EXPECT_TRUE(css_rule_follows(".menu", "a.menu:hover"));
    EXPECT_FALSE(css_rule_follows("a.menu:hover", ".menu"));
    EXPECT_TRUE(css_rule_follows("a:hover", "a:visited"));
    EXPECT_FALSE(css_rule_follows("a", "a"));
}

} // namespace
