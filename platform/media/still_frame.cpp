/*
 * Decodes one frame of a video file into a QImage with the FFmpeg libraries, apart from any
 * player. The frame number becomes a timestamp, the file is sought to a key frame at or before it,
 * and decoding runs forward until a frame reaches that time. If the stream ends first, the last
 * decoded frame is used instead. One Decoding object owns what a call allocates, so an early
 * return releases it. Failure is told by a null image, without a reason.
 */
#include "platform/media/still_frame.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <cmath>

namespace {

// Starts out null or freshly allocated and is filled step by step. The FFmpeg free functions used
// here accept null, so it can be destroyed at any stage of that filling.
struct Decoding {
    AVFormatContext *format = nullptr;
    AVCodecContext *codec = nullptr;
    AVPacket *packet = av_packet_alloc();
    AVFrame *frame = av_frame_alloc();
    AVFrame *previous = av_frame_alloc();
    SwsContext *scaler = nullptr;
    ~Decoding() {
        sws_freeContext(scaler);
        av_frame_free(&previous);
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&codec);
        if (format) avformat_close_input(&format);
    }
};

QImage to_image(Decoding &d, const AVFrame *frame) {
    // A frame that was never filled has size zero, so a stream that gave no picture at all ends
    // here as a null image.
    if (frame->width <= 0 || frame->height <= 0) return QImage();
    d.scaler = sws_getCachedContext(d.scaler, frame->width, frame->height,
                                    AVPixelFormat(frame->format), frame->width, frame->height,
                                    AV_PIX_FMT_BGRA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!d.scaler) return QImage();
    QImage image(frame->width, frame->height, QImage::Format_RGB32);
    if (image.isNull()) return QImage();
    std::uint8_t *planes[4] = {image.bits(), nullptr, nullptr, nullptr};
    const int strides[4] = {int(image.bytesPerLine()), 0, 0, 0};
    sws_scale(d.scaler, frame->data, frame->linesize, 0, frame->height, planes, strides);
    return image;
}

} // namespace

QImage DecodeStillFrame(const std::string &path, std::int64_t frame, double frame_rate) {
    if (frame < 0 || !(frame_rate > 0)) return QImage();
    Decoding d;
    if (!d.packet || !d.frame || !d.previous) return QImage();
    if (avformat_open_input(&d.format, path.c_str(), nullptr, nullptr) < 0) {
        d.format = nullptr;
        return QImage();
    }
    if (avformat_find_stream_info(d.format, nullptr) < 0) return QImage();
    const AVCodec *decoder = nullptr;
    const int stream = av_find_best_stream(d.format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (stream < 0 || !decoder) return QImage();
    const AVStream *video = d.format->streams[stream];
    d.codec = avcodec_alloc_context3(decoder);
    if (!d.codec || avcodec_parameters_to_context(d.codec, video->codecpar) < 0 ||
        avcodec_open2(d.codec, decoder, nullptr) < 0)
        return QImage();
    // The first time in the stream's time base after the middle of the frame before.
    const double seconds = (double(frame) - 0.5) / frame_rate;
    const std::int64_t start = video->start_time == AV_NOPTS_VALUE ? 0 : video->start_time;
    // Aiming half a frame early absorbs rounding in the timestamps. Frame 10 at 10 frames a second
    // gives 0.95 s; in a time base of 1/10 that is 9.5, rounded up to 10, so frame 9 is passed
    // over and frame 10 taken. Frame 0 would give a negative time and is held at the start.
    const std::int64_t target =
        start + std::int64_t(std::ceil(std::max(0.0, seconds) / av_q2d(video->time_base)));
    if (av_seek_frame(d.format, stream, target, AVSEEK_FLAG_BACKWARD) < 0) return QImage();
    bool draining = false;
    while (!draining) {
        if (av_read_frame(d.format, d.packet) < 0) {
            draining = true;
            // The null packet tells the decoder that no more input comes, so it hands out the
            // frames it was still holding back; without it the last ones could be lost.
            avcodec_send_packet(d.codec, nullptr);
        } else if (d.packet->stream_index != stream) {
            av_packet_unref(d.packet);
            continue;
        } else {
            const int sent = avcodec_send_packet(d.codec, d.packet);
            av_packet_unref(d.packet);
            if (sent < 0 && sent != AVERROR(EAGAIN)) return QImage();
        }
        while (avcodec_receive_frame(d.codec, d.frame) == 0) {
            const std::int64_t at = d.frame->best_effort_timestamp;
            if (at != AV_NOPTS_VALUE && at >= target) return to_image(d, d.frame);
            // Keeps the newest frame that came too early, for use if the stream ends. The old one
            // is released first because av_frame_move_ref overwrites its destination without
            // freeing it.
            av_frame_unref(d.previous);
            av_frame_move_ref(d.previous, d.frame);
        }
    }
    return to_image(d, d.previous); // past the last frame: the last one
}
