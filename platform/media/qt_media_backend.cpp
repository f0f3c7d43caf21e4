/*
 * Makes the Qt devices and answers what the machine can do by asking Qt for its inputs and outputs
 * at each call, so hardware plugged in later is noticed.
 */
#include "platform/media/qt_media_backend.h"

#include "platform/media/qt_camera_device.h"
#include "platform/media/qt_media_device.h"

#include <QAudioDevice>
#include <QCameraDevice>
#include <QMediaDevices>

#include <cstdlib>

namespace {

class QtBackend : public MediaBackend {
public:
    QtBackend() {
        // The ffmpeg backend decodes what the probe reads; a user's choice is kept.
        setenv("QT_MEDIA_BACKEND", "ffmpeg", 0);
    }
    std::unique_ptr<MediaDevice> NewDevice() override { return std::make_unique<QtMediaDevice>(); }
    std::unique_ptr<MediaDevice> NewCamera() override {
        if (QMediaDevices::videoInputs().isEmpty()) return nullptr;
        return std::make_unique<QtCameraDevice>();
    }
    bool CanPlay() override { return !QMediaDevices::audioOutputs().isEmpty(); }
    bool CanRecord() override { return !QMediaDevices::audioInputs().isEmpty(); }
};

} // namespace

MediaBackend &QtMediaBackend() {
    // Built on the first call, so the environment variable is set before this backend makes its
    // first player or camera.
    static QtBackend backend;
    return backend;
}
