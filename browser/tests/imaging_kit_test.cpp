/*
 * Builds small picture files byte by byte or through Qt, giflib and the test helpers, then has the
 * kit read them back and compares size, depth, page count, format and pixels with what was put in.
 * The fixture gives each test a folder of its own, and the readers are picked by file extension,
 * so the names given to the files matter. A result of 1 or more means success throughout. The
 * tests also cover cut files, thumbnails, scaled loading, saving to memory, callbacks and pictures
 * inside other files.
 */
#include "browser/render/imaging_kit.h"

#include "grey_tiff.h"
#include "platform/base/movable_memory.h"
#include "testing/jpeg_fixture.h"
#include "testing/media_fixture.h"
#include "testing/temp_folder.h"

#include <QFile>
#include <QImage>

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Low byte first; bits above the sixteenth are dropped. The formats that store the high byte first
// have small helpers of their own below.
void Put16(Bytes &b, unsigned v) {
    b.push_back(std::uint8_t(v));
    b.push_back(std::uint8_t(v >> 8));
}
void Put32(Bytes &b, std::uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}

// A failed ASSERT_TRUE leaves only this function, and the calling test runs on. The file is closed
// when f goes out of scope, so the bytes can be read as soon as the call returns.
void Write(const std::string &path, const Bytes &bytes) {
    QFile f(QString::fromStdString(path));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(reinterpret_cast<const char *>(bytes.data()), qint64(bytes.size()));
}

// A file that cannot be opened gives an empty vector; the cut tests guard against that by checking
// the size.
Bytes ReadAll(const std::string &path) {
    QFile f(QString::fromStdString(path));
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray a = f.readAll();
    return Bytes(a.begin(), a.end());
}

// An uncompressed 24-bit TGA, top row first; with the footer a version 2 file.
Bytes Tga(int width, int height, bool footer) {
    // With the two sizes, the depth and the flag byte added below, this makes the 18-byte header.
    // The 2 in third place means uncompressed true colour.
    Bytes b = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    Put16(b, unsigned(width));
    Put16(b, unsigned(height));
    b.push_back(24);
    // Bit 0x20 says that the first stored row is the top one.
    b.push_back(0x20);
    // Pixels are stored blue, green, red, so only the blue value changes from pixel to pixel.
    for (int i = 0; i < width * height; ++i) {
        b.push_back(std::uint8_t(i));
        b.push_back(50);
        b.push_back(200);
    }
    // The footer has 26 bytes: two empty offsets and a signature of 17 characters with its closing
    // zero, which is why the length 18 is spelled out.
    if (footer) {
        Put32(b, 0);
        Put32(b, 0);
        for (char c : std::string("TRUEVISION-XFILE.", 18))
            b.push_back(std::uint8_t(c));
    }
    return b;
}

// A 24-bit PCX: three planes of 8 bits, values below 0xC0 so that each byte stands alone.
Bytes Pcx(int width, int height) {
    // A PCX row takes an even number of bytes, so a width of 7 is stored as 8 and a width of 5 as
    // 6.
    const int line = (width + 1) / 2 * 2;
    Bytes b = {10, 5, 1, 8};
    Put16(b, 0);
    Put16(b, 0);
    // The header holds the last column and row, not the size, hence the subtraction.
    Put16(b, unsigned(width - 1));
    Put16(b, unsigned(height - 1));
    Put16(b, 72);
    Put16(b, 72);
    // Skips the 48-byte palette and one reserved byte, which puts the number of planes at offset
    // 65.
    b.resize(b.size() + 48 + 1, 0);
    b.push_back(3);
    Put16(b, unsigned(line));
    Put16(b, 1);
    b.resize(128, 0);
    // Each row holds its red, green and blue lines one after another. The largest value for a
    // width of 7 is 0x20 + 7 = 0x27, well below 0xC0, where a byte would start a run.
    for (int y = 0; y < height; ++y)
        for (int plane = 0; plane < 3; ++plane)
            for (int x = 0; x < line; ++x)
                b.push_back(std::uint8_t(0x10 * plane + x));
    return b;
}

// An uncompressed 8-bit RGB PSD.
Bytes Psd(int width, int height) {
    Bytes b = {'8', 'B', 'P', 'S', 0, 1, 0, 0, 0, 0, 0, 0, 0, 3};
    const auto big32 = [&b](std::uint32_t v) {
        for (int i = 3; i >= 0; --i)
            b.push_back(std::uint8_t(v >> (8 * i)));
    };
    // The height comes before the width in this header.
    big32(std::uint32_t(height));
    big32(std::uint32_t(width));
    b.insert(b.end(), {0, 8, 0, 3});
    // Three empty sections: colour data, resources and layers. Each is only its zero length.
    big32(0);
    big32(0);
    big32(0);
    b.insert(b.end(), {0, 0});
    // Channels are stored as whole planes with the values 20, 80 and 140, so a mix-up of planes
    // would change the colour.
    for (int channel = 0; channel < 3; ++channel)
        b.insert(b.end(), std::size_t(width * height), std::uint8_t(60 * channel + 20));
    return b;
}

