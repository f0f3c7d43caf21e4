/*
 * Plays a file with QMediaPlayer while positions are counted in frames, or in milliseconds without
 * a picture. Open probes the file first, since the conversions and Length rest on those numbers,
 * and then waits until the player has loaded it. Seeks, stops and pauses go through SetPosition,
 * which notes the place asked for in requested_ and puts that exact frame on the display. Play
 * sets requested_ to -1, and from then on the player's clock tells the position.
 */
#include "platform/media/qt_media_device.h"

#include "platform/media/still_frame.h"

#include <QAudioDevice>
#include <QCameraDevice>
#include <QEventLoop>
#include <QMediaDevices>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <cmath>

namespace {
constexpr int LOAD_TIMEOUT_MS = 10000;
}

QtMediaDevice::QtMediaDevice() {
    QObject::connect(&player_, &QMediaPlayer::mediaStatusChanged,
                     [this](QMediaPlayer::MediaStatus s) {
                         if (s == QMediaPlayer::EndOfMedia && on_end) on_end();
                     });
}

QtMediaDevice::~QtMediaDevice() {
    player_.stop();
    delete display_.data();
}

bool QtMediaDevice::Fail(const std::string &why) {
    error_ = why;
    return false;
}

bool QtMediaDevice::Open(const std::string &path, std::string *error) {
    info_ = ProbeMedia(path);
    path_ = path;
    bool opened = info_.ok ? true : Fail("cannot read " + path + ": " + info_.error);
    // Only a file of sound alone needs an output; a video with sound still opens without one and
    // plays silent.
    if (opened && info_.has_audio && !HasPicture() && QMediaDevices::audioOutputs().isEmpty())
        opened = Fail("No sound output is available");
    if (opened) {
        if (info_.has_audio && !QMediaDevices::audioOutputs().isEmpty())
            player_.setAudioOutput(&audio_);
        // The player keeps time only while its frames go somewhere: a picture always has
        // its view, shown once a display is given.
        if (HasPicture() && !display_) {
            // Without a parent and not yet shown, the view takes frames but is not seen.
            display_ = new VideoFrameView(nullptr);
            player_.setVideoSink(display_->Sink());
        }
        player_.setSource(QUrl::fromLocalFile(QString::fromStdString(path)));
        opened = WaitForLoad();
    }
    if (!opened && error) *error = error_;
    return opened;
}

// Makes the player's asynchronous loading look like a plain call. The local event loop keeps
// delivering other events meanwhile, so other code may run before Open returns.
bool QtMediaDevice::WaitForLoad() {
    auto settled = [this] {
        QMediaPlayer::MediaStatus s = player_.mediaStatus();
        return s == QMediaPlayer::LoadedMedia || s == QMediaPlayer::InvalidMedia ||
               player_.error() != QMediaPlayer::NoError;
    };
    // Checked first, because a player that has already settled might send no further signal and
    // the wait would last the full timeout.
    if (!settled()) {
        QEventLoop wait;
        QTimer::singleShot(LOAD_TIMEOUT_MS, &wait, &QEventLoop::quit);
        auto changed = QObject::connect(&player_, &QMediaPlayer::mediaStatusChanged, &wait, [&] {
            if (settled()) wait.quit();
        });
        auto failed =
            QObject::connect(&player_, &QMediaPlayer::errorOccurred, &wait, &QEventLoop::quit);
        wait.exec();
        // The lambda refers to locals of this function and must not stay connected after it.
        QObject::disconnect(changed);
        QObject::disconnect(failed);
    }
    if (player_.error() != QMediaPlayer::NoError) return Fail(player_.errorString().toStdString());
    // A timeout ends up here as well: no error is set, but the media is still not loaded.
    if (player_.mediaStatus() != QMediaPlayer::LoadedMedia)
        return Fail("the player cannot load the file");
    return true;
}

qint64 QtMediaDevice::MillisecondsOf(std::int64_t position) const {
    if (!HasPicture()) return position;
    // The start of the frame, rounded up so that it lies inside that frame.
    return qint64(std::ceil(double(position) * 1000 / info_.frame_rate));
}

