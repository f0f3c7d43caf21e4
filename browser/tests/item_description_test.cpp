// The properties text of an item: shortcut, file and folder sections, times and sizes, and the
// image section from the imaging kit, over files the tests make.
#include "browser/document/browser_settings.h"
#include "browser/tags/file_time_text.h"
#include "property_rows.h"
#include "test_item.h"

#include "testing/exif_fixture.h"
#include "testing/temp_folder.h"

#include <QBuffer>
#include <QDateTime>
#include <QGuiApplication>
#include <QImage>
#include <QLocale>

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

// The stream is a temporary, so it is flushed and closed before the function returns and the file
// can be read at once. An empty vector still creates the file, with zero bytes.
void WriteBytes(const std::string &path, const std::vector<std::uint8_t> &bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char *>(bytes.data()), std::streamsize(bytes.size()));
}

std::string Describe(CVTImage &item) {
    std::string text;
    item.GetFileDescription(text);
    return text;
}

// Milliseconds since 1970 are moved to a 1601 start and then scaled by 10000 to 100 ns ticks. The
// cast comes before the multiplication, so the product is formed in FileTime. The 1970 epoch
// itself becomes 116444736000000000.
FileTime FileTimeOf(const QDateTime &time) {
    return FileTime(time.toMSecsSinceEpoch() + 11644473600000) * 10000;
}

// An item whose file facts the test sets.
class FactsItem : public TestItem {
public:
    using TestItem::TestItem;
    // Zero stands for an unknown time, which the properties text shows as "-".
    FileTime GetLastAccessTime() override { return 0; }
    // Reporting m_size instead of asking the file system lets a test try huge sizes on an empty
    // file.
    std::uint64_t GetFileSize() override { return m_size; }
    std::uint64_t m_size = 0;
};

// A DOS EPS file whose preview is a TIFF picture.
std::vector<std::uint8_t> EpsFile() {
    // The preview is encoded first because the header written below needs its length.
    QByteArray tiff;
    QBuffer buffer(&tiff);
    buffer.open(QIODevice::WriteOnly);
    QImage picture(6, 4, QImage::Format_RGB32);
    picture.fill(Qt::gray);
    EXPECT_TRUE(picture.save(&buffer, "TIFF"));
    const std::string postscript = "%!PS-Adobe-3.0 EPSF-3.0\n";
    std::vector<std::uint8_t> eps;
    // Writes the low byte first, as the DOS EPS header requires: 0xC6D3D0C5 goes out as C5 D0 D3
    // C6.
    auto put32 = [&eps](std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            eps.push_back(std::uint8_t(v >> (8 * i)));
    };
    put32(0xC6D3D0C5);
    // The PostScript starts right after the header, whose length is 7 * 4 + 2 = 30 bytes. Adding a
    // header field means changing this offset and the TIFF offset below.
    put32(30);
    put32(std::uint32_t(postscript.size()));
    // Offset and length of a Windows metafile preview; both zero because there is none.
    put32(0);
    put32(0);
    // With 24 bytes of PostScript the TIFF begins at 30 + 24 = 54, so the two parts must be
    // appended in that order with no gap.
    put32(std::uint32_t(30 + postscript.size()));
    put32(std::uint32_t(tiff.size()));
    // A checksum of FFFF means that none is given.
    eps.push_back(0xFF);
    eps.push_back(0xFF);
    eps.insert(eps.end(), postscript.begin(), postscript.end());
    eps.insert(eps.end(), tiff.begin(), tiff.end());
    return eps;
}

