// The media built-ins on the real backend: a generated tone played to its end on the test's
// own sound server, a clip shown in a canvas object of the example page, a movie sought by
// frame.
#include "media_test_support.h"

#include "builtins/media/mci_strings.h"
#include "builtins/media/movie_playback.h"
#include "builtins/media/sound_builtins.h"
#include "builtins/media/video_builtins.h"

#include "app/windows/cpr_win.h"
#include "app/windows/window_list.h"
#include "canvas/definition_attributes.h"
#include "engine/script_values.h"
#include "engine/xtmain.h"
#include "platform/media/media_probe.h"
#include "records/cpr_field.h"
#include "records/gpk_records.h"
#include "testing/media_fixture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace {

// Drives the media built-ins with real players on generated tones and clips, and checks both the
// reported positions and the pictures on screen. A grab of the window is compared with a frame
// decoded from the clip by the mean difference of their colour channels, from 0 to 255: below 8
// counts as the same frame, above 8 as another one. Decoding and drawing finish late, so most
// comparisons poll through wait_until. The example knowledge base is opened once for the suite. If
// TESSARY_TEST_PICTURES names a folder, some grabs are also saved there.
double mean_channel_difference(const QImage &a, const QImage &b) {
    // Both images are brought to three bytes a pixel without alpha, so that a row can be compared
    // as width times 3 plain bytes.
    QImage x = a.convertToFormat(QImage::Format_RGB888);
    QImage y = b.convertToFormat(QImage::Format_RGB888);
    // Images that cannot be compared get the largest difference, so they count as different; this
    // also keeps the division below from meeting a zero size.
    if (x.size() != y.size() || x.isNull()) return 255;
    double sum = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int i = 0; i < x.width() * 3; ++i)
            sum += std::abs(int(x.constScanLine(row)[i]) - int(y.constScanLine(row)[i]));
    // For 160 by 120 pixels the sum is divided by 57600, so a picture that is off by 8 in each
    // byte gives exactly 8.
    return sum / (double(x.width()) * x.height() * 3);
}

// Waits in slices of 20 ms that keep the event loop running, which the players and timers need.
// The condition is asked once more at the end, so it may be evaluated again after it was met, and
// one that takes a grab takes another.
bool wait_until(const std::function<bool()> &done, int milliseconds) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < milliseconds)
        QTest::qWait(20);
    return done();
}

class RealMedia : public MediaBuiltinsTest {
protected:
    static void SetUpTestSuite() {
        MediaBuiltinsTest::SetUpTestSuite();
        ASSERT_EQ(open_suite_knowledge_base(EXAMPLE_KB), 1) << EXAMPLE_KB;
    }
    void SetUp() override {
        MediaBuiltinsTest::SetUp();
        // Has to follow the base SetUp in each test, as that prepares the fixture for the fake
        // backend.
        SetMediaBackend(nullptr);
    }
};

TEST_F(RealMedia, AGeneratedToneReachesItsEndAndCloses) {
    std::string tone = folder.file("tone.wav");
    ASSERT_TRUE(testing_support::MakeToneWav(tone, 1));
    std::string length;
    // The one string takes the reply of each command; the status command then fills it with the
    // length in milliseconds, 1000 for a tone of one second.
    ASSERT_TRUE(MciSendString("open " + tone + " alias rt", &length));
    ASSERT_TRUE(MciSendString("status rt length", &length));
    EXPECT_EQ(length, "1000");
    // This alias is closed again before the script opens the same file on its own.
    EXPECT_TRUE(MciSendString("close rt", &length));

    QElapsedTimer clock;
    clock.start();
    ASSERT_EQ(run("r = snd_send \"" + tone + "\""), 1);
    ASSERT_TRUE(is_logical_word(find_variable("r"), "yes")) << console() << events();
    // Nothing asks the sound to stop; the device number goes back to 0 when the tone has reached
    // its end.
    EXPECT_TRUE(wait_until([] { return CurrentSoundDevice() == 0; }, 3000));
    EXPECT_LT(clock.elapsed(), 3000);
    EXPECT_EQ(events(), "open play close");
}

