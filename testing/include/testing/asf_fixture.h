// Windows Media files for the tests: written by ffmpeg, then their ASF header edited in place
// (objects added, the play duration set), so that a test states what the header holds.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

using AsfBytes = std::vector<std::uint8_t>;

// A short file of one stream: `audio` picks an audio codec ("wmav2", "wmav1"), else `video`
// a video codec ("wmv1", "msmpeg4"); each pair of `metadata` is a tag ffmpeg writes.
AsfBytes MakeWindowsMediaFile(const std::string &folder, const std::string &audio,
                              const std::string &video,
                              const std::vector<std::pair<std::string, std::string>> &metadata);

// The header object with one more object of that GUID (stored byte order) and body, put right
// after the header's own fields; its size and object count follow.
void AddAsfHeaderObject(AsfBytes &file, const AsfBytes &guid, const AsfBytes &body);
// The File Properties object's play duration (100-nanosecond units) and preroll (ms).
void SetAsfPlayDuration(AsfBytes &file, std::uint64_t duration, std::uint64_t preroll);
// The body of an Extended Content Description object of one 32-bit number.
AsfBytes AsfNumberDescriptor(const std::u16string &name, std::uint32_t value);

// GUIDs in stored byte order.
AsfBytes AsfContentEncryptionGuid();
AsfBytes AsfExtendedContentDescriptionGuid();

} // namespace testing_support
