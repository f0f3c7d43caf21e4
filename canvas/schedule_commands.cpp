/*
 * Plays animated images through the scheduler and videos through the media hooks.
 * ScheduleImageCommand keeps one schedule per window in timerHandle2; loading it puts a one-shot
 * event in for each animated image, and the remaining verbs start, stop, pause or delete it.
 * ScheduleAviCommand has no schedule and acts directly on each video object. A handle below zero
 * means that the window has no schedule, and everything that needs one then answers 0.
 */
#include "canvas/schedule_commands.h"

#include "app/canvas_view.h"
#include "app/scheduler_calls.h"
#include "app/windows/cpr_win.h"
#include "canvas/canvas_hits.h"
#include "canvas/graphic_types.h"
#include "platform/base/hook_defaults.h"
#include "records/gpk_records.h"

#include "platform/gui/message_ids.h"
#include "platform/gui/window_handles.h"

#include <QWidget>

#include <cstdio>
#include <cstring>
#include <string>
#include <strings.h>

namespace {

constexpr std::int32_t NO_SCHEDULE = -1;
// Stands in for a loop count of 0, which means endless play.
constexpr std::int32_t ENDLESS_PLAYS = 0x7FFFFFFF;

// The second blank-separated word of the text, each word at most 99 characters; empty when
// there is none.
std::string verb_of(const char *text) {
    char first[100] = {}, second[100] = {};
    if (std::sscanf(text, "%99s %99s", first, second) != 2) return {};
    return second;
}

QWidget *host_of(const CPR_WIN &w) {
    return w.view ? w.view : w.dialog;
}

// The image pointer is tested before the hook is called with it.
bool is_animated_image(const GpkObject *o) {
    return o->state == OBJECT_LIVE && shape_of(o->type) == G_IMAGE && o->image &&
           MediaHooks().isAnimated(o->image);
}

// Every image starts at frame 0. The result stays 0 when there is nothing animated, which makes
// load_schedule drop the new schedule.
int schedule_all(CPR_WIN *w) {
    int result = 0;
    if (w->gpkList)
        for (GpkObject *o = w->gpkList->first; o; o = o->z_next)
            if (is_animated_image(o)) result = ScheduleOneShotEvent(w, o, 0);
    return result;
}

int schedule_selected(CPR_WIN *w) {
    int result = 0;
    if (w->gpkList)
        for (void *s = w->gpkList->selection; s; s = NextSelected(s)) {
            // The selection can hold other records than objects, so the kind in the leading 16
            // bits is read before the cast.
            if (*static_cast<std::uint16_t *>(s) != RECORD_OBJECT) continue;
            auto *o = static_cast<GpkObject *>(s);
            if (is_animated_image(o)) result = ScheduleOneShotEvent(w, o, 0);
        }
    return result;
}

// A new schedule for the window, scheduled by `fill`; without an image scheduled it goes
// again and the window has none.
int load_schedule(CPR_WIN *w, int (*fill)(CPR_WIN *), bool delete_old_first) {
    SchedulerCalls &timer = Scheduler();
    std::int32_t old = w->timerHandle2;
    // With delete_old_first the old schedule goes before the new one is created; otherwise it
    // lasts until creation was tried. Setting old to NO_SCHEDULE keeps it from being deleted
    // twice.
    if (delete_old_first && old >= 0) {
        timer.deleteSched(old);
        old = NO_SCHEDULE;
    }
    w->timerHandle2 = timer.createSched(handle_of(host_of(*w)));
    if (old >= 0) timer.deleteSched(old);
    if (w->timerHandle2 < 0) {
        w->timerHandle2 = NO_SCHEDULE;
        return 0;
    }
    // The new handle must already be in the window here, because ScheduleOneShotEvent reads it
    // from there.
    if (fill(w)) return 1;
    timer.deleteSched(w->timerHandle2);
    w->timerHandle2 = NO_SCHEDULE;
    return 0;
}

// Compares the last three letters without regard to case, so "clip.AVI" counts. A null or shorter
// name does not.
bool ends_in_avi(const char *name) {
    std::size_t length = name ? std::strlen(name) : 0;
    return length >= 3 && strcasecmp(name + length - 3, "avi") == 0;
}

} // namespace

// Shows the frame and adds one event that posts WM_ANIMATION_FRAME to the window's view, or to its
// dialog when it has no view. The event fires once, so each further frame needs another call.
int ScheduleOneShotEvent(CPR_WIN *w, GpkObject *o, int frame) {
    std::int32_t schedule = w->timerHandle2;
    if (schedule < 0) return 0;
    ScheduleMediaHooks &media = MediaHooks();
    int frames = media.frameCount(o->image);
    media.setFrame(o->image, frames >= frame ? frame : frames - 1);
    // Read after setFrame, since the delay is asked of the image and not of a given frame number.
    int delay = media.frameDelay(o->image);
    int loops = media.loopCount(o->image);
    o->animation_loops = loops == 0 ? ENDLESS_PLAYS : loops;
    Scheduler().addEventOneShot(schedule, handle_of(host_of(*w)), WM_ANIMATION_FRAME,
                                CMeroCanvasView::AnimationObjectId(o), schedule, delay * 10);
    return 1;
}

