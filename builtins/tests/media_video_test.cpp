// Videos in objects, video field commands and the overlay on the fake backend.
#include "media_test_support.h"

#include "builtins/media/video_builtins.h"

#include "engine/builtin_table.h"
#include "records/cpr_field.h"
#include "records/gpk_records.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Shows that the nested stop really ran; without it the test could pass with no re-entry at all.
int stops_from_procedure = 0;

// A built-in the test's procedure calls to stop the current video from inside its event.
Symbol *mb_stop_current_video() {
    ++stops_from_procedure;
    // Names the video by device id with no object; the tests otherwise pass 0 and the object.
    StopVideo(CurrentVideoDevice(), nullptr);
    return YESSYM;
}

class VideoBuiltins : public MediaBuiltinsTest {
protected:
    void SetUp() override {
        MediaBuiltinsTest::SetUp();
        view.resize(400, 300);
        // The same rectangle for each object; the first test checks that x and width reach the
        // device.
        for (GpkObject &o : objects) {
            o.dev_x = 10;
            o.dev_y = 20;
            o.dev_w = 160;
            o.dev_h = 120;
        }
    }
    int play(GpkObject &object, const std::string &name = "clip.avi") {
        return PlayVideoInObject(nullptr, &view, media_file(name), &object);
    }
    // Looked up afresh on each call, and null once the object's entry is removed, so no device
    // pointer is kept across a stop.
    MediaDevice *device_of(GpkObject &object) {
        CAviData *entry = FindVideoByObject(&object);
        return entry ? FindMediaDevice(entry->GetDeviceId()) : nullptr;
    }

    QWidget view;
    GpkObject objects[3];
};

TEST_F(VideoBuiltins, ASecondVideoInOneObjectIsRefused) {
    ASSERT_EQ(play(objects[0]), 1);
    MediaDevice *first = device_of(objects[0]);
    // The refusal comes before the backend is touched: the log still has one open, and the first
    // clip plays on.
    EXPECT_EQ(play(objects[0], "other.avi"), 0);
    EXPECT_EQ(device_of(objects[0]), first);
    EXPECT_EQ(first->Mode(), MediaMode::playing);
    EXPECT_EQ(logged("open"), 1);
    EXPECT_EQ(last_device()->Where().x, 10);
    EXPECT_EQ(last_device()->Where().width, 160);
}

TEST_F(VideoBuiltins, AVetoedPauseKeepsTheVideoRunning) {
    ASSERT_EQ(play(objects[0]), 1);
    run("mb_veto = \"pause\"");
    PauseVideo(0, &objects[0]);
    EXPECT_EQ(device_of(objects[0])->Mode(), MediaMode::playing);
    // The entry keeps its own paused flag beside the device's mode, and a veto must leave both
    // unchanged.
    EXPECT_FALSE(FindVideoByObject(&objects[0])->IsPaused());
    run("mb_veto = \"\"");
    PauseVideo(0, &objects[0]);
    EXPECT_EQ(device_of(objects[0])->Mode(), MediaMode::paused);
    ContinueVideo(0, &objects[0]);
    EXPECT_EQ(device_of(objects[0])->Mode(), MediaMode::playing);
    // The first "pause" is the refused one. Videos ask "play" with no "open" before it, unlike
    // sounds.
    EXPECT_EQ(events(), "play pause pause continue");
}

TEST_F(VideoBuiltins, StepsAndSeeksOfAPausedClip) {
    // Set before playing. With 20 frames, 0 to 19, the last frame is 19.
    fake.length = 20;
    ASSERT_EQ(play(objects[0]), 1);
    StepVideo(0, &objects[0], true);
    EXPECT_EQ(device_of(objects[0])->Position(), 0) << "a playing video is not stepped";
    PauseVideo(0, &objects[0]);
    // Landing on 19 already reports "end". The step tried while playing left no event, so none
    // stands between "play" and "pause".
    SeekVideo(0, &objects[0], 19);
    EXPECT_EQ(events(), "play pause end");
    fake.log.clear();
    StepVideo(0, &objects[0], true);
    // Stepping at 19 still asks "step" and reports "end", but the device gets no step.
    EXPECT_EQ(events(), "step end");
    EXPECT_EQ(logged("step"), 0) << "no step past the last frame";
    EXPECT_EQ(device_of(objects[0])->Position(), 19);
    SeekVideo(0, &objects[0], 1);
    StepVideo(0, &objects[0], false);
    EXPECT_EQ(device_of(objects[0])->Position(), 0);
    EXPECT_EQ(events(), "step start");
    // This goes to 20, the length itself, one beyond the last frame that SeekVideo reached.
    SeekVideoToEnd(0, &objects[0], false);
    EXPECT_EQ(device_of(objects[0])->Position(), 20);
    EXPECT_EQ(events(), "end");
}