// A DOS EPS file: its header, a line of PostScript and a TIFF preview.
Bytes EpsWithTiffPreview(const Bytes &tiff) {
    const std::string postscript = "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 6 4\n";
    Bytes b = {0xC5, 0xD0, 0xD3, 0xC6};
    // The header is 4 + 6 x 4 + 2 = 30 bytes long, so the PostScript starts at 30 and the preview
    // right behind it. The two zero fields in the middle are the place and length of a metafile
    // preview, which EpsWithWmfPreview fills in later. An empty tiff leaves a preview of length 0.
    Put32(b, 30);
    Put32(b, std::uint32_t(postscript.size()));
    Put32(b, 0);
    Put32(b, 0);
    Put32(b, std::uint32_t(30 + postscript.size()));
    Put32(b, std::uint32_t(tiff.size()));
    Put16(b, 0xFFFF);
    b.insert(b.end(), postscript.begin(), postscript.end());
    b.insert(b.end(), tiff.begin(), tiff.end());
    return b;
}

void WriteGif(const std::string &path, int width, int height, int frames) {
    int error = 0;
    GifFileType *g = EGifOpenFileName(path.c_str(), false, &error);
    ASSERT_NE(g, nullptr);
    // Frame delays need the GIF89 form of the file.
    EGifSetGifVersion(g, true);
    // A full table, so that the file's depth is 8 bits.
    GifColorType colours[256];
    for (int i = 0; i < 256; ++i)
        colours[i] = {GifByteType(i), GifByteType(255 - i), 0};
    ColorMapObject *map = GifMakeMapObject(256, colours);
    ASSERT_EQ(EGifPutScreenDesc(g, width, height, 8, 0, map), GIF_OK);
    std::vector<GifPixelType> row(static_cast<std::size_t>(width));
    for (int f = 0; f < frames; ++f) {
        GraphicsControlBlock gcb{};
        // The delay counts hundredths of a second, so each frame stays for a tenth.
        gcb.DelayTime = 10;
        gcb.TransparentColor = NO_TRANSPARENT_COLOR;
        GifByteType ext[4];
        const size_t n = EGifGCBToExtension(&gcb, ext);
        // The control block applies to the image that follows it, so it has to be written before
        // the image descriptor.
        EGifPutExtension(g, GRAPHICS_EXT_FUNC_CODE, int(n), ext);
        ASSERT_EQ(EGifPutImageDesc(g, 0, 0, width, height, false, nullptr), GIF_OK);
        for (int y = 0; y < height; ++y) {
            // Each row has a single colour index, and each frame starts 4 further on: row 0 is
            // index 0 in the first frame and 4 in the second. That is what makes the frames
            // differ.
            std::fill(row.begin(), row.end(), GifPixelType(f * 4 + y));
            ASSERT_EQ(EGifPutLine(g, row.data(), width), GIF_OK);
        }
    }
    // giflib made its own copy of the table for the screen descriptor, so this one is still ours
    // to free.
    GifFreeMapObject(map);
    ASSERT_EQ(EGifCloseFile(g, &error), GIF_OK);
}

// What the kit must report for one file. The bits are those stored in the file, not those of the
// image in memory.
struct Fixture {
    std::string name;
    int width, height, bits, pages;
    std::string format;
};

class ImagingKitFormats : public ::testing::Test {
protected:
    testing_support::TempFolder folder{"kit"};

    // One small file per readable extension, each of known size, depth and page count.
    std::vector<Fixture> MakeAll() {
        std::vector<Fixture> all;
        // An odd width makes rows of 39 bytes, which a BMP has to pad to 40; a reader that forgets
        // the padding gets the rows wrong.
        QImage rgb(13, 7, QImage::Format_RGB888);
        rgb.fill(qRgb(10, 120, 230));
        EXPECT_TRUE(rgb.save(QString::fromStdString(folder.file("a.png")), "PNG"));
        all.push_back({"a.png", 13, 7, 24, 1, "PNG"});
        EXPECT_TRUE(rgb.save(QString::fromStdString(folder.file("a.bmp")), "BMP"));
        all.push_back({"a.bmp", 13, 7, 24, 1, "BMP"});
        testing_support::JpegFixture jpeg;
        jpeg.width = 24;
        jpeg.height = 16;
        Write(folder.file("a.jpg"), testing_support::encode_jpeg(jpeg, Bytes(24 * 16 * 3, 128)));
        all.push_back({"a.jpg", 24, 16, 24, 1, "JPEG"});
        WriteGif(folder.file("a.gif"), 9, 5, 3);
        all.push_back({"a.gif", 9, 5, 8, 3, "GIF"});
        Write(folder.file("a.tif"), GreyTiff(6, 4, 3, 1));
        all.push_back({"a.tif", 6, 4, 8, 3, "TIFF"});
        // One TGA with the version 2 footer and one without, so both ways of recognising the
        // format are used.
        Write(folder.file("a.tga"), Tga(5, 3, true));
        all.push_back({"a.tga", 5, 3, 24, 1, "TGA"});
        Write(folder.file("v1.tga"), Tga(4, 2, false));
        all.push_back({"v1.tga", 4, 2, 24, 1, "TGA"});
        Write(folder.file("a.pcx"), Pcx(7, 3));
        all.push_back({"a.pcx", 7, 3, 24, 1, "PCX"});
        Write(folder.file("a.psd"), Psd(5, 4));
        all.push_back({"a.psd", 5, 4, 24, 1, "PSD"});
        // The size and the 8 bits expected here are those of the grey preview inside the EPS file.
        Write(folder.file("a.eps"), EpsWithTiffPreview(GreyTiff(6, 4, 1, 1)));
        all.push_back({"a.eps", 6, 4, 8, 1, "EPS"});
        return all;
    }
};

} // namespace

