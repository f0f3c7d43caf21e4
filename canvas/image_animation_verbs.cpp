// The frames of animated and multi-page pictures, played on the window's schedule and stepped
// by hand, and the video and movie clips shown in image objects. Each step is told to the
// script's video procedure.
#include "app/canvas_view_services.h"
#include "app/scheduler_calls.h"
#include "app/windows/cpr_win.h"
#include "canvas/clip_player_seam.h"
#include "canvas/editing_seams.h"
#include "canvas/image_verbs.h"
#include "canvas/object_messages.h"
#include "canvas/picture_calls.h"
#include "canvas/schedule_commands.h"
#include "records/gpk_records.h"

#include "platform/gui/window_handles.h"

#include <QWidget>

#include <algorithm>
#include <cstring>
#include <optional>
#include <strings.h>

namespace {

constexpr std::int32_t NO_ANIMATION_SCHEDULE = -1;
constexpr std::size_t JUMP_WORD_LENGTH = 5;

const char *clip_name_of(const GpkObject *o) {
    return o->name ? o->name : "";
}

// The result is the script procedure's answer; only playing depends on it, the other events ignore
// it.
bool notify_video(const GpkObject *o, const char *event) {
    return ViewServices().runVideoNotify(event, clip_name_of(o));
}

// "START", "END", "NEXT", "PREVIOUS", compared on at most their first five letters.
std::optional<FrameMove> jump_word(const char *argument) {
    static const struct {
        const char *word;
        FrameMove move;
    } words[] = {{"START", FrameMove::first},
                 {"END", FrameMove::last},
                 {"NEXT", FrameMove::next},
                 {"PREVIOUS", FrameMove::previous}};
    // Case matters, and text after the compared letters is ignored: "PREVI" and "NEXTFRAME" match,
    // but "PREV" does not, because its end is compared with the fifth letter.
    for (const auto &w : words)
        if (std::strncmp(argument, w.word, std::min(JUMP_WORD_LENGTH, std::strlen(w.word))) == 0)
            return w.move;
    return std::nullopt;
}

QWidget *schedule_host(const CPR_WIN *w) {
    return w->view ? w->view : w->dialog;
}

// A word moves by name; other text is read as a number of forward steps from the frame now shown.
// With 5 frames, 9 is cut to 4 and -2 becomes 0, which leaves the frame alone.
int jump_frames(const ImageMessage &m, CPV2_Image *picture) {
    const PictureCalls &p = Pictures();
    const int frames = p.frameCount(picture);
    if (std::optional<FrameMove> move = jump_word(m.argument)) {
        p.moveFrame(picture, *move);
    } else {
        int n = LeadingNumber(m.argument);
        if (n > frames) n = frames - 1;
        if (n < 0) n = 0;
        for (int i = 0; i < n; ++i)
            p.moveFrame(picture, FrameMove::next);
    }
    const int current = p.currentFrame(picture);
    // The event depends on where the picture landed, not on the word given. With 5 frames, index 4
    // reports "end", 0 reports "start" and the rest "step".
    notify_video(m.object, current == frames - 1 ? "end" : current == 0 ? "start" : "step");
    InvalidateObject(m.window, m.object);
    return 1;
}

// The script is asked before the schedule is touched, so a refusal leaves running playback as it
// was. Pictures with a single frame are refused without asking.
int play_frames(const ImageMessage &m, CPV2_Image *picture) {
    CPR_WIN *w = m.window;
    if (Pictures().frameCount(picture) <= 1 || !notify_video(m.object, "play")) return 0;
    SchedulerCalls &timer = Scheduler();
    // The window has one schedule for this, made on the first play and reused later. A reused one
    // is stopped before the new event is entered.
    if (w->timerHandle2 < 0) {
        w->timerHandle2 = timer.createSched(handle_of(schedule_host(w)));
        if (w->timerHandle2 < 0) {
            // Any negative failure value is brought to the one constant, because stop and pause
            // compare with exactly that value.
            w->timerHandle2 = NO_ANIMATION_SCHEDULE;
            return 0;
        }
    } else {
        timer.stopSched(w->timerHandle2);
    }
    ScheduleOneShotEvent(w, m.object, Pictures().currentFrame(picture));
    // One pass from the current frame; the view counts it down at the last frame.
    m.object->animation_loops = 1;
    timer.startSched(w->timerHandle2, 0);
    InvalidateObject(w, m.object);
    return 1;
}

// Handles pictures with several frames; 1 means the verb was carried out and 0 that it was not.
int frame_verb(const ImageMessage &m, CPV2_Image *picture) {
    CPR_WIN *w = m.window;
    SchedulerCalls &timer = Scheduler();
    switch (m.row->detail) {
    case IMAGE_VERB_JUMP:
        return jump_frames(m, picture);
    case IMAGE_VERB_PLAY:
        return play_frames(m, picture);
    case IMAGE_VERB_STOP:
        // Stop deletes the schedule, so a later continue finds none and gives 0; playing again
        // makes a new one. The script is told only if a schedule existed, but the picture goes
        // back to its first frame either way.
        if (w->timerHandle2 != NO_ANIMATION_SCHEDULE) {
            timer.stopSched(w->timerHandle2);
            timer.deleteSched(w->timerHandle2);
            w->timerHandle2 = NO_ANIMATION_SCHEDULE;
            notify_video(m.object, "stop");
        }
        Pictures().moveFrame(picture, FrameMove::first);
        InvalidateObject(w, m.object);
        return 1;
    case IMAGE_VERB_CONTINUE:
        if (w->timerHandle2 < 0) return 0;
        timer.startSched(w->timerHandle2, 0);
        InvalidateObject(w, m.object);
        notify_video(m.object, "continue");
        return 1;
    case IMAGE_VERB_PAUSE:
        // Pause keeps the schedule, which is what lets continue start it again.
        if (w->timerHandle2 == NO_ANIMATION_SCHEDULE) return 0;
        timer.stopSched(w->timerHandle2);
        notify_video(m.object, "pause");
        return 1;
    case IMAGE_VERB_HAS_ANIMATION:
        // The caller sends only multi-frame pictures here, so the answer is already known.
        return 1;
    default:
        return 0;
    }
}

// Judged by the last three letters in either case, without looking for a dot: "intro.AVI" is a
// video clip. Null and names under three characters are no clip.
std::optional<ClipPlayer> clip_player_of(const char *name) {
    const std::size_t n = name ? std::strlen(name) : 0;
    if (n < 3) return std::nullopt;
    if (strcasecmp(name + n - 3, "avi") == 0) return ClipPlayer::video;
    if (strcasecmp(name + n - 3, "mov") == 0) return ClipPlayer::movie;
    return std::nullopt;
}

int clip_verb(const ImageMessage &m) {
    std::optional<ClipPlayer> player = clip_player_of(m.object->name);
    // An object that is no clip accepts a jump without doing anything and gives 0 for the other
    // verbs.
    if (!player) return m.row->detail == IMAGE_VERB_JUMP ? 1 : 0;
    const ClipPlayerHooks &clips = ClipPlayers();
    GpkObject *o = m.object;
    switch (m.row->detail) {
    case IMAGE_VERB_JUMP:
        if (!*m.argument) return 0;
        if (std::optional<FrameMove> move = jump_word(m.argument)) {
            // The flag passed on gives the direction: true seeks to the beginning or steps
            // forward, false seeks to the end or steps back.
            if (*move == FrameMove::first || *move == FrameMove::last)
                clips.seekToEnd(*player, o, *move == FrameMove::first);
            else
                clips.step(*player, o, *move == FrameMove::next);
        } else {
            clips.seek(*player, o, LeadingNumber(m.argument));
        }
        return 1;
    case IMAGE_VERB_PLAY:
        clips.play(*player, m.window, m.window->view, clip_name_of(o), o);
        return 0;
    case IMAGE_VERB_STOP:
        clips.stop(*player, o);
        return 0;
    case IMAGE_VERB_CONTINUE:
        clips.resume(*player, o);
        return 1;
    case IMAGE_VERB_PAUSE:
        clips.pause(*player, o);
        return 1;
    default:
        return 0;
    }
}

} // namespace

// Chooses the route by the object's picture: several frames go to the frame verbs, a single frame
// to the clip players, which then go by the object's name. An object without a picture gives 0,
// even if its name is that of a clip. For a jump, the argument must not be null.
int ApplyImageAnimationVerb(const ImageMessage &m) {
    CPV2_Image *picture = m.object->image;
    if (!picture) return 0;
    if (!Pictures().isMultiFrame(picture)) return clip_verb(m);
    if (m.row->detail == IMAGE_VERB_JUMP && !*m.argument) return 0;
    return frame_verb(m, picture);
}