// A GIF of two frames whose colour 5 is transparent.
void WriteTransparentGif(const std::string &path) {
    // The function returns void because the ASSERT macros leave it with a plain return.
    int error = 0;
    GifFileType *g = EGifOpenFileName(path.c_str(), false, &error);
    ASSERT_NE(g, nullptr);
    // Selects GIF89, the version that has the graphics control extension written for each frame.
    EGifSetGifVersion(g, true);
    GifColorType colours[256];
    for (int i = 0; i < 256; ++i)
        colours[i] = {GifByteType(i), GifByteType(255 - i), 0};
    ColorMapObject *map = GifMakeMapObject(256, colours);
    ASSERT_EQ(EGifPutScreenDesc(g, 8, 6, 8, 0, map), GIF_OK);
    // Each pixel of both frames has index 5, the transparent one, which the map above makes red 5,
    // green 250, blue 0.
    std::vector<GifPixelType> row(8, 5);
    for (int frame = 0; frame < 2; ++frame) {
        GraphicsControlBlock gcb{};
        gcb.DelayTime = 10;
        gcb.TransparentColor = 5;
        GifByteType ext[4];
        const size_t n = EGifGCBToExtension(&gcb, ext);
        // A graphics control block applies to the image that follows it, so it has to be written
        // before the image descriptor.
        EGifPutExtension(g, GRAPHICS_EXT_FUNC_CODE, int(n), ext);
        // The null map gives the frame no table of its own, so it uses the one from the screen
        // descriptor.
        ASSERT_EQ(EGifPutImageDesc(g, 0, 0, 8, 6, false, nullptr), GIF_OK);
        for (int y = 0; y < 6; ++y)
            ASSERT_EQ(EGifPutLine(g, row.data(), 8), GIF_OK);
    }
    GifFreeMapObject(map);
    ASSERT_EQ(EGifCloseFile(g, &error), GIF_OK);
}

class ItemDescription : public ::testing::Test {
protected:
    // The expected texts contain grouped digits and an English date, so the default locale is
    // pinned here and set to the system's afterwards. File types live in the shared application
    // object and are loaded only if "x.jpg" is not yet known.
    void SetUp() override {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        if (!theBrowserApp().m_fileTypes.FindByFileName("x.jpg"))
            theBrowserApp().m_fileTypes.LoadDefaultTypes();
    }
    void TearDown() override { QLocale::setDefault(QLocale::system()); }
    // GoogleTest builds a new fixture for each test, so file names need to be unique only within
    // one test.
    testing_support::TempFolder folder;
};

} // namespace

TEST_F(ItemDescription, AShortcutIsDescribedBeforeTheFileItLeadsTo) {
    ASSERT_EQ(::mkdir(folder.file("home").c_str(), 0700), 0);
    ASSERT_EQ(::mkdir(folder.file("home/u").c_str(), 0700), 0);
    ASSERT_EQ(::mkdir(folder.file("pics").c_str(), 0700), 0);
    const std::string link = folder.file("home/u/a.lnk"), target = folder.file("pics/b.jpg");
    // The content is filler, not a real shortcut, so the target is handed over by SetLinkTarget
    // below. The length of 1234 makes the digit grouping visible.
    WriteBytes(link, std::vector<std::uint8_t>(1234, 'l'));
    const std::vector<std::uint8_t> jpeg =
        testing_support::camera_jpeg(testing_support::ExifFixture{});
    WriteBytes(target, jpeg);
    TestItem item(link);
    item.SetLinkTarget(target);
    const std::string text = Describe(item);

    const std::string shortcut = Heading("Shortcut Properties") + Row("Shotcut Name", "a.lnk") +
                                 Row("Shortcut Location", folder.file("home/u")) +
                                 Row("File Size", "1,234 Bytes");
    // A reverse search limited to position 0 finds the text only at the very start, so this is a
    // prefix check.
    EXPECT_EQ(text.rfind(shortcut, 0), 0u) << text;
    // The rows are joined into one string, so they must follow each other directly. std::to_string
    // does not group digits, so the match relies on the fixture JPEG staying below 1,000 bytes.
    const std::size_t file = text.find(
        Heading("File Properties") + Row("Name", "b.jpg") + Row("Location", folder.file("pics")) +
        Row("File Type", "JPEG File") + Row("File Size", std::to_string(jpeg.size()) + " Bytes"));
    EXPECT_NE(file, std::string::npos) << text;
    EXPECT_GT(file, 0u);
    // The image section describes the target, with its tags.
    EXPECT_EQ(ValueOf(text, "Width"), "16 pixels");
    EXPECT_EQ(ValueOf(text, "Height"), "12 pixels");
    EXPECT_EQ(ValueOf(text, "Bit Depth"), "24 bit (16 million colors)");
    EXPECT_NE(text.find(Heading("Image tags") + Row("Manufacturer", "Camera Works")),
              std::string::npos)
        << text;
    EXPECT_EQ(ValueOf(text, "Exposure"), "1/125 second");
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "the wait cursor is gone again";
}

