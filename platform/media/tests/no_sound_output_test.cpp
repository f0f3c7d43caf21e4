// With no sound output at all (the sound server named does not exist), a sound cannot open
// and says why; a clip still opens and keeps its frames.
#include "platform/media/media_devices.h"

#include "testing/media_fixture.h"
#include "testing/temp_folder.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(NoSoundOutput, ASoundCannotOpenAndSaysWhy) {
    testing_support::TempFolder folder("tessary-silent");
    std::string tone = folder.file("tone.wav");
    std::string clip = folder.file("clip.avi");
    ASSERT_TRUE(testing_support::MakeToneWav(tone, 1));
    ASSERT_TRUE(testing_support::MakeTestClip(clip, 20, 10, 160, 120));
    EXPECT_FALSE(CurrentMediaBackend().CanPlay());
    std::string error;
    EXPECT_EQ(OpenMediaDevice(tone, std::string(), &error), 0u);
    EXPECT_EQ(error, "No sound output is available");
    MediaDeviceId id = OpenMediaDevice(clip, std::string(), &error);
    ASSERT_NE(id, 0u) << error;
    EXPECT_EQ(FindMediaDevice(id)->Length(), 20);
    CloseMediaDevice(id);
}

} // namespace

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
    // A server that is not there, and no server started on demand.
    setenv("PULSE_SERVER", "unix:/nonexistent/tessary-no-sound", 1);
    setenv("PULSE_CLIENTCONFIG", "/dev/null", 1);
    testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
