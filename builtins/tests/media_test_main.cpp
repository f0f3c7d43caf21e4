// The media built-in tests: a sound server of their own, then one application object and one
// script engine for all tests, as the window tests have.
#include "engine/init.h"
#include "platform/gui/tests/application_environment.h"
#include "testing/private_sound_server.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

// The toolkit's ffmpeg media plugin leaves the option dictionary of each decoder it opens;
// the ffmpeg libraries keep no frame pointers, so only a full unwind reaches the plugin.
extern "C" const char *__lsan_default_suppressions() {
    return "leak:libffmpegmediaplugin.so\n";
}
extern "C" const char *__asan_default_options() {
    return "fast_unwind_on_malloc=0";
}

int main(int argc, char **argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Listing the tests plays nothing, so it needs no server.
    bool listing = false;
    for (int i = 1; i < argc; ++i)
        listing = listing || std::string(argv[i]) == "--gtest_list_tests";
    std::optional<testing_support::PrivateSoundServer> sound;
    if (!listing) sound.emplace();
    if (sound && !sound->running()) {
        std::fprintf(stderr, "the private sound server did not start\n");
        return 1;
    }
    return run_tests_in_application(argc, argv, "builtins_media_tests",
                                    [] { ASSERT_TRUE(start_sandboxed_script_engine()); });
}