TEST_F(RealMedia, AClipPausedAtFrameTenShowsThatFrameOverItsObject) {
    std::string clip = folder.file("clip.avi");
    ASSERT_TRUE(testing_support::MakeTestClip(clip, 20, 10, 160, 120));
    ASSERT_EQ(run("started = startup"), 1) << console();
    CPR_WIN *page = FindWindowRecord(find_variable("welcome_page"));
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->view, nullptr);
    GpkObject *object = page->gpkList->first;
    ASSERT_NE(object, nullptr);
    // The object gets a known place and the exact size of the clip, so the picture is not scaled
    // and can be compared pixel by pixel.
    object->dev_x = 40;
    object->dev_y = 30;
    object->dev_w = 160;
    object->dev_h = 120;
    ASSERT_EQ(PlayVideoInObject(page, page->view, clip, object), 1);
    QTest::qWait(200);
    // The clip is addressed through its object here, with 0 passed for the device.
    PauseVideo(0, object);
    SeekVideo(0, object, 10);
    EXPECT_EQ(GetVideoPosition(CurrentVideoDevice()), 10);
    EXPECT_EQ(GetVideoLength(CurrentVideoDevice()), 20);

    std::string frame_png = folder.file("frame10.png");
    ASSERT_TRUE(testing_support::DecodeClipFrame(clip, 10, frame_png));
    QImage expected(QString::fromStdString(frame_png));
    // The object's coordinates count from the page origin and the grab from the corner of the
    // view, so the origin is added.
    const QRect where(object->dev_x + page->pageOriginX, object->dev_y + page->pageOriginY, 160,
                      120);
    QImage shown;
    wait_until(
        [&] {
            // Kept outside the lambda so that the last grab is still there for the check after the
            // wait, also when the time ran out.
            shown = page->view->grab().toImage().copy(where);
            return mean_channel_difference(shown, expected) < 8;
        },
        10000); // a loaded machine decodes the sought frame late
    if (const char *dir = std::getenv("TESSARY_TEST_PICTURES"))
        page->view->grab().save(QString("%1/video_in_object_frame10.png").arg(dir));
    EXPECT_LT(mean_channel_difference(shown, expected), 8);
    QImage left_of_it = page->view->grab().toImage().copy(where.translated(-where.width(), 0));
    EXPECT_GT(mean_channel_difference(left_of_it, expected), 8)
        << "the picture covers only the object";
    StopVideo(0, object);
    // A stopped clip must no longer be attached to the object.
    EXPECT_EQ(FindVideoByObject(object), nullptr);
}

TEST_F(RealMedia, AMovieSoughtToFrameTenStandsThere) {
    std::string clip = folder.file("clip.mov");
    ASSERT_TRUE(testing_support::MakeTestClip(clip, 20, 10, 160, 120));
    QWidget view;
    view.resize(320, 240);
    GpkObject object;
    object.dev_w = 160;
    object.dev_h = 120;
    ASSERT_EQ(MoviePlay(nullptr, &view, clip, &object), 1);
    MoviePause();
    MovieSeek(0, nullptr, 10);
    MediaDevice *player = CurrentMovieWindow()->Player();
    EXPECT_EQ(player->Position(), 10);
    // The length is compared with the frame count found by probing the file, not with the 20 asked
    // for when the clip was made.
    EXPECT_EQ(player->Length(), ProbeMedia(clip).frame_count);
    MovieContinue();
    // From frame 10 of 20, at ten frames a second, about one second is left to play; the rest of
    // the time covers the closing delay and a slow machine.
    EXPECT_TRUE(wait_until([] { return CurrentMovieWindow() == nullptr; }, 3000));
    EXPECT_EQ(events(), "play pause continue stop");
}

TEST_F(RealMedia, AMovieFieldShowsItsFirstFramePlaysAndStops) {
    std::string clip = folder.file("field_clip.avi");
    ASSERT_TRUE(testing_support::MakeTestClip(clip, 20, 10, 160, 120)); // two seconds
    const std::string r = "remember rm_movie, ";
    script("rm_movie = \"rm_movie\"\n" + r + "\"type\", \"movie\"\n" + r +
           "\"scale\", \"pixel\"\n" + r + "\"col\", 40\n" + r + "\"row\", 30\n" + r +
           "\"width\", 160\n" + r + "\"depth\", 120\n" + r + "\"name\", \"" + clip + "\"");
    // The field is opened as part of a page, since its control and its clip come into being with
    // the window.
    CPR_WIN *page = open_page("rm_page", "remember rm_page, \"10000\", \"G_FIELD\", rm_movie\n");
    ASSERT_NE(page, nullptr);
    CPR_FIELD *field = FindFieldOfObject(find_variable("rm_movie"));
    ASSERT_NE(field, nullptr);
    ASSERT_NE(field->control, nullptr) << "the movie field has its control";
    ASSERT_NE(field->mciDevice, 0u) << "and its clip open";
    const QRect where(field->control->mapTo(page->view, QPoint(0, 0)), QSize(160, 120));
    auto shown = [&] { return page->view->grab().toImage().copy(where); };

    std::string first_png = folder.file("frame0.png");
    ASSERT_TRUE(testing_support::DecodeClipFrame(clip, 0, first_png));
    const QImage first(QString::fromStdString(first_png));
    QImage still;
    // The first frame is decoded after the page opens, so the grab is repeated for up to ten
    // seconds.
    wait_until(
        [&] {
            still = shown();
            return mean_channel_difference(still, first) < 8;
        },
        10000);
    if (const char *dir = std::getenv("TESSARY_TEST_PICTURES"))
        page->view->grab().save(QString("%1/movie_field_first.png").arg(dir));
    EXPECT_LT(mean_channel_difference(still, first), 8) << "the first frame shows when stopped";

    ASSERT_EQ(run("rm_played = w_to rm_movie, \"PLAY\""), 1) << console();
    EXPECT_EQ(text_of("rm_played"), "yes");
    // Movement is measured against the decoded first frame, so a clip that stays on it fails after
    // three seconds.
    EXPECT_TRUE(wait_until([&] { return mean_channel_difference(shown(), first) > 8; }, 3000))
        << "the pictures move";
    if (const char *dir = std::getenv("TESSARY_TEST_PICTURES"))
        page->view->grab().save(QString("%1/movie_field_playing.png").arg(dir));

    ASSERT_EQ(run("rm_stopped = w_to rm_movie, \"STOP\""), 1) << console();
    EXPECT_EQ(text_of("rm_stopped"), "yes");
    // Lets a frame that was already on its way be drawn before the standing picture is taken.
    QTest::qWait(300);
    const QImage stopped = shown();
    const std::int64_t at = GetVideoPosition(field->mciDevice);
    QTest::qWait(500);
    EXPECT_EQ(GetVideoPosition(field->mciDevice), at) << "a stopped clip stands";
    // Two grabs of the same standing picture are compared, so the bound is 2, tighter than the 8
    // allowed between a grab and a decoded frame.
    EXPECT_LT(mean_channel_difference(shown(), stopped), 2);

    ASSERT_EQ(run("w_close rm_page"), 1) << console();
}

