/*
 * Connects the media built-ins to the end-of-playing hook and the clip verbs, and shuts them down
 * at quit.
 */
#include "builtins/media/media_setup.h"

#include "builtins/media/movie_playback.h"
#include "builtins/media/sound_builtins.h"
#include "builtins/media/video_builtins.h"

#include "app/root_window.h"
#include "platform/media/media_devices.h"

#include <QCoreApplication>

void InstallMediaBuiltins() {
    SetMediaCompletionHook(HandleMediaCompletion);
    InstallClipPlayers();
    // Players must go before the application object does.
    if (QCoreApplication *app = QCoreApplication::instance())
        QObject::connect(app, &QCoreApplication::aboutToQuit, CloseAllMedia);
}

void CloseAllMedia() {
    SoundClose();
    // The procedure may refuse the "close" above; this closes the device regardless.
    ResetSoundState();
    // Must precede ResetVideoState, which clears the procedure that hears "stop".
    if (CurrentMovieWindow()) MovieStop();
    ResetVideoState();
    CloseAllMediaDevices();
}
