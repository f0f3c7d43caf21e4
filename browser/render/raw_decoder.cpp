#include "browser/render/raw_decoder.h"

#include <libraw/libraw.h>

#include <QImage>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

constexpr int kHistogramBins = 4096;
constexpr float kStageStep = 5.0f;
constexpr float kBeforeWriting = 94.0f;

std::unique_ptr<KitBitmap> BitmapOf(const QImage &image) {
    if (image.isNull()) return nullptr;
    auto bitmap = std::make_unique<KitBitmap>();
    bitmap->image = image.convertToFormat(QImage::Format_RGB32);
    bitmap->source_bits = 24;
    return bitmap->image.isNull() ? nullptr : std::move(bitmap);
}

std::string PpmHeader(int width, int height) {
    return "P6\n" + std::to_string(width) + " " + std::to_string(height) + "\n255\n";
}

} // namespace

namespace RawPreview {

std::vector<unsigned char> Interleave(const std::vector<unsigned char> &planes) {
    const std::size_t plane = planes.size() / 3;
    std::vector<unsigned char> samples(planes.size());
    for (std::size_t i = 0; i < plane * 3; ++i)
        samples[(i % plane) * 3 + i / plane] = planes[i];
    return samples;
}

std::vector<unsigned char> ScaleTo8Bits(const std::vector<unsigned short> &samples) {
    unsigned largest = 0;
    for (const unsigned short sample : samples)
        largest = std::max<unsigned>(largest, sample);
    std::vector<unsigned char> scaled(samples.size(), 0);
    if (largest == 0) return scaled;
    for (std::size_t i = 0; i < samples.size(); ++i)
        scaled[i] = static_cast<unsigned char>(samples[i] * 255u / largest);
    return scaled;
}

int WhitePoint(const std::vector<unsigned> &histogram, long long pixels) {
    const long long most = (long long)(double(pixels) * 0.01);
    long long sum = 0;
    int bin = int(histogram.size()) - 1;
    for (; bin > 0; --bin) {
        sum += histogram[std::size_t(bin)];
        if (sum > most) break;
    }
    return bin * 16;
}

} // namespace RawPreview

RawDecoder::RawDecoder() : m_raw(std::make_unique<LibRaw>()) {}

RawDecoder::~RawDecoder() = default;

int RawDecoder::OnLibRawProgress(void *decoder, LibRaw_progress, int, int) {
    auto *self = static_cast<RawDecoder *>(decoder);
    self->m_progress = std::min(self->m_progress + kStageStep, kBeforeWriting);
    return self->CheckProgress() ? 0 : 1;
}

bool RawDecoder::CheckProgress() {
    if (m_cancelled) return false;
    if (m_goOn && !m_goOn(int(m_progress))) m_cancelled = true;
    return !m_cancelled;
}

bool RawDecoder::Identify(const std::string &path) {
    if (m_identified) return true;
    const int code = m_raw->open_file(path.c_str());
    if (code == LIBRAW_IO_ERROR)
        std::fprintf(stderr, "%s: %s\n", path.c_str(), std::strerror(errno));
    m_identified = code == LIBRAW_SUCCESS;
    return m_identified;
}

std::unique_ptr<KitBitmap> RawDecoder::Decode(const std::string &path, Mode mode,
                                              bool useNativeThumbnails, const GoOn &goOn,
                                              QSize &outSize) {
    m_mode = mode;
    m_goOn = goOn;
    if (!Identify(path)) return nullptr;
    std::unique_ptr<KitBitmap> bitmap;
    if (mode == THUMBNAIL && useNativeThumbnails) bitmap = Preview();
    if (!bitmap) bitmap = FullDecode();
    if (bitmap && mode == THUMBNAIL) outSize = QSize(GetWidth(path), GetHeight(path));
    m_raw->recycle();
    m_identified = false;
    return bitmap;
}

std::unique_ptr<KitBitmap> RawDecoder::Preview() {
    if (m_raw->unpack_thumb() != LIBRAW_SUCCESS) return nullptr;
    const libraw_thumbnail_t &thumb = m_raw->imgdata.thumbnail;
    if (!thumb.thumb || thumb.tlength == 0) return nullptr;
    std::string header;
    std::vector<unsigned char> samples;
    switch (thumb.tformat) {
    case LIBRAW_THUMBNAIL_JPEG:
        samples.assign(thumb.thumb, thumb.thumb + thumb.tlength);
        break;
    case LIBRAW_THUMBNAIL_BITMAP:
    case LIBRAW_THUMBNAIL_LAYER:
        header = PpmHeader(thumb.twidth, thumb.theight);
        samples.assign(thumb.thumb, thumb.thumb + thumb.tlength);
        if (thumb.tformat == LIBRAW_THUMBNAIL_LAYER) samples = RawPreview::Interleave(samples);
        break;
    case LIBRAW_THUMBNAIL_BITMAP16: {
        header = PpmHeader(thumb.twidth, thumb.theight);
        std::vector<unsigned short> wide(thumb.tlength / 2);
        std::memcpy(wide.data(), thumb.thumb, wide.size() * 2);
        samples = RawPreview::ScaleTo8Bits(wide);
        break;
    }
    default:
        return nullptr;
    }
    // These cameras leave out the first byte of their previews.
    if (std::strncmp(m_raw->imgdata.idata.make, "Minolta", 7) == 0 && !samples.empty())
        samples[0] = 0xFF;
    QByteArray buffer = QByteArray::fromStdString(header);
    buffer.append(reinterpret_cast<const char *>(samples.data()), qsizetype(samples.size()));
    return BitmapOf(QImage::fromData(buffer, header.empty() ? "JPEG" : "PPM"));
}

