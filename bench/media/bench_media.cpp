// Both sides read the same 20 clips (10 s each, half .avi, half .mov) from the same folder:
// ours opens each through the media device layer and asks its length and frame count;
// ffprobe counts each clip's packets and prints its duration.
#include "interleaved.h"
#include "ratio_reporter.h"

#include "platform/media/media_devices.h"
#include "testing/child_process.h"
#include "testing/media_fixture.h"
#include "testing/temp_folder.h"

#include <QApplication>

#include <benchmark/benchmark.h>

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

void BM_length_ffprobe(benchmark::State &state) {
    for (auto _ : state) {
        for (const std::string &clip : clips()) {
            testing_support::ChildRun run;
            run.argv = {MEDIA_BENCH_FFPROBE,
                        "-v",
                        "error",
                        "-count_packets",
                        "-select_streams",
                        "v:0",
                        "-show_entries",
                        "stream=nb_read_packets:format=duration",
                        "-of",
                        "csv",
                        clip};
            testing_support::ChildResult r = testing_support::run_child(run);
            if (!r.exited_with(0) ||
                r.output.find(std::to_string(CLIP_FRAMES)) == std::string::npos) {
                state.SkipWithError("ffprobe failed");
                return;
            }
        }
    }
}

BENCHMARK(BM_length_ours)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_length_ffprobe)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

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
        std::vector<std::pair<std::string, std::string>>{{"BM_length_ours", "BM_length_ffprobe"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
