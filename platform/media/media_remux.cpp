/*
 * Copies the packets of the sound and picture streams, without decoding them, into a .part file
 * beside the target and renames that file once the trailer is written. RemuxMediaFile opens the
 * source and copy_streams does the rest, both passing on FFmpeg's negative error codes. All
 * handles sit in a RemuxFiles, whose scope ends before the rename, so the output is flushed and
 * closed by then.
 */
#include "platform/media/media_remux.h"

extern "C" {
#include <libavformat/avformat.h>
}

#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

namespace {

struct RemuxFiles {
    AVFormatContext *in = nullptr;
    AVFormatContext *out = nullptr;
    AVPacket *packet = nullptr;
    ~RemuxFiles() {
        av_packet_free(&packet);
        if (out) {
            // Freeing the output context does not close the file opened with avio_open, so that is
            // done first.
            if (out->pb) avio_closep(&out->pb);
            avformat_free_context(out);
        }
        if (in) avformat_close_input(&in);
    }
};

std::string remux_error(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

int copy_streams(RemuxFiles &f, const std::string &temp, const std::string &to,
                 std::vector<int> *map) {
    // The format is guessed from the final name, because the temporary one ends in .part.
    int code = avformat_alloc_output_context2(&f.out, nullptr, nullptr, to.c_str());
    if (code < 0 || !f.out) return code < 0 ? code : AVERROR(EINVAL);
    for (unsigned i = 0; i < f.in->nb_streams; ++i) {
        AVCodecParameters *source = f.in->streams[i]->codecpar;
        bool kept =
            source->codec_type == AVMEDIA_TYPE_VIDEO || source->codec_type == AVMEDIA_TYPE_AUDIO;
        // One entry per input stream, taken before the output stream is added so that the count is
        // its index. Subtitle, video, audio gives -1, 0, 1.
        map->push_back(kept ? int(f.out->nb_streams) : -1);
        if (!kept) continue;
        AVStream *stream = avformat_new_stream(f.out, nullptr);
        if (!stream) return AVERROR(ENOMEM);
        if ((code = avcodec_parameters_copy(stream->codecpar, source)) < 0) return code;
        // The tag belongs to the source container and may be invalid in the new one; 0 lets the
        // muxer pick its own.
        stream->codecpar->codec_tag = 0;
        // Only a hint: writing the header may change it, which is why packets are rescaled below
        // with the target's actual time base.
        stream->time_base = f.in->streams[i]->time_base;
    }
    if ((code = avio_open(&f.out->pb, temp.c_str(), AVIO_FLAG_WRITE)) < 0) return code;
    if ((code = avformat_write_header(f.out, nullptr)) < 0) return code;
    f.packet = av_packet_alloc();
    if (!f.packet) return AVERROR(ENOMEM);
    while ((code = av_read_frame(f.in, f.packet)) >= 0) {
        int index = f.packet->stream_index;
        // Drops streams that were not kept, and any that first turned up while reading and so have
        // no entry in the map.
        if (index < 0 || unsigned(index) >= map->size() || (*map)[index] < 0) {
            av_packet_unref(f.packet);
            continue;
        }
        AVStream *target = f.out->streams[(*map)[index]];
        // A time of 40 in 1/1000 s becomes 3600 in 1/90000 s.
        av_packet_rescale_ts(f.packet, f.in->streams[index]->time_base, target->time_base);
        f.packet->stream_index = (*map)[index];
        // The byte position was the source file's; -1 marks it unknown.
        f.packet->pos = -1;
        // Takes over the packet's reference and leaves it blank, so no unref is needed before the
        // next read.
        if ((code = av_interleaved_write_frame(f.out, f.packet)) < 0) return code;
    }
    // End of file is the normal way out of the loop; any other code is a real read error.
    if (code != AVERROR_EOF) return code;
    return av_write_trailer(f.out);
}

} // namespace

bool RemuxMediaFile(const std::string &from, const std::string &to, std::string *error) {
    std::string temp = to + ".part";
    int code = 0;
    {
        RemuxFiles f;
        code = avformat_open_input(&f.in, from.c_str(), nullptr, nullptr);
        if (code < 0) f.in = nullptr;
        if (code >= 0) code = avformat_find_stream_info(f.in, nullptr);
        std::vector<int> map;
        if (code >= 0) code = copy_streams(f, temp, to, &map);
    }
    std::error_code failed;
    // Being in the same directory, the temporary file can replace the target in one step.
    if (code >= 0) std::filesystem::rename(temp, to, failed);
    if (code >= 0 && !failed) return true;
    std::filesystem::remove(temp, failed);
    if (error)
        *error = "cannot write " + to + ": " + (code < 0 ? remux_error(code) : "rename failed");
    return false;
}
