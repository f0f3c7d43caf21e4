// The frame and clip verbs of image objects on a fake picture, a fake schedule and fake
// players: what is shown, what the script's video procedure hears, what the schedule does.
#include "fake_picture.h"
#include "message_fixture.h"

#include "app/canvas_view_services.h"
#include "app/scheduler_calls.h"
#include "canvas/clip_player_seam.h"
#include "canvas/image_messages.h"
#include "canvas/schedule_commands.h"
#include "testing/hook_swap.h"

#include <string>
#include <vector>

namespace {

// One list for all the fakes, so the order between different sources can be checked. Scheduler
// calls appear in angle brackets, events for the video procedure as bare words, and player calls
// with the player's name in front. It is a function because the hook lambdas capture nothing.
std::vector<std::string> &heard() {
    static std::vector<std::string> events;
    return events;
}

class ImageAnimationVerbs : public MessageTest {
protected:
    ImageAnimationVerbs() {
        heard().clear();
        CanvasViewServices &s = ViewServices();
        s.runVideoNotify = [](const char *event, const char *) {
            heard().emplace_back(event);
            return true;
        };
        SchedulerCalls &t = Scheduler();
        // The fixed handle 7 lets a test recognise in window.timerHandle2 that the schedule was
        // created through this hook.
        t.createSched = [](std::uint32_t) { return std::int32_t(7); };
        t.startSched = [](std::int32_t, std::int32_t) {
            heard().emplace_back("<start>");
            return std::int32_t(1);
        };
        t.stopSched = [](std::int32_t) {
            heard().emplace_back("<stop>");
            return std::int32_t(1);
        };
        t.deleteSched = [](std::int32_t) {
            heard().emplace_back("<delete>");
            return std::int32_t(1);
        };
        t.addEventOneShot = [](std::int32_t, std::uint32_t, std::uint32_t, std::uint64_t,
                               std::int64_t, std::int32_t) {
            heard().emplace_back("<event>");
            return std::int32_t(1);
        };
        ScheduleMediaHooks &m = MediaHooks();
        // The schedule's hooks work on the same fake as the picture calls, so a frame set through
        // either route shows in picture->frame.
        m.frameCount = [](CPV2_Image *p) { return fake_of(p)->frames; };
        m.setFrame = [](CPV2_Image *p, int frame) { fake_of(p)->frame = frame; };
        m.frameDelay = [](CPV2_Image *) { return 10; };
        m.loopCount = [](CPV2_Image *) { return 0; };
        ClipPlayerHooks &c = ClipPlayers();
        c.seekToEnd = [](ClipPlayer p, GpkObject *, bool start) {
            clip(p, start ? "start" : "end");
        };
        c.step = [](ClipPlayer p, GpkObject *, bool forward) {
            clip(p, forward ? "next" : "back");
        };
        c.seek = [](ClipPlayer p, GpkObject *, std::int64_t n) {
            clip(p, "seek " + std::to_string(n));
        };
        c.play = [](ClipPlayer p, CPR_WIN *, QWidget *, const char *, GpkObject *) {
            clip(p, "play");
        };
        c.stop = [](ClipPlayer p, GpkObject *) { clip(p, "stop"); };
        c.resume = [](ClipPlayer p, GpkObject *) { clip(p, "continue"); };
        c.pause = [](ClipPlayer p, GpkObject *) { clip(p, "pause"); };
    }
    // Runs before the swap members are destroyed, so the objects are freed while the fake hooks
    // are still in place; the real ones would be handed a FakePicture. The list is then set up
    // again, leaving the window with a valid empty one.
    ~ImageAnimationVerbs() override {
        FreeGpkList(&window);
        InitGpkList(&window);
    }
    static void clip(ClipPlayer p, const std::string &what) {
        heard().push_back((p == ClipPlayer::video ? "video " : "movie ") + what);
    }
    // Makes a multi-frame picture whose name ends in neither clip type. The picture member points
    // to the latest one, so a second call redirects the checks to the new object.
    GpkObject *animated(int frames) {
        GpkObject *o = append(G_IMAGE, 0, 0, 40, 30);
        picture = new_fake_picture("moving.___", 40, 30);
        picture->multi_frame = true;
        picture->frames = frames;
        o->image = as_picture(picture);
        return o;
    }
    // The name is given both to the picture and to the object; the object gets its own engine
    // copy.
    GpkObject *clip_object(const char *name) {
        GpkObject *o = append(G_IMAGE, 0, 0, 40, 30);
        o->image = as_picture(new_fake_picture(name, 40, 30));
        o->name = engine_text_copy(name);
        return o;
    }
    int message(GpkObject *o, const char *text) { return HandleImageMessage(&window, o, text, 1); }

