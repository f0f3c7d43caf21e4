// Both sides read the same 20 clips (10 s each, half .avi, half .mov) from the same folder in
// this process: ours opens each through the media device layer and asks its length and frame
// count; the peer opens each with ffprobe's own library, libavformat, reads its headers and
// stream information and takes the picture stream's frame count from them, counting packets
// only where the headers do not give it, as ffprobe does for that entry.
#include "interleaved.h"
#include "ratio_reporter.h"

#include "platform/media/media_devices.h"
#include "testing/media_fixture.h"
#include "testing/temp_folder.h"

#include <QApplication>

#include <benchmark/benchmark.h>

extern "C" {
#include <libavformat/avformat.h>
}

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int CLIPS = 20;
constexpr int CLIP_FRAMES = 250; // 10 s at 25 frames a second

std::vector<std::string> &clips() {
    static std::vector<std::string> files;
    return files;
}

void BM_length_ours(benchmark::State &state) {
    for (auto _ : state) {
        std::int64_t frames = 0;
        for (const std::string &clip : clips()) {
            std::string error;
            MediaDeviceId id = OpenMediaDevice(clip, std::string(), &error);
            if (!id) {
                state.SkipWithError(error.c_str());
                return;
            }
            frames += FindMediaDevice(id)->Length();
            CloseMediaDevice(id);
        }
        if (frames != CLIPS * CLIP_FRAMES) state.SkipWithError("wrong frame count");
    }
}

// The frame count of a clip's picture stream through libavformat; -1 when it cannot be read.
std::int64_t libav_frames(const std::string &clip) {
    AVFormatContext *context = nullptr;
    if (avformat_open_input(&context, clip.c_str(), nullptr, nullptr) < 0) return -1;
    std::int64_t frames = -1;
    const int picture = avformat_find_stream_info(context, nullptr) < 0
                            ? -1
                            : av_find_best_stream(context, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (picture >= 0) {
        frames = context->streams[picture]->nb_frames;
        if (frames <= 0) {
            frames = 0;
            AVPacket *packet = av_packet_alloc();
            while (packet && av_read_frame(context, packet) >= 0) {
                if (packet->stream_index == picture) ++frames;
                av_packet_unref(packet);
            }
            av_packet_free(&packet);
        }
    }
    avformat_close_input(&context);
    return frames;
}

void BM_length_libav(benchmark::State &state) {
    for (auto _ : state) {
        std::int64_t frames = 0;
        for (const std::string &clip : clips())
            frames += libav_frames(clip);
        if (frames != CLIPS * CLIP_FRAMES) state.SkipWithError("wrong frame count");
    }
}

BENCHMARK(BM_length_ours)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_length_libav)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    testing_support::TempFolder folder("tessary-bench-media");
    for (int i = 0; i < CLIPS; ++i) {
        std::string clip = folder.file("clip" + std::to_string(i) + (i % 2 ? ".mov" : ".avi"));
        if (!testing_support::MakeTestClip(clip, CLIP_FRAMES, 25, 320, 240)) {
            std::fprintf(stderr, "cannot make %s\n", clip.c_str());
            return 1;
        }
        clips().push_back(clip);
    }
    InitializeInterleaved(&argc, argv);
    RatioReporter reporter(
        std::vector<std::pair<std::string, std::string>>{{"BM_length_ours", "BM_length_libav"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
