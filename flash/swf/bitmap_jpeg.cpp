// JPEG bitmaps through libjpeg: the data comes from memory, is quantised to a colour map of at
// most 256 entries and stored as indexes. Errors leave the decoder by longjmp to the entry
// function; nothing with a destructor lives between setjmp and a libjpeg call.
#include "bitmap.h"

#include "log.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>
#include <zlib.h>

extern "C" {
#include <jpeglib.h>
}

namespace swf {

namespace {

const JOCTET kEndMarker[2] = {0xFF, JPEG_EOI};

// pub must stay the first member: libjpeg holds a pointer to it, and on_error casts that pointer
// back to reach jump.
struct ErrorManager {
    jpeg_error_mgr pub;
    jmp_buf jump;
};

// libjpeg requires error_exit not to return, so this jumps to the setjmp that last filled jump;
// the function that called it must still be running.
void on_error(j_common_ptr cinfo) {
    char text[JMSG_LENGTH_MAX];
    (*cinfo->err->format_message)(cinfo, text);
    log_err("%s\n", text);
    longjmp(reinterpret_cast<ErrorManager *>(cinfo->err)->jump, 1);
}

void on_message(j_common_ptr cinfo) {
    char text[JMSG_LENGTH_MAX];
    (*cinfo->err->format_message)(cinfo, text);
    log_err("%s\n", text);
}

void src_init(j_decompress_ptr) {}
boolean src_fill(j_decompress_ptr cinfo) {
    // Past the end of the tag the decoder sees an end marker and stops.
    cinfo->src->next_input_byte = kEndMarker;
    cinfo->src->bytes_in_buffer = 2;
    return TRUE;
}
// A skip longer than the remaining data lands on the end marker instead of moving the pointer out
// of the buffer.
void src_skip(j_decompress_ptr cinfo, long n) {
    if (n <= 0) return;
    jpeg_source_mgr *src = cinfo->src;
    if (size_t(n) > src->bytes_in_buffer) {
        src_fill(cinfo);
        return;
    }
    src->next_input_byte += n;
    src->bytes_in_buffer -= size_t(n);
}
void src_term(j_decompress_ptr) {}

// Only stores the pointers: data and src must both stay alive for as long as cinfo reads from
// them.
void point_source(jpeg_decompress_struct &cinfo, jpeg_source_mgr &src, const uint8_t *data,
                  size_t size) {
    src.init_source = src_init;
    src.fill_input_buffer = src_fill;
    src.skip_input_data = src_skip;
    src.resync_to_restart = jpeg_resync_to_restart;
    src.term_source = src_term;
    src.next_input_byte = data;
    src.bytes_in_buffer = size;
    cinfo.src = &src;
}

// Reads the image after its header; fills the bitmap. Called inside the setjmp scope.
bool read_image(jpeg_decompress_struct &cinfo, Bitmap &bm, std::vector<uint8_t> &row) {
    // Tested before jpeg_start_decompress, so an oversized or empty image costs no decoding
    // buffers.
    if (size_t(cinfo.image_width) * cinfo.image_height > kMaxBitmapPixels ||
        cinfo.image_width == 0 || cinfo.image_height == 0)
        return false;
    // With quantising on, the output has one component, a colour map index per pixel, which is why
    // each row can be copied as width bytes.
    cinfo.quantize_colors = TRUE;
    jpeg_start_decompress(&cinfo);
    bm.width = int(cinfo.output_width);
    bm.height = int(cinfo.output_height);
    bm.stride = bm.width;
    // Zero filled, so rows left unread after an early break hold index 0.
    bm.pixels.assign(size_t(bm.stride) * bm.height, 0);
    row.assign(size_t(cinfo.output_width) * cinfo.output_components, 0);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW rows[1] = {row.data()};
        JDIMENSION y = cinfo.output_scanline;
        if (jpeg_read_scanlines(&cinfo, rows, 1) != 1) break;
        std::memcpy(&bm.pixels[size_t(y) * bm.stride], row.data(), size_t(bm.width));
    }
    bm.palette.assign(256, Color{0, 0, 0, 255});
    for (int i = 0; i < cinfo.actual_number_of_colors && i < 256; ++i) {
        // A greyscale image has a single colour map row, which then serves all three channels.
        int gray = cinfo.out_color_components < 3;
        bm.palette[size_t(i)] = Color{cinfo.colormap[0][i], cinfo.colormap[gray ? 0 : 1][i],
                                      cinfo.colormap[gray ? 0 : 2][i], 255};
    }
    jpeg_finish_decompress(&cinfo);
    return true;
}

} // namespace

