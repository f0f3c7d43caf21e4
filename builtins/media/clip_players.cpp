// The image verbs' clip players: the video built-ins for ".avi" names, the movie player for
// ".mov" names; the object stands for its clip (device 0). The script's video procedure
// hears of the canvas's animation steps too, and "avi_schedule" plays through the same
// players.
#include "builtins/media/media_setup.h"

#include "app/canvas_view_services.h"
#include "builtins/media/movie_playback.h"
#include "builtins/media/video_builtins.h"
#include "canvas/clip_player_seam.h"
#include "canvas/schedule_commands.h"

namespace {

constexpr MediaDeviceId CLIP_OF_OBJECT = 0;

void clip_seek_to_end(ClipPlayer player, GpkObject *o, bool start) {
    if (player == ClipPlayer::video)
        SeekVideoToEnd(CLIP_OF_OBJECT, o, start);
    else
        MovieSeekStart(CLIP_OF_OBJECT, o, start);
}

void clip_step(ClipPlayer player, GpkObject *o, bool forward) {
    if (player == ClipPlayer::video)
        StepVideo(CLIP_OF_OBJECT, o, forward);
    else
        MovieStep(CLIP_OF_OBJECT, o, forward);
}

void clip_seek(ClipPlayer player, GpkObject *o, std::int64_t frame) {
    if (player == ClipPlayer::video)
        SeekVideo(CLIP_OF_OBJECT, o, frame);
    else
        MovieSeek(CLIP_OF_OBJECT, o, frame);
}

void clip_play(ClipPlayer player, CPR_WIN *window, QWidget *view, const char *file, GpkObject *o) {
    if (player == ClipPlayer::video)
        PlayVideoInObject(window, view, file, o);
    else
        MoviePlay(window, view, file, o);
}

void clip_stop(ClipPlayer player, GpkObject *o) {
    if (player == ClipPlayer::video)
        StopVideo(CLIP_OF_OBJECT, o);
    else
        MovieStop();
}

void clip_resume(ClipPlayer player, GpkObject *o) {
    if (player == ClipPlayer::video)
        ContinueVideo(CLIP_OF_OBJECT, o);
    else
        MovieContinue();
}

void clip_pause(ClipPlayer player, GpkObject *o) {
    if (player == ClipPlayer::video)
        PauseVideo(CLIP_OF_OBJECT, o);
    else
        MoviePause();
}

} // namespace

void InstallClipPlayers() {
    ClipPlayerHooks &clips = ClipPlayers();
    clips.seekToEnd = clip_seek_to_end;
    clips.step = clip_step;
    clips.seek = clip_seek;
    clips.play = clip_play;
    clips.stop = clip_stop;
    clips.resume = clip_resume;
    clips.pause = clip_pause;
    ViewServices().runVideoNotify = [](const char *event, const char *name) {
        return RunVideoNotify(event, name) != 0;
    };
    // "avi_schedule" plays the video clips of a window's image objects.
    ScheduleMediaHooks &media = MediaHooks();
    media.playVideoInObject = [](CPR_WIN *w, QWidget *view, const char *file, GpkObject *o) {
        PlayVideoInObject(w, view, file, o);
    };
    media.stopVideo = [](GpkObject *o) { StopVideo(CLIP_OF_OBJECT, o); };
    media.pauseVideo = [](GpkObject *o) { PauseVideo(CLIP_OF_OBJECT, o); };
    media.continueVideo = [](GpkObject *o) { ContinueVideo(CLIP_OF_OBJECT, o); };
}
