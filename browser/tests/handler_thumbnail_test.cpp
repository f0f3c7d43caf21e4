/*
 * Checks the pictures made for fonts, Flash movies and video clips, both through the renderers
 * themselves and through ThumbnailMaking::CreateByHandler, which picks one by its code. Each test
 * writes its own input into a temporary folder, so that sizes, colours and names are known
 * beforehand. JobFor describes such a file as a job, and the finished ThumbnailPicture is then
 * checked for its size and, depending on the test, its source facts, its pages or its place in the
 * cache.
 */
#include "box_font.h"
#include "browser/document/browser_settings.h"
#include "browser/render/font_file_info.h"
#include "browser/render/thumbnail_handlers.h"
#include "browser/render/video_frame_grabber.h"
#include "browser/thumbdb/record_table.h"
#include "browser/thumbdb/thumbnail_db.h"
#include "browser/views/file_types.h"

#include "swf_writer.h"
#include "testing/child_process.h"
#include "testing/media_fixture.h"
#include "testing/temp_folder.h"

#include <sys/stat.h>

#include <QColor>
#include <QFile>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using box_font::BoxFont;
using box_font::ByteList;
using box_font::NameRecord;
using box_font::Utf16;

QByteArray AsBytes(const ByteList &list) {
    return QByteArray(reinterpret_cast<const char *>(list.data()), qsizetype(list.size()));
}

// A failed ASSERT leaves only this helper, not the test that called it. The file is closed when it
// goes out of scope, so its bytes are complete for whoever reads it next.
void WriteFile(const std::string &path, const ByteList &bytes) {
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(AsBytes(bytes));
}

// The rows holding any black: the height of the drawn boxes.
int InkHeight(const QImage &image) {
    // -1 means no dark row seen yet. The result spans from the first dark row to the last, light
    // rows between them included: rows 10 to 34 give 25, and a blank image gives 0.
    int top = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128) {
                if (top < 0) top = y;
                bottom = y;
                break;
            }
    return top < 0 ? 0 : bottom - top + 1;
}

// The file is its own source here. The default display of 96 by 72 is the size the font and clip
// tests expect back.
ThumbnailJob JobFor(const std::string &path, int handler, QSize display = {96, 72}) {
    ThumbnailJob job;
    job.path = job.sourcePath = path;
    job.method = CFileType::METHOD_HANDLER;
    job.handler = handler;
    job.displaySize = display;
    return job;
}

// A test-pattern clip whose first stream is a tone and second the picture.
bool MakeToneFirstClip(const std::string &path, int width, int height) {
    testing_support::ChildRun run;
    run.argv = {"/usr/bin/ffmpeg",
                "-v",
                "error",
                "-y",
                "-f",
                "lavfi",
                "-i",
                "sine=frequency=440:sample_rate=22050:duration=1",
                "-f",
                "lavfi",
                "-i",
                "testsrc=size=" + std::to_string(width) + "x" + std::to_string(height) +
                    ":rate=10:duration=1",
                "-map",
                "0:a",
                "-map",
                "1:v",
                "-frames:v",
                "10",
                "-c:a",
                "pcm_s16le",
                "-c:v",
                "mpeg4",
                "-q:v",
                "2",
                path};
    // The order of the -map options sets the stream order: the tone becomes stream 0 and the
    // picture stream 1, so a reader that simply takes the first stream finds no picture.
    return testing_support::run_child(run).exited_with(0);
}

// The mean difference per colour channel, from 0 for equal images to 255. A null image or unequal
// sizes give the full 255, so a picture of the wrong size fails an upper limit too.
double MeanDifference(const QImage &a, const QImage &b) {
    const QImage x = a.convertToFormat(QImage::Format_RGB888);
    const QImage y = b.convertToFormat(QImage::Format_RGB888);
    if (x.isNull() || x.size() != y.size()) return 255;
    double sum = 0;
    // Rows are fetched one by one because QImage may pad each to a multiple of four bytes; only
    // the three bytes of each pixel are compared.
    for (int row = 0; row < x.height(); ++row)
        for (int i = 0; i < x.width() * 3; ++i)
            sum += std::abs(int(x.constScanLine(row)[i]) - int(y.constScanLine(row)[i]));
    return sum / (double(x.width()) * x.height() * 3);
}