// Asks for the information first and then loads the same file, so the two paths have to agree on
// size and depth for every format.
TEST_F(ImagingKitFormats, FileInfoAnswersEachFixturesSizeDepthAndPages) {
    for (const Fixture &f : MakeAll()) {
        KitFileInfo info;
        ASSERT_GE(ImagingKit::FileInfo(folder.file(f.name), info), 1) << f.name;
        EXPECT_EQ(info.width, f.width) << f.name;
        EXPECT_EQ(info.height, f.height) << f.name;
        EXPECT_EQ(info.bits, f.bits) << f.name;
        EXPECT_EQ(info.pages, f.pages) << f.name;
        EXPECT_EQ(info.format, f.format) << f.name;
        // For these files the full size is the same as the picture's size.
        EXPECT_EQ(QSize(info.full_width, info.full_height), QSize(f.width, f.height)) << f.name;

        KitBitmap bitmap;
        ASSERT_GE(ImagingKit::Load(folder.file(f.name), bitmap, KitLoadOptions()), 1) << f.name;
        EXPECT_EQ(bitmap.image.size(), QSize(f.width, f.height)) << f.name;
        EXPECT_EQ(bitmap.source_bits, f.bits) << f.name;
    }
}

TEST_F(ImagingKitFormats, PagesOfTiffsAndFramesOfGifsAreListed) {
    // Only the files are wanted here; the returned list is dropped.
    MakeAll();
    for (const char *name : {"a.tif", "a.gif"}) {
        KitBitmapList *list = nullptr;
        ASSERT_GE(ImagingKit::LoadAllPages(folder.file(name), list), 1) << name;
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->items.size(), 3u) << name;
        // Without this check, the first page loaded three times over would pass as three pages.
        EXPECT_NE(list->items[0].image, list->items[1].image) << name;
        if (std::string(name) == "a.gif") {
            EXPECT_EQ(list->items[1].delay, 10);
        }
        // The list was allocated by LoadAllPages and has to be handed back here.
        ImagingKit::DestroyList(list);

        KitBitmap last, past;
        KitLoadOptions options;
        // Pages count from 0, so 2 is the last of three and 3 is already past the end.
        options.page = 2;
        EXPECT_GE(ImagingKit::Load(folder.file(name), last, options), 1) << name;
        options.page = 3;
        EXPECT_LT(ImagingKit::Load(folder.file(name), past, options), 1) << name;
    }
    // The grey pages hold their own values: page 1 starts at 40.
    KitBitmap second;
    KitLoadOptions options;
    options.page = 1;
    ASSERT_GE(ImagingKit::Load(folder.file("a.tif"), second, options), 1);
    EXPECT_EQ(qRed(second.image.pixel(0, 0)), 40);
}

// Every format is cut to nothing, to 10 bytes and to half its length, and both calls must refuse
// it. The cut copies keep their extension, because that is what picks the reader.
TEST_F(ImagingKitFormats, CutFilesFailAndUnreadableKindsSaySo) {
    for (const Fixture &f : MakeAll()) {
        const Bytes whole = ReadAll(folder.file(f.name));
        // More than 20 bytes means that 10 is less than half of the file, so the three lengths are
        // three different cuts.
        ASSERT_GT(whole.size(), 20u);
        for (std::size_t keep : {std::size_t(0), std::size_t(10), whole.size() / 2}) {
            const std::string cut = folder.file("cut_" + f.name);
            Write(cut, Bytes(whole.begin(), whole.begin() + std::ptrdiff_t(keep)));
            KitFileInfo info;
            EXPECT_LT(ImagingKit::FileInfo(cut, info), 1) << f.name << " " << keep;
            KitBitmap bitmap;
            EXPECT_LT(ImagingKit::Load(cut, bitmap, KitLoadOptions()), 1) << f.name << " " << keep;
        }
    }
    // A TIFF whose second directory points back at the first is refused, not walked forever.
    Bytes looped = GreyTiff(6, 4, 2, 1);
    // Adds up the layout GreyTiff writes: an 8-byte header, the first directory of 2 + 8 x 12 + 4
    // bytes, the 24 pixels of a 6 x 4 page, and the second directory up to its link, 232 in all.
    // If GreyTiff changes its layout, this sum has to follow.
    const std::size_t next_of_second = 8 + 2 + 8 * 12 + 4 + 24 + 2 + 8 * 12;
    // The link is little-endian and was zero, so setting its low byte to 8 makes it point at the
    // first directory, right after the header.
    looped[next_of_second] = 8;
    Write(folder.file("loop.tif"), looped);
    KitFileInfo looped_info;
    EXPECT_LT(ImagingKit::FileInfo(folder.file("loop.tif"), looped_info), 1);

    // A file is read by the coder its extension names, never by one guessed from its bytes.
    const Bytes png = ReadAll(folder.file("a.png"));
    for (const char *name : {"png_as.pcx", "png_as.psd", "png_as.wmf", "png_as.tga"}) {
        Write(folder.file(name), png);
        EXPECT_LT(ImagingKit::FileInfo(folder.file(name), looped_info), 1) << name;
    }

    // An EPS without a preview has no picture to show.
    Write(folder.file("bare.eps"), EpsWithTiffPreview({}));
    EXPECT_LT(ImagingKit::FileInfo(folder.file("bare.eps"), looped_info), 1);

    // The kit knows this extension but has no reader for it, which is a different answer from the
    // general failure for a file that does not exist.
    Write(folder.file("a.fpx"), Bytes(64, 1));
    KitFileInfo info;
    EXPECT_EQ(ImagingKit::FileInfo(folder.file("a.fpx"), info), ImagingKit::KIT_NOT_READABLE);
    EXPECT_EQ(ImagingKit::FileInfo(folder.file("missing.png"), info), ImagingKit::KIT_FAILURE);
}

