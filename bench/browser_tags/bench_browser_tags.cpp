// The "Image tags" listing of 100 camera JPEGs held in memory, both byte orders, camera and GPS
// fields with varied values: the kit's comments listed as rows of the properties text, and
// libexif loading the same bytes and writing each entry's title and value as such a row. Both
// sides list the same fields; the row counts are compared before anything is timed.
#include "interleaved.h"
#include "ratio_reporter.h"

#include "browser/render/kit_comments.h"
#include "browser/tags/image_tags.h"
#include "testing/exif_fixture.h"

#include <libexif/exif-data.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace {

// Builds 100 JPEGs in memory and times two ways of turning their Exif fields into the same kind of
// marked-up text. MakePhotos fills `photos`, which OurListing and LibexifListing each read one
// picture at a time, returning a string. main runs both over each photo first and compares the
// rows counted by RowsOf, and registers the benchmarks only when they agree, so a difference in
// the work done ends the program before a time is taken.
std::vector<std::vector<std::uint8_t>> photos;

// Exif text includes its closing NUL. Adding '\0' as a character keeps it, and the fixed texts
// give their length, as in 13 for the 12 letters of "Firmware 1.0" and the NUL, because a plain
// literal would stop at the NUL.
void MakePhotos() {
    using testing_support::exif_bytes;
    using testing_support::exif_numbers;
    for (std::uint32_t i = 0; i < 100; ++i) {
        const std::string make = "Camera Works " + std::to_string(i % 17) + '\0';
        const std::string model = "CW-" + std::to_string(i) + '\0';
        // The first argument picks the directory: 0 main, 1 camera, 2 GPS. Type 2 is text, 3 a
        // short and 5 a rational, given as numerator and denominator. Photo 5 thus gets an
        // exposure of 1/35 s, an aperture of 33/10 and a focal length of 355/10 mm.
        const std::vector<testing_support::ExifTagSpec> tags = {
            exif_bytes(0, 0x010F, 2, make),
            exif_bytes(0, 0x0110, 2, model),
            exif_bytes(0, 0x0131, 2, std::string("Firmware 1.0\0", 13)),
            exif_bytes(0, 0x0132, 2, std::string("2024:05:17 10:30:00\0", 20)),
            exif_numbers(1, 0x829A, 5, {1, 30 + i % 400}),
            exif_numbers(1, 0x829D, 5, {28 + i % 10, 10}),
            exif_numbers(1, 0x8827, 3, {100 + i % 3200}),
            exif_bytes(1, 0x9003, 2, std::string("2024:05:17 10:30:00\0", 20)),
            exif_numbers(1, 0x9207, 3, {2 + i % 4}),
            exif_numbers(1, 0x9209, 3, {i % 2 ? 0x19u : 0x10u}),
            exif_numbers(1, 0x920A, 5, {350 + i, 10}),
            exif_numbers(1, 0xA402, 3, {i % 3}),
            exif_numbers(1, 0xA403, 3, {i % 2}),
            exif_bytes(2, 0x0001, 2, std::string(i % 2 ? "N\0" : "S\0", 2)),
            exif_numbers(2, 0x0002, 5, {51, 1, 30, 1, 2634 + i, 100}),
            exif_bytes(2, 0x0003, 2, std::string("E\0", 2)),
            exif_numbers(2, 0x0004, 5, {7, 1, 12, 1, 100 * i, 100}),
            exif_numbers(2, 0x0007, 5, {14, 1, 5, 1, i % 60, 1}),
        };
        // The flag changes with each photo, so half of them are written in each byte order.
        photos.push_back(testing_support::camera_jpeg_with_block(
            testing_support::tagged_tiff_block(tags, i % 2 == 1)));
    }
}

std::string OurListing(const std::vector<std::uint8_t> &photo) {
    std::string text;
    AppendImageTagSection(text, KitCommentSource::Memory(photo.data(), photo.size()));
    return text;
}

// libexif taking the bytes as they are: it is told not to add or correct entries.
std::string LibexifListing(const std::vector<std::uint8_t> &photo) {
    std::string text;
    ExifData *data = exif_data_new();
    // An empty text counts as no rows, so a failed allocation during the check in main shows up as
    // a difference.
    if (!data) return text;
    exif_data_unset_option(data, EXIF_DATA_OPTION_FOLLOW_SPECIFICATION);
    exif_data_load_data(data, photo.data(), unsigned(photo.size()));
    // exif_entry_get_value writes within this size and ends the text with a NUL, so a longer value
    // is cut at 255 characters.
    char value[256];
    for (int ifd = 0; ifd < EXIF_IFD_COUNT; ++ifd) {
        ExifContent *content = data->ifd[ifd];
        for (unsigned i = 0; content && i < content->count; ++i) {
            ExifEntry *e = content->entries[i];
            // The section heading is written with the first row, so a photo without entries gives
            // an empty text and no lone heading.
            if (text.empty()) text += "#sct_sta#Image tags#sct_end#";
            text += "#prn_sta#";
            // The title depends on the directory as well as the tag: number 1 is the latitude
            // reference among the GPS fields but something else in the interoperability directory.
            text += exif_tag_get_title_in_ifd(e->tag, ExifIfd(ifd));
            text += ":#prn_end##prv_sta#";
            text += exif_entry_get_value(e, value, sizeof value);
            text += "#prv_end#";
        }
    }
    exif_data_unref(data);
    return text;
}

// Counts the marker that opens each row's name, so titles and values may differ between the sides
// without changing the result.
std::size_t RowsOf(const std::string &text) {
    std::size_t rows = 0;
    for (std::size_t at = text.find("#prn_sta#"); at != std::string::npos;
         at = text.find("#prn_sta#", at + 1))
        ++rows;
    return rows;
}

void BM_tag_listing(benchmark::State &state) {
    std::size_t length = 0;
    for (auto _ : state)
        for (const auto &photo : photos)
            length += OurListing(photo).size();
    benchmark::DoNotOptimize(length);
}

void BM_libexif(benchmark::State &state) {
    std::size_t length = 0;
    for (auto _ : state)
        for (const auto &photo : photos)
            length += LibexifListing(photo).size();
    benchmark::DoNotOptimize(length);
}

} // namespace

int main(int argc, char **argv) {
    MakePhotos();
    for (const auto &photo : photos) {
        const std::size_t ours = RowsOf(OurListing(photo)), peer = RowsOf(LibexifListing(photo));
        // Zero is refused as well, since two empty listings would otherwise agree.
        if (ours == 0 || ours != peer) {
            std::fprintf(stderr, "rows differ: %zu listed, libexif %zu\n", ours, peer);
            return 1;
        }
    }
    benchmark::RegisterBenchmark("BM_tag_listing", BM_tag_listing)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_libexif", BM_libexif)->Unit(benchmark::kMicrosecond);
    InitializeInterleaved(&argc, argv);
    RatioReporter reporter(
        std::vector<std::pair<std::string, std::string>>{{"BM_tag_listing", "BM_libexif"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
