/*
 * Shows the default camera in a view and freezes it by laying a label with a copied frame on top,
 * while the camera runs on underneath. held_ is the state that matters: while it has a picture,
 * Mode says paused and SaveFrame has something to write. Frames are taken from the view, so
 * SetDisplay has to come before a freeze.
 */
#include "platform/media/qt_camera_device.h"

#include <QAudioDevice>
#include <QCameraDevice>
#include <QMediaDevices>
#include <QPixmap>

QtCameraDevice::QtCameraDevice() : camera_(QMediaDevices::defaultVideoInput()) {
    session_.setCamera(&camera_);
}

QtCameraDevice::~QtCameraDevice() {
    camera_.stop();
    // Both widgets may already be gone with their parent; the QPointers are then null and the
    // deletes do nothing.
    delete held_view_.data();
    delete display_.data();
}

bool QtCameraDevice::Fail(const std::string &why) {
    error_ = why;
    return false;
}

bool QtCameraDevice::Open(const std::string &, std::string *error) {
    camera_.start();
    // Sees only an error known right after the start; the path is ignored.
    if (camera_.error() == QCamera::NoError) return true;
    Fail(camera_.errorString().toStdString());
    if (error) *error = error_;
    return false;
}

bool QtCameraDevice::Play(std::int64_t) {
    camera_.start();
    // Drops any held picture, so playing after a freeze goes back to the live view.
    return Freeze(false);
}

MediaMode QtCameraDevice::Mode() const {
    if (!held_.isNull()) return MediaMode::paused;
    return camera_.isActive() ? MediaMode::playing : MediaMode::stopped;
}

bool QtCameraDevice::SetDisplay(QWidget *parent, MediaRect where) {
    if (!display_) {
        display_ = new VideoFrameView(parent);
        // The sink belongs to the view, so the session is connected once, when the view is made.
        session_.setVideoSink(display_->Sink());
    } else if (display_->parentWidget() != parent) {
        display_->setParent(parent);
    }
    display_->setGeometry(where.x, where.y, where.width, where.height);
    display_->show();
    if (held_view_) held_view_->setGeometry(display_->geometry());
    return true;
}

bool QtCameraDevice::Freeze(bool hold) {
    if (!hold) {
        held_ = QImage();
        if (held_view_) held_view_->hide();
        return true;
    }
    if (!display_) return Fail("the camera shows no picture");
    // Replaced before the check, so a freeze that finds no frame leaves nothing held.
    held_ = display_->Frame();
    if (held_.isNull()) return Fail("the camera has given no picture yet");
    if (!held_view_) held_view_ = new QLabel(display_->parentWidget());
    held_view_->setGeometry(display_->geometry());
    held_view_->setScaledContents(true);
    held_view_->setPixmap(QPixmap::fromImage(held_));
    held_view_->show();
    // The label is a sibling of the view, not its child, and must be raised to cover it.
    held_view_->raise();
    return true;
}

bool QtCameraDevice::SaveFrame(const std::string &path) {
    if (held_.isNull()) return Fail("no picture is held");
    // Saves the frame at its own size, not as scaled on screen; QImage picks the format from the
    // file's extension.
    return held_.save(QString::fromStdString(path)) ? true : Fail("cannot write " + path);
}