namespace {

// Pixels of one colour, top-down RGB rows.
Bytes Solid(int width, int height, QRgb colour) {
    Bytes pixels;
    pixels.reserve(std::size_t(width * height * 3));
    for (int i = 0; i < width * height; ++i)
        pixels.insert(pixels.end(), {std::uint8_t(qRed(colour)), std::uint8_t(qGreen(colour)),
                                     std::uint8_t(qBlue(colour))});
    return pixels;
}

// A block that is given goes into an APP1 segment, marker E1, where camera data belongs; an empty
// one adds no segment at all.
Bytes SolidJpeg(int width, int height, QRgb colour, const Bytes &exif = {}) {
    testing_support::JpegFixture f;
    f.width = width;
    f.height = height;
    if (!exif.empty()) f.markers.push_back({0xE1, exif});
    return testing_support::encode_jpeg(f, Solid(width, height, colour));
}

// Within a few steps of JPEG's rounding.
bool Near(QRgb a, QRgb b) {
    // Each channel may differ by up to 6; alpha is not compared.
    return std::abs(qRed(a) - qRed(b)) <= 6 && std::abs(qGreen(a) - qGreen(b)) <= 6 &&
           std::abs(qBlue(a) - qBlue(b)) <= 6;
}

} // namespace

TEST_F(ImagingKitFormats, AJpegsOwnThumbnailIsFoundAndLoadedWithoutThePicture) {
    // The two colours are far apart, so one pixel is enough to tell the thumbnail from the
    // picture.
    const QRgb picture = qRgb(200, 40, 40), small = qRgb(30, 60, 220);
    const Bytes thumbnail = SolidJpeg(160, 120, small);
    Write(folder.file("thumb.jpg"),
          SolidJpeg(640, 480, picture, testing_support::exif_with_thumbnail(thumbnail)));
    Write(folder.file("plain.jpg"), SolidJpeg(640, 480, picture));

    KitFileInfo info;
    ASSERT_GE(ImagingKit::FileInfo(folder.file("thumb.jpg"), info), 1);
    // The thumbnail is only announced here; the sizes are still those of the picture itself.
    EXPECT_TRUE(info.has_thumbnail);
    EXPECT_EQ(info.width, 640);
    EXPECT_EQ(info.height, 480);
    KitBitmap bitmap;
    ASSERT_GE(ImagingKit::LoadThumbnail(folder.file("thumb.jpg"), bitmap), 1);
    EXPECT_EQ(bitmap.image.size(), QSize(160, 120));
    EXPECT_TRUE(Near(bitmap.image.pixel(80, 60), small));

    // info still holds true from the file before, so the kit has to write false over it.
    ASSERT_GE(ImagingKit::FileInfo(folder.file("plain.jpg"), info), 1);
    EXPECT_FALSE(info.has_thumbnail);
    EXPECT_LT(ImagingKit::LoadThumbnail(folder.file("plain.jpg"), bitmap), 1);
    // A thumbnail whose bytes run past the segment is none.
    Bytes cut = testing_support::exif_with_thumbnail(thumbnail);
    // The block still states the thumbnail's full length while 10 of its bytes are gone.
    cut.resize(cut.size() - 10);
    Write(folder.file("cut_thumb.jpg"), SolidJpeg(64, 48, picture, cut));
    ASSERT_GE(ImagingKit::FileInfo(folder.file("cut_thumb.jpg"), info), 1);
    EXPECT_FALSE(info.has_thumbnail);
    EXPECT_LT(ImagingKit::LoadThumbnail(folder.file("cut_thumb.jpg"), bitmap), 1);
}

// The scale is the smaller of the two ratios between box and picture. For 1500 x 1000 these are
// 144/1500 = 0.096 and 108/1000 = 0.108, which gives 144 x 96. For 300 x 1200 the height decides
// with 0.09 and gives 27 x 108, and 500 x 300 comes to 144 x 86.4, kept as 86.
TEST_F(ImagingKitFormats, LoadingAtASizeFitsThePictureIntoTheBoxKeepingItsShape) {
    const QRgb colour = qRgb(20, 160, 90);
    struct Case {
        int width, height, box_width, box_height, want_width, want_height;
    };
    // 4:3 and 3:2 photographs, a tall one, and one shrunk by a factor that is no power of two.
    const Case cases[] = {{1600, 1200, 144, 108, 144, 108},
                          {1500, 1000, 144, 108, 144, 96},
                          {300, 1200, 144, 108, 27, 108},
                          {500, 300, 144, 108, 144, 86}};
    for (const Case &c : cases) {
        const std::string name = "p" + std::to_string(c.width) + "x" + std::to_string(c.height);
        Write(folder.file(name + ".jpg"), SolidJpeg(c.width, c.height, colour));
        QImage png(c.width, c.height, QImage::Format_RGB32);
        png.fill(colour);
        ASSERT_TRUE(png.save(QString::fromStdString(folder.file(name + ".png")), "PNG"));
        // The same picture goes through both formats, which must give the same size, colour and
        // source depth.
        for (const char *extension : {".jpg", ".png"}) {
            KitBitmap bitmap;
            ASSERT_GE(ImagingKit::LoadAtSize(folder.file(name + extension), bitmap, c.box_width,
                                             c.box_height, KitLoadOptions()),
                      1)
                << name << extension;
            EXPECT_EQ(bitmap.image.size(), QSize(c.want_width, c.want_height)) << name << extension;
            EXPECT_TRUE(Near(bitmap.image.pixel(c.want_width / 2, c.want_height / 2), colour))
                << name << extension;
            EXPECT_EQ(bitmap.source_bits, 24) << name << extension;
        }
    }
    KitBitmap bitmap;
    // A box without width is refused, even though the file itself can be read.
    EXPECT_LT(ImagingKit::LoadAtSize(folder.file("p500x300.jpg"), bitmap, 0, 108, KitLoadOptions()),
              1);
    EXPECT_LT(
        ImagingKit::LoadAtSize(folder.file("missing.jpg"), bitmap, 144, 108, KitLoadOptions()), 1);
    // File information reads a JPEG's header only: a file cut in its picture data answers it.
    const Bytes whole = ReadAll(folder.file("p1600x1200.jpg"));
    // The first 700 bytes have to take in the size in the JPEG header, while the picture data
    // breaks off.
    Write(folder.file("cut.jpg"), Bytes(whole.begin(), whole.begin() + 700));
    KitFileInfo info;
    ASSERT_GE(ImagingKit::FileInfo(folder.file("cut.jpg"), info), 1);
    EXPECT_EQ(QSize(info.width, info.height), QSize(1600, 1200));
}