std::int64_t QtMediaDevice::PositionOf(qint64 milliseconds) const {
    if (!HasPicture()) return milliseconds;
    // The small addition makes up for floating-point error, so a product such as 2.9999999 counts
    // as frame 3, not 2.
    return std::int64_t(std::floor(double(milliseconds) * info_.frame_rate / 1000 + 1e-6));
}

void QtMediaDevice::SetPosition(std::int64_t position) {
    // Length itself is allowed and stands for the end: a clip of 100 frames, numbered from 0, can
    // be at 100.
    requested_ = std::clamp<std::int64_t>(position, 0, Length());
    player_.setPosition(MillisecondsOf(requested_));
    // Paused, the picture is the sought frame itself; the player's own frame for the seek may
    // come late, or not at all.
    if (display_ && HasPicture() && player_.playbackState() != QMediaPlayer::PlayingState) {
        const QImage still = DecodeStillFrame(path_, requested_, info_.frame_rate);
        // If the frame cannot be decoded, the display is left with what it had.
        if (!still.isNull()) display_->HoldStill(still);
    }
}

bool QtMediaDevice::Play(std::int64_t from) {
    if (from >= 0) SetPosition(from);
    // Must follow SetPosition, which sets it; left in place, the old target would be reported
    // again as soon as playing ends.
    requested_ = -1;
    stopped_ = false;
    // Takes the held frame away, so that the player's own frames can be seen.
    if (display_) display_->ReleaseStill();
    player_.play();
    return player_.error() == QMediaPlayer::NoError ? true
                                                    : Fail(player_.errorString().toStdString());
}

bool QtMediaDevice::Stop() {
    // A stopped device keeps its place, as a paused one does.
    std::int64_t here = Position();
    // Paused rather than stopped, because QMediaPlayer goes back to the start on a stop; stopped_
    // lets Mode tell the two apart.
    player_.pause();
    SetPosition(here);
    stopped_ = true;
    return true;
}

bool QtMediaDevice::Pause() {
    std::int64_t here = Position();
    stopped_ = false;
    player_.pause();
    SetPosition(here);
    return true;
}

bool QtMediaDevice::Resume() {
    return Play(-1);
}

bool QtMediaDevice::Seek(std::int64_t position) {
    // Has to come before SetPosition, which decodes the still frame only when the player is not
    // playing. A device that was stopped remains so.
    if (player_.playbackState() == QMediaPlayer::PlayingState) player_.pause();
    SetPosition(position);
    return true;
}

bool QtMediaDevice::SeekToEnd() {
    return Seek(Length());
}

bool QtMediaDevice::Step(std::int64_t frames) {
    // SetPosition does the clamping: at 40, a step of -50 ends at 0. Without a picture the step is
    // in milliseconds.
    return Seek(Position() + frames);
}

std::int64_t QtMediaDevice::Length() const {
    return HasPicture() ? info_.frame_count : info_.duration_ms;
}

std::int64_t QtMediaDevice::Position() const {
    // Gives back the exact place asked for, since the player's own position may lag behind a seek.
    if (requested_ >= 0 && player_.playbackState() != QMediaPlayer::PlayingState) return requested_;
    return PositionOf(player_.position());
}

MediaMode QtMediaDevice::Mode() const {
    switch (player_.playbackState()) {
    case QMediaPlayer::PlayingState:
        return MediaMode::playing;
    case QMediaPlayer::PausedState:
        // Stop and Pause both leave the player paused, and only the flag differs.
        return stopped_ ? MediaMode::stopped : MediaMode::paused;
    default:
        return MediaMode::stopped;
    }
}

bool QtMediaDevice::SetDisplay(QWidget *parent, MediaRect where) {
    if (!HasPicture()) return Fail("the file has no picture");
    if (display_->parentWidget() != parent) display_->setParent(parent);
    display_->setGeometry(where.x, where.y, where.width, where.height);
    // Needed after a change of parent too, because setParent hides the widget.
    display_->show();
    // Not playing, the display shows the frame the clip stands at (the first one when opened).
    if (player_.playbackState() != QMediaPlayer::PlayingState) SetPosition(Position());
    return true;
}
