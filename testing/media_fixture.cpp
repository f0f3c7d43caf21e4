#include "testing/media_fixture.h"

#include "testing/child_process.h"

#include <filesystem>

namespace testing_support {

namespace {
bool wrote(const ChildResult &r, const std::string &path) {
    std::error_code failed;
    return r.exited_with(0) && std::filesystem::file_size(path, failed) > 0 && !failed;
}
} // namespace

bool MakeToneWav(const std::string &path, double seconds) {
    ChildRun run;
    run.argv = {
        "/usr/bin/sox",          "-n",   "-r", "22050", "-c", "1", "-b", "16", path, "synth",
        std::to_string(seconds), "sine", "440"};
    return wrote(run_child(run), path);
}

bool MakeTestClip(const std::string &path, int frames, int rate, int width, int height,
                  bool with_tone) {
    std::string source = "testsrc=size=" + std::to_string(width) + "x" + std::to_string(height) +
                         ":rate=" + std::to_string(rate);
    ChildRun run;
    run.argv = {"/usr/bin/ffmpeg", "-v", "error", "-y", "-f", "lavfi", "-i", source};
    if (with_tone)
        run.argv.insert(run.argv.end(), {"-f", "lavfi", "-i",
                                         "sine=frequency=440:sample_rate=22050:duration=" +
                                             std::to_string(double(frames) / rate),
                                         "-c:a", "pcm_s16le"});
    run.argv.insert(run.argv.end(), {"-frames:v", std::to_string(frames), "-c:v", "mpeg4", "-q:v",
                                     "2", "-g", "1", "-pix_fmt", "yuv420p", path});
    return wrote(run_child(run), path);
}

bool DecodeClipFrame(const std::string &clip, int index, const std::string &png) {
    ChildRun run;
    run.argv = {"/usr/bin/ffmpeg",
                "-v",
                "error",
                "-y",
                "-i",
                clip,
                "-vf",
                "select=eq(n\\," + std::to_string(index) + ")",
                "-frames:v",
                "1",
                png};
    return wrote(run_child(run), png);
}

} // namespace testing_support