// Saves a colour gradient so that quality has something to act on; a flat picture could come out
// much alike at any setting. The steps of 6 and 8 keep the values at 234 and 232 at most, inside a
// byte.
TEST_F(ImagingKitFormats, SavingToMemoryWritesAJpegAtQuality85) {
    KitBitmap bitmap;
    bitmap.image = QImage(40, 30, QImage::Format_RGB32);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            bitmap.image.setPixel(x, y, qRgb(x * 6, y * 8, 100));
    // Copies the bytes out while the block is locked, then unlocks and frees it, since the block
    // belongs to the caller. A failed save gives an empty array.
    const auto saved = [&](int quality) {
        MemHandle block = 0;
        QByteArray bytes;
        if (ImagingKit::SaveToMemory(bitmap, ImagingKit::KIT_FORMAT_JPEG, 24, quality, block) >=
            1) {
            const auto *p = static_cast<const char *>(mem_lock(block));
            bytes = QByteArray(p, qsizetype(mem_size(block)));
            mem_unlock(block);
            mem_free(block);
        }
        return bytes;
    };
    const QByteArray standard = saved(ImagingKit::KIT_QUALITY_DEFAULT);
    ASSERT_FALSE(standard.isEmpty());
    EXPECT_TRUE(standard.startsWith("\xFF\xD8"));
    // Compared byte for byte: the default has to be the same as asking for 85, and the next line
    // shows that quality really changes the output.
    EXPECT_EQ(standard, saved(85));
    EXPECT_NE(standard, saved(50));

    KitBitmap back;
    ASSERT_GE(ImagingKit::LoadFromMemory(standard.constData(), std::size_t(standard.size()), back),
              1);
    EXPECT_EQ(back.image.size(), QSize(40, 30));
    EXPECT_EQ(back.source_bits, 24);
    EXPECT_TRUE(Near(back.image.pixel(20, 15), bitmap.image.pixel(20, 15)));

    MemHandle block = 0;
    // Refused in turn: a format number that is not written, a quality above 100 and a bitmap
    // without a picture.
    EXPECT_LT(ImagingKit::SaveToMemory(bitmap, 4, 24, -2, block), 1);
    EXPECT_LT(ImagingKit::SaveToMemory(bitmap, ImagingKit::KIT_FORMAT_JPEG, 24, 101, block), 1);
    EXPECT_LT(ImagingKit::SaveToMemory(KitBitmap(), ImagingKit::KIT_FORMAT_JPEG, 24, -2, block), 1);
    // None of the failed calls may leave a handle behind, as the test would then have memory to
    // free.
    EXPECT_EQ(block, 0u);
    EXPECT_LT(ImagingKit::LoadFromMemory(standard.constData(), 10, back), 1);
}