    HookSwap<CanvasViewServices> view_swap{ViewServices()};
    HookSwap<SchedulerCalls> scheduler_swap{Scheduler()};
    HookSwap<ScheduleMediaHooks> media_swap{MediaHooks()};
    HookSwap<ClipPlayerHooks> clips_swap{ClipPlayers()};
    FakePictureCalls fake;
    FakePicture *picture = nullptr;
};

TEST_F(ImageAnimationVerbs, JumpsMoveFromTheCurrentFrameAndTellWhereTheyEnded) {
    GpkObject *o = animated(5);
    struct Case {
        int from;
        const char *text;
        int shown;
        const char *event;
    };
    // The event tells where the jump landed, not which verb was sent. With 5 frames, JUMP 2 from
    // frame 3 would reach 5, stops at 4 and reports "end"; JUMP -3 from 0 stays at 0 and reports
    // "start". PREVIEW steps back just as PREVIOUS does.
    const Case cases[] = {
        {0, "JUMP 2", 2, "step"},         {3, "JUMP 2", 4, "end"},
        {0, "JUMP 9", 4, "end"},          {0, "JUMP -3", 0, "start"},
        {0, "JUMP PREVIOUS", 0, "start"}, {2, "JUMP PREVIEW", 1, "step"},
        {1, "JUMP START", 0, "start"},    {1, "JUMP END", 4, "end"},
        {1, "JUMP NEXT", 2, "step"},
    };
    for (const Case &c : cases) {
        // Start frame and event list are set for each case, so no case depends on the one before.
        picture->frame = c.from;
        heard().clear();
        EXPECT_EQ(message(o, c.text), 1) << c.text;
        EXPECT_EQ(picture->frame, c.shown) << c.text << " from " << c.from;
        EXPECT_EQ(heard(), std::vector<std::string>{c.event}) << c.text;
    }
    EXPECT_EQ(message(o, "JUMP "), 0);
    EXPECT_EQ(message(o, "hasanimation"), 1);
}

TEST_F(ImageAnimationVerbs, PlayMakesTheWindowScheduleAndStopDeletesIt) {
    // One frame gives nothing to animate: PLAY is refused and the handle stays at -1, so no
    // schedule is left in the window.
    GpkObject *one = animated(1);
    EXPECT_EQ(message(one, "PLAY"), 0);
    EXPECT_EQ(window.timerHandle2, -1);

    GpkObject *o = animated(5);
    // Starts in the middle to show that PLAY goes on from the current frame and does not rewind.
    picture->frame = 2;
    heard().clear();
    ASSERT_EQ(message(o, "PLAY"), 1);
    EXPECT_EQ(window.timerHandle2, 7);
    EXPECT_EQ(o->animation_loops, 1);
    EXPECT_EQ(picture->frame, 2);
    // The procedure hears "play" before the event is added, and the event is added before the
    // schedule starts.
    EXPECT_EQ(heard(), (std::vector<std::string>{"play", "<event>", "<start>"}));

    heard().clear();
    ASSERT_EQ(message(o, "PAUSE"), 1);
    ASSERT_EQ(message(o, "CONTINUE"), 1);
    // PAUSE stops the schedule without deleting it, which is why CONTINUE can start it again with
    // no new event.
    EXPECT_EQ(heard(), (std::vector<std::string>{"<stop>", "pause", "<start>", "continue"}));

    heard().clear();
    ASSERT_EQ(message(o, "STOP"), 1);
    EXPECT_EQ(window.timerHandle2, -1);
    EXPECT_EQ(picture->frame, 0);
    // STOP also deletes the schedule and tells the procedure last. The frame is back at 0 and the
    // handle at -1.
    EXPECT_EQ(heard(), (std::vector<std::string>{"<stop>", "<delete>", "stop"}));
    // With the schedule gone there is nothing to continue or pause, so both answer 0; a repeated
    // STOP still answers 1.
    EXPECT_EQ(message(o, "CONTINUE"), 0);
    EXPECT_EQ(message(o, "PAUSE"), 0);
    EXPECT_EQ(message(o, "STOP"), 1);
}

// The ending is matched without regard to case here: "film.AVI" goes to the video player and
// "film.mov" to the movie player.
TEST_F(ImageAnimationVerbs, ClipsGoToTheirPlayersByTheNamesEnding) {
    GpkObject *video = clip_object("film.AVI");
    GpkObject *movie = clip_object("film.mov");
    GpkObject *still = clip_object("still.___");
    struct Case {
        GpkObject *object;
        const char *text;
        int result;
        const char *heard;
    };
    // PLAY and STOP answer 0 for clips even though the player is called, while the other verbs
    // that reach a player answer 1. JUMP 12 reaches the player as a seek to 12. A still picture
    // accepts JUMP 3 with 1 but causes no event.
    const Case cases[] = {
        {video, "JUMP START", 1, "video start"}, {video, "JUMP END", 1, "video end"},
        {video, "JUMP NEXT", 1, "video next"},   {video, "JUMP PREVIOUS", 1, "video back"},
        {video, "JUMP 12", 1, "video seek 12"},  {video, "PLAY", 0, "video play"},
        {video, "STOP", 0, "video stop"},        {video, "CONTINUE", 1, "video continue"},
        {video, "PAUSE", 1, "video pause"},      {movie, "JUMP START", 1, "movie start"},
        {movie, "PLAY", 0, "movie play"},        {movie, "PAUSE", 1, "movie pause"},
        {video, "hasanimation", 0, nullptr},     {video, "JUMP ", 0, nullptr},
        {still, "JUMP 3", 1, nullptr},           {still, "PLAY", 0, nullptr},
        {still, "hasanimation", 0, nullptr},
    };
    for (const Case &c : cases) {
        heard().clear();
        EXPECT_EQ(message(c.object, c.text), c.result) << c.text;
        // A null in the table means that nothing at all may be heard.
        EXPECT_EQ(heard(), c.heard ? std::vector<std::string>{c.heard} : std::vector<std::string>{})
            << c.text;
    }
    // An image object without a picture answers 0 to the same JUMP 3 that a still picture accepts.
    GpkObject *empty = append(G_IMAGE, 0, 0, 10, 10);
    EXPECT_EQ(message(empty, "JUMP 3"), 0);
    EXPECT_EQ(message(empty, "hasanimation"), 0);
}

} // namespace
