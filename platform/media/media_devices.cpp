/*
 * Keeps the open devices in one map from id to entry, which owns the device and holds its alias
 * and what to do at its end. Opening asks the current backend for a device, opens it, and only
 * then gives it an id and an end callback. When the device reports its end, that callback looks
 * the entry up again and either runs the stored function or posts a message to the stored window.
 * The table has no lock.
 */
#include "platform/media/media_devices.h"

#include "platform/base/ascii_case.h"
#include "platform/gui/message_ids.h"
#include "platform/gui/window.h"
#include "platform/media/media_engine.h"

#include <map>

namespace {

struct OpenDevice {
    std::unique_ptr<MediaDevice> device;
    std::string alias;
    // Cleared when the message is posted, whereas then stays set and runs at each end.
    WindowHandle notify = 0;
    std::function<void()> then;
    bool camera = false;
};

std::map<MediaDeviceId, OpenDevice> open_devices;
// Raised before use, so the first id is 1 and 0 can mean no device. Closing does not lower it, so
// a closed device's id is not handed to the next one.
MediaDeviceId last_device_id = 0;
MediaBackend *chosen_backend = nullptr;

// Stands for the engine when its module cannot be loaded: no device opens, nothing plays.
class MissingMediaBackend : public MediaBackend {
public:
    std::unique_ptr<MediaDevice> NewDevice() override { return nullptr; }
    std::unique_ptr<MediaDevice> NewCamera() override { return nullptr; }
    bool CanPlay() override { return false; }
    bool CanRecord() override { return false; }
};

MediaDeviceId add_device(std::unique_ptr<MediaDevice> device, const std::string &alias,
                         bool camera) {
    MediaDeviceId id = ++last_device_id;
    // A notification is one-shot: it goes to the window asked for at the last play.
    device->on_end = [id] {
        // The callback holds only the id, because the entry may have been erased by the time the
        // end is reported.
        auto entry = open_devices.find(id);
        if (entry == open_devices.end()) return;
        if (entry->second.then) {
            // Runs a copy: the function may close this device, which erases the entry and the
            // original with it.
            std::function<void()> then = entry->second.then;
            then();
            return;
        }
        if (!entry->second.notify) return;
        WindowHandle window = entry->second.notify;
        // Another end posts nothing until NotifyOnEnd names a window again.
        entry->second.notify = 0;
        PostMessage(window, MM_MCINOTIFY, MEDIA_NOTIFY_SUCCESSFUL, LParam(id));
    };
    open_devices[id] = OpenDevice{std::move(device), alias, 0, nullptr, camera};
    return id;
}

} // namespace

void SetMediaBackend(MediaBackend *backend) {
    chosen_backend = backend;
}

MediaBackend &CurrentMediaBackend() {
    // A backend set by SetMediaBackend wins, and the engine module is then not asked for at all.
    if (chosen_backend) return *chosen_backend;
    if (const MediaEngine *engine = LoadedMediaEngine()) return engine->backend();
    static MissingMediaBackend missing;
    return missing;
}

MediaDeviceId OpenMediaDevice(const std::string &path, const std::string &alias,
                              std::string *error) {
    std::unique_ptr<MediaDevice> device = CurrentMediaBackend().NewDevice();
    if (!device) {
        if (error) *error = MEDIA_ENGINE_MISSING;
        return 0;
    }
    // A device that fails to open is destroyed here and uses up no id.
    if (!device->Open(path, error)) return 0;
    return add_device(std::move(device), alias, false);
}

MediaDeviceId OpenCameraDevice(const std::string &alias) {
    std::unique_ptr<MediaDevice> camera = CurrentMediaBackend().NewCamera();
    if (!camera || !camera->Open(std::string(), nullptr)) return 0;
    return add_device(std::move(camera), alias, true);
}

MediaDevice *FindMediaDevice(MediaDeviceId id) {
    auto entry = open_devices.find(id);
    // The table keeps ownership; the pointer is good only until the device is closed.
    return entry == open_devices.end() ? nullptr : entry->second.device.get();
}

MediaDeviceId FindMediaDeviceByAlias(const std::string &alias) {
    // An empty alias matches nothing, so devices opened without a name are not found by one. The
    // map runs in id order, so of two devices with the same alias the lower id wins.
    for (const auto &[id, entry] : open_devices)
        if (!alias.empty() && same_name_ignoring_case(entry.alias, alias)) return id;
    return 0;
}

bool IsCameraDevice(MediaDeviceId id) {
    auto entry = open_devices.find(id);
    return entry != open_devices.end() && entry->second.camera;
}

bool CloseMediaDevice(MediaDeviceId id) {
    auto entry = open_devices.find(id);
    if (entry == open_devices.end()) return false;
    // The device may be closed from inside its own end callback: destroy it after unlinking.
    std::unique_ptr<MediaDevice> device = std::move(entry->second.device);
    open_devices.erase(entry);
    // Cleared before the device is destroyed at the end of this function, so that tearing it down
    // cannot report an end.
    device->on_end = nullptr;
    return true;
}

void CloseAllMediaDevices() {
    // Takes the first entry afresh each time, since closing erases it and would invalidate a
    // running iterator.
    while (!open_devices.empty())
        CloseMediaDevice(open_devices.begin()->first);
}

void NotifyOnEnd(MediaDeviceId id, WindowHandle window) {
    auto entry = open_devices.find(id);
    if (entry != open_devices.end()) entry->second.notify = window;
}

void CallOnEnd(MediaDeviceId id, std::function<void()> then) {
    auto entry = open_devices.find(id);
    // An empty function brings the window notification back into use.
    if (entry != open_devices.end()) entry->second.then = std::move(then);
}