// The handler codes that CreateByHandler is given for the three renderers tested here.
constexpr int kVideo = 2, kFonts = 3, kFlash = 4;
} // namespace

TEST(FontNames, RecordsAreCheckedDecodedAndTheLastOfANameWins) {
    // In a record, the first number is the platform (1 Macintosh, 3 Windows) and the second the
    // name's kind (1 family, 4 full name). Spaces around a name are trimmed, as " Fam " shows. A
    // record that is skipped does not replace an earlier good one, so "Kept" survives both the
    // text beyond the end and the one with a leading zero byte, whose length is given because a
    // plain literal would end at that zero.
    struct Case {
        const char *what;
        std::vector<NameRecord> records;
        std::uint32_t version;
        QString full, family;
    } cases[] = {
        {"several single-byte records: the last",
         {{1, 4, "First Name"}, {1, 1, " Fam "}, {1, 4, "Second Name"}},
         0x00010000,
         "Second Name",
         "Fam"},
        {"Windows records only, UTF-16 big-endian",
         {{3, 1, Utf16("Boxes")}, {3, 4, Utf16("Boxes Regular")}},
         0x00010000,
         "Boxes Regular",
         "Boxes"},
        {"OpenType with CFF outlines: no names", {{1, 4, "Cff Font"}}, 0x4F54544F, "", ""},
        {"a text past the file's end is skipped",
         {{1, 4, "Kept"}, {1, 4, "Lost", 60000}, {1, 1, "Fam"}},
         0x00010000,
         "Kept",
         "Fam"},
        {"a text starting with a zero byte counts for nothing",
         {{1, 4, "Kept"}, {1, 4, std::string("\0x", 2)}},
         0x00010000,
         "Kept",
         ""},
    };
    for (const Case &c : cases) {
        const FontNames names = ReadFontNames(AsBytes(BoxFont(c.records, c.version)));
        EXPECT_EQ(names.fullName, c.full) << c.what;
        EXPECT_EQ(names.family, c.family) << c.what;
    }
}

TEST(FontNames, TruncatedFilesGiveNoNamesAndReadNothingBeyondTheirEnd) {
    const ByteList whole = BoxFont({{1, 4, "Boxes"}});
    // An empty file; one byte less than the 12-byte font header; a cut just after the first
    // 16-byte table entry, which ends at byte 28; and a file short of only its last three bytes.
    for (std::size_t size : {std::size_t(0), std::size_t(11), std::size_t(30), whole.size() - 3}) {
        const ByteList cut(whole.begin(), whole.begin() + std::ptrdiff_t(size));
        EXPECT_TRUE(ReadFontNames(AsBytes(cut)).fullName.isEmpty()) << size;
    }
}

TEST(FontSample, TheCellIs36PixelsWhateverThePictureSize) {
    testing_support::TempFolder folder("fonts");
    const std::string path = folder.file("boxes.ttf");
    WriteFile(path, BoxFont({{3, 4, Utf16("Boxes")}}));
    const FontFileInfo font(path);
    ASSERT_EQ(font.Names().fullName, "Boxes");
    // Two picture sizes with the same expected ink height show that the letters do not grow with
    // the picture: 0.7 of 36 is 25.2 rows in both.
    for (const QSize size : {QSize(144, 108), QSize(400, 300)}) {
        const std::unique_ptr<KitBitmap> sample = font.RenderSample(size.width(), size.height());
        ASSERT_TRUE(sample);
        EXPECT_EQ(sample->image.size(), size);
        EXPECT_EQ(sample->source_bits, 24);
        // The boxes stand 0.7 of a 36-pixel cell.
        EXPECT_NEAR(InkHeight(sample->image), 25, 1) << size.width();
    }
    // With no name records there is no sample at all, not a blank picture.
    const std::string nameless = folder.file("nameless.ttf");
    WriteFile(nameless, BoxFont({}));
    EXPECT_FALSE(FontFileInfo(nameless).RenderSample(144, 108));
}