bool inflate_block(const uint8_t *data, size_t size, uint8_t *out, size_t out_size,
                   const char *what) {
    // For example, 1,040,000 output bytes give 1000 here, so fewer than 1000 input bytes are
    // refused before zlib starts.
    if (out_size / kMaxDeflateRatio > size) {
        log_out(what, "data too short"); // deflate cannot expand this far
        return false;
    }
    z_stream z{};
    if (inflateInit(&z) != Z_OK) return false;
    z.next_in = const_cast<Bytef *>(data);
    z.avail_in = uInt(std::min<size_t>(size, UINT32_MAX));
    z.next_out = out;
    z.avail_out = uInt(out_size);
    int rc = Z_OK;
    while (z.avail_out > 0 && rc == Z_OK)
        rc = inflate(&z, Z_SYNC_FLUSH);
    // Success means the output is full: input left over is ignored, and a stream that ends early
    // fails.
    bool ok = z.avail_out == 0 && (rc == Z_OK || rc == Z_STREAM_END || rc == Z_BUF_ERROR);
    if (!ok) log_out(what, z.msg ? z.msg : "data too short");
    inflateEnd(&z);
    return ok;
}

struct JpegTables::State {
    jpeg_decompress_struct cinfo;
    ErrorManager err;
    jpeg_source_mgr src;
    // Kept here rather than as a local of decode(), so a longjmp cannot skip its destructor.
    std::vector<uint8_t> row;
    bool created = false;
};

JpegTables::JpegTables() : state_(std::make_unique<State>()) {}

JpegTables::~JpegTables() {
    if (state_->created) jpeg_destroy_decompress(&state_->cinfo);
}

bool JpegTables::load(const uint8_t *data, size_t size) {
    State &s = *state_;
    // created is never reset, so a load that failed after creation also blocks later ones, and
    // decode() then keeps returning -1.
    if (s.created) return false; // a second tables tag is refused
    s.cinfo.err = jpeg_std_error(&s.err.pub);
    s.err.pub.error_exit = on_error;
    s.err.pub.output_message = on_message;
    if (setjmp(s.err.jump)) {
        return false;
    }
    jpeg_create_decompress(&s.cinfo);
    s.created = true;
    point_source(s.cinfo, s.src, data, size);
    jpeg_read_header(&s.cinfo, FALSE);
    // Tables that come with an image of their own keep the tables and drop the image.
    jpeg_abort_decompress(&s.cinfo);
    loaded_ = true;
    return true;
}

int JpegTables::decode(Bitmap &bm, const uint8_t *data, size_t size) {
    if (!loaded_) return -1;
    State &s = *state_;
    // Armed anew on each call, because the jump point set by load() belongs to a call that has
    // already returned.
    if (setjmp(s.err.jump)) {
        // Aborting readies cinfo for the next image while keeping the shared tables.
        jpeg_abort_decompress(&s.cinfo);
        bm.pixels.clear();
        return -1;
    }
    point_source(s.cinfo, s.src, data, size);
    if (jpeg_read_header(&s.cinfo, TRUE) != JPEG_HEADER_OK || !read_image(s.cinfo, bm, s.row)) {
        jpeg_abort_decompress(&s.cinfo);
        bm.pixels.clear();
        return -1;
    }
    bm.source = BitmapSource::JpegShared;
    return 0;
}

int decode_jpeg(Bitmap &bm, const uint8_t *data, size_t size, const uint8_t *alpha_data,
                size_t alpha_size) {
    // A private copy, since the swap below writes to it. A leading FF D9 FF D8 becomes FF D8 FF
    // D9, an empty stream that libjpeg reports as tables only.
    std::vector<uint8_t> fixed(data, data + size);
    if (size >= 4 && fixed[0] == 0xFF && fixed[1] == 0xD9 && fixed[2] == 0xFF && fixed[3] == 0xD8)
        std::swap(fixed[1], fixed[3]);
    std::vector<uint8_t> row;
    jpeg_decompress_struct cinfo;
    ErrorManager err;
    jpeg_source_mgr src;
    cinfo.err = jpeg_std_error(&err.pub);
    err.pub.error_exit = on_error;
    err.pub.output_message = on_message;
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&cinfo);
        bm.pixels.clear();
        return -1;
    }
    jpeg_create_decompress(&cinfo);
    point_source(cinfo, src, fixed.data(), fixed.size());
    int rc = jpeg_read_header(&cinfo, FALSE);
    // The image may follow a tables-only stream. src_init leaves the read position alone, so this
    // second header read goes on right after the first stream's end marker.
    if (rc == JPEG_HEADER_TABLES_ONLY) rc = jpeg_read_header(&cinfo, TRUE);
    bool ok = rc == JPEG_HEADER_OK && read_image(cinfo, bm, row);
    jpeg_destroy_decompress(&cinfo);
    if (!ok) {
        bm.pixels.clear();
        return -1;
    }
    bm.source = BitmapSource::JpegOwn;
    if (alpha_data) {
        // The plane's size follows from the decoded pixels and not from the tag, so alpha data
        // that inflates to less makes the whole bitmap fail.
        bm.alpha.assign(bm.pixels.size(), 0);
        if (!inflate_block(alpha_data, alpha_size, bm.alpha.data(), bm.alpha.size(),
                           "Zlib data error : %s\n"))
            return -1;
        bm.source = BitmapSource::JpegAlpha;
    }
    return 0;
}

} // namespace swf
