// What a drag carries, read and classified; clipboard HTML fragments; code pages.
#include "text/html_host/drop_data.h"

#include "platform/base/code_page.h"

#include <QMimeData>
#include <QUrl>

#include <gtest/gtest.h>

#include <string>

namespace {

// The caller owns the returned object; the tests put it in a unique_ptr at once.
QMimeData *files(std::initializer_list<const char *> paths) {
    auto *data = new QMimeData;
    QList<QUrl> urls;
    for (const char *p : paths)
        urls << QUrl::fromLocalFile(QString::fromUtf8(p));
    data->setUrls(urls);
    return data;
}

// A clipboard HTML text whose offsets are computed over the finished text.
std::string clipboard_html(const std::string &before, const std::string &fragment,
                           const std::string &after) {
    // The offsets are padded to ten digits, so the header is equally long with zeros and with the
    // real numbers. The first pass measures it, the second fills it in. It is 105 bytes, so with
    // an empty before, the fragment "<b>x</b>" and "!" after it, the fragment starts at 105, ends
    // at 113, and the text ends at 114.
    const std::string header_form = "Version:0.9\r\nStartHTML:%010d\r\nEndHTML:%010d\r\n"
                                    "StartFragment:%010d\r\nEndFragment:%010d\r\n";
    char header[200];
    const int header_size = std::snprintf(header, sizeof header, header_form.c_str(), 0, 0, 0, 0);
    const int start = header_size + int(before.size());
    const int end = start + int(fragment.size());
    const int total = end + int(after.size());
    std::snprintf(header, sizeof header, header_form.c_str(), header_size, total, start, end);
    return header + before + fragment + after;
}

// Puts the Western page in force for a scope and sets it again at the end. The page that was in
// force before is not remembered.
struct WesternPage {
    WesternPage() { set_ansi_code_page(CP_WESTERN); }
    ~WesternPage() { set_ansi_code_page(CP_WESTERN); }
};

} // namespace

TEST(DropData, FilesWinOverHtmlAndComeLastIndexFirst) {
    std::string text;
    std::unique_ptr<QMimeData> both(files({"/home/u/a.png"}));
    both->setHtml("<b>x</b>");
    EXPECT_EQ(ReadDropData(both.get(), &text), DROP_FILE_IMAGE);
    EXPECT_EQ(text, "/home/u/a.png");

    std::unique_ptr<QMimeData> three(files({"p1", "p2", "p3"}));
    // Replaces the relative paths given at creation with absolute ones. The result lists them from
    // last to first, with a line break between paths and none after the last one.
    three->setUrls(
        {QUrl::fromLocalFile("/p1"), QUrl::fromLocalFile("/p2"), QUrl::fromLocalFile("/p3")});
    EXPECT_EQ(ReadDropData(three.get(), &text), DROP_SEVERAL_FILES);
    EXPECT_EQ(text, "/p3\r\n/p2\r\n/p1");
}

// The near misses matter most here: ".ra" and ".ram" are different kinds, ".pngx" is not ".png",
// and a dot in a directory name, as in "/d.x/noext", starts no extension. Case is ignored, so
// ".JPG" is an image.
TEST(DropData, SingleFilesAreKnownByTheirWholeExtension) {
    const struct {
        const char *path;
        int kind;
    } cases[] = {{"/d/photo.JPG", DROP_FILE_IMAGE}, {"/d/notes", DROP_FILE_OTHER},
                 {"/d/style.c", DROP_FILE_TEXT},    {"/d/x.h", DROP_FILE_TEXT},
                 {"/d/style.css", DROP_FILE_STYLE}, {"/d/page.htm", DROP_FILE_HTML},
                 {"/d/a.swf", DROP_FILE_FLASH},     {"/d/a.mov", DROP_FILE_VIDEO},
                 {"/d/a.ra", DROP_FILE_AUDIO},      {"/d/a.rm", DROP_FILE_AUDIO},
                 {"/d/a.ram", DROP_FILE_VIDEO},     {"/d/a.doc", DROP_FILE_OFFICE},
                 {"/d/a.url", DROP_FILE_SHORTCUT},  {"/d/a.lnk", DROP_FILE_LINK},
                 {"/d/a.js", DROP_FILE_SCRIPT},     {"/d.x/noext", DROP_FILE_OTHER},
                 {"/d/a.pngx", DROP_FILE_OTHER}};
    for (const auto &c : cases) {
        std::unique_ptr<QMimeData> data(files({c.path}));
        std::string text;
        EXPECT_EQ(ReadDropData(data.get(), &text), c.kind) << c.path;
    }
    // Starts at 0 so that the -1 expected next proves that a failed match writes the row. A lone
    // dot, or a text holding a separator and a second pattern, is not an extension and must not
    // match.
    int row = 0;
    EXPECT_FALSE(MatchFileKind("", FileKindTable, &row));
    EXPECT_EQ(row, -1);
    EXPECT_FALSE(MatchFileKind(".", FileKindTable, &row));
    EXPECT_FALSE(MatchFileKind(".jpg;*.gif", FileKindTable, &row));
}

