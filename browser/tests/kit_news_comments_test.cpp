// The kit's comments besides camera data: IPTC news fields of JPEG, TIFF and layered pictures,
// and PNG text chunks, listed as the "Image tags" section, over blocks the tests make.
#include "browser/render/kit_comments.h"
#include "browser/tags/image_tags.h"
#include "property_rows.h"

#include "testing/exif_fixture.h"
#include "testing/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Writes the highest byte first, so 0x03F3 in two bytes becomes 03 F3. The size may be at most 4,
// as a 32-bit value cannot be shifted further.
void PutBig(Bytes &b, std::uint32_t v, int size) {
    for (int i = size - 1; i >= 0; --i)
        b.push_back(std::uint8_t(v >> (8 * i)));
}

void PutText(Bytes &b, const std::string &text) {
    b.insert(b.end(), text.begin(), text.end());
}

// One IIM dataset: marker, record, dataset, a two-byte length and the value.
void PutDataset(Bytes &b, int record, int dataset, const std::string &value) {
    b.push_back(0x1C);
    b.push_back(std::uint8_t(record));
    b.push_back(std::uint8_t(dataset));
    // The length counts the value alone, and the plain form holds up to 0x7FFF because the top bit
    // marks an extended length. "Harbour" in record 2, dataset 5 becomes 1C 02 05 00 07 and its
    // seven letters.
    PutBig(b, std::uint32_t(value.size()), 2);
    PutText(b, value);
}

Bytes NewsRecords() {
    Bytes b;
    PutDataset(b, 1, 90, "\x1B%G"); // the envelope's character set: not a comment
    // The size is passed because the value starts with a zero byte, which would end a plain
    // literal at once. The two bytes are the number 4 listed as "Version".
    PutDataset(b, 2, 0, std::string("\x00\x04", 2));
    PutDataset(b, 2, 5, "Harbour");
    // A dataset given twice is one comment with two values, listed as "boats,sea".
    PutDataset(b, 2, 25, "boats");
    PutDataset(b, 2, 25, "sea");
    PutDataset(b, 2, 80, "A. Writer");
    // An unknown dataset is stepped over, and those after it must still be found.
    PutDataset(b, 2, 200, "not a field of the table");
    // An extended length: 0x8000 and the four bytes of the length that follows.
    b.insert(b.end(), {0x1C, 2, 116, 0x80, 0x04});
    // The low bits of 0x8004 say that the length takes four bytes; those four then say that the
    // value has four bytes, "Free".
    PutBig(b, 4, 4);
    PutText(b, "Free");
    PutDataset(b, 2, 120, "Two lines\nsecond");
    return b;
}

// The character set and dataset 200 have no row here. A line break inside a value is listed with a
// tab after it, so that the second line stays under its field.
const std::string kNewsRows = Heading("Image tags") + Row("Version", "4") +
                              Row("Object Name", "Harbour") + Row("Keywords", "boats,sea") +
                              Row("Byline", "A. Writer") + Row("Copyright", "Free") +
                              Row("Caption", "Two lines\n\tsecond");

// Image resources: one before the news records, with an odd length and a name.
Bytes Resources(const Bytes &records) {
    Bytes b;
    PutText(b, "8BIM");
    // A resource of another kind comes first, so the reader finds the news only if it steps over
    // this name, size and padding correctly.
    PutBig(b, 0x03F3, 2);
    b.insert(b.end(), {3, 'a', 'b', 'c'}); // a name padded to even
    PutBig(b, 3, 4);
    // The size written above is 3 and leaves out the padding byte. A reader that trusts the size
    // alone would look for the next "8BIM" one byte early.
    b.insert(b.end(), {1, 2, 3, 0}); // three bytes and the padding
    PutText(b, "8BIM");
    PutBig(b, 0x0404, 2);
    // An empty name still takes two bytes, a zero length and its padding.
    PutBig(b, 0, 2);
    PutBig(b, std::uint32_t(records.size()), 4);
    b.insert(b.end(), records.begin(), records.end());
    // The padding follows the rule of the first resource: it is written but not counted.
    if (records.size() & 1) b.push_back(0);
    return b;
}

