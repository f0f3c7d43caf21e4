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
#include "engine/script_values.h"
#include "platform/media/media_probe.h"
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

double mean_channel_difference(const QImage &a, const QImage &b) {
    QImage x = a.convertToFormat(QImage::Format_RGB888);
    QImage y = b.convertToFormat(QImage::Format_RGB888);
    if (x.size() != y.size() || x.isNull()) return 255;
    double sum = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int i = 0; i < x.width() * 3; ++i)
            sum += std::abs(int(x.constScanLine(row)[i]) - int(y.constScanLine(row)[i]));
    return sum / (double(x.width()) * x.height() * 3);
}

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
        SetMediaBackend(nullptr);
    }
};

TEST_F(RealMedia, AGeneratedToneReachesItsEndAndCloses) {
    std::string tone = folder.file("tone.wav");
    ASSERT_TRUE(testing_support::MakeToneWav(tone, 1));
    std::string length;
    ASSERT_TRUE(MciSendString("open " + tone + " alias rt", &length));
    ASSERT_TRUE(MciSendString("status rt length", &length));
    EXPECT_EQ(length, "1000");
    EXPECT_TRUE(MciSendString("close rt", &length));

    QElapsedTimer clock;
    clock.start();
    ASSERT_EQ(run("r = snd_send \"" + tone + "\""), 1);
    ASSERT_TRUE(is_logical_word(find_variable("r"), "yes")) << console() << events();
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
    object->dev_x = 40;
    object->dev_y = 30;
    object->dev_w = 160;
    object->dev_h = 120;
    ASSERT_EQ(PlayVideoInObject(page, page->view, clip, object), 1);
    QTest::qWait(200);
    PauseVideo(0, object);
    SeekVideo(0, object, 10);
    EXPECT_EQ(GetVideoPosition(CurrentVideoDevice()), 10);
    EXPECT_EQ(GetVideoLength(CurrentVideoDevice()), 20);

    std::string frame_png = folder.file("frame10.png");
    ASSERT_TRUE(testing_support::DecodeClipFrame(clip, 10, frame_png));
    QImage expected(QString::fromStdString(frame_png));
    const QRect where(object->dev_x + page->pageOriginX, object->dev_y + page->pageOriginY, 160,
                      120);
    QImage shown;
    wait_until(
        [&] {
            shown = page->view->grab().toImage().copy(where);
            return mean_channel_difference(shown, expected) < 8;
        },
        10000); // a loaded machine decodes the sought frame late
    page->view->grab().save(QStringLiteral("video_in_object_frame10.png"));
    EXPECT_LT(mean_channel_difference(shown, expected), 8);
    QImage left_of_it = page->view->grab().toImage().copy(where.translated(-where.width(), 0));
    EXPECT_GT(mean_channel_difference(left_of_it, expected), 8)
        << "the picture covers only the object";
    StopVideo(0, object);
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
    EXPECT_EQ(player->Length(), ProbeMedia(clip).frame_count);
    MovieContinue();
    EXPECT_TRUE(wait_until([] { return CurrentMovieWindow() == nullptr; }, 3000));
    EXPECT_EQ(events(), "play pause continue stop");
}

} // namespace
