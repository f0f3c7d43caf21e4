// The camera information of 1,000 camera JPEGs held in memory, both byte orders and varied
// values: our EXIF reader making its text, and libexif reading the same fields of the same
// bytes and formatting each value.
#include "interleaved.h"
#include "ratio_reporter.h"

#include "imaging/library/exif_text.h"
#include "testing/exif_fixture.h"

#include <libexif/exif-data.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Builds a fixed set of JPEGs once, then times two ways of turning their camera fields into text.
// main fills photos before registering the benchmarks, and both benchmark functions read it
// without changing it, so they parse the same bytes. One pass over the whole set is one iteration.
// The summed text length goes to DoNotOptimize so that the parsing cannot be optimised away.
std::vector<std::vector<std::uint8_t>> photos;

// The index alone drives the variation, so the set is the same on every run: photo 437 is
// big-endian, with make "Camera Works 12", model "CW-437", exposure denominator 67 and ISO 537.
void make_photos() {
    for (int i = 0; i < 1000; ++i) {
        testing_support::ExifFixture f;
        f.big_endian = i % 2 == 1;
        f.make = "Camera Works " + std::to_string(i % 17);
        f.model = "CW-" + std::to_string(i);
        f.exposure_den = 30 + std::uint32_t(i % 400);
        f.iso = std::uint16_t(100 + i % 3200);
        photos.push_back(testing_support::camera_jpeg(f));
    }
}

// libexif keeps its entries per directory, so these tags are looked up in IFD 0 and exif_tags in
// the Exif directory.
constexpr ExifTag main_tags[] = {EXIF_TAG_MAKE, EXIF_TAG_MODEL, EXIF_TAG_ORIENTATION,
                                 EXIF_TAG_SOFTWARE, EXIF_TAG_DATE_TIME};
constexpr ExifTag exif_tags[] = {EXIF_TAG_EXPOSURE_TIME,     EXIF_TAG_FNUMBER,
                                 EXIF_TAG_ISO_SPEED_RATINGS, EXIF_TAG_DATE_TIME_ORIGINAL,
                                 EXIF_TAG_FOCAL_LENGTH,      EXIF_TAG_FLASH,
                                 EXIF_TAG_PIXEL_X_DIMENSION, EXIF_TAG_PIXEL_Y_DIMENSION};

std::string libexif_text(const std::vector<std::uint8_t> &jpeg) {
    std::string text;
    ExifData *data = exif_data_new_from_data(jpeg.data(), unsigned(jpeg.size()));
    if (!data) return text;
    char value[256];
    auto add = [&](ExifIfd ifd, ExifTag tag) {
        // The entry belongs to data: it is not released here and must not be used after
        // exif_data_unref. A field the photo lacks adds no line.
        if (ExifEntry *e = exif_content_get_entry(data->ifd[ifd], tag)) {
            // A value that does not fit in 256 bytes, terminator included, is cut short.
            exif_entry_get_value(e, value, sizeof value);
            text += std::string(exif_tag_get_name_in_ifd(tag, ifd)) + ": " + value + "\r\n";
        }
    };
    for (ExifTag tag : main_tags)
        add(EXIF_IFD_0, tag);
    for (ExifTag tag : exif_tags)
        add(EXIF_IFD_EXIF, tag);
    exif_data_unref(data);
    return text;
}

void BM_exif_reader(benchmark::State &state) {
    std::size_t length = 0;
    for (auto _ : state)
        for (const auto &photo : photos)
            length += zarn_img::exif_camera_text(photo.data(), photo.size()).size();
    benchmark::DoNotOptimize(length);
}

void BM_libexif(benchmark::State &state) {
    std::size_t length = 0;
    for (auto _ : state)
        for (const auto &photo : photos)
            length += libexif_text(photo).size();
    benchmark::DoNotOptimize(length);
}

} // namespace

int main(int argc, char **argv) {
    make_photos();
    // Photo 1 is big-endian, as odd indices are. Empty text from either reader ends the program
    // with 1 before anything is timed.
    if (zarn_img::exif_camera_text(photos[1].data(), photos[1].size()).empty() ||
        libexif_text(photos[1]).empty())
        return 1;
    benchmark::RegisterBenchmark("BM_exif_reader", BM_exif_reader)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_libexif", BM_libexif)->Unit(benchmark::kMillisecond);
    InitializeInterleaved(&argc, argv);
    RatioReporter reporter(
        std::vector<std::pair<std::string, std::string>>{{"BM_exif_reader", "BM_libexif"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