Bytes JpegWithNews(const Bytes &jpeg) {
    Bytes segment;
    // The signature is 13 characters and a zero that belongs to it, so 14 is passed explicitly.
    PutText(segment, std::string("Photoshop 3.0\0", 14));
    const Bytes resources = Resources(NewsRecords());
    segment.insert(segment.end(), resources.begin(), resources.end());
    // The new segment goes straight after the two-byte start marker. All that the picture already
    // held follows unchanged, which lets camera data and news share one file.
    Bytes out(jpeg.begin(), jpeg.begin() + 2);
    out.insert(out.end(), {0xFF, 0xED});
    // A JPEG segment length counts its own two bytes but not the marker before it.
    PutBig(out, std::uint32_t(segment.size() + 2), 2);
    out.insert(out.end(), segment.begin(), segment.end());
    out.insert(out.end(), jpeg.begin() + 2, jpeg.end());
    return out;
}

Bytes LayeredWithNews() {
    Bytes b;
    // The fixed header is 26 bytes up to the colour mode length. The block ends after the image
    // resources, with no layers or pixels, so the listing must not need them.
    PutText(b, "8BPS");
    PutBig(b, 1, 2);
    b.insert(b.end(), 6, 0);
    PutBig(b, 3, 2);
    PutBig(b, 1, 4);
    PutBig(b, 1, 4);
    PutBig(b, 8, 2);
    PutBig(b, 3, 2);
    PutBig(b, 0, 4); // no colour modes
    const Bytes resources = Resources(NewsRecords());
    PutBig(b, std::uint32_t(resources.size()), 4);
    b.insert(b.end(), resources.begin(), resources.end());
    return b;
}

void PutChunk(Bytes &b, const char *type, const std::string &data) {
    // The length covers the data only, not the four letters of the type or the check word.
    PutBig(b, std::uint32_t(data.size()), 4);
    PutText(b, type);
    PutText(b, data);
    PutBig(b, 0, 4); // the check word is not the reader's business
}

Bytes PngWithTexts() {
    Bytes b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // Chunk data holds zero bytes, so each string is given its exact size; a count that is off by
    // one would change the chunk.
    PutChunk(b, "IHDR", std::string("\0\0\0\1\0\0\0\1\x08\2\0\0\0", 13));
    PutChunk(b, "tEXt", std::string("Title\0Harbour at dawn", 21));
    PutChunk(b, "tEXt", std::string("Comment\0not a comment type", 26));
    // After the keyword come the compression flag and method, the language, the translated keyword
    // and then the text: 8 + 2 + 3 + 8 + 12 = 33 bytes. The row is named by the first keyword, not
    // by "Warnung".
    PutChunk(b, "iTXt", std::string("Warning\0\0\0en\0Warnung\0Mind the gap", 33));
    PutChunk(b, "iTXt", std::string("Disclaimer\0\1\0\0\0x\x9c", 17)); // compressed: left
    PutChunk(b, "tEXt", std::string("Title\0second title", 18));       // the first counts
    PutChunk(b, "tEXt", std::string("Author\0A. Painter", 17));
    PutChunk(b, "IEND", "");
    // This chunk lies behind the end chunk and must not be listed.
    PutChunk(b, "tEXt", std::string("Software\0after the end", 22));
    return b;
}

std::string Listing(const Bytes &bytes) {
    std::string text;
    AppendImageTagSection(text, KitCommentSource::Memory(bytes.data(), bytes.size()));
    return text;
}

Bytes TiffWithNews(std::uint16_t tag, bool big, bool as_words) {
    // Tag 0x83BB holds the bare records, while 0x8649 holds them wrapped in image resources.
    Bytes value = tag == 0x83BB ? NewsRecords() : Resources(NewsRecords());
    if (!as_words)
        return testing_support::tagged_tiff_block(
            {testing_support::exif_bytes(0, tag, 7, std::string(value.begin(), value.end()))}, big);
    // Writers that store the stream as 32-bit words keep its bytes in file order.
    value.resize((value.size() + 3) & ~std::size_t(3), 0);
    // Each word is put together in the block's own byte order, so that writing it out gives the
    // bytes back as they were. The first four, 1C 01 5A 00, are the word 0x1C015A00 in a
    // big-endian block and 0x005A011C in a little-endian one.
    std::vector<std::uint32_t> words;
    for (std::size_t at = 0; at < value.size(); at += 4)
        words.push_back(big ? std::uint32_t(value[at]) << 24 | value[at + 1] << 16 |
                                  value[at + 2] << 8 | value[at + 3]
                            : std::uint32_t(value[at + 3]) << 24 | value[at + 2] << 16 |
                                  value[at + 1] << 8 | value[at]);
    return testing_support::tagged_tiff_block({testing_support::exif_numbers(0, tag, 4, words)},
                                              big);
}

} // namespace

