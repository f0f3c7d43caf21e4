// One open media file (a sound, a video clip or a camera) as the script built-ins drive it.
// Positions and lengths are in the device's unit: frames when the file has a picture,
// milliseconds otherwise. Frame counts and rates come from the file's own headers.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class QWidget;

enum class MediaMode { not_ready, stopped, playing, paused };

struct MediaRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

class MediaDevice {
public:
    virtual ~MediaDevice() = default;

    // False with the reason in `error`.
    virtual bool Open(const std::string &path, std::string *error) = 0;
    // Plays from `from` (or from where it stands for a negative value) to the end.
    virtual bool Play(std::int64_t from) = 0;
    virtual bool Stop() = 0;
    virtual bool Pause() = 0;
    virtual bool Resume() = 0;
    virtual bool Seek(std::int64_t position) = 0;
    virtual bool SeekToEnd() = 0;
    // Moves by `frames` (negative backwards) and stays paused.
    virtual bool Step(std::int64_t frames) = 0;
    virtual std::int64_t Length() const = 0;
    virtual std::int64_t Position() const = 0;
    virtual MediaMode Mode() const = 0;
    virtual bool HasPicture() const = 0;
    // Frames per second of the picture; 0 without one.
    virtual double FrameRate() const = 0;
    // Shows the picture as a child of `parent` at the rectangle; the widget is the device's.
    virtual bool SetDisplay(QWidget *parent, MediaRect where) = 0;
    virtual QWidget *Display() const = 0;
    // Camera devices hold and save the current picture; files answer false.
    virtual bool Freeze(bool hold) = 0;
    virtual bool SaveFrame(const std::string &path) = 0;
    // Why the last call failed.
    virtual std::string LastError() const = 0;

    // Called from the event loop when playing reached the end by itself.
    std::function<void()> on_end;
};

// What a backend can make: file devices, the first camera, and the machine's capabilities.
class MediaBackend {
public:
    virtual ~MediaBackend() = default;
    virtual std::unique_ptr<MediaDevice> NewDevice() = 0;
    // Null when the machine has no camera.
    virtual std::unique_ptr<MediaDevice> NewCamera() = 0;
    virtual bool CanPlay() = 0;
    virtual bool CanRecord() = 0;
};