TEST(HandlerThumbnails, AFontIsDrawnAtTheCacheSizeAndShrunkToTheDisplay) {
    testing_support::TempFolder folder("fonts");
    const std::string path = folder.file("boxes.ttf");
    WriteFile(path, BoxFont({{1, 4, "Boxes"}}));
    const std::string saved_data = theBrowserApp().m_thumbDataPath;
    const std::string saved_index = theBrowserApp().m_thumbIndexPath;
    // The cache file paths belong to the application object, so they are set before the database
    // is used and put back at the end for the tests that follow.
    theBrowserApp().m_thumbDataPath = folder.file("f.ctf");
    theBrowserApp().m_thumbIndexPath = folder.file("f.cxf");
    CThumbnailDB db;
    ThumbnailBuildSettings settings;
    settings.database = &db;
    ThumbnailPicture picture;
    ASSERT_EQ(ThumbnailMaking::CreateByHandler(settings, kFonts, JobFor(path, kFonts), picture), 1);
    EXPECT_EQ(picture.bitmap->image.size(), QSize(96, 72));
    EXPECT_EQ(picture.madeFor, QSize(96, 72));
    EXPECT_EQ(picture.bitCount, 0);
    EXPECT_GT(InkHeight(picture.bitmap->image), 0);
    // An offset other than zero shows that the picture was also stored in the cache, which needs
    // the database given in the settings.
    EXPECT_NE(picture.cacheOffset, 0u);
    // Closed first, so that the second database object finds the record in the files and not in
    // the memory of this one.
    db.Close();
    // Read back from the cache files: recorded as a 600 by 800 picture of no depth.
    CThumbnailDB again;
    struct stat facts {};
    ASSERT_EQ(::stat(path.c_str(), &facts), 0);
    // The lookup takes the file's write time along with its path, so the time is read from the
    // file itself and converted by LocalWriteSeconds.
    const ThumbnailRecord *record = again.Find(path, LocalWriteSeconds(facts));
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->m_sourceWidth, 600);
    EXPECT_EQ(record->m_sourceHeight, 800);
    EXPECT_EQ(record->m_sourceBits, 0);
    again.Close();
    theBrowserApp().m_thumbDataPath = saved_data;
    theBrowserApp().m_thumbIndexPath = saved_index;
}

TEST(HandlerThumbnails, CodesWithoutARendererAndUnreadableFilesGiveNone) {
    testing_support::TempFolder folder("handlers");
    const std::string junk = folder.file("junk.bin");
    WriteFile(junk, ByteList(64, 0x41));
    ThumbnailBuildSettings settings;
    // 0, 5, 9, 10 and -1 have no renderer; the font, Flash and video codes have one, but it can
    // make nothing of 64 equal bytes. Both cases end alike, with 0 and no bitmap.
    for (int code : {0, 5, 9, 10, -1, kFonts, kFlash, 2}) {
        ThumbnailPicture picture;
        EXPECT_EQ(ThumbnailMaking::CreateByHandler(settings, code, JobFor(junk, code), picture), 0)
            << code;
        EXPECT_FALSE(picture.bitmap) << code;
    }
}