namespace {

// A placeable metafile of one filled rectangle over its whole box, width x height units at
// 72 units an inch.
Bytes Wmf(int width, int height) {
    Bytes b;
    Put32(b, 0x9AC6CDD7);
    // After an unused handle come left, top, right, bottom and the units per inch. At 72 units an
    // inch the picture is expected to have one pixel for each unit.
    const unsigned head[] = {0, 0, 0, unsigned(width), unsigned(height), 72};
    for (unsigned v : head)
        Put16(b, v);
    Put32(b, 0);
    unsigned check = 0;
    // The checksum is the exclusive or of the ten 16-bit words before it, that is, of the first 20
    // bytes, and so has to be worked out after they are all in place.
    for (std::size_t i = 0; i < 20; i += 2)
        check ^= unsigned(b[i]) | unsigned(b[i + 1]) << 8;
    Put16(b, check);
    Bytes records;
    // A record's length is counted in 16-bit words and includes its own head: two words for the
    // length and one for the function. The brush with its four words gives 3 + 4 = 7.
    const auto record = [&records](unsigned function, std::vector<unsigned> words) {
        Put32(records, std::uint32_t(3 + words.size()));
        Put16(records, function);
        for (unsigned w : words)
            Put16(records, w);
    };
    record(0x020B, {0, 0});                                    // window origin
    // Metafile records store their parameters last one first, so the height stands before the
    // width, and the rectangle is given as bottom, right, top, left.
    record(0x020C, {unsigned(height), unsigned(width)});       // window extent
    record(0x02FC, {0, 0x00FF, 0x0000, 0});                    // a solid red brush
    // Object 0 is the first one created, which is the brush, so this record has to come after it.
    record(0x012D, {0});                                       // selected
    record(0x041B, {unsigned(height), unsigned(width), 0, 0}); // the rectangle
    record(0x0000, {});
    // 9 words for the standard header plus all records; the byte count is halved as lengths are in
    // words.
    const std::uint32_t words = std::uint32_t(9 + records.size() / 2);
    for (unsigned v : {1u, 9u, 0x0300u})
        Put16(b, v);
    Put32(b, words);
    // One object, the brush, and a largest record of 7 words. Adding objects or longer records
    // means raising these two numbers.
    Put16(b, 1);
    Put32(b, 7);
    Put16(b, 0);
    b.insert(b.end(), records.begin(), records.end());
    return b;
}

// A multi-page PCX: the page table, then each page.
Bytes Dcx(const std::vector<Bytes> &pages) {
    Bytes b;
    Put32(b, 0x3ADE68B1);
    // The first page follows the mark, one offset for each page and the closing zero: for two
    // pages 4 + 4 x 3 = 16. A 7 x 3 page takes 128 + 3 x 3 x 8 = 200 bytes, which puts the second
    // at 216.
    std::uint32_t at = std::uint32_t(4 + 4 * (pages.size() + 1));
    for (const Bytes &p : pages) {
        Put32(b, at);
        at += std::uint32_t(p.size());
    }
    Put32(b, 0);
    for (const Bytes &p : pages)
        b.insert(b.end(), p.begin(), p.end());
    return b;
}

// A WordPerfect graphic holding one 1-bit bitmap of 8 x `height`, rows stored as literals.
Bytes Wpg(int height) {
    Bytes b = {0xFF, 'W', 'P', 'C'};
    // The first record starts at 16, right after this header of 4 + 4 + 8 bytes.
    Put32(b, 16);
    b.insert(b.end(), {1, 0x16, 1, 0, 0, 0, 0, 0});
    b.insert(b.end(), {0x0F, 6, 1, 0});
    Put16(b, 8 * 150);
    Put16(b, unsigned(height) * 150);
    Bytes bitmap;
    for (unsigned v : {8u, unsigned(height), 1u, 75u, 75u})
        Put16(bitmap, v);
    // Eight pixels fit in one byte, so each row is a literal run of length 1 and its byte. Even
    // rows set the left half and odd rows the right half.
    for (int y = 0; y < height; ++y)
        bitmap.insert(bitmap.end(), {0x01, std::uint8_t(y % 2 ? 0x0F : 0xF0)});
    b.push_back(0x0B);
    // The length has a single byte here, which limits the height: 10 bytes of sizes and 2 for each
    // row, so 18 for four rows.
    b.push_back(std::uint8_t(bitmap.size()));
    b.insert(b.end(), bitmap.begin(), bitmap.end());
    b.insert(b.end(), {0x10, 0});
    return b;
}

// A QuickDraw picture of version 2 holding one 1-bit bitmap of 8 x 4, rows uncompressed.
Bytes Pict() {
    // A picture file starts with 512 bytes that the reader has to skip.
    Bytes b(512, 0);
    const auto big16 = [&b](unsigned v) {
        b.push_back(std::uint8_t(v >> 8));
        b.push_back(std::uint8_t(v));
    };
    const auto rect = [&big16] {
        for (unsigned v : {0u, 0u, 4u, 8u}) // top, left, bottom, right
            big16(v);
    };
    big16(0);
    rect();
    big16(0x0011); // version 2
    big16(0x02FF);
    big16(0x0C00); // its header: -2, resolution 72, the frame
    for (unsigned v : {0xFFFEu, 0u, 0x48u, 0u, 0x48u, 0u})
        big16(v);
    rect();
    // Closes the header's 24 bytes: six words, the frame of 8 bytes and these 4.
    b.insert(b.end(), 4, 0);
    big16(0x0001); // clip region
    // A region's length counts itself, so 2 bytes and the 8 of its rectangle make 10.
    big16(10);
    rect();
    big16(0x0090); // bitmap rectangle: 2 bytes a row, bounds, source, destination, mode
    big16(2);
    rect();
    rect();
    rect();
    big16(0);
    // Rows take an even number of bytes, so the one byte of pixels is followed by a zero that
    // fills it up.
    for (int y = 0; y < 4; ++y)
        b.insert(b.end(), {std::uint8_t(y % 2 ? 0x0F : 0xF0), 0});
    big16(0x00FF);
    return b;
}

// A PhotoCD image pack: its header sectors and a grey base image of 768 x 512 (luma rows in
// pairs, each pair followed by a row of each chroma at half width) at sector 96.
Bytes PhotoCd() {
    // The picture starts at 96 x 2048 = 196608, and everything before it is zero except for the
    // signature at the start of the second sector.
    constexpr std::size_t kSector = 0x800, kBase = 96 * kSector;
    Bytes b(kBase, 0);
    const std::string signature = "PCD_IPI";
    std::copy(signature.begin(), signature.end(), b.begin() + kSector);
    // One byte of luma for each pixel and two chroma planes at a quarter of that size make one and
    // a half bytes a pixel, 589824 in all.
    b.insert(b.end(), 768 * 512 * 3 / 2, 0x80);
    return b;
}

// A DOS EPS file whose preview is a metafile.
Bytes EpsWithWmfPreview(const Bytes &wmf) {
    Bytes b = EpsWithTiffPreview({});
    // The metafile goes at the very end, so its position is the length of the file so far.
    const std::uint32_t at = std::uint32_t(b.size());
    for (int i = 0; i < 4; ++i) {
        // Patches the header in place: bytes 12 to 15 take the metafile's position and 16 to 19
        // its length. The TIFF fields from 20 to 27 are cleared, so that the metafile is the only
        // preview on offer.
        b[12 + i] = std::uint8_t(at >> (8 * i));
        b[16 + i] = std::uint8_t(wmf.size() >> (8 * i));
        b[20 + i] = b[24 + i] = 0;
    }
    b.insert(b.end(), wmf.begin(), wmf.end());
    return b;
}

} // namespace

