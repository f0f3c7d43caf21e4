/*
 * Makes a Windows Media file with ffmpeg, reads it into memory and patches numbers and objects
 * into its ASF header. The edits touch that byte vector alone, so the file on disk stays as ffmpeg
 * wrote it. ASF numbers are little-endian, and the helpers handle them byte by byte, whatever the
 * host's order. The play duration is found by a search, so it can be set before or after objects
 * are added.
 */
#include "testing/asf_fixture.h"

#include "testing/child_process.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace testing_support {

namespace {

// Overwrites in place without growing the vector, so at + count must not pass its end.
void PutLittle(AsfBytes &bytes, std::size_t at, std::uint64_t value, int count) {
    for (int i = 0; i < count; ++i)
        bytes[at + std::size_t(i)] = std::uint8_t(value >> (8 * i));
}

// Goes from the highest byte down: bytes 0x34, 0x12 give 0x12 first and then 0x1234.
std::uint64_t GetLittle(const AsfBytes &bytes, std::size_t at, int count) {
    std::uint64_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = value << 8 | bytes[at + std::size_t(i)];
    return value;
}

void AppendLittle(AsfBytes &bytes, std::uint64_t value, int count) {
    for (int i = 0; i < count; ++i)
        bytes.push_back(std::uint8_t(value >> (8 * i)));
}

const AsfBytes kFileProperties = {0xA1, 0xDC, 0xAB, 0x8C, 0x47, 0xA9, 0xCF, 0x11,
                                  0x8E, 0xE4, 0x00, 0xC0, 0x0C, 0x20, 0x53, 0x65};

} // namespace

AsfBytes MakeWindowsMediaFile(const std::string &folder, const std::string &audio,
                              const std::string &video,
                              const std::vector<std::pair<std::string, std::string>> &metadata) {
    const std::string path = folder + (audio.empty() ? "/made.wmv" : "/made.wma");
    ChildRun run;
    run.argv = {"/usr/bin/ffmpeg", "-v", "error", "-y", "-f", "lavfi", "-i"};
    if (!audio.empty())
        run.argv.insert(run.argv.end(), {"sine=duration=0.5", "-c:a", audio});
    else
        run.argv.insert(run.argv.end(), {"testsrc=duration=0.3:size=64x48:rate=10", "-c:v", video});
    for (const auto &[key, value] : metadata)
        run.argv.insert(run.argv.end(), {"-metadata", key + "=" + value});
    run.argv.push_back(path);
    if (!run_child(run).exited_with(0)) throw std::runtime_error("ffmpeg wrote no " + path);
    std::ifstream in(path, std::ios::binary);
    return AsfBytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void AddAsfHeaderObject(AsfBytes &file, const AsfBytes &guid, const AsfBytes &body) {
    AsfBytes object = guid;
    // An object's size counts its own 16-byte GUID and 8-byte size field, so an 18-byte body is
    // stored as 42.
    AppendLittle(object, 24 + body.size(), 8);
    object.insert(object.end(), body.begin(), body.end());
    // The header's own fields fill bytes 0 to 29, with the size at 16 and the object count at 24.
    // Inserting at 30 leaves those offsets valid for the two updates below.
    file.insert(file.begin() + 30, object.begin(), object.end());
    PutLittle(file, 16, GetLittle(file, 16, 8) + object.size(), 8);
    PutLittle(file, 24, GetLittle(file, 24, 4) + 1, 4);
}

void SetAsfPlayDuration(AsfBytes &file, std::uint64_t duration, std::uint64_t preroll) {
    const auto at =
        std::search(file.begin(), file.end(), kFileProperties.begin(), kFileProperties.end());
    if (at == file.end()) throw std::runtime_error("no file properties object");
    const std::size_t object = std::size_t(at - file.begin());
    // 24 skips the object's GUID and size; the duration lies 40 bytes into the fields that follow,
    // the preroll 56.
    PutLittle(file, object + 24 + 40, duration, 8);
    PutLittle(file, object + 24 + 56, preroll, 8);
}

AsfBytes AsfNumberDescriptor(const std::u16string &name, std::uint32_t value) {
    AsfBytes body;
    AppendLittle(body, 1, 2);
    // The length is in bytes and counts the closing zero: a two-letter name gives (2 + 1) * 2 = 6.
    AppendLittle(body, (name.size() + 1) * 2, 2);
    for (char16_t unit : name)
        AppendLittle(body, unit, 2);
    AppendLittle(body, 0, 2);
    AppendLittle(body, 3, 2); // a 32-bit number
    AppendLittle(body, 4, 2);
    AppendLittle(body, value, 4);
    return body;
}

AsfBytes AsfContentEncryptionGuid() {
    return {0xFB, 0xB3, 0x11, 0x22, 0x23, 0xBD, 0xD2, 0x11,
            0xB4, 0xB7, 0x00, 0xC0, 0x4F, 0xB9, 0xD5, 0xB4};
}

AsfBytes AsfExtendedContentDescriptionGuid() {
    return {0x40, 0xA4, 0xD0, 0xD2, 0x07, 0xE3, 0xD2, 0x11,
            0x97, 0xF0, 0x00, 0xA0, 0xC9, 0x5E, 0xA8, 0x50};
}

} // namespace testing_support