TEST_F(RealMedia, AClipInAPictureObjectShowsItsFirstFrameAndTakesTheClipVerbs) {
    std::string clip = folder.file("object_clip.avi");
    ASSERT_TRUE(testing_support::MakeTestClip(clip, 20, 10, 160, 120));
    // Picture names are found in the reference folder.
    set_reference_path(folder.path().string().c_str());
    CPR_WIN *page = open_page("rm_clips", "rm_clip = \"rm_clip\"\n"
                                          "remember rm_clip, \"name\", \"object_clip.avi\"\n"
                                          "remember rm_clip, \"col\", 40\n"
                                          "remember rm_clip, \"row\", 30\n"
                                          "remember rm_clips, \"10000\", \"G_IMAGE\", rm_clip\n");
    ASSERT_NE(page, nullptr);
    // The list is tested first because a page without objects may have none; the check below then
    // fails cleanly.
    GpkObject *object = page->gpkList ? page->gpkList->first : nullptr;
    ASSERT_NE(object, nullptr);
    ASSERT_NE(object->image, nullptr) << "the clip loads as its first frame";
    // The script gave only a column and a row; the 160 by 120 come from the clip itself.
    EXPECT_EQ(QRect(object->x, object->y, object->w, object->h), QRect(40, 30, 160, 120));
    const QRect where(object->dev_x + page->pageOriginX, object->dev_y + page->pageOriginY, 160,
                      120);
    auto shown = [&] { return page->view->grab().toImage().copy(where); };
    std::string first_png = folder.file("object_frame0.png");
    ASSERT_TRUE(testing_support::DecodeClipFrame(clip, 0, first_png));
    const QImage first(QString::fromStdString(first_png));
    // No wait is needed here: the first frame was loaded as the object's image, and no player is
    // running yet.
    EXPECT_LT(mean_channel_difference(shown(), first), 8);
    if (const char *dir = std::getenv("TESSARY_TEST_PICTURES"))
        page->view->grab().save(QString("%1/clip_object_first.png").arg(dir));

    // As the clip verbs answer: "PLAY" and "STOP" 0 although the clip plays and stops.
    EXPECT_EQ(SendGpkMess(page, object, "PLAY", 1), 0);
    ASSERT_NE(FindVideoByObject(object), nullptr) << "the clip plays";
    EXPECT_TRUE(wait_until([&] { return mean_channel_difference(shown(), first) > 8; }, 3000))
        << "its pictures move";
    // Unlike "PLAY" and "STOP", these two verbs answer 1 when they take effect.
    EXPECT_EQ(SendGpkMess(page, object, "PAUSE", 1), 1);
    EXPECT_EQ(SendGpkMess(page, object, "CONTINUE", 1), 1);
    EXPECT_EQ(SendGpkMess(page, object, "STOP", 1), 0);
    EXPECT_EQ(FindVideoByObject(object), nullptr) << "and stops";
    // The reference folder is a setting of the whole process, so it is cleared to keep later tests
    // from looking in this test's folder.
    set_reference_path(nullptr);
}

} // namespace