TEST_F(ImagingKitFormats, TheOtherCodersAndEpsMetafilePreviews) {
    Write(folder.file("a.wmf"), Wmf(40, 30));
    Write(folder.file("a.pct"), Pict());
    Write(folder.file("a.pcd"), PhotoCd());
    Write(folder.file("a.dcx"), Dcx({Pcx(7, 3), Pcx(5, 2)}));
    Write(folder.file("a.wpg"), Wpg(4));
    Write(folder.file("wmf.eps"), EpsWithWmfPreview(Wmf(20, 10)));
    // The size of a DCX file is that of its first page, though it counts two. The 1-bit bitmap is
    // reported as 1 bit in a WPG file but as 24 in a PICT file, which is read as a drawing.
    const Fixture all[] = {{"a.wmf", 40, 30, 24, 1, "WMF"},   {"a.dcx", 7, 3, 24, 2, "DCX"},
                           {"a.wpg", 8, 4, 1, 1, "WPG"},      {"a.pct", 8, 4, 24, 1, "PICT"},
                           {"a.pcd", 768, 512, 24, 1, "PCD"}, {"wmf.eps", 20, 10, 24, 1, "EPS"}};
    for (const Fixture &f : all) {
        KitFileInfo info;
        ASSERT_GE(ImagingKit::FileInfo(folder.file(f.name), info), 1) << f.name;
        EXPECT_EQ(QSize(info.width, info.height), QSize(f.width, f.height)) << f.name;
        EXPECT_EQ(info.bits, f.bits) << f.name;
        EXPECT_EQ(info.pages, f.pages) << f.name;
        EXPECT_EQ(info.format, f.format) << f.name;
        const Bytes whole = ReadAll(folder.file(f.name));
        // Half the PhotoCD file still holds the header sectors and part of the picture, so its
        // reader has to notice that rows are missing.
        Write(folder.file("cut_" + f.name),
              Bytes(whole.begin(), whole.begin() + std::ptrdiff_t(whole.size() / 2)));
        KitBitmap cut;
        EXPECT_LT(ImagingKit::Load(folder.file("cut_" + f.name), cut, KitLoadOptions()), 1)
            << f.name;
    }
    KitBitmap red;
    ASSERT_GE(ImagingKit::Load(folder.file("a.wmf"), red, KitLoadOptions()), 1);
    // The rectangle fills the whole box, so its centre must be the red of the brush; a wrong byte
    // order in the colour would show as blue.
    EXPECT_TRUE(Near(red.image.pixel(20, 15), qRgb(255, 0, 0)));
    KitBitmapList *pages = nullptr;
    ASSERT_GE(ImagingKit::LoadAllPages(folder.file("a.dcx"), pages), 1);
    ASSERT_EQ(pages->items.size(), 2u);
    // The second page keeps its own size and is not fitted to the first.
    EXPECT_EQ(pages->items[1].image.size(), QSize(5, 2));
    ImagingKit::DestroyList(pages);
    Write(folder.file("a.emf"), Bytes(64, 1));
    KitFileInfo info;
    EXPECT_EQ(ImagingKit::FileInfo(folder.file("a.emf"), info), ImagingKit::KIT_NOT_READABLE);
}

// The kit's picture of a clip is compared with the first frame as decoded by a separate helper.
// Two points far apart are checked, so a shifted or flipped picture is more likely to show.
TEST_F(ImagingKitFormats, AVideosFirstFrameIsItsPicture) {
    const std::string clip = folder.file("clip.avi");
    ASSERT_TRUE(testing_support::MakeTestClip(clip, 5, 10, 64, 48));
    KitFileInfo info;
    ASSERT_GE(ImagingKit::FileInfo(clip, info), 1);
    EXPECT_EQ(QSize(info.width, info.height), QSize(64, 48));
    EXPECT_EQ(info.bits, 24);
    EXPECT_EQ(info.pages, 5) << "its frames, of which only the first is read";
    EXPECT_EQ(info.format, "AVI");
    EXPECT_EQ(info.format_code, ImagingKit::KIT_FORMAT_VIDEO);
    KitBitmap frame;
    ASSERT_GE(ImagingKit::Load(clip, frame, KitLoadOptions()), 1);
    ASSERT_TRUE(testing_support::DecodeClipFrame(clip, 0, folder.file("first.png")));
    const QImage reference(QString::fromStdString(folder.file("first.png")));
    // The sizes have to match before pixels are compared, since a point outside the smaller image
    // would not be valid.
    ASSERT_EQ(reference.size(), frame.image.size());
    EXPECT_TRUE(Near(frame.image.pixel(10, 10), reference.pixel(10, 10)));
    EXPECT_TRUE(Near(frame.image.pixel(50, 40), reference.pixel(50, 40)));
    const Bytes whole = ReadAll(clip);
    Write(folder.file("cut.avi"), Bytes(whole.begin(), whole.begin() + 200));
    EXPECT_LT(ImagingKit::FileInfo(folder.file("cut.avi"), info), 1);
}

