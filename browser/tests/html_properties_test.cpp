// Web pages the tests write, with the files they use, read for the item properties.
#include "browser/tags/html_properties.h"
#include "property_rows.h"

#include "testing/temp_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <string>

namespace {

std::string WritePageFile(const std::string &path, const std::string &bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

std::string PageProperties(const std::string &path) {
    std::string text = "old";
    EXPECT_TRUE(HtmlProperties().GetProperties(path, text)) << path;
    return text;
}

} // namespace

TEST(HtmlProperties, APageOfOnlyATitleHasTitleSizeAndTime) {
    testing_support::TempFolder folder;
    const std::string page =
        "<html><head><title>My\rSite\t</title></head><body>Hello</body></html>";
    const std::string path = WritePageFile(folder.file("index.htm"), page);
    const std::string size = std::to_string(page.size());
    EXPECT_EQ(PageProperties(path), Row("Title", "My\nSite.") +
                                        Row("Total Size", size + "  Bytes") +
                                        Row("Download time", "Less than 1 sec"));
    std::string text = "kept";
    EXPECT_FALSE(HtmlProperties().GetProperties(folder.file("missing.htm"), text));
    EXPECT_EQ(text, "kept");
    EXPECT_TRUE(HtmlProperties().GetToolTipText(path, text));
    EXPECT_EQ(text, "kept");

    for (const auto &[bytes, shown] :
         {std::pair<std::uint64_t, std::string>{3000000, "9 min, 45 sec"},
          {20000000, "1 hours, 5 min"},
          {307200, "60 sec"},
          {4000, "Less than 1 sec"},
          {5120 * 3601 * 1000ull, "1,000 hours, 16 min"}})
        EXPECT_EQ(HtmlProperties::DownloadTimeText(bytes), shown) << bytes;
}

TEST(HtmlProperties, MetaTextsCountsAndFonts) {
    testing_support::TempFolder folder;
    const std::string path = WritePageFile(folder.file("page.html"), R"(<html><head>
<title>T</title>
<meta name="Description" content="first">
<meta name="DESCRIPTION" content="second">
<meta name="author">
<meta name="Keywords" content="a, b">
<meta name="generator" content="hand">
<style>/* p { font-family: Ignored } */
body { color: red; font-family: Verdana, 'times new roman', sans-serif }</style>
<script>var x = 1;</script>
</head><body>
<font face="verdana,Arial">x</font>
<a href="a.htm">a</a><a name="top">t</a><area href="m.htm">
<form></form><form></form><iframe src="f.htm"></iframe><object></object><embed src="e.swf">
</body></html>)");
    const std::string text = PageProperties(path);
    EXPECT_EQ(ValueOf(text, "Description"), "second") << "any case, the last wins";
    EXPECT_EQ(ValueOf(text, "Author"), "(no row)") << "a name without content";
    EXPECT_EQ(ValueOf(text, "Keywords"), "a, b");
    EXPECT_EQ(ValueOf(text, "Generator"), "hand");
    EXPECT_EQ(ValueOf(text, "Fonts"), "Verdana, Times New Roman, Sans-serif, Arial");
    EXPECT_EQ(ValueOf(text, "Links"), "2 specified");
    EXPECT_EQ(ValueOf(text, "Anchors"), "1 specified");
    EXPECT_EQ(ValueOf(text, "Style Sheets"), "1 specified");
    EXPECT_EQ(ValueOf(text, "Scripts"), "1 specified");
    EXPECT_EQ(ValueOf(text, "Frames"), "1 specified");
    EXPECT_EQ(ValueOf(text, "Applets/Objects"), "1 specified");
    EXPECT_EQ(ValueOf(text, "Embeds"), "1 specified");
    EXPECT_EQ(ValueOf(text, "Forms"), "2 specified") << "its label ends with the colon";
    EXPECT_EQ(ValueOf(text, "Images"), "(no row)");
    // The rows stand in their order.
    EXPECT_LT(text.find("Generator:"), text.find("Links:"));
    EXPECT_LT(text.find("Scripts:"), text.find("Fonts:"));
    EXPECT_LT(text.find("Fonts:"), text.find("Frames:"));
    EXPECT_LT(text.find("Forms:"), text.find("Total Size:"));
}

TEST(HtmlProperties, OnlyLocalFilesBelowThePageCountInTheSize) {
    testing_support::TempFolder folder;
    ASSERT_EQ(::mkdir(folder.file("site").c_str(), 0700), 0);
    ASSERT_EQ(::mkdir(folder.file("site/My Pics").c_str(), 0700), 0);
    WritePageFile(folder.file("site/My Pics/a.png"), std::string(1000, 'p'));
    WritePageFile(folder.file("site/style.css"), std::string(200, 's'));
    WritePageFile(folder.file("site/alt.css"), "h1 { font-family: Courier }");
    WritePageFile(folder.file("site/code.js"), std::string(30, 'j'));
    WritePageFile(folder.file("outside.png"), std::string(5000, 'o'));
    const std::string page = R"(<html><head><title>T</title>
<link rel="Stylesheet" href="style.css"><link rel="alternate stylesheet" href="alt.css">
<script src="code.js"></script></head><body>
<img src="My%20Pics/a.png"><img src="My Pics/./a.png"><img src="http://example.com/a.png">
<img src="../outside.png"><img src="../../../../../../../etc/passwd">
<img src=")" + folder.file("outside.png") +
                             R"("><img src="//server/share/a.png"></body></html>)";
    const std::string path = WritePageFile(folder.file("site/index.htm"), page);
    const std::string text = PageProperties(path);
    EXPECT_EQ(ValueOf(text, "Images"), "7 specified");
    EXPECT_EQ(ValueOf(text, "Style Sheets"), "2 specified");
    EXPECT_EQ(ValueOf(text, "Fonts"), "Courier") << "an alternate sheet still names fonts";
    std::string size = std::to_string(page.size() + 1000 + 200 + 30);
    EXPECT_EQ(ValueOf(text, "Total Size"), size.insert(size.size() - 3, ",") + "  Bytes");

    const std::string base = folder.file("site") + "/";
    EXPECT_EQ(HtmlProperties::ResolveReference(base, "../../../etc/passwd"), "");
    EXPECT_EQ(HtmlProperties::ResolveReference(base, "/etc/passwd"), "");
    EXPECT_EQ(HtmlProperties::ResolveReference(base, "a/../../site/x.png"), base + "x.png");
    EXPECT_EQ(HtmlProperties::ResolveReference(base, "file://" + base + "b%20c.png"),
              base + "b c.png");
    EXPECT_EQ(HtmlProperties::ResolveReference(base, "x%00.png"), "");
    EXPECT_EQ(HtmlProperties::ResolveReference(base, "ftp://host/x.png"), "");
}

TEST(HtmlProperties, FileUrlsBecomeLocalPaths) {
    for (const auto &[url, path] :
         {std::pair<std::string, std::string>{"file:///srv/My%20Site/index.htm",
                                              "/srv/My Site/index.htm"},
          {"FILE:/srv/a.htm", "/srv/a.htm"},
          {"file://localhost/srv/a.htm", "/srv/a.htm"},
          {"file://server/share/a.htm", ""},
          {"file:///a%2", "/a%2"},
          {"file:///a%zz", "/a%zz"},
          {"http://x/a.htm", ""}})
        EXPECT_EQ(HtmlProperties::FileUrlToPath(url), path) << url;
}
