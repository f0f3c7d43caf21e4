// Arbitrary model files, with their last selection, read by the monitor calibration's loader;
// the selection and the gamma table are then made from whatever it read.
#include "colour/colour_tune.h"

#include "platform/base/windows_folder.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Runs its set-up on the first call only. The process id in the name keeps parallel fuzzing
// processes from overwriting each other's settings file.
const std::string &fuzz_folder() {
    static const std::string folder = [] {
        std::string path = (std::filesystem::temp_directory_path() /
                            ("fuzz_colour_settings." + std::to_string(::getpid())))
                               .string();
        std::filesystem::create_directories(path);
        platform_set_windows_folder(path);
        // A function for atexit can capture nothing, so the folder is asked back from the
        // platform; the error_code form keeps a failed removal from throwing during exit.
        std::atexit([] {
            std::error_code error;
            std::filesystem::remove_all(platform_windows_folder(), error);
        });
        return path;
    }();
    return folder;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const std::string profile = fuzz_folder() + "/colortun.ini";
    if (std::FILE *f = std::fopen(profile.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    // This state outlives one input, so it is reset to let a failure be reproduced from its input
    // alone.
    ColorTune() = ColorTuneState{};
    std::vector<std::string> names;
    if (LoadColorTuneSettings(&names)) {
        SelectMonitorModel(ColorTune().selectedModel);
        // Whatever levels the file gave, the table must keep its fixed size.
        if (GammaTableBytes(ColorTune().levels).size() != GAMMA_TABLE_FILE_SIZE) __builtin_trap();
    }
    return 0;
}
