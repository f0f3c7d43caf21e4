// The first camera shown live in a VideoFrameView; a freeze holds the last picture over it.
#pragma once

#include "platform/media/media_device.h"

#include "platform/media/video_frame_view.h"
#include <QCamera>
#include <QImage>
#include <QLabel>
#include <QMediaCaptureSession>
#include <QPointer>

// Maps the transport calls onto one switch, held or live: there is no position to move, so seeking
// and stepping fail with a reason.
class QtCameraDevice : public MediaDevice {
public:
    QtCameraDevice();
    ~QtCameraDevice() override;

    bool Open(const std::string &path, std::string *error) override;
    bool Play(std::int64_t) override;
    // The same as a pause, so Mode answers paused afterwards. It fails until a display exists and
    // has received a frame.
    bool Stop() override { return Freeze(true); }
    bool Pause() override { return Freeze(true); }
    bool Resume() override { return Freeze(false); }
    bool Seek(std::int64_t) override { return Fail("a camera cannot seek"); }
    bool SeekToEnd() override { return Fail("a camera cannot seek"); }
    bool Step(std::int64_t) override { return Fail("a camera cannot step"); }
    std::int64_t Length() const override { return 0; }
    std::int64_t Position() const override { return 0; }
    MediaMode Mode() const override;
    bool HasPicture() const override { return true; }
    // Zero although HasPicture is true: a picture alone does not promise a rate to divide by.
    double FrameRate() const override { return 0; }
    bool SetDisplay(QWidget *parent, MediaRect where) override;
    QWidget *Display() const override { return display_.data(); }
    bool Freeze(bool hold) override;
    bool SaveFrame(const std::string &path) override;
    std::string LastError() const override { return error_; }

private:
    bool Fail(const std::string &why);

    QCamera camera_;
    // Declared after camera_, so it is destroyed first, while the camera it refers to still
    // exists.
    QMediaCaptureSession session_;
    QPointer<VideoFrameView> display_;
    QPointer<QLabel> held_view_;
    QImage held_;
    // Not cleared by a later success, so it means something only after a call returned false.
    std::string error_;
};
