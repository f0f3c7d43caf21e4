// The media built-in tests: a sound server of their own, then one application object and one
// script engine for all tests, as the window tests have.
#include "engine/init.h"
#include "platform/gui/tests/application_environment.h"
#include "testing/private_sound_server.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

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
    std::optional<testing_support::PrivateSoundServer> sound;
    if (!testing_support::StartSoundServerForRun(argc, argv, sound)) return 1;
    return run_tests_in_application(argc, argv, "builtins_media_tests",
                                    [] { ASSERT_TRUE(start_sandboxed_script_engine()); });
}
