// Media devices over Qt Multimedia: files through QMediaPlayer with its ffmpeg backend,
// the first camera through a capture session; lengths and frames from ProbeMedia.
#pragma once

#include "platform/media/media_device.h"

MediaBackend &QtMediaBackend();
