/*
 * Wraps the codec in a decoder that moves one way through three stages: made, header read,
 * started. A later step runs the earlier ones itself, so asking for a row is enough to read the
 * header and start decompression. Once the decoder is made, a codec error jumps back to the
 * function that called the codec and marks the decoder failed; header, start and row calls then
 * return false, and only a new decoder can go on. The IPTC and EXIF blocks are copied out at the
 * header and belong to the decoder until they are taken.
 */
#include "filters/jpg_in/jpeg_decoder.h"

#include "filters/common/byte_order.h"
#include "filters/common/limits.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <jpeglib.h>
#include <new>

namespace jpg_in {

namespace {

// pub must stay first: error_exit turns the codec's jpeg_error_mgr pointer back into this struct.
struct ErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
};

struct Source {
    jpeg_source_mgr pub;
    CIOParent *stream;
    JOCTET buffer[4096];
};

} // namespace

// The codec keeps pointers to error and, for a stream, to source inside this object, so it must
// stay at one address from make to decoder_delete.
struct JpegDecoder {
    jpeg_decompress_struct cinfo;
    ErrorManager error;
    Source source;
    bool memory;
    bool failed;
    int stage; // 0 made, 1 header read, 2 started
    int scale; // the denominator of the decoded size, 0 for whole
    JpegHeader header;
    MemHandle iptc, exif;
};

