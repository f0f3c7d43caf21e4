// The media engine's table: what the module built on Qt Multimedia and the ffmpeg libraries
// gives the layer. The layer's own calls (the device table's backend, ProbeMedia,
// RemuxMediaFile, DecodeStillFrame) reach the engine through it, so that a start that plays
// nothing loads none of those libraries.
#pragma once

#include "platform/media/media_device.h"
#include "platform/media/media_probe.h"

#include <QImage>

#include <cstdint>
#include <string>

struct MediaEngine {
    MediaBackend &(*backend)();
    MediaInfo (*probe)(const std::string &path);
    bool (*remux)(const std::string &from, const std::string &to, std::string *error);
    QImage (*still_frame)(const std::string &path, std::int64_t frame, double frame_rate);
};

// The module's file beside the program and its entry, which returns the table.
constexpr const char *MEDIA_ENGINE_MODULE = "libzarnMedia.so";
constexpr const char *MEDIA_ENGINE_ENTRY = "tessary_media_engine";
// What a call says when the module cannot be loaded.
constexpr const char *MEDIA_ENGINE_MISSING = "the media engine could not be loaded";

// The table, the module loaded on the first call; null when the module cannot be loaded.
const MediaEngine *LoadedMediaEngine();
