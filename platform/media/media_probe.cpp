// Reads only the container: headers first, packets of the picture stream counted when the
// headers do not give the frame count. Nothing is decoded.
#include "platform/media/media_probe.h"

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/avutil.h>
}

#include <cmath>

namespace {

// Closes the input on every way out of ProbeMedia, including the early error returns.
struct FormatCloser {
    AVFormatContext *context = nullptr;
    ~FormatCloser() {
        if (context) avformat_close_input(&context);
    }
};

std::string av_error_text(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

// Takes one packet as one frame. It reads on to the end of the file or the first read error, so
// the context is used up afterwards and this has to be the last thing read from it. Gives 0 when
// no packet can be allocated.
std::int64_t count_stream_packets(AVFormatContext *context, int stream) {
    AVPacket *packet = av_packet_alloc();
    if (!packet) return 0;
    std::int64_t count = 0;
    while (av_read_frame(context, packet) >= 0) {
        if (packet->stream_index == stream) ++count;
        // av_read_frame hands over a new reference each time; without this the packet's data would
        // leak.
        av_packet_unref(packet);
    }
    av_packet_free(&packet);
    return count;
}

std::int64_t duration_ms_of(const AVFormatContext *context, const AVStream *stream) {
    // The container's duration is in microseconds: 2500000 / 1000 gives 2500 ms, with any
    // remainder dropped.
    if (context->duration > 0) return context->duration / (AV_TIME_BASE / 1000);
    // Otherwise the picture stream's own ticks are used: 180000 ticks of 1/90000 s make 2000 ms.
    // With neither known the duration is 0.
    if (stream && stream->duration > 0)
        return std::int64_t(
            std::llround(double(stream->duration) * av_q2d(stream->time_base) * 1000));
    return 0;
}

} // namespace

MediaInfo ProbeMedia(const std::string &path) {
    MediaInfo info;
    FormatCloser file;
    int code = avformat_open_input(&file.context, path.c_str(), nullptr, nullptr);
    if (code < 0) {
        file.context = nullptr;
        info.error = av_error_text(code);
        return info;
    }
    code = avformat_find_stream_info(file.context, nullptr);
    if (code < 0) {
        info.error = av_error_text(code);
        return info;
    }
    // A negative result means there is no such stream, which is not an error by itself.
    int picture = av_find_best_stream(file.context, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    info.has_audio = av_find_best_stream(file.context, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0) >= 0;
    const AVStream *stream = picture >= 0 ? file.context->streams[picture] : nullptr;
    info.duration_ms = duration_ms_of(file.context, stream);
    if (stream) {
        // The average rate comes first and the stream's base rate stands in when it is unknown. A
        // zero denominator is kept away from the division.
        AVRational rate =
            stream->avg_frame_rate.num > 0 ? stream->avg_frame_rate : stream->r_frame_rate;
        info.frame_rate = rate.den > 0 ? av_q2d(rate) : 0;
        info.width = stream->codecpar->width;
        info.height = stream->codecpar->height;
        // nb_frames is 0 when the headers give no count; only then is the whole file read.
        info.frame_count =
            stream->nb_frames > 0 ? stream->nb_frames : count_stream_packets(file.context, picture);
        // Needs the count and duration found above: 50 frames in 2000 ms give 25 per second.
        if (info.frame_rate <= 0 && info.duration_ms > 0)
            info.frame_rate = double(info.frame_count) * 1000 / double(info.duration_ms);
    }
    if (!stream && !info.has_audio) {
        info.error = "no sound or picture";
        return info;
    }
    info.ok = true;
    return info;
}