TEST_F(ItemDescription, SizesAndTimesShowAsTheUserReadsThem) {
    const std::string path = folder.file("a.dat");
    WriteBytes(path, {});
    FactsItem item(path);
    // The last size is 5 GiB, beyond 32 bits; cut to 32 bits it would show as 1,073,741,824.
    for (const auto &[size, shown] : {std::pair<std::uint64_t, std::string>{0, "0 Bytes"},
                                      {1048576, "1,048,576 Bytes"},
                                      {5368709120ull, "5,368,709,120 Bytes"}}) {
        item.m_size = size;
        std::string text;
        item.GetFileProperties(text, nullptr);
        EXPECT_EQ(ValueOf(text, "File Size"), shown);
        EXPECT_EQ(ValueOf(text, "Accessed"), "-");
        EXPECT_EQ(ValueOf(text, "File Type"), "(no row)") << "no type, no row";
    }
    // A real file of 5 GiB holes: the size from the file system is 64-bit too.
    const std::string large = folder.file("large.bin");
    const int fd = ::open(large.c_str(), O_CREAT | O_WRONLY, 0600);
    ASSERT_GE(fd, 0);
    // Extending with ftruncate sets the length without writing data, so the test needs hardly any
    // disk space where sparse files are supported.
    ASSERT_EQ(::ftruncate(fd, 5368709120), 0);
    ::close(fd);
    TestItem real(large);
    std::string text;
    real.GetFileProperties(text, nullptr);
    EXPECT_EQ(ValueOf(text, "File Size"), "5,368,709,120 Bytes");
    EXPECT_NE(ValueOf(text, "Modified"), "-");

    const QDateTime midnight(QDate(2005, 3, 4), QTime(0, 0), Qt::LocalTime);
    const QString date = QLocale().toString(QDate(2005, 3, 4), QLocale::LongFormat);
    // At midnight the clock time is left out, but the space after the date remains.
    EXPECT_EQ(FileTimeText(FileTimeOf(midnight)), (date + ' ').toStdString());
    EXPECT_EQ(FileTimeText(FileTimeOf(midnight.addSecs(10 * 3600 + 30 * 60 + 15))),
              (date + " 10:30:15").toStdString());
    // The expected strings above are built from the same locale call and would agree in any
    // language; this line pins the actual wording.
    EXPECT_EQ(date, "Friday, March 4, 2005");
    EXPECT_EQ(FileTimeText(0), "-");
}

TEST_F(ItemDescription, AttributesFoldersAndArchives) {
    const std::string path = folder.file("locked.txt");
    WriteBytes(path, {'x'});
    // Mode 0400 leaves out write permission, which is reported as Read-only; the leading dot of
    // the next file is what makes it Hidden.
    ASSERT_EQ(::chmod(path.c_str(), 0400), 0);
    TestItem locked(path);
    std::string text;
    locked.GetFileProperties(text, nullptr);
    EXPECT_EQ(ValueOf(text, "Attributes"), "Read-only");
    const std::string hidden_path = folder.file(".hidden");
    WriteBytes(hidden_path, {'x'});
    TestItem hidden(hidden_path);
    // Starting from an empty string makes sure that ValueOf finds rows of this item and not of the
    // one before.
    text.clear();
    hidden.GetFileProperties(text, nullptr);
    EXPECT_EQ(ValueOf(text, "Attributes"), "Hidden");
    ASSERT_EQ(::chmod(hidden_path.c_str(), 0400), 0);
    // A new item is built after the mode change, so the result cannot depend on anything the
    // earlier item kept.
    TestItem both(hidden_path);
    text.clear();
    both.GetFileProperties(text, nullptr);
    EXPECT_EQ(ValueOf(text, "Attributes"), "Read-only, Hidden");
    const std::string plain_path = folder.file("plain.txt");
    WriteBytes(plain_path, {'x'});
    TestItem plain(plain_path);
    text.clear();
    plain.GetFileProperties(text, nullptr);
    EXPECT_EQ(ValueOf(text, "Attributes"), "(no row)");

    // Both entries are real directories marked as folders and differ only in name: the one ending
    // in .zip is headed as a file, the other as a folder.
    for (const auto &[name, heading] :
         {std::pair<std::string, std::string>{"x.zip", "File Properties"},
          {"photos", "Folder Properties"}}) {
        ASSERT_EQ(::mkdir(folder.file(name).c_str(), 0700), 0);
        TestItem item(folder.file(name));
        item.SetFolder(true);
        text.clear();
        item.GetFileProperties(text, nullptr);
        EXPECT_EQ(text.rfind(Heading(heading) + Row("Name", name) +
                                 Row("Location", folder.path().string()),
                             0),
                  0u)
            << text;
    }
}

