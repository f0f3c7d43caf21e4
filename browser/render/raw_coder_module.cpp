// The raw coder's module over LibRaw: the camera's embedded preview for thumbnails, else the
// full decode with its own white point and gamma. One LibRaw object per call.
#include "outside_raw_coder.h"

#include <jpeglib.h>
#include <libraw/libraw.h>

#include <QByteArray>
#include <QImage>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

// One bin for 16 neighbouring values of a 16-bit brightness: 65535 >> 4 is 4095, the last bin.
// RawPreview::WhitePoint multiplies by the same 16 to get back.
constexpr int kHistogramBins = 4096;
constexpr float kStageStep = 5.0f;
constexpr float kBeforeWriting = 94.0f;

// Starts a binary PPM with one byte per sample; the samples must follow at once as red, green,
// blue.
std::string PpmHeader(int width, int height) {
    return "P6\n" + std::to_string(width) + " " + std::to_string(height) + "\n255\n";
}

// The manager has to stay the first member: libjpeg hands back only a pointer to it, and the error
// handler casts that to the whole structure.
struct JpegError {
    jpeg_error_mgr manager;
    std::jmp_buf back;
};

// A JPEG decoded by libjpeg straight into 32-bit pixels, without a 24-bit pass; false for a
// broken file or one whose colours libjpeg does not turn into RGB (CMYK). No C++ object with a
// destructor lives in this frame, which an error leaves by a jump.
bool DecodeJpegToRgb32(const unsigned char *bytes, unsigned long length, QImage &picture) {
    jpeg_decompress_struct info;
    JpegError error;
    info.err = jpeg_std_error(&error.manager);
    // libjpeg requires that this handler never returns, and its default one ends the process. The
    // jump lands in the setjmp branch below, which frees the decoder.
    error.manager.error_exit = [](j_common_ptr common) {
        std::longjmp(reinterpret_cast<JpegError *>(common->err)->back, 1);
    };
    // Keeps libjpeg's warnings off standard error.
    error.manager.output_message = [](j_common_ptr) {};
    if (setjmp(error.back)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes, length);
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK ||
        (info.jpeg_color_space != JCS_GRAYSCALE && info.jpeg_color_space != JCS_YCbCr &&
         info.jpeg_color_space != JCS_RGB)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    info.out_color_space = JCS_EXT_BGRX; // QImage::Format_RGB32's bytes in memory
    jpeg_start_decompress(&info);
    // The picture belongs to the caller, so an error during the rows may leave it partly filled.
    // The false result is what tells that it must not be used.
    picture = QImage(int(info.output_width), int(info.output_height), QImage::Format_RGB32);
    if (picture.isNull()) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    // Each read writes one row into the picture's own memory and moves output_scanline on, which
    // ends the loop.
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = picture.scanLine(int(info.output_scanline));
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

// The camera's JPEG preview read in place; Qt's reader takes those libjpeg's direct route
// refuses.
QImage DecodeJpegPreview(const libraw_thumbnail_t &thumb) {
    QImage picture;
    if (DecodeJpegToRgb32(reinterpret_cast<const unsigned char *>(thumb.thumb), thumb.tlength,
                          picture))
        return picture;
    // fromRawData makes no copy, which is enough here because the picture is decoded before the
    // thumbnail's memory can go away.
    return QImage::fromData(QByteArray::fromRawData(thumb.thumb, qsizetype(thumb.tlength)), "JPEG");
}

// One file's decoding. Open must succeed before the other calls, which read what it left in m_raw.
// The request may be null for Facts and JpegPreview, but Decode and everything under it reads it
// unchecked.
class LibRawDecode {
public:
    explicit LibRawDecode(const RawDecodeRequest *request = nullptr) : m_request(request) {}

    bool Open(const std::string &path) {
        const int code = m_raw->open_file(path.c_str());
        // Only a failed read is reported, as errno says why. A file LibRaw does not recognise is
        // refused silently.
        if (code == LIBRAW_IO_ERROR)
            std::fprintf(stderr, "%s: %s\n", path.c_str(), std::strerror(errno));
        return code == LIBRAW_SUCCESS;
    }

    RawFacts Facts() const {
        const libraw_data_t &data = m_raw->imgdata;
        // A picture with a colour filter pattern loses one pixel on each side, as WriteBitmap cuts
        // it: 6000 by 4000 is reported as 5998 by 3998.
        const int trim = data.idata.filters ? 1 : 0;
        RawFacts facts;
        facts.width = std::max(data.sizes.width - 2 * trim, 0);
        facts.height = std::max(data.sizes.height - 2 * trim, 0);
        // Counts the bits of the largest sample value: a maximum of 16383 gives 14, and 0 gives 0.
        for (unsigned top = data.color.maximum; top; top >>= 1)
            ++facts.bitDepth;
        facts.maker = data.idata.make;
        facts.model = data.idata.model;
        return facts;
    }

    // Unlike Preview, this hands over the stored JPEG bytes undecoded, and gives nothing for
    // previews in other forms.
    QByteArray JpegPreview() {
        if (m_raw->unpack_thumb() != LIBRAW_SUCCESS) return QByteArray();
        const libraw_thumbnail_t &thumb = m_raw->imgdata.thumbnail;
        if (thumb.tformat != LIBRAW_THUMBNAIL_JPEG || !thumb.thumb || thumb.tlength == 0)
            return QByteArray();
        // A deep copy, since the thumbnail's memory goes with m_raw.
        return QByteArray(thumb.thumb, qsizetype(thumb.tlength));
    }

    // The preview is only a short cut. When it is missing or cannot be read, the full decode takes
    // over, so a null result means that both ways failed or the caller stopped it.
    QImage Decode() {
        QImage picture;
        if (m_request->mode == RawDecoder::THUMBNAIL && m_request->useNativeThumbnails)
            picture = Preview();
        if (picture.isNull()) picture = FullDecode();
        return picture.isNull() ? QImage() : picture.convertToFormat(QImage::Format_RGB32);
    }

private:
    QImage Preview() {
        if (m_raw->unpack_thumb() != LIBRAW_SUCCESS) return QImage();
        libraw_thumbnail_t &thumb = m_raw->imgdata.thumbnail;
        if (!thumb.thumb || thumb.tlength == 0) return QImage();
        // These cameras leave out the first byte of their previews.
        const bool first_byte_lost = std::strncmp(m_raw->imgdata.idata.make, "Minolta", 7) == 0;
        std::vector<unsigned char> samples;
        switch (thumb.tformat) {
        case LIBRAW_THUMBNAIL_JPEG:
            // A JPEG starts with the byte 0xFF, so without it the decoder would refuse the
            // preview. The byte is written into LibRaw's own buffer.
            if (first_byte_lost) thumb.thumb[0] = char(0xFF);
            return DecodeJpegPreview(thumb);
        case LIBRAW_THUMBNAIL_BITMAP:
        case LIBRAW_THUMBNAIL_LAYER:
            samples.assign(thumb.thumb, thumb.thumb + thumb.tlength);
            // A layered preview stores its colours as three separate planes, while the PPM below
            // needs them pixel by pixel.
            if (thumb.tformat == LIBRAW_THUMBNAIL_LAYER) samples = RawPreview::Interleave(samples);
            break;
        case LIBRAW_THUMBNAIL_BITMAP16: {
            // Copied by memcpy because the bytes need not be aligned for 16-bit reads. An odd last
            // byte is dropped by the division.
            std::vector<unsigned short> wide(thumb.tlength / 2);
            std::memcpy(wide.data(), thumb.thumb, wide.size() * 2);
            samples = RawPreview::ScaleTo8Bits(wide);
            break;
        }
        default:
            return QImage();
        }
        if (first_byte_lost && !samples.empty()) samples[0] = 0xFF;
        // The bare samples get a header so that Qt's PPM reader can build the picture from them.
        QByteArray buffer = QByteArray::fromStdString(PpmHeader(thumb.twidth, thumb.theight));
        buffer.append(reinterpret_cast<const char *>(samples.data()), qsizetype(samples.size()));
        return QImage::fromData(buffer, "PPM");
    }

    // Runs unpack, then dcraw_process, then a pass over the pixels that prepares the histogram
    // WriteBitmap needs for its white point.
    QImage FullDecode() {
        // Asks once before the costly work, so a caller that has already stopped pays nothing for
        // it.
        m_progress = 1.0f;
        if (!CheckProgress()) return QImage();
        libraw_output_params_t &params = m_raw->imgdata.params;
        params.user_qual = 1; // VNG
        params.use_camera_wb = 1;
        // Set before unpack, so that both LibRaw stages below report through it and can be
        // stopped.
        m_raw->set_progress_handler(&LibRawDecode::OnLibRawProgress, this);
        if (m_raw->unpack() != LIBRAW_SUCCESS || m_cancelled) return QImage();
        if (m_raw->dcraw_process() != LIBRAW_SUCCESS || m_cancelled || !m_raw->imgdata.image)
            return QImage();
        // The brightness of every pixel and their histogram, in its fourth channel.
        const int width = m_raw->imgdata.sizes.iwidth, height = m_raw->imgdata.sizes.iheight;
        std::vector<unsigned> histogram(kHistogramBins, 0);
        // The index is 64 bits wide, as is the product, so a large picture cannot overflow an int.
        for (long long i = 0; i < (long long)width * height; ++i) {
            unsigned short *pixel = m_raw->imgdata.image[i];
            const double r = pixel[0], g = pixel[1], b = pixel[2];
            // The length of the colour as a vector, capped to fit 16 bits: (3000, 4000, 0) gives
            // 5000 and is counted in bin 312. WriteBitmap reads this value back from the fourth
            // channel.
            pixel[3] =
                static_cast<unsigned short>(std::min(65535.0, std::sqrt(r * r + g * g + b * b)));
            ++histogram[pixel[3] >> 4];
        }
        return WriteBitmap(histogram);
    }

    // Turns the 16-bit pixels into 8-bit ones, scaled by the white point and bent by gamma. A
    // refused progress report gives up the whole picture, not just the rest of it.
    QImage WriteBitmap(const std::vector<unsigned> &histogram) {
        const int width = m_raw->imgdata.sizes.iwidth, height = m_raw->imgdata.sizes.iheight;
        const int trim = m_raw->imgdata.idata.filters ? 1 : 0;
        const int out_width = width - 2 * trim, out_height = height - 2 * trim;
        if (out_width < 1 || out_height < 1) return QImage();
        // WhitePoint can return 0 for a black picture; the floor of 1 keeps the divisions below
        // valid.
        const int white = std::max(RawPreview::WhitePoint(histogram, (long long)width * height), 1);
        // With brightness 1.0 and a white of 3536 this is 0.125. At gamma 1 a pixel of (800, 1600,
        // 2400) then becomes 100, 200 and 300, the last cut to 255.
        const double mul = m_request->brightness * 442 / white;
        const double gamma = m_request->gamma;
        m_progress = kBeforeWriting;
        QImage image(out_width, out_height, QImage::Format_RGB32);
        if (image.isNull()) return QImage();
        for (int r = trim; r < height - trim; ++r) {
            // The rows together add at most 5, taking the progress from 94 to about 99.
            m_progress += 5.0f / float(height);
            if (!CheckProgress()) return QImage();
            QRgb *row = reinterpret_cast<QRgb *>(image.scanLine(r - trim));
            for (int c = trim; c < width - trim; ++c) {
                const unsigned short *pixel = m_raw->imgdata.image[(long long)r * width + c];
                // One factor for all three colours keeps their proportions until one is cut at
                // 255. A brightness of 0 is taken apart because pow of 0 is infinite when gamma is
                // below 1.
                const double scale =
                    pixel[3] ? mul * std::pow(double(pixel[3]) / white, gamma - 1) : 0.0;
                int v[3];
                for (int k = 0; k < 3; ++k)
                    v[k] = int(std::min(255.0, std::trunc(pixel[k] * scale)));
                row[c - trim] = qRgb(v[0], v[1], v[2]);
            }
        }
        return image;
    }

    // Static, as LibRaw takes a plain function; the object travels as the first argument. A result
    // other than 0 makes LibRaw abandon its current stage.
    static int OnLibRawProgress(void *decode, LibRaw_progress, int, int) {
        auto *self = static_cast<LibRawDecode *>(decode);
        // LibRaw's own counts are ignored. Each call adds 5, so 1 becomes 6, then 11, until it
        // stays at 94 and leaves the rest to WriteBitmap.
        self->m_progress = std::min(self->m_progress + kStageStep, kBeforeWriting);
        return self->CheckProgress() ? 0 : 1;
    }

    // A refusal is remembered: later calls return false without asking again. A null pointer or an
    // empty function means that nobody can stop the decode.
    bool CheckProgress() {
        if (m_cancelled) return false;
        const RawDecoder::GoOn *goOn = m_request->goOn;
        if (goOn && *goOn && !(*goOn)(int(m_progress))) m_cancelled = true;
        return !m_cancelled;
    }

    std::unique_ptr<LibRaw> m_raw = std::make_unique<LibRaw>();
    const RawDecodeRequest *m_request;
    float m_progress = 0;
    bool m_cancelled = false;
};

bool Identify(const std::string &path, RawFacts &facts) {
    LibRawDecode decode;
    if (!decode.Open(path)) return false;
    facts = decode.Facts();
    return true;
}

// The facts are filled as soon as the file opens, so they may be set even when false is returned
// for the picture.
bool Decode(const RawDecodeRequest &request, QImage &picture, RawFacts &facts) {
    LibRawDecode decode(&request);
    if (!decode.Open(request.path)) return false;
    facts = decode.Facts();
    picture = decode.Decode();
    return !picture.isNull();
}

// The bytes are replaced in every case, so a failed open leaves them empty rather than with an
// earlier preview.
bool JpegPreview(const std::string &path, QByteArray &bytes) {
    LibRawDecode decode;
    bytes = decode.Open(path) ? decode.JpegPreview() : QByteArray();
    return !bytes.isEmpty();
}

const RawCoder kRawCoder{&Identify, &Decode, &JpegPreview};

} // namespace

extern "C" __attribute__((visibility("default"))) const void *tessary_raw_coder() {
    return &kRawCoder;
}