TEST_F(VideoBuiltins, AStopFromInsideTheStopEventRemovesTheEntryOnce) {
    // Static, so that repeating the test in one process does not register the name a second time.
    static bool registered = false;
    if (!registered) {
        BuiltinEntry run_of_one[] = {
            {"mb_stop_current_video", native_address(mb_stop_current_video)}, {nullptr, nullptr}};
        register_builtin_run(run_of_one, 0);
        registered = true;
    }
    // Takes the place of mb_watch for video events. It sets mb_stopped before calling the
    // built-in, because the nested stop asks "stop" again and would otherwise recurse without end.
    ASSERT_EQ(run("function mb_stopper\nargument f, e\nbegin\nmb_events = mb_events + e + \" \"\n"
                  "if (e eq \"stop\" and mb_stopped eq 0) begin\nmb_stopped = 1\n"
                  "r = mb_stop_current_video\nend\nreturn yes\nend\nmb_stopped = 0\n"
                  "r = video_func \"mb_stopper\""),
              3)
        << console();
    ASSERT_EQ(play(objects[0], "a.avi"), 1);
    ASSERT_EQ(play(objects[1], "b.avi"), 1);
    stops_from_procedure = 0;
    // The second clip is current. Its stop event stops it again from inside, and that inner call
    // removes the entry; the outer call then resumes with the entry gone and must not remove the
    // first clip, which has become current. Two "stop" events for one removal are the result.
    StopVideo(0, &objects[1]);
    EXPECT_EQ(stops_from_procedure, 1);
    EXPECT_EQ(FindVideoByObject(&objects[1]), nullptr);
    ASSERT_NE(FindVideoByObject(&objects[0]), nullptr) << "the other video is left alone";
    EXPECT_EQ(CurrentVideoDevice(), FindVideoByObject(&objects[0])->GetDeviceId());
    EXPECT_EQ(events(), "play play stop stop");
}

TEST_F(VideoBuiltins, RemovingTheCurrentVideoMakesTheFirstRemainingOneCurrent) {
    for (GpkObject &o : objects)
        ASSERT_EQ(play(o), 1);
    MediaDeviceId a = FindVideoByObject(&objects[0])->GetDeviceId();
    MediaDeviceId b = FindVideoByObject(&objects[1])->GetDeviceId();
    MediaDeviceId c = FindVideoByObject(&objects[2])->GetDeviceId();
    EXPECT_EQ(CurrentVideoDevice(), c);
    // Gives 1 when an entry was removed and 0 for an id no longer listed. The last video played is
    // current, so taking out the middle one changes nothing, while taking out c falls back to a.
    EXPECT_EQ(RemoveVideoEntry(b), 1);
    EXPECT_EQ(CurrentVideoDevice(), c) << "another entry's removal keeps the current one";
    EXPECT_EQ(RemoveVideoEntry(c), 1);
    EXPECT_EQ(CurrentVideoDevice(), a);
    EXPECT_EQ(RemoveVideoEntry(c), 0);
    EXPECT_EQ(RemoveVideoEntry(a), 1);
    EXPECT_EQ(CurrentVideoDevice(), 0u);
}

TEST_F(VideoBuiltins, TheEndOfAVideoStopsIt) {
    ASSERT_EQ(play(objects[0]), 1);
    // An end reached by playing goes the same way as a stop: the procedure is asked "stop" and the
    // entry disappears.
    last_device()->FinishPlaying();
    deliver_notifications();
    EXPECT_EQ(FindVideoByObject(&objects[0]), nullptr);
    EXPECT_EQ(events(), "play stop");
}