TEST_F(ItemDescription, ImageRowsComeFromTheKit) {
    QImage mono(40, 30, QImage::Format_Mono);
    mono.fill(1);
    ASSERT_TRUE(mono.save(QString::fromStdString(folder.file("mono.bmp")), "BMP"));
    QImage grey(1200, 1000, QImage::Format_Indexed8);
    // An indexed image needs its colour table before index 3 can refer to an entry. The sizes of
    // 1,000 and more also exercise digit grouping in the pixel rows.
    grey.setColorCount(256);
    grey.fill(3);
    ASSERT_TRUE(grey.save(QString::fromStdString(folder.file("grey.bmp")), "BMP"));
    struct Case {
        const char *file, *width, *height, *bits;
    } cases[] = {{"mono.bmp", "40 pixels", "30 pixels", "1 bit (2 colors)"},
                 {"grey.bmp", "1,200 pixels", "1,000 pixels", "8 bit (256 colors)"}};
    for (const Case &c : cases) {
        TestItem item(folder.file(c.file));
        std::string text;
        ASSERT_TRUE(item.GetImageProperties(text)) << c.file;
        EXPECT_EQ(text.rfind(Heading("Image Properties") + Row("Width", c.width), 0), 0u) << text;
        EXPECT_EQ(ValueOf(text, "Height"), c.height);
        EXPECT_EQ(ValueOf(text, "Bit Depth"), c.bits);
        EXPECT_EQ(text.find("Image tags"), std::string::npos) << "no metadata, no heading";
    }

    // A transparent colour shows as a swatch and its parts; frames are counted.
    WriteTransparentGif(folder.file("anim.gif"));
    TestItem gif(folder.file("anim.gif"));
    std::string gif_text;
    ASSERT_TRUE(gif.GetImageProperties(gif_text));
    // The number packs red in the low byte and green in the next. The shift binds tighter than the
    // bitwise or, giving 5 + 250 * 256 = 64005.
    EXPECT_EQ(ValueOf(gif_text, "Transparent Color"),
              "#clr_sta#" + std::to_string(5 | 250 << 8) + "#clr_end#R:5, G:250, B:0");
    EXPECT_EQ(ValueOf(gif_text, "Total Frames"), "2");
    EXPECT_EQ(ValueOf(gif_text, "Width"), "8 pixels");

    WriteBytes(folder.file("a.eps"), EpsFile());
    TestItem eps(folder.file("a.eps"));
    std::string text;
    ASSERT_TRUE(eps.GetImageProperties(text));
    // Comparing the whole text shows that an EPS gets this single row, without the width, height
    // or bit depth of its TIFF preview.
    EXPECT_EQ(text, Heading("Image Properties") + Row("Contains Thumbnail", "Yes"));
    text.clear();
    eps.GetFileDescription(text);
    // The comparison runs from the heading to the end of the description, so nothing may follow
    // the thumbnail row.
    EXPECT_EQ(text.substr(text.find(Heading("Image Properties"))),
              Heading("Image Properties") + Row("Contains Thumbnail", "Yes"));

    // A file the kit cannot read adds no image rows; as a ".jpg" it gets the camera rows,
    // empty and zero for a file no camera wrote.
    WriteBytes(folder.file("broken.jpg"), {0xFF, 0xD8, 0xFF});
    TestItem broken(folder.file("broken.jpg"));
    // The marker text shows that a failed call leaves the caller's string untouched.
    text = "before";
    EXPECT_FALSE(broken.GetImageProperties(text));
    EXPECT_EQ(text, "before");
    text = Describe(broken);
    EXPECT_NE(text.find(Heading("Image Properties") + Row("Camera", "") + Row("Width", "0 pixels") +
                        Row("Height", "0 pixels") + Row("Bit Depth", "0 bit")),
              std::string::npos)
        << text;
}
