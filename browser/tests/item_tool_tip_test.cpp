// The tool tip of an item and the per-type sections of its properties, over files the tests
// write: sizes, times, shortcuts, camera raw companions, PDF, Flash, MP3 and web pages.
#include "browser/document/browser_settings.h"
#include "property_rows.h"
#include "swf_writer.h"
#include "test_item.h"

#include "testing/exif_fixture.h"
#include "testing/temp_folder.h"
#include "testing/tiny_dng.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The stream is a temporary, so the file is flushed and closed when the statement ends and can be
// read straight afterwards.
void WriteTipFile(const std::string &path, const std::vector<std::uint8_t> &bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char *>(bytes.data()), std::streamsize(bytes.size()));
}

void WriteTipText(const std::string &path, const std::string &text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Every tip fetched through here is also checked for a trailing line feed, which would show up as
// an empty last line in TipLines.
std::string ToolTipOf(CVTImage &item) {
    std::string text;
    item.GetToolTipDetails(text);
    EXPECT_TRUE(text.empty() || text.back() != '\n') << "no line feed at the end: " << text;
    return text;
}

// Lines of the text, one each.
std::vector<std::string> TipLines(const std::string &text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // The comparison includes the end of the text, so empty text gives one empty line. For "a\nb"
    // the starts are 0 and 2, and the next start, 4, is past the size of 3 and ends the loop.
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// The item's file facts as the test sets them.
class UndatedItem : public TestItem {
public:
    using TestItem::TestItem;
    // Zero stands for an unknown time and is shown as "-". The test cannot set a creation time on
    // the file, because utimensat changes just the access and modification times.
    FileTime GetCreationTime() override { return 0; }
};

class ItemToolTip : public ::testing::Test {
protected:
    void SetUp() override {
        // The type table belongs to the application object and outlives a single test, so the
        // defaults are loaded only when the jpg type is not there yet.
        if (!theBrowserApp().m_fileTypes.FindByFileName("x.jpg"))
            theBrowserApp().m_fileTypes.LoadDefaultTypes();
    }
    testing_support::TempFolder folder;
};

} // namespace

TEST_F(ItemToolTip, FileLinesSizeAndTimes) {
    const std::string path = folder.file("data.bin");
    const int fd = ::open(path.c_str(), O_CREAT | O_WRONLY, 0600);
    ASSERT_GE(fd, 0);
    // Extends the empty file to its full size without writing any data; the tip needs the size
    // alone.
    ASSERT_EQ(::ftruncate(fd, 1234567), 0);
    ::close(fd);
    std::tm local{};
    // tm_year counts from 1900 and tm_mon from 0, so 105 and 2 mean March 2005. With tm_isdst at
    // -1, mktime works out daylight saving itself, and the expected local time holds in whatever
    // zone the test runs.
    local.tm_year = 105, local.tm_mon = 2, local.tm_mday = 4;
    local.tm_hour = 14, local.tm_min = 5, local.tm_sec = 9, local.tm_isdst = -1;
    const timespec times[2] = {{std::mktime(&local), 0}, {std::mktime(&local), 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    UndatedItem item(path);
    EXPECT_EQ(ToolTipOf(item), "File: data.bin\nFile Size: 1,234,567  Bytes\nCreated: -\n"
                               "Last Modified: 02:05:09 PM, Mar 04, 2005");

    // A known type names itself; an item without file data has no lines at all.
    const std::string jpeg = folder.file("b.jpg");
    WriteTipFile(jpeg, testing_support::camera_jpeg(testing_support::ExifFixture{}));
    TestItem picture(jpeg);
    const std::vector<std::string> lines = TipLines(ToolTipOf(picture));
    // Guards the indexing below. The type line sits at index 1 and pushes size, created and
    // modified to 2, 3 and 4, so the picture's own lines start at 5.
    ASSERT_GE(lines.size(), 8u);
    EXPECT_EQ(lines[1], "File Type: JPEG File");
    EXPECT_EQ(lines[5], "Width:  16 pixels");
    EXPECT_EQ(lines[6], "Height:  12 pixels");
    EXPECT_EQ(lines[7], "Bit Depth:  24 bit (16 million colors)");
}

TEST_F(ItemToolTip, AShortcutToAFolderShowsTheFolderAndNoSize) {
    ASSERT_EQ(::mkdir(folder.file("Holidays").c_str(), 0700), 0);
    WriteTipText(folder.file("h.lnk"), "link");
    TestItem item(folder.file("h.lnk"));
    // The file holds only the text "link", so the target is set by hand instead of being read from
    // it.
    item.SetLinkTarget(folder.file("Holidays"));
    const std::string text = ToolTipOf(item);
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test. The same form is used for the headings further down.
    EXPECT_EQ(text.rfind("Shortcut to Folder: Holidays\n", 0), 0u) << text;
    EXPECT_EQ(text.find("File Size"), std::string::npos) << text;
}

TEST_F(ItemToolTip, CameraRawFilesTakeTheirTagsFromTheirThumbnailCompanion) {
    const std::string raw = folder.file("IMG_0001.CRW");
    WriteTipText(raw, "not really raw");
    TestItem item(raw);
    std::string text;
    item.GetCameraRawProperties(text);
    EXPECT_EQ(text, Heading("Image Properties") + Row("Camera", "") + Row("Width", "0 pixels") +
                        Row("Height", "0 pixels") + Row("Bit Depth", "0 bit"))
        << "no companion, no tags in the file";
    // The companion shares the raw file's stem and appears after the item was already asked once.
    // The same item must find it now, so an earlier miss may not be remembered.
    WriteTipFile(folder.file("IMG_0001.THM"),
                 testing_support::camera_jpeg(testing_support::ExifFixture{}));
    text.clear();
    item.GetCameraRawProperties(text);
    EXPECT_NE(text.find(Heading("Image tags") + Row("Manufacturer", "Camera Works")),
              std::string::npos)
        << text;
    // The companion lends its tags but not its dimensions: its JPEG has a real bit depth, yet the
    // tip still shows the raw file's 0.
    EXPECT_EQ(TipLines(ToolTipOf(item)).back(), "Bit Depth: 0 bit");
}

// Other raw files list the tags of their embedded JPEG preview, the camera's own; without one,
// those of the file itself.
TEST_F(ItemToolTip, CameraRawFilesTakeTheirTagsFromTheirJpegPreview) {
    testing_support::ExifFixture camera;
    // Differs from the maker in the raw file's own tags, so the assertions can tell which source
    // was listed. The Camera row keeps coming from the raw file, with or without a preview.
    camera.make = "Preview Works";
    testing_support::TinyDng dng;
    dng.previewJpeg = testing_support::camera_jpeg(camera);
    const std::string raw = folder.file("shot.dng");
    WriteTipFile(raw, testing_support::MakeTinyDng(dng));
    TestItem item(raw);
    std::string text;
    item.GetCameraRawProperties(text);
    EXPECT_NE(text.find(Row("Camera", "Tessary Test")), std::string::npos) << text;
    EXPECT_NE(text.find(Heading("Image tags") + Row("Manufacturer", "Preview Works")),
              std::string::npos)
        << text;
    const std::string plain = folder.file("plain.dng");
    WriteTipFile(plain, testing_support::MakeTinyDng(testing_support::TinyDng()));
    TestItem plain_item(plain);
    text.clear();
    plain_item.GetCameraRawProperties(text);
    EXPECT_EQ(text.find("Preview Works"), std::string::npos) << text;
    EXPECT_NE(text.find(Row("Camera", "Tessary Test")), std::string::npos) << text;
}

TEST_F(ItemToolTip, APdfToolTipShowsOnlyFourEntries) {
    const std::string path = folder.file("doc.pdf");
    WriteTipText(path, "%PDF-1.4\r\n1 0 obj << /Title (Report  ) /Author (Ann) /Count 3\n"
                       "/MediaBox [0 0 612 792] >>\n");
    TestItem item(path);
    const std::string text = ToolTipOf(item);
    const std::size_t modified = text.find("Last Modified: ");
    ASSERT_NE(modified, std::string::npos) << text;
    // Skips past the modified line and leaves just the lines the PDF reader added. If that line
    // were the last one, npos + 1 would wrap to 0 and the whole tip would be counted, failing the
    // size check below.
    const std::vector<std::string> lines = TipLines(text.substr(text.find('\n', modified) + 1));
    EXPECT_EQ(lines.size(), 3u) << text;
    for (const std::string &line : lines) {
        const std::string name = line.substr(0, line.find(':'));
        EXPECT_TRUE(name == "Pages" || name == "Title" || name == "Page Height" ||
                    name == "Page Width")
            << line;
    }
    EXPECT_EQ(lines.back(), "Title: Report") << "trailing blanks cut";
    // The author is kept out of the tip but still listed in the full properties, as the last check
    // shows.
    EXPECT_EQ(text.find("Author"), std::string::npos);
    std::string properties;
    item.GetPdfProperties(properties);
    EXPECT_EQ(properties.rfind(Heading("PDF Properties"), 0), 0u) << properties;
    EXPECT_EQ(ValueOf(properties, "Author"), "Ann");
}

TEST_F(ItemToolTip, FlashMoviesWithAndWithoutAFrameRate) {
    // The duration is frames divided by rate: 30 / 12 = 2.5 seconds. At a rate of 0.5 the line
    // must be missing altogether, and the null pointer marks that case.
    struct Case {
        double rate;
        const char *duration;
    } cases[] = {{12, "Duration:  2.5 sec"}, {0.5, nullptr}};
    for (const Case &c : cases) {
        swftest::SwfWriter movie(320, 240, c.rate, 7);
        for (int i = 0; i < 30; ++i)
            movie.show_frame();
        movie.end();
        const std::string path = folder.file("movie.swf");
        WriteTipFile(path, movie.finish());
        TestItem item(path);
        const std::vector<std::string> lines = TipLines(ToolTipOf(item));
        // The movie's lines close the tip, so they are taken from the end: five with a duration,
        // four without.
        const std::vector<std::string> flash(lines.end() - (c.duration ? 5 : 4), lines.end());
        std::vector<std::string> expected = {"Version: 7.0", "Width: 320 pixels",
                                             "Height: 240 pixels", "Number of Frames:  30"};
        if (c.duration) expected.push_back(c.duration);
        EXPECT_EQ(flash, expected) << c.rate;
        std::string properties;
        item.GetFlashProperties(properties);
        EXPECT_EQ(properties.find("Duration") == std::string::npos, c.duration == nullptr);
    }
}

TEST_F(ItemToolTip, Mp3AndWebPagesThroughTheirReaders) {
    std::vector<std::uint8_t> mp3 = {0xFF, 0xFB, 0x90, 0x00};
    mp3.resize(417, 0);
    // An ID3v1 tag is the last 128 bytes of the file, so it has to be appended after the audio
    // data. The title follows the three-byte marker and is 30 bytes long, which puts the artist at
    // 33; the zero fill ends both texts.
    std::vector<std::uint8_t> tag(128, 0);
    std::memcpy(tag.data(), "TAGSong", 7);
    std::memcpy(tag.data() + 33, "Band", 4);
    mp3.insert(mp3.end(), tag.begin(), tag.end());
    WriteTipFile(folder.file("a.mp3"), mp3);
    TestItem song(folder.file("a.mp3"));
    const std::vector<std::string> lines = TipLines(ToolTipOf(song));
    EXPECT_EQ(std::vector<std::string>(lines.end() - 2, lines.end()),
              (std::vector<std::string>{"Title: Song", "Artist: Band"}));
    std::string properties;
    song.GetMp3Properties(properties);
    // The markers around the name are compared literally here, whereas the other checks build
    // their rows with Row.
    EXPECT_EQ(properties.rfind(Heading("MP3 Properties") + "#prn_sta#Title: #prn_end#", 0), 0u);

    WriteTipText(folder.file("p.htm"), "<title>Page</title>");
    TestItem page(folder.file("p.htm"));
    EXPECT_EQ(TipLines(ToolTipOf(page)).back().rfind("Last Modified: ", 0), 0u)
        << "a page adds no lines";
    properties.clear();
    page.GetWebProperties(properties);
    EXPECT_EQ(properties.rfind(Heading("Web Properties") + Row("Title", "Page"), 0), 0u);
    properties.clear();
    // For a file that does not exist the text stays empty, without even the heading.
    TestItem missing(folder.file("gone.htm"));
    missing.GetWebProperties(properties);
    EXPECT_EQ(properties, "");
}
