// The process's table of open media devices, numbered from 1 as the built-ins see them. A
// device that ends by itself posts MM_MCINOTIFY (code 1, its id) to the window given to
// NotifyOnEnd, which is how the hidden root window hears of it.
#pragma once

#include "platform/gui/window_handles.h"
#include "platform/media/media_device.h"

#include <cstdint>
#include <functional>
#include <string>

using MediaDeviceId = std::uint32_t;
constexpr std::uintptr_t MEDIA_NOTIFY_SUCCESSFUL = 1;

// The backend devices come from; null puts back the media engine's (Qt Multimedia, from its
// module, loaded on first use). Not owned.
void SetMediaBackend(MediaBackend *backend);
MediaBackend &CurrentMediaBackend();

// 0 with the reason in `error` when the file cannot be opened.
MediaDeviceId OpenMediaDevice(const std::string &path, const std::string &alias,
                              std::string *error);
// The first camera as a device; 0 without one.
MediaDeviceId OpenCameraDevice(const std::string &alias);
MediaDevice *FindMediaDevice(MediaDeviceId id);
MediaDeviceId FindMediaDeviceByAlias(const std::string &alias);
// The alias compared without case.
bool IsCameraDevice(MediaDeviceId id);
bool CloseMediaDevice(MediaDeviceId id);
// Every device, as the application quits (players must go before the toolkit does).
void CloseAllMediaDevices();
// The window that hears of the next natural end of the device; 0 for none.
void NotifyOnEnd(MediaDeviceId id, WindowHandle window);
// Or calls `then` from the event loop at each natural end, in place of a notification.
void CallOnEnd(MediaDeviceId id, std::function<void()> then);