TEST(HandlerThumbnails, FlashMoviesAreDrawnAtTheCacheSizeWithTheirFramesSpread) {
    testing_support::TempFolder folder("flash");
    // 550 by 400 is shrunk to the width of 144, and 400 * 144 / 550 = 104.7 rounds to 105. The
    // smaller 100 by 80 movie fills the whole 144 by 108 instead. A single frame gives no page
    // list, while 30 frames give ten pages.
    struct Case {
        int width, height, frames;
        QSize drawn;
        int pages;
    } cases[] = {
        {550, 400, 1, {144, 105}, 0},
        {100, 80, 1, {144, 108}, 0},
        {100, 80, 30, {144, 108}, 10},
    };
    ThumbnailBuildSettings settings;
    for (const Case &c : cases) {
        swftest::SwfWriter movie(c.width, c.height);
        movie.background(200, 30, 30);
        for (int i = 0; i < c.frames; ++i)
            movie.show_frame();
        movie.end();
        // The first two cases share a file name; the second overwrites the first, which has been
        // drawn by then.
        const std::string path = folder.file("movie" + std::to_string(c.frames) + ".swf");
        WriteFile(path, movie.finish());
        ThumbnailPicture picture;
        ASSERT_EQ(ThumbnailMaking::CreateByHandler(settings, kFlash,
                                                   JobFor(path, kFlash, {144, 108}), picture),
                  1);
        EXPECT_EQ(picture.bitmap->image.size(), c.drawn) << c.width;
        EXPECT_EQ(picture.pages ? int(picture.pages->items.size()) : 0, c.pages) << c.frames;
        // The movies hold no shapes, so any point shows the background colour.
        EXPECT_EQ(QColor(picture.bitmap->image.pixel(5, 5)), QColor(200, 30, 30));
        EXPECT_EQ(picture.sourceWidth, c.width);
        EXPECT_EQ(picture.madeFor, QSize(144, 108));
    }
    // The first and last frames are both chosen. The 29 steps between them fall into nine gaps of
    // 3 with 2 left over, which lengthen the last two gaps: 21, 25, 29.
    EXPECT_EQ(ThumbnailMaking::ChoosePages(30, 10, 0),
              (std::vector<int>{0, 3, 6, 9, 12, 15, 18, 21, 25, 29}));
}

TEST(VideoFrames, TheFirstPictureStreamsFirstFrameShrunkIntoTheBox) {
    testing_support::TempFolder folder("video");
    const std::string clip = folder.file("tone_first.avi");
    ASSERT_TRUE(MakeToneFirstClip(clip, 320, 240));
    int width = 0, height = 0;
    // The frame comes back shrunk, while width and height receive the clip's own size, 320 by 240.
    const std::unique_ptr<KitBitmap> frame = GrabVideoFrame(clip, QSize(96, 72), width, height);
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->image.size(), QSize(96, 72));
    EXPECT_EQ(width, 320);
    EXPECT_EQ(height, 240);
    const std::string png = folder.file("first.png");
    ASSERT_TRUE(testing_support::DecodeClipFrame(clip, 0, png));
    // The box has the clip's 4:3 shape, so scaling without regard to the aspect ratio distorts
    // nothing.
    const QImage reference = QImage(QString::fromStdString(png))
                                 .scaled(96, 72, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // The two pictures are decoded and scaled in different ways, so they need only be close: on
    // average under 12 of 255 levels apart.
    EXPECT_LT(MeanDifference(frame->image, reference), 12);

    // A clip smaller than the box keeps its size; pictures are shrunk, never enlarged.
    const std::string small = folder.file("small.avi");
    ASSERT_TRUE(testing_support::MakeTestClip(small, 5, 10, 64, 48));
    const std::unique_ptr<KitBitmap> kept = GrabVideoFrame(small, QSize(96, 72), width, height);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->image.size(), QSize(64, 48));

    // A file with sound but no picture stream gives no frame.
    const std::string tone = folder.file("tone.wav");
    ASSERT_TRUE(testing_support::MakeToneWav(tone, 0.5));
    EXPECT_FALSE(GrabVideoFrame(tone, QSize(96, 72), width, height));
}

TEST(HandlerThumbnails, AClipIsShrunkToTheDisplaySize) {
    testing_support::TempFolder folder("video");
    const std::string clip = folder.file("clip.avi");
    ASSERT_TRUE(testing_support::MakeTestClip(clip, 5, 10, 320, 240));
    ThumbnailBuildSettings settings;
    ThumbnailPicture picture;
    // The same grabber's kind of result, now by way of the handler code: 320 by 240 becomes the
    // job's default 96 by 72, and the bit count is left at 0 as for a font.
    ASSERT_EQ(ThumbnailMaking::CreateByHandler(settings, kVideo, JobFor(clip, kVideo), picture), 1);
    EXPECT_EQ(picture.bitmap->image.size(), QSize(96, 72));
    EXPECT_EQ(picture.madeFor, QSize(96, 72));
    EXPECT_EQ(picture.bitCount, 0);
}
