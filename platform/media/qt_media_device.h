// One media file played by QMediaPlayer, its picture painted by a VideoFrameView.
#pragma once

#include "platform/media/media_device.h"
#include "platform/media/media_probe.h"

#include "platform/media/video_frame_view.h"
#include <QAudioOutput>
#include <QMediaPlayer>
#include <QPointer>

class QtMediaDevice : public MediaDevice {
public:
    QtMediaDevice();
    ~QtMediaDevice() override;

    bool Open(const std::string &path, std::string *error) override;
    bool Play(std::int64_t from) override;
    bool Stop() override;
    bool Pause() override;
    bool Resume() override;
    bool Seek(std::int64_t position) override;
    bool SeekToEnd() override;
    bool Step(std::int64_t frames) override;
    std::int64_t Length() const override;
    std::int64_t Position() const override;
    MediaMode Mode() const override;
    // A file whose probe counted no frames, such as a sound, has no picture.
    bool HasPicture() const override { return info_.frame_count > 0; }
    double FrameRate() const override { return info_.frame_rate; }
    bool SetDisplay(QWidget *parent, MediaRect where) override;
    QWidget *Display() const override { return display_.data(); }
    bool Freeze(bool) override { return Fail("a file has no live picture to hold"); }
    bool SaveFrame(const std::string &) override { return Fail("a file has no live picture"); }
    std::string LastError() const override { return error_; }

private:
    bool Fail(const std::string &why);
    bool WaitForLoad();
    // A clip's positions are frames while QMediaPlayer counts milliseconds, so each crossing
    // between the two needs the frame rate: at 10 frames a second, frame 10 begins at 1000 ms.
    qint64 MillisecondsOf(std::int64_t position) const;
    std::int64_t PositionOf(qint64 milliseconds) const;
    // The position a pause or seek asked for, until the player reports it.
    void SetPosition(std::int64_t position);

    QMediaPlayer player_;
    // Declared after the player, so it is destroyed before it.
    QAudioOutput audio_;
    // Does not own the view: a QPointer turns null by itself when the widget is deleted, for
    // instance along with its parent, and Display() then answers null.
    QPointer<VideoFrameView> display_;
    MediaInfo info_;
    std::string path_;
    std::string error_;
    // Starts at -1 because 0 is a real position that can be asked for.
    std::int64_t requested_ = -1;
    bool stopped_ = false;
};
