// One private sound server and one application object for the whole run.
#include "testing/private_sound_server.h"

#include <QApplication>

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
    testing::InitGoogleTest(&argc, argv);
    if (!listing) sound.emplace();
    if (sound && !sound->running()) {
        fprintf(stderr, "the private sound server did not start\n");
        return 1;
    }
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