TEST_F(ImagingKitFormats, ALoadAsksItsCallbackBetweenBandsAndStopsWhenTold) {
    Write(folder.file("tall.jpg"), SolidJpeg(40, 300, qRgb(10, 20, 30)));
    int asked = 0;
    KitBitmap bitmap;
    // The comma counts the call and then returns 1, which tells the loader to go on.
    ASSERT_GE(ImagingKit::LoadWithCallback(folder.file("tall.jpg"), bitmap, KitLoadOptions(),
                                           [&asked] { return ++asked, 1; }),
              1);
    EXPECT_EQ(bitmap.image.size(), QSize(40, 300));
    // 300 rows make four full bands of 64, 256 rows, and a last one of 44.
    EXPECT_EQ(asked, 5); // bands of 64 rows
    asked = 0;
    KitBitmap stopped;
    // Goes on after the first band and stops at the second. The count of 2 checked below shows
    // that the callback is not asked again once it has refused.
    EXPECT_LT(ImagingKit::LoadWithCallback(folder.file("tall.jpg"), stopped, KitLoadOptions(),
                                           [&asked] { return ++asked == 2 ? -1 : 1; }),
              1);
    EXPECT_EQ(asked, 2);
    // A load that was stopped hands over no half-filled picture.
    EXPECT_FALSE(stopped.IsAllocated());
    // A reader that reads whole pictures asks once, at the end.
    Write(folder.file("pages.tif"), GreyTiff(6, 4, 2, 1));
    asked = 0;
    ASSERT_GE(ImagingKit::LoadWithCallback(folder.file("pages.tif"), bitmap, KitLoadOptions(),
                                           [&asked] { return ++asked, 1; }),
              1);
    EXPECT_EQ(asked, 1);
    // Here the only question comes after the picture has been read, and a refusal still has to
    // discard it.
    EXPECT_LT(ImagingKit::LoadWithCallback(folder.file("pages.tif"), stopped, KitLoadOptions(),
                                           [] { return -1; }),
              1);
    EXPECT_FALSE(stopped.IsAllocated());
}

// Packs three pictures into one file with filler between and around them, then reads each by
// offset, length and extension. A TIFF counts its offsets from its own start, so a reader that
// took them from the start of the container would land in other data.
TEST_F(ImagingKitFormats, APictureInsideAnotherFileIsReadFromItsOffset) {
    const Bytes jpeg = SolidJpeg(24, 16, qRgb(200, 100, 50));
    const Bytes tiff = GreyTiff(6, 4, 1, 1), pcx = Pcx(7, 3);
    Bytes container(100, 0xAB);
    // Each position is taken just before its picture is added and is therefore the picture's first
    // byte.
    const std::int64_t at_jpeg = std::int64_t(container.size());
    container.insert(container.end(), jpeg.begin(), jpeg.end());
    container.insert(container.end(), 33, 0xCD);
    const std::int64_t at_tiff = std::int64_t(container.size());
    container.insert(container.end(), tiff.begin(), tiff.end());
    const std::int64_t at_pcx = std::int64_t(container.size());
    container.insert(container.end(), pcx.begin(), pcx.end());
    container.insert(container.end(), 20, 0);
    const std::string path = folder.file("camera.raw");
    Write(path, container);
    struct Case {
        std::int64_t offset, length;
        const char *extension;
        QSize size;
    };
    for (const Case &c : {Case{at_jpeg, std::int64_t(jpeg.size()), "jpg", QSize(24, 16)},
                          Case{at_tiff, std::int64_t(tiff.size()), "tif", QSize(6, 4)},
                          Case{at_pcx, std::int64_t(pcx.size()), "pcx", QSize(7, 3)}}) {
        KitBitmap bitmap;
        ASSERT_GE(ImagingKit::LoadFilePart(path, c.offset, c.length, c.extension, bitmap), 1)
            << c.extension;
        EXPECT_EQ(bitmap.image.size(), c.size) << c.extension;
        KitBitmap wrong;
        // Moving the start by one and shortening the length by one keeps the same end, so only the
        // wrong beginning can make this fail.
        EXPECT_LT(ImagingKit::LoadFilePart(path, c.offset + 1, c.length - 1, c.extension, wrong), 1)
            << c.extension;
        // Every offset is at least 100, so a length equal to the whole container always runs past
        // the end.
        EXPECT_LT(ImagingKit::LoadFilePart(path, c.offset, std::int64_t(container.size()),
                                           c.extension, wrong),
                  1)
            << c.extension << ": past the end of the file";
    }
    KitBitmap bitmap;
    EXPECT_EQ(ImagingKit::LoadFilePart(path, at_jpeg, 10, "xyz", bitmap),
              ImagingKit::KIT_NOT_READABLE);
    // BMP files can be read whole, as MakeAll shows, but not as a part of another file; the answer
    // is the same as for an unknown extension.
    EXPECT_EQ(ImagingKit::LoadFilePart(path, at_jpeg, 10, "bmp", bitmap),
              ImagingKit::KIT_NOT_READABLE);
    EXPECT_LT(ImagingKit::LoadFilePart(path, -1, 10, "jpg", bitmap), 1);
}
