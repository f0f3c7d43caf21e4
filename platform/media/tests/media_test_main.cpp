// One private sound server and one application object for the whole run.
#include "testing/private_sound_server.h"

#include <QApplication>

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
    testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
