// Movies and JPEG streams shared by the tests and the fuzz seeds.
#include "fixture_movies.h"

#include "testing/jpeg_fixture.h"

#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>

namespace swftest {

namespace {

// Eight rows of one colour into a compressor set up for 8 x 8 RGB.
void write_solid_rows(jpeg_compress_struct &c, uint8_t r, uint8_t g, uint8_t b) {
    // Eight pixels of three bytes each.
    uint8_t row[24];
    for (int i = 0; i < 8; ++i)
        row[i * 3] = r, row[i * 3 + 1] = g, row[i * 3 + 2] = b;
    // jpeg_write_scanlines() advances next_scanline, which is what ends the loop. The caller must
    // already have started compression.
    while (c.next_scanline < 8) {
        JSAMPROW rows[1] = {row};
        jpeg_write_scanlines(&c, rows, 1);
    }
}

} // namespace

Bytes tiny_jpeg(uint8_t r, uint8_t g, uint8_t b) {
    Bytes pixels;
    for (int i = 0; i < 64; ++i)
        pixels.insert(pixels.end(), {r, g, b});
    testing_support::JpegFixture fixture;
    // High quality keeps the decoded colour close to the one asked for.
    fixture.quality = 95;
    return testing_support::encode_jpeg(fixture, pixels);
}

// Uses one compressor for both streams, because libjpeg remembers in it that the tables have been
// written.
std::pair<Bytes, Bytes> shared_table_jpeg(uint8_t r, uint8_t g, uint8_t b) {
    jpeg_compress_struct c;
    jpeg_error_mgr err;
    c.err = jpeg_std_error(&err);
    jpeg_create_compress(&c);
    c.image_width = 8;
    c.image_height = 8;
    c.input_components = 3;
    c.in_color_space = JCS_RGB;
    jpeg_set_defaults(&c);
    unsigned char *out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&c, &out, &size);
    jpeg_write_tables(&c);
    Bytes tables(out, out + size);
    free(out);
    // With the pointer cleared, jpeg_mem_dest() allocates a new buffer instead of writing into the
    // one just freed.
    out = nullptr;
    size = 0;
    jpeg_mem_dest(&c, &out, &size);
    // FALSE leaves out tables that were already sent; TRUE would write them again and the image
    // would no longer depend on the first stream.
    jpeg_start_compress(&c, FALSE);
    write_solid_rows(c, r, g, b);
    jpeg_finish_compress(&c);
    Bytes image(out, out + size);
    free(out);
    jpeg_destroy_compress(&c);
    return {tables, image};
}

// A morph from a red left half to a blue right half of the movie.
Bytes morph_movie(int ratio) {
    SwfWriter w(100, 100);
    ShapeBuilder start({}, {}, false), end({}, {}, false);
    // Coordinates are in twentieths of a pixel, so 1000 is half of the 100 pixel width.
    start.rect(0, 0, 1000, 2000, 1);
    end.rect(1000, 0, 2000, 2000, 1);
    Bytes start_edges = start.records_only(), end_edges = end.records_only();
    BitWriter m;
    m.u16(1);
    m.rect(0, 1000, 0, 2000);
    m.rect(1000, 2000, 0, 2000);
    BitWriter styles;
    styles.u8(1);
    styles.u8(0);
    styles.rgba({255, 0, 0, 255}, true);
    styles.rgba({0, 0, 255, 255}, true);
    styles.u8(0);
    Bytes head = styles.bytes();
    // The offset leads from just after this field to the end edges, so it spans the styles and the
    // start edges: 11 bytes plus the size of start_edges. A change to the styles is picked up
    // through head.size().
    m.u32(uint32_t(head.size() + start_edges.size()));
    m.raw(head);
    m.raw(start_edges);
    m.raw(end_edges);
    w.tag(46, m.bytes());
    w.place2(1, 1, nullptr, nullptr, {}, 0, ratio);
    w.show_frame();
    w.end();
    return w.finish();
}

} // namespace swftest
