// One movie at a time, played in a child window laid over the whole canvas view with its
// picture at the object's rectangle. A movie that plays to its end closes 60 ms later
// unless it was paused; each step is offered to the "video_func" procedure.
#pragma once

#include "platform/media/media_devices.h"

#include <QWidget>

#include <cstdint>
#include <string>

struct CPR_WIN;
struct GpkObject;

// The movie window: the player's picture over the parent's client area.
class CQuickTimeMovie : public QWidget {
public:
    explicit CQuickTimeMovie(QWidget *parent);
    ~CQuickTimeMovie() override;

    // 1 when the file opened and shows at the movie rectangle.
    int OpenMovie(const std::string &path);
    void CloseMovie();
    void SetMovieRect(const QRect &rect) { movie_rect_ = rect; }
    QRect GetMovieRect() const { return movie_rect_; }
    MediaDevice *Player() const { return FindMediaDevice(device_); }
    MediaDeviceId DeviceId() const { return device_; }
    const std::string &FileName() const { return path_; }
    // Asks for a file name and writes the movie there, its streams copied unchanged; false
    // when cancelled or when the copy failed (the reason shown).
    bool SaveMovieAs();

private:
    MediaDeviceId device_ = 0;
    QRect movie_rect_;
    std::string path_;
};

constexpr int MOVIE_WINDOW_ID = 1024;
constexpr int MOVIE_STOP_DELAY_MS = 60;

int MoviePlay(CPR_WIN *window, QWidget *parent, const std::string &file, GpkObject *object);
void MovieStop();
void MoviePause();
void MovieContinue();
void MovieStep(MediaDeviceId device, GpkObject *object, bool forward);
void MovieSeek(MediaDeviceId device, GpkObject *object, std::int64_t frame);
void MovieSeekStart(MediaDeviceId device, GpkObject *object, bool start);

// The current movie window; null when no movie plays.
CQuickTimeMovie *CurrentMovieWindow();
bool MoviePaused();