int ScheduleImageCommand(CPR_WIN *w, const char *text) {
    SchedulerCalls &timer = Scheduler();
    if (!SchedulerLoaded() || std::strncmp(text, "image_schedule", 14) != 0) return 0;
    std::string verb = verb_of(text);
    std::int32_t schedule = w->timerHandle2;
    // These two come before the test for a schedule because they create one.
    if (verb == "load") return load_schedule(w, schedule_all, true);
    if (verb == "selected") return load_schedule(w, schedule_selected, true);
    if (schedule < 0) return 0;
    if (verb == "start") return timer.startSched(schedule, 0);
    if (verb == "stop") return timer.stopSched(schedule);
    if (verb == "pause") return timer.pauseSched(schedule);
    if (verb == "continue") return timer.continueSched(schedule);
    if (verb == "reset") {
        // On failure the window has no schedule left, so there is nothing to start. On success the
        // handle is a new one, which is why it is read from the window again.
        if (!load_schedule(w, schedule_all, false)) return 0;
        return timer.startSched(w->timerHandle2, 0);
    }
    if (verb == "delete") {
        // The result is kept while the handle is cleared and the animated images return to their
        // first frame.
        int result = timer.deleteSched(schedule);
        w->timerHandle2 = NO_SCHEDULE;
        if (w->gpkList)
            for (GpkObject *o = w->gpkList->first; o; o = o->z_next)
                if (is_animated_image(o)) MediaHooks().setFrame(o->image, 0);
        return result;
    }
    return 0;
}

int ScheduleAviCommand(CPR_WIN *w, const char *text) {
    if (std::strncmp(text, "avi_schedule", 12) != 0) return 0;
    std::string verb = verb_of(text);
    enum { START, LOAD, STOP, PAUSE, CONTINUE } action;
    if (verb == "start")
        action = START;
    else if (verb == "load")
        action = LOAD;
    else if (verb == "stop" || verb == "reset" || verb == "delete")
        action = STOP;
    else if (verb == "pause")
        action = PAUSE;
    else if (verb == "continue")
        action = CONTINUE;
    else
        return 0;
    // There is nothing to prepare for a video, so load succeeds without doing anything, as does
    // any verb on a window without objects.
    if (!w->gpkList || action == LOAD) return 1;
    ScheduleMediaHooks &media = MediaHooks();
    for (GpkObject *o = w->gpkList->first; o; o = o->z_next) {
        // Hidden objects are passed over for every verb, stop and pause included.
        if (o->state != OBJECT_LIVE || shape_of(o->type) != G_IMAGE || o->hidden ||
            !ends_in_avi(o->name))
            continue;
        switch (action) {
        case START:
            media.playVideoInObject(w, w->view, o->name, o);
            break;
        case STOP:
            media.stopVideo(o);
            break;
        case PAUSE:
            media.pauseVideo(o);
            break;
        default:
            media.continueVideo(o);
            break;
        }
    }
    return 1;
}

// One table for the whole program, built at the first call and returned by reference, so a
// replaced hook applies to all later calls.
ScheduleMediaHooks &MediaHooks() {
    static ScheduleMediaHooks hooks = Completed(ScheduleMediaHooks{}, CompleteScheduleMediaHooks);
    return hooks;
}

// A hook added to ScheduleMediaHooks needs its own line here, with the text matching the field.
void CompleteScheduleMediaHooks(ScheduleMediaHooks &h) {
    FillMissingHook<"ScheduleMediaHooks.isAnimated">(h.isAnimated);
    FillMissingHook<"ScheduleMediaHooks.frameCount">(h.frameCount);
    FillMissingHook<"ScheduleMediaHooks.setFrame">(h.setFrame);
    FillMissingHook<"ScheduleMediaHooks.frameDelay">(h.frameDelay);
    FillMissingHook<"ScheduleMediaHooks.loopCount">(h.loopCount);
    FillMissingHook<"ScheduleMediaHooks.playVideoInObject">(h.playVideoInObject);
    FillMissingHook<"ScheduleMediaHooks.stopVideo">(h.stopVideo);
    FillMissingHook<"ScheduleMediaHooks.pauseVideo">(h.pauseVideo);
    FillMissingHook<"ScheduleMediaHooks.continueVideo">(h.continueVideo);
}
