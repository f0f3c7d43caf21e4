// Movie playback on the fake backend: one movie window at a time over the canvas view.
#include "media_test_support.h"

#include "builtins/media/movie_playback.h"

#include "records/gpk_records.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

// Plays, pauses, seeks and closes movies over a plain widget and compares three things: the
// current movie window, the log of the fake backend, and the events the script saw. Reading
// events() also empties the list, so each check covers what happened since the one before.
// Playback is ended by hand through FinishPlaying, after which the window closes on a timer, so
// tests wait past that delay before they look.
class MovieBuiltins : public MediaBuiltinsTest {
protected:
    void SetUp() override {
        MediaBuiltinsTest::SetUp();
        view.resize(400, 300);
        object.dev_x = 30;
        object.dev_y = 40;
        object.dev_w = 160;
        object.dev_h = 120;
    }
    int play(const std::string &name = "clip.mov") {
        return MoviePlay(nullptr, &view, media_file(name), &object);
    }
    // Longer than the movie's closing delay.
    static void wait_past_close_delay() { QTest::qWait(MOVIE_STOP_DELAY_MS * 4); }

    QWidget view;
    GpkObject object;
};

TEST_F(MovieBuiltins, AVetoedPlayMakesNoWindow) {
    // The variable names the event that the script refuses; a refused play must stop before the
    // device is opened.
    run("mb_veto = \"play\"");
    EXPECT_EQ(play(), 0);
    EXPECT_EQ(CurrentMovieWindow(), nullptr);
    EXPECT_TRUE(view.findChildren<QWidget *>().isEmpty());
    EXPECT_EQ(logged("open"), 0);
}

TEST_F(MovieBuiltins, AMoviePlayedToItsEndClosesShortlyAfter) {
    ASSERT_EQ(play(), 1);
    CQuickTimeMovie *window = CurrentMovieWindow();
    ASSERT_NE(window, nullptr);
    // The window covers the whole view, while the picture inside it keeps to the rectangle of the
    // object.
    EXPECT_EQ(window->geometry(), view.rect());
    EXPECT_EQ(window->GetMovieRect(), QRect(30, 40, 160, 120));
    EXPECT_EQ(last_device()->Display()->geometry(), QRect(30, 40, 160, 120));
    last_device()->FinishPlaying();
    EXPECT_NE(CurrentMovieWindow(), nullptr) << "the movie closes after a delay, not at once";
    wait_past_close_delay();
    EXPECT_EQ(CurrentMovieWindow(), nullptr);
    EXPECT_EQ(events(), "play stop");
    EXPECT_EQ(logged("close"), 1);
}

TEST_F(MovieBuiltins, APausedMovieStaysOpenUntilItEndsAfterContinuing) {
    ASSERT_EQ(play(), 1);
    MoviePause();
    EXPECT_TRUE(MoviePaused());
    // Reaching the end while paused must not start the closing timer, so the window is still there
    // after the full wait.
    last_device()->FinishPlaying();
    wait_past_close_delay();
    ASSERT_NE(CurrentMovieWindow(), nullptr);
    MovieContinue();
    EXPECT_FALSE(MoviePaused());
    EXPECT_EQ(last_device()->Mode(), MediaMode::playing);
    last_device()->FinishPlaying();
    wait_past_close_delay();
    EXPECT_EQ(CurrentMovieWindow(), nullptr);
    EXPECT_EQ(events(), "play pause continue stop");
}

TEST_F(MovieBuiltins, SeeksGoToTheStartAndStepTheFrames) {
    fake.length = 20;
    ASSERT_EQ(play(), 1);
    MoviePause();
    // Read only to drop the play and pause events, so that the seeks below start from an empty
    // list.
    events();
    fake.log.clear();
    // A seek to frame 10 is made as a seek to 0 followed by ten steps, and reports no event
    // because it ends between both limits.
    MovieSeek(0, nullptr, 10);
    EXPECT_EQ(logged("seek 0"), 1);
    EXPECT_EQ(logged("step 10"), 1);
    EXPECT_EQ(last_device()->Position(), 10);
    EXPECT_EQ(events(), "");
    MovieSeek(0, nullptr, 0);
    EXPECT_EQ(events(), "start");
    // A step back from frame 0 stays at 0 and reports "start" after "step".
    MovieStep(0, nullptr, false);
    EXPECT_EQ(last_device()->Position(), 0);
    EXPECT_EQ(events(), "step start");
    // Frame 25 lies beyond the 20 frames of this movie, which reports "end".
    MovieSeek(0, nullptr, 25);
    EXPECT_EQ(events(), "end");
    MovieSeekStart(0, nullptr, true);
    EXPECT_EQ(last_device()->Position(), 0);
    EXPECT_EQ(events(), "start");
    run("mb_veto = \"step\"");
    MovieStep(0, nullptr, true);
    EXPECT_EQ(last_device()->Position(), 0) << "a vetoed step does not move";
}

TEST_F(MovieBuiltins, ASecondMovieStopsTheFirst) {
    ASSERT_EQ(play("first.mov"), 1);
    std::string first = folder.file("first.mov");
    ASSERT_EQ(play("second.mov"), 1);
    EXPECT_EQ(logged("close " + first), 1);
    // Counted among the direct children of the view, so a first window that was left behind would
    // show up as 2.
    int movie_windows = 0;
    for (QObject *child : view.children())
        movie_windows += dynamic_cast<CQuickTimeMovie *>(child) ? 1 : 0;
    EXPECT_EQ(movie_windows, 1);
    EXPECT_EQ(events(), "play play stop") << "the first movie stops once the second may play";
    EXPECT_EQ(CurrentMovieWindow()->FileName(), folder.file("second.mov"));
    MovieStop();
    EXPECT_EQ(CurrentMovieWindow(), nullptr);
    // The play event is raised before the file is opened, so this failed play still puts "play"
    // between "stop" and "pause" in the list below.
    EXPECT_EQ(play("missing.mov"), 0);
    EXPECT_EQ(CurrentMovieWindow(), nullptr) << "a failed open leaves no window";
    MoviePause(); // without a movie: only the event
    EXPECT_EQ(events(), "stop play pause");
}

} // namespace