std::unique_ptr<KitBitmap> RawDecoder::FullDecode() {
    m_progress = 1.0f;
    if (!CheckProgress()) return nullptr;
    libraw_output_params_t &params = m_raw->imgdata.params;
    params.user_qual = 1; // VNG
    params.use_camera_wb = 1;
    m_raw->set_progress_handler(&RawDecoder::OnLibRawProgress, this);
    if (m_raw->unpack() != LIBRAW_SUCCESS || m_cancelled) return nullptr;
    if (m_raw->dcraw_process() != LIBRAW_SUCCESS || m_cancelled || !m_raw->imgdata.image)
        return nullptr;
    // The brightness of every pixel and their histogram, in its fourth channel.
    const int width = m_raw->imgdata.sizes.iwidth, height = m_raw->imgdata.sizes.iheight;
    std::vector<unsigned> histogram(kHistogramBins, 0);
    for (long long i = 0; i < (long long)width * height; ++i) {
        unsigned short *pixel = m_raw->imgdata.image[i];
        const double r = pixel[0], g = pixel[1], b = pixel[2];
        pixel[3] = static_cast<unsigned short>(std::min(65535.0, std::sqrt(r * r + g * g + b * b)));
        ++histogram[pixel[3] >> 4];
    }
    return WriteBitmap(histogram);
}

std::unique_ptr<KitBitmap> RawDecoder::WriteBitmap(const std::vector<unsigned> &histogram) {
    const int width = m_raw->imgdata.sizes.iwidth, height = m_raw->imgdata.sizes.iheight;
    const int trim = m_raw->imgdata.idata.filters ? 1 : 0;
    const int out_width = width - 2 * trim, out_height = height - 2 * trim;
    if (out_width < 1 || out_height < 1) return nullptr;
    const int white = std::max(RawPreview::WhitePoint(histogram, (long long)width * height), 1);
    const double mul = brightness * 442 / white;
    m_progress = kBeforeWriting;
    QImage image(out_width, out_height, QImage::Format_RGB32);
    if (image.isNull()) return nullptr;
    for (int r = trim; r < height - trim; ++r) {
        m_progress += 5.0f / float(height);
        if (!CheckProgress()) return nullptr;
        QRgb *row = reinterpret_cast<QRgb *>(image.scanLine(r - trim));
        for (int c = trim; c < width - trim; ++c) {
            const unsigned short *pixel = m_raw->imgdata.image[(long long)r * width + c];
            const double scale =
                pixel[3] ? mul * std::pow(double(pixel[3]) / white, gamma - 1) : 0.0;
            int v[3];
            for (int k = 0; k < 3; ++k)
                v[k] = int(std::min(255.0, std::trunc(pixel[k] * scale)));
            row[c - trim] = qRgb(v[0], v[1], v[2]);
        }
    }
    return BitmapOf(image);
}

int RawDecoder::GetWidth(const std::string &path) {
    if (!Identify(path)) return 0;
    const int trim = m_raw->imgdata.idata.filters ? 1 : 0;
    return std::max(m_raw->imgdata.sizes.width - 2 * trim, 0);
}

int RawDecoder::GetHeight(const std::string &path) {
    if (!Identify(path)) return 0;
    const int trim = m_raw->imgdata.idata.filters ? 1 : 0;
    return std::max(m_raw->imgdata.sizes.height - 2 * trim, 0);
}

std::string RawDecoder::GetCameraMaker(const std::string &path) {
    return Identify(path) ? std::string(m_raw->imgdata.idata.make) : std::string();
}

std::string RawDecoder::GetCameraName(const std::string &path) {
    if (!Identify(path)) return std::string();
    return std::string(m_raw->imgdata.idata.make) + " " + m_raw->imgdata.idata.model;
}

int RawDecoder::GetBitDepth(const std::string &path) {
    if (!Identify(path)) return 0;
    int bits = 0;
    for (unsigned top = m_raw->imgdata.color.maximum; top; top >>= 1)
        ++bits;
    return bits;
}