TEST(DropData, HtmlUrlsAndTextHaveTheirKinds) {
    std::string text;
    QMimeData html;
    // This HTML has no clipboard header, so it comes back whole.
    html.setHtml("<i>plain fragment</i>");
    EXPECT_EQ(ReadDropData(&html, &text), DROP_HTML);
    EXPECT_EQ(text, "<i>plain fragment</i>");

    QMimeData url;
    url.setUrls({QUrl("http://example.invalid/a")});
    EXPECT_EQ(ReadDropData(&url, &text), DROP_URL);
    EXPECT_EQ(text, "http://example.invalid/a");

    // Dropped text is returned in the system code page, so the page must be fixed for é to become
    // the one byte 0xE9.
    WesternPage western;
    QMimeData plain;
    plain.setText(QString::fromUtf8("café"));
    EXPECT_EQ(ReadDropData(&plain, &text), DROP_TEXT);
    EXPECT_EQ(text, "caf\xE9");

    QMimeData nothing;
    // A format the reader does not know and a null drag give the same answer, so callers need no
    // check of their own before the call.
    nothing.setData("application/x-other", "x");
    EXPECT_EQ(ReadDropData(&nothing, &text), DROP_NOTHING);
    EXPECT_EQ(ReadDropData(nullptr, &text), DROP_NOTHING);
}

TEST(CfHtmlFragment, TheMarkerCommentAndItsLineBreakAreSkipped) {
    WesternPage western;
    std::string fragment;
    // The marker and its line break lie inside the fragment's offsets, so the parser has to step
    // over these 22 bytes after cutting the fragment out.
    const std::string text =
        clipboard_html("<html><body>", "<!--StartFragment-->\r\n<b>x</b>", "</body></html>");
    ASSERT_TRUE(ParseCfHtmlFragment(text, &fragment));
    EXPECT_EQ(fragment, "<b>x</b>");
    // Through the drag's HTML format too.
    QMimeData data;
    data.setHtml(QString::fromStdString(text));
    EXPECT_EQ(ReadDropData(&data, &fragment), DROP_HTML);
    EXPECT_EQ(fragment, "<b>x</b>");
}

TEST(CfHtmlFragment, OffsetsOutsideTheTextAreRefused) {
    std::string fragment = "old";
    // The "!" keeps the end offset below the text's length: 113 against 114. Without it both are
    // 113, and such a text is refused.
    const std::string good = clipboard_html("", "<b>x</b>", "!");
    EXPECT_TRUE(ParseCfHtmlFragment(good, &fragment));
    // The end offset equal to the length.
    const std::string at_end = clipboard_html("", "<b>x</b>", "");
    EXPECT_FALSE(ParseCfHtmlFragment(at_end, &fragment));
    // A refusal empties the output, which still held the fragment of the successful call.
    EXPECT_TRUE(fragment.empty());
    // In the third text, 48 bytes long, both offsets lie inside, so only their order is wrong. The
    // twenty digits of the fourth do not fit in 64 bits, and the last has a negative start.
    const std::string cases[] = {
        "StartFragment:5\r\n",                                  // no end
        "EndFragment:5\r\n",                                    // no start
        "StartFragment:30\r\nEndFragment:10\r\n<b>x</b>......", // start after end
        "StartFragment:0\r\nEndFragment:99999999999999999999\r\n",
        "StartFragment:-4\r\nEndFragment:2\r\n"};
    for (const std::string &c : cases)
        EXPECT_FALSE(ParseCfHtmlFragment(c, &fragment)) << c;
}

TEST(CfHtmlFragment, FragmentsBecomeTheSystemCodePage) {
    std::string fragment;
    {
        WesternPage western;
        // The fragment arrives as UTF-8: the two bytes C3 A9 are é and become the single byte E9.
        ASSERT_TRUE(ParseCfHtmlFragment(clipboard_html("", "caf\xC3\xA9", "!"), &fragment));
        EXPECT_EQ(fragment, "caf\xE9");
    }
    // Set only after the inner scope has closed, since its end puts the Western page back. Here
    // two characters of three UTF-8 bytes each become two bytes each.
    set_ansi_code_page(CP_JAPANESE);
    ASSERT_TRUE(
        ParseCfHtmlFragment(clipboard_html("", "\xE6\x97\xA5\xE6\x9C\xAC", "!"), &fragment));
    EXPECT_EQ(fragment, "\x93\xFA\x96\x7B"); // the two characters in cp932
    set_ansi_code_page(CP_WESTERN);
}

// Page 65001 is UTF-8 and 1252 is Western. Empty input counts as a failure, so a false result does
// not by itself mean that the text could not be converted. A null text fails even when a length is
// given with it.
TEST(ConvertCodePage, EqualPagesCopyAndEmptyTextFails) {
    std::string out;
    EXPECT_TRUE(ConvertCodePage(1252, "ab\xE9", 3, 1252, &out));
    EXPECT_EQ(out, "ab\xE9");
    EXPECT_FALSE(ConvertCodePage(65001, "", 0, 1252, &out));
    EXPECT_FALSE(ConvertCodePage(65001, nullptr, 3, 1252, &out));
    EXPECT_TRUE(ConvertCodePage(1252, "\xE9", 1, 65001, &out));
    EXPECT_EQ(out, "\xC3\xA9");
}
