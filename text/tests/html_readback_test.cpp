// The read-back HTML of an edited object gets every unquoted attribute value quoted.
#include "text/html_readback.h"

#include <gtest/gtest.h>

namespace {

TEST(HtmlReadback, UnquotedValuesGetDoubleQuotesAndTheRestStays) {
    struct Case {
        const char *in, *out;
    };
    // Values already in single or double quotes stay as they are, and a ">" inside them does not
    // end the tag. White space around "=" is kept. A "<" followed by a space opens no tag, and an
    // unclosed quote leaves the remainder untouched.
    const Case cases[] = {
        {"<p align=center>x</p>", "<p align=\"center\">x</p>"},
        {"<a href=\"x y\" target=_blank>l</a>", "<a href=\"x y\" target=\"_blank\">l</a>"},
        {"<a title=\"a>b\" href=x>l</a>", "<a title=\"a>b\" href=\"x\">l</a>"},
        {"<font size = 2>", "<font size = \"2\">"},
        {"<img alt='it''s' src=a.png>", "<img alt='it''s' src=\"a.png\">"},
        {"<p\talign=left\r\nid=q>", "<p\talign=\"left\"\r\nid=\"q\">"},
        {"a < b and c", "a < b and c"},
        {"<p align=x>text<b", "<p align=\"x\">text<b"},
        {"<a title=\"never closed>rest", "<a title=\"never closed>rest"},
        {"plain text & more", "plain text & more"},
        {"<br>", "<br>"},
        {"", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(QuoteAttributeValues(c.in), c.out) << c.in;
}

// HTML is read back after every editing session, so a second pass over quoted values must not add
// further quotes.
TEST(HtmlReadback, QuotingTwiceChangesNothingMore) {
    const char *html = "<p align=center class=Note>a <a href=\"u v\" target=_top>b</a></p>";
    const std::string once = QuoteAttributeValues(html);
    EXPECT_EQ(QuoteAttributeValues(once), once);
}

} // namespace
