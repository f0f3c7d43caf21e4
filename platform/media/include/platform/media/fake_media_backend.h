// A media backend that plays nothing: devices keep a position and a mode, write every call
// into one shared log, and end when the test says so. For tests and fuzzing of the command
// languages.
#pragma once

#include "platform/media/media_device.h"

#include <QPointer>
#include <QWidget>

#include <string>
#include <vector>

class FakeMediaDevice;

class FakeMediaBackend : public MediaBackend {
public:
    std::unique_ptr<MediaDevice> NewDevice() override;
    std::unique_ptr<MediaDevice> NewCamera() override;
    bool CanPlay() override { return can_play; }
    bool CanRecord() override { return can_record; }

    // What the next device opened reports; files whose name holds "missing" fail to open.
    std::int64_t length = 100;
    bool picture = true;
    bool can_play = true;
    bool can_record = false;
    bool camera = false;
    int opens_to_fail = 0;
    std::vector<std::string> log;
    std::vector<FakeMediaDevice *> devices; // alive ones, oldest first
};

class FakeMediaDevice : public MediaDevice {
public:
    explicit FakeMediaDevice(FakeMediaBackend &backend, bool camera);
    ~FakeMediaDevice() override;

    bool Open(const std::string &path, std::string *error) override;
    bool Play(std::int64_t from) override;
    bool Stop() override;
    bool Pause() override;
    bool Resume() override;
    bool Seek(std::int64_t position) override;
    bool SeekToEnd() override;
    bool Step(std::int64_t frames) override;
    std::int64_t Length() const override { return length_; }
    std::int64_t Position() const override { return position_; }
    MediaMode Mode() const override { return mode_; }
    bool HasPicture() const override { return picture_; }
    double FrameRate() const override { return picture_ ? 10 : 0; }
    bool SetDisplay(QWidget *parent, MediaRect where) override;
    QWidget *Display() const override { return display_.data(); }
    bool Freeze(bool hold) override;
    bool SaveFrame(const std::string &path) override;
    std::string LastError() const override { return error_; }

    // Plays to the end as a real device would and tells its listener.
    void FinishPlaying();
    const std::string &Path() const { return path_; }
    bool Frozen() const { return frozen_; }
    MediaRect Where() const { return where_; }

private:
    void Note(const std::string &call);

    FakeMediaBackend &backend_;
    bool camera_;
    std::string path_;
    std::string error_;
    std::int64_t length_ = 0;
    std::int64_t position_ = 0;
    bool picture_ = false;
    bool frozen_ = false;
    MediaMode mode_ = MediaMode::not_ready;
    QPointer<QWidget> display_;
    MediaRect where_;
};