namespace {

const JOCTET kFakeEnd[2] = {0xFF, JPEG_EOI};

void error_exit(j_common_ptr cinfo) {
    auto *e = reinterpret_cast<ErrorManager *>(cinfo->err);
    std::longjmp(e->jump, 1);
}

void no_message(j_common_ptr, int) {}
void no_output(j_common_ptr) {}

void init_source(j_decompress_ptr) {}
void term_source(j_decompress_ptr) {}

// Returns TRUE even at the end of the data, so the codec never suspends and decoder_start need not
// check what jpeg_start_decompress returns. If the stream ends within the picture data, the end
// marker lets the codec fill in the missing part, and those rows still count as decoded.
boolean fill_buffer(j_decompress_ptr cinfo) {
    auto *s = reinterpret_cast<Source *>(cinfo->src);
    std::uint32_t got = 0;
    if (!s->stream->Read(s->buffer, sizeof s->buffer, &got) || got == 0) {
        // Past the data: an end marker, as the codec's own sources do.
        s->pub.next_input_byte = kFakeEnd;
        s->pub.bytes_in_buffer = 2;
        return TRUE;
    }
    s->pub.next_input_byte = s->buffer;
    s->pub.bytes_in_buffer = got;
    return TRUE;
}

void skip_data(j_decompress_ptr cinfo, long count) {
    auto *s = reinterpret_cast<Source *>(cinfo->src);
    if (count <= 0) return;
    if (std::size_t(count) <= s->pub.bytes_in_buffer) {
        s->pub.next_input_byte += count;
        s->pub.bytes_in_buffer -= std::size_t(count);
        return;
    }
    // With 1000 bytes buffered and 5000 to skip, the stream moves on by 4000; the emptied buffer
    // makes the codec call fill_buffer for its next byte.
    count -= static_cast<long>(s->pub.bytes_in_buffer);
    s->pub.bytes_in_buffer = 0;
    if (s->stream && !s->stream->Seek(kSeekCurrent, count)) fill_buffer(cinfo);
}

JpegDecoder *make(CIOParent *stream, const std::uint8_t *data, std::size_t size) {
    // Value-initialised, so jpeg_destroy_decompress finds no memory manager to use if the codec
    // fails before making one.
    auto *d = new (std::nothrow) JpegDecoder();
    if (!d) return nullptr;
    d->cinfo.err = jpeg_std_error(&d->error.pub);
    d->error.pub.error_exit = error_exit;
    d->error.pub.emit_message = no_message;
    d->error.pub.output_message = no_output;
    if (setjmp(d->error.jump)) {
        jpeg_destroy_decompress(&d->cinfo);
        delete d;
        return nullptr;
    }
    // This clears cinfo except for err and client_data, so the source and the marker requests must
    // be set after it.
    jpeg_create_decompress(&d->cinfo);
    if (stream) {
        d->source.stream = stream;
        d->source.pub.init_source = init_source;
        d->source.pub.fill_input_buffer = fill_buffer;
        d->source.pub.skip_input_data = skip_data;
        d->source.pub.resync_to_restart = jpeg_resync_to_restart;
        d->source.pub.term_source = term_source;
        d->cinfo.src = &d->source.pub;
    } else {
        d->memory = true;
        // Keeps the pointer and copies nothing: data must outlive the decoder.
        jpeg_mem_src(&d->cinfo, data, static_cast<unsigned long>(size));
    }
    jpeg_save_markers(&d->cinfo, JPEG_COM, 0xFFFF);
    jpeg_save_markers(&d->cinfo, JPEG_APP0 + 1, 0xFFFF);
    jpeg_save_markers(&d->cinfo, JPEG_APP0 + 13, 0xFFFF);
    return d;
}

MemHandle copy_block(const std::uint8_t *head4, const std::uint8_t *data, std::size_t n) {
    MemHandle h = mem_alloc(kMemMoveable | kMemZeroInit, n + 4);
    auto *p = static_cast<std::uint8_t *>(mem_lock(h));
    if (!p) {
        mem_free(h);
        return 0;
    }
    std::memcpy(p, head4, 4);
    std::memcpy(p + 4, data, n);
    mem_unlock(h);
    return h;
}

// An image resource 0x0404 (IPTC) of a Photoshop APP13 segment.
MemHandle iptc_of(const std::uint8_t *m, std::size_t n) {
    if (n < 22 || std::memcmp(m + 14, "8BIM\x04\x04", 6) != 0) return 0;
    std::size_t at = 20;
    // With an empty name m[20] is 0, so name is 1, padded to 2: the size sits at 22 and the data
    // begins at 26.
    const std::size_t name = 1 + std::size_t(m[at]);
    at += name + (name & 1); // the Pascal name is padded to an even length
    if (at + 4 > n) return 0;
    const std::uint32_t size = filters::be32(m + at);
    if (size > n - at - 4) return 0;
    return copy_block(m + at, m + at + 4, size);
}

MemHandle exif_of(const std::uint8_t *m, std::size_t n) {
    if (n < 7 || std::memcmp(m, "Exif\0\0", 6) != 0) return 0;
    // 300 bytes of TIFF data give the count bytes 44, 1, 0, 0.
    std::uint8_t count[4];
    const std::uint32_t size = static_cast<std::uint32_t>(n - 6);
    count[0] = std::uint8_t(size), count[1] = std::uint8_t(size >> 8);
    count[2] = std::uint8_t(size >> 16), count[3] = std::uint8_t(size >> 24);
    return copy_block(count, m + 6, size);
}

// Blocks are copied because the codec frees its saved markers with cinfo. The first usable segment
// of a kind wins; a later one is looked at only while the slot is empty.
void capture_markers(JpegDecoder *d) {
    for (jpeg_saved_marker_ptr m = d->cinfo.marker_list; m; m = m->next) {
        if (m->marker == JPEG_COM && m->data_length >= 7 && std::memcmp(m->data, "SAMSUNG", 7) == 0)
            d->header.samsung = true;
        if (m->marker == JPEG_APP0 + 13 && !d->iptc) d->iptc = iptc_of(m->data, m->data_length);
        if (m->marker == JPEG_APP0 + 1 && !d->exif) d->exif = exif_of(m->data, m->data_length);
    }
}

} // namespace

JpegDecoder *decoder_new(CIOParent *stream) {
    return stream ? make(stream, nullptr, 0) : nullptr;
}

JpegDecoder *decoder_new_memory(const std::uint8_t *data, std::size_t size) {
    return data && size ? make(nullptr, data, size) : nullptr;
}

