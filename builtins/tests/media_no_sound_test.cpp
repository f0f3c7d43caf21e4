// The sound built-ins with no sound output at all (the sound server named does not exist): a
// tone cannot play, the script hears no, and the user is told why in one message.
#include "media_test_support.h"

#include "app/windows/cpr_win.h"
#include "engine/init.h"
#include "engine/script_values.h"
#include "platform/gui/message_box.h"
#include "platform/gui/message_ids.h"
#include "platform/gui/tests/application_environment.h"
#include "platform/media/media_devices.h"
#include "platform/media/media_probe.h"
#include "records/cpr_field.h"
#include "testing/media_fixture.h"

#include <QElapsedTimer>
#include <QImage>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Runs the real media backend in a process whose sound server address leads nowhere, and checks
// what the script and the user are told. A hook takes the place of the message box and stores each
// text in this list, which is static because the hook is a plain function without a fixture to
// write to. main sets the environment before it starts the application, so the sound libraries
// find the dead address from the beginning. The second test shows that a missing sound output does
// not keep a clip's pictures from playing.
std::vector<std::string> &shown_messages() {
    static std::vector<std::string> texts;
    return texts;
}

// Answers at once, so no dialog waits for a click; a null text is kept as an empty one.
int keep_message(WindowHandle, const char *text, const char *, std::uint32_t) {
    shown_messages().push_back(text ? text : "");
    return IDOK;
}

class NoSound : public MediaBuiltinsTest {
protected:
    void SetUp() override {
        MediaBuiltinsTest::SetUp();
        // Null selects the real backend, and has to come after the base SetUp.
        SetMediaBackend(nullptr);
        // The list outlives each test, so texts from an earlier one would spoil the count.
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
    // The 1 says that the script ran through; whether the sound played is told by the variable r.
    ASSERT_EQ(run("r = snd_send \"" + tone + "\""), 1) << console();
    EXPECT_TRUE(is_logical_word(find_variable("r"), "no"));
    EXPECT_EQ(shown_messages(), std::vector<std::string>{"No sound output is available"});
    EXPECT_EQ(events(), "open") << "nothing played";
    EXPECT_EQ(run("r = snd_send \"PLAY\""), 1);
    EXPECT_TRUE(is_logical_word(find_variable("r"), "no")) << "no sound is open";
    // The second refusal is silent: asking to play when no sound is open adds no message to the
    // first one.
    EXPECT_EQ(shown_messages().size(), 1u);
}

TEST_F(NoSound, AMovieFieldOverAClipWithSoundStillPlaysItsPictures) {
    const std::string clip = folder.file("toned.avi");
    ASSERT_TRUE(testing_support::MakeTestClip(clip, 20, 10, 160, 120, true));
    // Makes sure that the clip carries sound, since a silent clip would prove nothing here.
    ASSERT_TRUE(ProbeMedia(clip).has_audio);
    const std::string r = "remember ns_movie, ";
    script("ns_movie = \"ns_movie\"\n" + r + "\"type\", \"movie\"\n" + r +
           "\"scale\", \"pixel\"\n" + r + "\"col\", 20\n" + r + "\"row\", 20\n" + r +
           "\"width\", 160\n" + r + "\"depth\", 120\n" + r + "\"name\", \"" + clip + "\"");
    CPR_WIN *page = open_page("ns_page", "remember ns_page, \"10000\", \"G_FIELD\", ns_movie\n");
    ASSERT_NE(page, nullptr);
    CPR_FIELD *field = FindFieldOfObject(find_variable("ns_movie"));
    ASSERT_NE(field, nullptr);
    ASSERT_NE(field->mciDevice, 0u) << "a clip with a picture opens without sound";
    EXPECT_TRUE(shown_messages().empty());
    // The control's place is mapped into the view, because the pictures are cut out of a grab of
    // the whole view.
    const QRect where(field->control->mapTo(page->view, QPoint(0, 0)), QSize(160, 120));
    auto shown = [&] { return page->view->grab().toImage().copy(where); };
    // Gives the first frame time to be drawn, so that its late arrival is not taken for movement.
    QTest::qWait(300);
    const QImage still = shown();
    ASSERT_EQ(run("ns_played = w_to ns_movie, \"PLAY\""), 1) << console();
    EXPECT_EQ(text_of("ns_played"), "yes");
    QElapsedTimer clock;
    clock.start();
    // Stops at the first grab that differs, or after three seconds if the picture never changes.
    while (shown() == still && clock.elapsed() < 3000)
        QTest::qWait(20);
    EXPECT_NE(shown(), still) << "the pictures move";
    ASSERT_EQ(run("w_close ns_page"), 1) << console();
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
    // The 0 keeps a platform already chosen in the environment; the 1 in the next calls overrides
    // the sound settings of the machine.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // A server that is not there, and no server started on demand.
    setenv("PULSE_SERVER", "unix:/nonexistent/tessary-no-sound", 1);
    setenv("PULSE_CLIENTCONFIG", "/dev/null", 1);
    return run_tests_in_application(argc, argv, "builtins_no_sound_tests",
                                    [] { ASSERT_TRUE(start_sandboxed_script_engine()); });
}
