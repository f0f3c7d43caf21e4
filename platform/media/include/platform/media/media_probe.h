// What a media file's own headers say: its duration, frame count and rate, picture size.
// Read with the ffmpeg libraries, so counts are frame-exact and do not depend on a player.
#pragma once

#include <cstdint>
#include <string>

struct MediaInfo {
    bool ok = false;
    std::string error;
    std::int64_t duration_ms = 0;
    std::int64_t frame_count = 0; // 0 without a picture
    double frame_rate = 0;        // 0 without a picture
    int width = 0;
    int height = 0;
    bool has_audio = false;
};

MediaInfo ProbeMedia(const std::string &path);