TEST(KitNewsComments, JpegTiffAndLayeredPicturesListTheirNewsFields) {
    const Bytes plain = testing_support::camera_jpeg_with_block({});
    const Bytes jpeg = JpegWithNews(plain);
    EXPECT_EQ(Listing(jpeg), kNewsRows);
    testing_support::TempFolder folder;
    const std::string path = folder.file("news.jpg");
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char *>(jpeg.data()), std::streamsize(jpeg.size()));
    std::string from_file;
    AppendImageTagSection(from_file, KitCommentSource::File(path));
    EXPECT_EQ(from_file, kNewsRows);
    EXPECT_EQ(Listing(LayeredWithNews()), kNewsRows);
    // Two tags, two byte orders and two ways of storing the value make eight blocks with the same
    // listing.
    for (std::uint16_t tag : {std::uint16_t(0x83BB), std::uint16_t(0x8649)})
        for (bool big : {false, true})
            for (bool as_words : {false, true})
                EXPECT_EQ(Listing(TiffWithNews(tag, big, as_words)), kNewsRows)
                    << tag << " " << big << " " << as_words;

    // Camera data and news fields of one file list together in comment order.
    const Bytes both =
        JpegWithNews(testing_support::camera_jpeg_with_block(testing_support::tagged_tiff_block(
            {testing_support::exif_bytes(0, 0x010F, 2, std::string("Camera Works\0", 13))})));
    // The heading must appear once, so the news rows are compared without theirs.
    EXPECT_EQ(Listing(both), Heading("Image tags") + Row("Manufacturer", "Camera Works") +
                                 kNewsRows.substr(Heading("Image tags").size()));
    const KitCommentSource source = KitCommentSource::Memory(both.data(), both.size());
    // With no buffer the call answers the length: 5 + 1 + 3 = 9. The stored separator is 0x01; the
    // comma belongs to the listing.
    EXPECT_EQ(ImagingKit::ReadComment(source, 192, nullptr, 0), 9); // "boats" 0x01 "sea"
}

TEST(KitNewsComments, PngTextChunksNamedAsCommentTypesAreListed) {
    // Author comes before Title although the file has them the other way round: the rows do not
    // follow the order of the chunks.
    EXPECT_EQ(Listing(PngWithTexts()), Heading("Image tags") + Row("Author", "A. Painter") +
                                           Row("Title", "Harbour at dawn") +
                                           Row("Warning", "Mind the gap"));
    Bytes no_texts = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    PutChunk(no_texts, "IEND", "");
    EXPECT_EQ(ImagingKit::ReadComment(KitCommentSource::Memory(no_texts.data(), no_texts.size()),
                                      175, nullptr, 0),
              ImagingKit::KIT_NO_COMMENTS);
}

TEST(KitNewsComments, BadLengthsStopTheReadWithTheFieldsBeforeThem) {
    Bytes records = NewsRecords();
    const std::size_t keep = records.size();
    // A length over the end of the block, then an extended length of five bytes.
    for (const Bytes &bad : {Bytes{0x1C, 2, 105, 0x7F, 0xFF, 'x'}, Bytes{0x1C, 2, 105, 0x80, 5}}) {
        // Cuts off the bad dataset of the round before, so that each one is tested directly after
        // the good records.
        records.resize(keep);
        records.insert(records.end(), bad.begin(), bad.end());
        const Bytes layered = [&] {
            Bytes b = LayeredWithNews();
            const Bytes good = Resources(NewsRecords()), worse = Resources(records);
            // The layered block ends with the four-byte resource length and the resources. Both
            // are cut off and written again around the longer records, so the outer lengths are
            // right and just the dataset is bad.
            b.resize(b.size() - good.size() - 4);
            PutBig(b, std::uint32_t(worse.size()), 4);
            b.insert(b.end(), worse.begin(), worse.end());
            return b;
        }();
        EXPECT_EQ(Listing(layered), kNewsRows);
    }
    // Every cut of each source lists without reading past it.
    const Bytes sources[] = {JpegWithNews(testing_support::camera_jpeg_with_block({})),
                             LayeredWithNews(), TiffWithNews(0x8649, true, true), PngWithTexts()};
    for (const Bytes &whole : sources) {
        for (std::size_t n = 0; n < whole.size(); ++n) {
            // The copy holds exactly n bytes, so a read past the cut leaves the vector, where a
            // memory checker can notice it.
            const Bytes cut(whole.begin(), whole.begin() + std::ptrdiff_t(n));
            const std::string text = Listing(cut);
            // A cut may lose all the fields and give an empty text; any other text must begin with
            // the heading.
            EXPECT_TRUE(text.empty() || text.rfind(Heading("Image tags"), 0) == 0) << n;
        }
    }
}
