// Media files made by the tests: tones with sox, test-pattern clips with ffmpeg (the
// numbered frames of its test source), and one frame of a clip decoded by ffmpeg as PNG.
#pragma once

#include <string>

namespace testing_support {

// True when the file was written.
bool MakeToneWav(const std::string &path, double seconds);
// A clip of ffmpeg's moving test pattern, frames × 1/rate seconds long, with a 440 Hz tone
// beside it when asked; the container is chosen by the extension (.avi, .mov).
bool MakeTestClip(const std::string &path, int frames, int rate, int width, int height,
                  bool with_tone = false);
// Frame `index` (from 0) of the clip as ffmpeg decodes it, written as PNG.
bool DecodeClipFrame(const std::string &clip, int index, const std::string &png);

} // namespace testing_support
