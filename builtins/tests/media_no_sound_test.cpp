// The sound built-ins with no sound output at all (the sound server named does not exist): a
// tone cannot play, the script hears no, and the user is told why in one message.
#include "media_test_support.h"

#include "engine/init.h"
#include "engine/script_values.h"
#include "platform/gui/message_box.h"
#include "platform/gui/message_ids.h"
#include "platform/gui/tests/application_environment.h"
#include "platform/media/media_devices.h"
#include "testing/media_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::vector<std::string> &shown_messages() {
    static std::vector<std::string> texts;
    return texts;
}

int keep_message(WindowHandle, const char *text, const char *, std::uint32_t) {
    shown_messages().push_back(text ? text : "");
    return IDOK;
}

class NoSound : public MediaBuiltinsTest {
protected:
    void SetUp() override {
        MediaBuiltinsTest::SetUp();
        SetMediaBackend(nullptr);
        shown_messages().clear();
        previous = set_message_box_hook(keep_message);
    }
    void TearDown() override {
        set_message_box_hook(previous);
        MediaBuiltinsTest::TearDown();
    }
    MessageBoxHook previous = nullptr;
};

TEST_F(NoSound, AToneAnswersNoAndOneMessageSaysWhy) {
    const std::string tone = folder.file("tone.wav");
    ASSERT_TRUE(testing_support::MakeToneWav(tone, 1));
    ASSERT_EQ(run("r = snd_send \"" + tone + "\""), 1) << console();
    EXPECT_TRUE(is_logical_word(find_variable("r"), "no"));
    EXPECT_EQ(shown_messages(), std::vector<std::string>{"No sound output is available"});
    EXPECT_EQ(events(), "open") << "nothing played";
    EXPECT_EQ(run("r = snd_send \"PLAY\""), 1);
    EXPECT_TRUE(is_logical_word(find_variable("r"), "no")) << "no sound is open";
    EXPECT_EQ(shown_messages().size(), 1u);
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
    return run_tests_in_application(argc, argv, "builtins_no_sound_tests",
                                    [] { ASSERT_TRUE(start_sandboxed_script_engine()); });
}