TEST_F(VideoBuiltins, AVideoFieldGivenItsFileAgainDoesNotReopen) {
    CPR_FIELD field;
    // The view is the parent and deletes the widget, as Qt parents do.
    field.control = new QWidget(&view);
    std::string clip = media_file("clip.avi");
    EXPECT_EQ(ExecuteVideoCommand(&field, clip), 1);
    // The test stores the file name in the field itself. The next command is then recognised as
    // the same file despite its trailing blank, and the log stays at one open.
    field.value.reset(make_char(clip.c_str()));
    EXPECT_NE(field.mciDevice, 0u);
    EXPECT_EQ(ExecuteVideoCommand(&field, clip + " "), 1);
    EXPECT_EQ(logged("open"), 1);
    struct Case {
        const char *command;
        int result;
        MediaMode mode;
    };
    // The rows share one device and run in order. JUMP works on a stopped video, where a sound has
    // to be paused, and SAVE is refused for a file. The position of 7 checked afterwards shows
    // that the rows after JUMP did not move it.
    const Case cases[] = {{"PLAY", 1, MediaMode::playing},      {"PAUSE", 1, MediaMode::paused},
                          {"RESUME", 1, MediaMode::playing},    {"STOP", 1, MediaMode::stopped},
                          {"JUMP 7", 1, MediaMode::stopped},    {"LOOP ON", 1, MediaMode::stopped},
                          {"SAVE x.png", 0, MediaMode::stopped}};
    for (const Case &c : cases) {
        EXPECT_EQ(ExecuteVideoCommand(&field, c.command), c.result) << c.command;
        EXPECT_EQ(FindMediaDevice(field.mciDevice)->Mode(), c.mode) << c.command;
    }
    EXPECT_EQ(FindMediaDevice(field.mciDevice)->Position(), 7);
    std::string other = media_file("other.avi");
    // A different name closes the old clip before the field goes on with the new one.
    EXPECT_EQ(ExecuteVideoCommand(&field, other), 1);
    EXPECT_EQ(logged("close " + clip), 1);
    EXPECT_EQ(ExecuteVideoCommand(&field, "CLOSE"), 1);
    // CLOSE resets the field's id to 0, and PLAY then has nothing to act on and gives 0.
    EXPECT_EQ(field.mciDevice, 0u);
    EXPECT_EQ(ExecuteVideoCommand(&field, "PLAY"), 0);
    EXPECT_EQ(ExecuteVideoCommand(&field, folder.file("none.avi")), 0);
}

TEST_F(VideoBuiltins, TheOverlayFreezesInsteadOfPausing) {
    CPR_FIELD field;
    field.control = new QWidget(&view);
    EXPECT_EQ(ExecuteVideoCommand(&field, "OVERLAY"), 0) << "no camera";
    fake.camera = true;
    EXPECT_EQ(ExecuteVideoCommand(&field, "overlay"), 1);
    ASSERT_TRUE(IsOverlayDevice(field.mciDevice));
    EXPECT_EQ(GetOverlayDeviceId(), field.mciDevice);
    FakeMediaDevice *camera = last_device();
    // A live picture has no position to hold, so PAUSE freezes the image and the log shows no
    // pause.
    EXPECT_EQ(ExecuteVideoCommand(&field, "PAUSE"), 1);
    EXPECT_TRUE(camera->Frozen());
    EXPECT_EQ(logged("pause"), 0);
    std::string still = folder.file("still.png");
    // SAVE succeeds here, though it was refused for a video file.
    EXPECT_EQ(ExecuteVideoCommand(&field, "SAVE " + still), 1);
    EXPECT_EQ(logged("save " + still), 1);
    EXPECT_EQ(ExecuteVideoCommand(&field, "REPLAY"), 1);
    EXPECT_FALSE(camera->Frozen());
    // The result is the reverse of ExecuteVideoCommand's: 0 means moved, 1 means there is no
    // overlay window, as after the CLOSE below.
    EXPECT_EQ(MoveVideoWindow(&view, 5, 6, 70, 80), 0);
    EXPECT_EQ(GetVideoWindow()->geometry(), QRect(5, 6, 70, 80));
    EXPECT_EQ(ExecuteVideoCommand(&field, "CLOSE"), 1);
    EXPECT_EQ(GetVideoWindow(), nullptr);
    EXPECT_EQ(MoveVideoWindow(&view, 5, 6, 70, 80), 1);
    EXPECT_EQ(FreezeOverlay(), 1);
}

} // namespace
