/*
 * Plays a single movie in a transparent window over the canvas. The functions share one `movie`
 * record holding the window, the file name for the script's events and the pause flag. MoviePlay
 * asks the script, creates the window, sets its picture rectangle and then opens the device. The
 * window owns that device, so deleting the window is what ends the playing. The script can run
 * during an event and close the movie, so the window pointer clears itself when its widget goes.
 */
#include "builtins/media/movie_playback.h"

#include "builtins/media/video_builtins.h"

#include "app/windows/cpr_win.h"
#include "platform/gui/message_box.h"
#include "platform/media/media_remux.h"
#include "records/gpk_records.h"

#include <QFileDialog>
#include <QPointer>
#include <QTimer>

#include <filesystem>
#include <system_error>

namespace {

struct MovieState {
    QPointer<CQuickTimeMovie> window;
    std::string file;
    bool has_file = false;
    bool paused = false;
};
MovieState movie;

void notify_movie(const char *event) {
    RunVideoNotify(event, movie.has_file ? movie.file.c_str() : nullptr);
}

// The window's destructor closes its device, so both go together.
void destroy_movie_window() {
    delete movie.window.data();
    movie.window.clear();
}

// A position of 0 reports "start" and one at or past the length "end"; a movie of length 0 reports
// both.
void report_movie_edges(MediaDevice *player) {
    std::int64_t at = player->Position();
    if (at == 0) notify_movie("start");
    if (player->Length() <= at) notify_movie("end");
}

// The end of playing closes the movie shortly after, unless the user paused it.
void movie_reached_end(QPointer<CQuickTimeMovie> window) {
    if (movie.paused) return;
    // Stopping waits for the event loop, so the window is not deleted inside its device's own
    // callback. The pause flag is tested again when the time is up, and the window compared, so
    // that a movie opened meanwhile keeps playing.
    QTimer::singleShot(MOVIE_STOP_DELAY_MS, [window] {
        if (window && window == movie.window && !movie.paused) MovieStop();
    });
}

} // namespace

CQuickTimeMovie::CQuickTimeMovie(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("movie"));
    // A plain overlay: clicks and paint outside the picture reach the canvas beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
}

CQuickTimeMovie::~CQuickTimeMovie() {
    CloseMovie();
}

// The picture rectangle is read here, so SetMovieRect must come first. A failure at either step
// closes the device again and leaves the file name empty.
int CQuickTimeMovie::OpenMovie(const std::string &path) {
    CloseMovie();
    if (path.empty()) return 0;
    std::string error;
    device_ = OpenMediaDevice(path, std::string(), &error);
    MediaDevice *player = Player();
    if (!player ||
        !player->SetDisplay(this, MediaRect{movie_rect_.x(), movie_rect_.y(), movie_rect_.width(),
                                            movie_rect_.height()})) {
        CloseMovie();
        return 0;
    }
    path_ = path;
    QPointer<CQuickTimeMovie> self(this);
    CallOnEnd(device_, [self] { movie_reached_end(self); });
    return 1;
}

void CQuickTimeMovie::CloseMovie() {
    if (device_) CloseMediaDevice(device_);
    device_ = 0;
    path_.clear();
}

bool CQuickTimeMovie::SaveMovieAs() {
    if (path_.empty()) return false;
    QString chosen = QFileDialog::getSaveFileName(this, QString(), QString(),
                                                  QStringLiteral("QuickTime Movies (*.mov)"));
    if (chosen.isEmpty()) return false;
    std::string error;
    if (RemuxMediaFile(path_, chosen.toStdString(), &error)) return true;
    MessageBox(0, error.c_str(), nullptr, MB_OK | MB_ICONEXCLAMATION);
    return false;
}

CQuickTimeMovie *CurrentMovieWindow() {
    return movie.window.data();
}

bool MoviePaused() {
    return movie.paused;
}

int MoviePlay(CPR_WIN *window, QWidget *parent, const std::string &file, GpkObject *object) {
    // Asked before anything changes: a refusal leaves a movie that is already playing alone.
    if (!RunVideoNotify("play", file.c_str())) return 0;
    // One movie at a time: the playing one ends, with its "stop", before the next opens.
    if (movie.window) MovieStop();
    movie.file = file;
    movie.has_file = true;
    movie.paused = false;
    std::error_code failed;
    std::filesystem::path full = std::filesystem::absolute(file, failed);
    if (failed || !parent || !object) return 0;
    movie.window = new CQuickTimeMovie(parent);
    // The window covers the parent exactly, so the object's position plus the page origin is also
    // right inside the window.
    movie.window->setGeometry(parent->rect());
    int dx = window ? window->pageOriginX : 0;
    int dy = window ? window->pageOriginY : 0;
    movie.window->SetMovieRect(
        QRect(object->dev_x + dx, object->dev_y + dy, object->dev_w, object->dev_h));
    movie.window->show();
    if (!movie.window->OpenMovie(full.string())) {
        destroy_movie_window();
        return 0;
    }
    movie.window->Player()->Play(0);
    return 1;
}

// "stop" is reported even when no window is open. The name is cleared only afterwards, because the
// event carries it.
void MovieStop() {
    if (movie.window) destroy_movie_window();
    notify_movie("stop");
    movie.file.clear();
    movie.has_file = false;
}

void MoviePause() {
    if (movie.window) {
        // The flag also holds back a close that is already waiting on the end timer.
        movie.paused = true;
        movie.window->Player()->Pause();
    }
    notify_movie("pause");
}

void MovieContinue() {
    if (movie.window) {
        movie.paused = false;
        movie.window->Player()->Resume();
    }
    notify_movie("continue");
}

void MovieStep(MediaDeviceId, GpkObject *, bool forward) {
    if (!movie.window) return;
    // The procedure may close the movie while answering, hence the second look at the window.
    if (!RunVideoNotify("step", movie.file.c_str()) || !movie.window) return;
    MediaDevice *player = movie.window->Player();
    player->Step(forward ? 1 : -1);
    report_movie_edges(player);
}

void MovieSeek(MediaDeviceId, GpkObject *, std::int64_t frame) {
    if (!movie.window) return;
    MediaDevice *player = movie.window->Player();
    // Step moves relative to the current position, so rewinding first makes `frame` count from the
    // start.
    player->Seek(0);
    player->Step(frame);
    report_movie_edges(player);
}

void MovieSeekStart(MediaDeviceId, GpkObject *, bool start) {
    if (!movie.window) return;
    MediaDevice *player = movie.window->Player();
    if (start)
        player->Seek(0);
    else
        player->SeekToEnd();
    notify_movie(start ? "start" : "end");
}
