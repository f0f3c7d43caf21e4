/*
 * Simulates media devices in memory: control calls append a line to the backend's shared log and
 * then change a position and a mode, and no time passes by itself. A device lists itself in the
 * backend when built and takes itself out when destroyed, so the backend must outlive its devices.
 * Open copies the backend's current settings, so later changes to them reach only devices opened
 * afterwards.
 */
#include "platform/media/fake_media_backend.h"

#include <QWidget>

#include <algorithm>

std::unique_ptr<MediaDevice> FakeMediaBackend::NewDevice() {
    return std::make_unique<FakeMediaDevice>(*this, false);
}

std::unique_ptr<MediaDevice> FakeMediaBackend::NewCamera() {
    if (!camera) return nullptr;
    return std::make_unique<FakeMediaDevice>(*this, true);
}

FakeMediaDevice::FakeMediaDevice(FakeMediaBackend &backend, bool camera)
    : backend_(backend), camera_(camera) {
    backend_.devices.push_back(this);
}

FakeMediaDevice::~FakeMediaDevice() {
    Note("close");
    std::erase(backend_.devices, this);
    // The QPointer is null if the parent widget has already deleted the view, which makes this
    // delete harmless.
    delete display_.data();
}

// Lines read like "seek 40 clip.avi", or "seek 40 camera" for a camera whatever its path.
void FakeMediaDevice::Note(const std::string &call) {
    backend_.log.push_back(call + " " + (camera_ ? "camera" : path_));
}

bool FakeMediaDevice::Open(const std::string &path, std::string *error) {
    // Set before the note, which takes the file name from path_.
    path_ = path;
    Note("open");
    // With opens_to_fail at 2, two opens fail and the third succeeds; a "missing" path uses up one
    // of those failures too.
    if (backend_.opens_to_fail > 0 || path.find("missing") != std::string::npos) {
        if (backend_.opens_to_fail > 0) --backend_.opens_to_fail;
        error_ = "cannot open " + path;
        if (error) *error = error_;
        return false;
    }
    length_ = camera_ ? 0 : backend_.length;
    picture_ = camera_ || backend_.picture;
    mode_ = MediaMode::stopped;
    return true;
}

bool FakeMediaDevice::Play(std::int64_t from) {
    Note("play " + std::to_string(from));
    // With a length of 100, 250 starts at 100, while -1 leaves the position as it is.
    if (from >= 0) position_ = std::clamp<std::int64_t>(from, 0, length_);
    mode_ = MediaMode::playing;
    return true;
}

bool FakeMediaDevice::Stop() {
    Note("stop");
    mode_ = MediaMode::stopped;
    return true;
}

bool FakeMediaDevice::Pause() {
    Note("pause");
    mode_ = MediaMode::paused;
    return true;
}

bool FakeMediaDevice::Resume() {
    Note("resume");
    mode_ = MediaMode::playing;
    return true;
}

bool FakeMediaDevice::Seek(std::int64_t position) {
    Note("seek " + std::to_string(position));
    position_ = std::clamp<std::int64_t>(position, 0, length_);
    // A stopped device stays stopped after a seek; only playing turns into paused.
    if (mode_ == MediaMode::playing) mode_ = MediaMode::paused;
    return true;
}

bool FakeMediaDevice::SeekToEnd() {
    // Goes into the log as a plain seek, such as "seek 100".
    return Seek(length_);
}

bool FakeMediaDevice::Step(std::int64_t frames) {
    Note("step " + std::to_string(frames));
    position_ = std::clamp<std::int64_t>(position_ + frames, 0, length_);
    mode_ = MediaMode::paused;
    return true;
}

bool FakeMediaDevice::SetDisplay(QWidget *parent, MediaRect where) {
    Note("display");
    // The parent counts only on the first call; later calls just move the same widget.
    if (!display_) display_ = new QWidget(parent);
    display_->setGeometry(where.x, where.y, where.width, where.height);
    where_ = where;
    return true;
}

bool FakeMediaDevice::Freeze(bool hold) {
    Note(hold ? "freeze" : "unfreeze");
    if (!camera_) return false;
    frozen_ = hold;
    return true;
}

bool FakeMediaDevice::SaveFrame(const std::string &path) {
    Note("save " + path);
    // Writes no file; the answer only tells whether a camera picture is held.
    return camera_ && frozen_;
}

void FakeMediaDevice::FinishPlaying() {
    position_ = length_;
    mode_ = MediaMode::stopped;
    // Comes last, so the listener sees the final position and mode and may close the device.
    if (on_end) on_end();
}