void decoder_delete(JpegDecoder *d) {
    if (!d) return;
    jpeg_destroy_decompress(&d->cinfo);
    if (d->iptc) mem_free(d->iptc);
    if (d->exif) mem_free(d->exif);
    delete d;
}

bool decoder_set_scale(JpegDecoder *d, int denominator) {
    if (!d || d->stage != 0 ||
        (denominator != 1 && denominator != 2 && denominator != 4 && denominator != 8))
        return false;
    d->scale = denominator;
    return true;
}

bool decoder_header(JpegDecoder *d, JpegHeader *out) {
    if (!d || d->failed) return false;
    if (d->stage == 0) {
        // The jump target is set anew in each function that calls the codec, since a jump into a
        // function that has already returned is undefined.
        if (setjmp(d->error.jump)) {
            d->failed = true;
            return false;
        }
        jpeg_read_header(&d->cinfo, TRUE);
        d->stage = 1;
        JpegHeader &h = d->header;
        h.width = d->cinfo.image_width;
        h.height = d->cinfo.image_height;
        if (d->scale > 1) {
            d->cinfo.scale_num = 1;
            d->cinfo.scale_denom = unsigned(d->scale);
            d->cinfo.out_color_space =
                d->cinfo.jpeg_color_space == JCS_GRAYSCALE ? JCS_GRAYSCALE : JCS_EXT_BGR;
            // Sizes round up: 1001 pixels at 1/8 give 126.
            jpeg_calc_output_dimensions(&d->cinfo);
            h.width = d->cinfo.output_width;
            h.height = d->cinfo.output_height;
        }
        h.components = d->cinfo.num_components;
        h.colourSpace = d->cinfo.jpeg_color_space;
        h.densityUnit = d->cinfo.density_unit;
        h.xDensity = d->cinfo.X_density;
        h.yDensity = d->cinfo.Y_density;
        capture_markers(d);
        if (std::uint64_t(h.width) * h.height * 4 > filters::kMaxDecodedBytes) {
            d->failed = true;
            return false;
        }
    }
    if (out) *out = d->header;
    return true;
}

bool decoder_start(JpegDecoder *d) {
    if (!decoder_header(d, nullptr)) return false;
    if (d->stage == 2) return true;
    if (setjmp(d->error.jump)) {
        d->failed = true;
        return false;
    }
    const bool grey = d->cinfo.jpeg_color_space == JCS_GRAYSCALE;
    d->cinfo.out_color_space = grey ? JCS_GRAYSCALE : JCS_EXT_BGR;
    jpeg_start_decompress(&d->cinfo);
    d->stage = 2;
    return true;
}

bool decoder_row(JpegDecoder *d, std::uint8_t *row) {
    if (!decoder_start(d) || d->cinfo.output_scanline >= d->cinfo.output_height) return false;
    if (setjmp(d->error.jump)) {
        d->failed = true;
        return false;
    }
    JSAMPROW rows[1] = {row};
    return jpeg_read_scanlines(&d->cinfo, rows, 1) == 1;
}

std::uint32_t decoder_rows_done(const JpegDecoder *d) {
    return d && d->stage == 2 ? d->cinfo.output_scanline : 0;
}

std::uint32_t decoder_row_bytes(const JpegDecoder *d) {
    // The width is 0 until decoder_header has succeeded, and d must not be null.
    return d->header.width * (d->cinfo.jpeg_color_space == JCS_GRAYSCALE ? 1 : 3);
}

MemHandle decoder_take_iptc(JpegDecoder *d) {
    const MemHandle h = d ? d->iptc : 0;
    // Clearing the field makes the caller the owner; otherwise decoder_delete would free the block
    // as well.
    if (d) d->iptc = 0;
    return h;
}

MemHandle decoder_take_exif(JpegDecoder *d) {
    const MemHandle h = d ? d->exif : 0;
    if (d) d->exif = 0;
    return h;
}

} // namespace jpg_in
