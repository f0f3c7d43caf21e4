// The browser's one colour-profile reader, over Little CMS 2: an RGB and a CMYK profile opened
// from files and joined by one perceptual transform from 8-bit RGB to 8-bit CMYK, for turning
// single sampled pixels into CMYK values. The library's messages are kept off the terminal.
#pragma once

#include <QRgb>

#include <array>
#include <string>

class ColourProfiles {
public:
    ColourProfiles() = default;
    ~ColourProfiles();
    ColourProfiles(const ColourProfiles &) = delete;
    ColourProfiles &operator=(const ColourProfiles &) = delete;

    // Opens both files and joins them; false, and nothing kept, when a file is missing or is
    // not a profile of its kind, or the two do not join.
    bool Open(const std::string &rgb_path, const std::string &cmyk_path);
    bool IsOpen() const { return m_transform != nullptr; }
    void Close();
    // Cyan, magenta, yellow and black of the colour, each 0 to 255; all 0 when not open.
    std::array<int, 4> ToCmyk(QRgb colour) const;

private:
    void *m_rgb = nullptr;
    void *m_cmyk = nullptr;
    void *m_transform = nullptr;
};

// Whether the two files open and join as the viewer would use them.
bool CanJoinColourProfiles(const std::string &rgb_path, const std::string &cmyk_path);
