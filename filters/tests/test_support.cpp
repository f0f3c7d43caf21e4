/*
 * Gives the filter tests their module loading, temporary files, whole-picture reads and hand-made
 * bitmaps. The file helpers build on each other: temp_file takes its path from temp_path and fills
 * it through write_file, so using a leaf name twice replaces the earlier content.
 */
#include "test_support.h"

#include "testing/temp_folder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

namespace filter_test {

// A failed load is reported here with the loader's message but still returns null, so callers have
// to check before using the module.
std::unique_ptr<PluginModule> load(const char *name) {
    std::string error;
    auto m = PluginModule::load(name, &error);
    EXPECT_NE(m, nullptr) << name << ": " << error;
    return m;
}

std::string temp_path(const std::string &leaf) {
    // The files a test run makes share one folder, removed when the run ends.
    static const testing_support::TempFolder folder("filters_tests");
    return folder.file(leaf);
}

void write_file(const std::string &path, const std::vector<unsigned char> &bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char *>(bytes.data()), std::streamsize(bytes.size()));
}

std::string temp_file(const std::string &leaf, const std::vector<unsigned char> &bytes) {
    const std::string path = temp_path(leaf);
    write_file(path, bytes);
    return path;
}

std::vector<unsigned char> read_file(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

std::int32_t read_picture(const PluginModule &m, const std::string &path, Bitmap &out,
                          std::int32_t band) {
    filter_host::ImageReader reader(m);
    const std::int32_t r = reader.open(path);
    if (r != 1) return r;
    return reader.read(out, band);
}

Bitmap make_bitmap(std::int32_t width, std::int32_t height, std::uint32_t bits,
                   std::uint32_t colours) {
    Bitmap b;
    b.width = width, b.height = height, b.bits = bits;
    // Rows are padded to a multiple of 4 bytes: 5 pixels of 24 bits are 120 bits, which gives 16
    // bytes. The product is taken in 64 bits so that a large width does not overflow.
    b.stride = static_cast<std::uint32_t>(((std::uint64_t(width) * bits + 31) / 32) * 4);
    b.head.assign(40 + 4 * colours, 0);
    const std::uint32_t size = 40, clr = colours;
    const std::uint16_t planes = 1, bc = static_cast<std::uint16_t>(bits);
    // Fills the 40-byte Windows bitmap header by offset: size, width, height, planes, bit count
    // and, at 32, the number of colours. The other fields and the colour table stay zero.
    std::memcpy(b.head.data(), &size, 4);
    std::memcpy(b.head.data() + 4, &width, 4);
    std::memcpy(b.head.data() + 8, &height, 4);
    std::memcpy(b.head.data() + 12, &planes, 2);
    std::memcpy(b.head.data() + 14, &bc, 2);
    std::memcpy(b.head.data() + 32, &clr, 4);
    b.rows.assign(std::size_t(b.stride) * height, 0);
    return b;
}

// The leftmost pixel sits in the highest bits. For x = 5 at 4 bits the pixel starts at bit 20, so
// it is the low nibble of byte 2.
unsigned index_at(const std::uint8_t *row, int x, unsigned bits) {
    const unsigned bit = unsigned(x) * bits;
    return (row[bit / 8] >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
}

} // namespace filter_test
