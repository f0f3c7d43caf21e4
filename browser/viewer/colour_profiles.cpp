/*
 * Converts single colours from RGB to CMYK through two Little CMS profiles. Open ends with both
 * profiles and the transform in place or with none of them.
 */
#include "browser/viewer/colour_profiles.h"

#include <lcms2.h>

#include <mutex>

namespace {

// Little CMS reports a bad file through its log handler; the caller reports the failure.
void quiet_log(cmsContext, cmsUInt32Number, const char *) {}

// The log handler applies to the whole process, so it is set once, even with several threads.
void keep_library_quiet() {
    static std::once_flag once;
    std::call_once(once, [] { cmsSetLogErrorHandler(quiet_log); });
}

} // namespace

ColourProfiles::~ColourProfiles() {
    Close();
}

// Copes with a half-finished Open, since each handle is tested. Clearing them lets the destructor
// call it again.
void ColourProfiles::Close() {
    if (m_transform) cmsDeleteTransform(m_transform);
    if (m_rgb) cmsCloseProfile(m_rgb);
    if (m_cmyk) cmsCloseProfile(m_cmyk);
    m_transform = m_rgb = m_cmyk = nullptr;
}

bool ColourProfiles::Open(const std::string &rgb_path, const std::string &cmyk_path) {
    keep_library_quiet();
    Close();
    m_rgb = cmsOpenProfileFromFile(rgb_path.c_str(), "r");
    m_cmyk = cmsOpenProfileFromFile(cmyk_path.c_str(), "r");
    if (m_rgb && m_cmyk)
        m_transform =
            cmsCreateTransform(m_rgb, TYPE_RGB_8, m_cmyk, TYPE_CMYK_8, INTENT_PERCEPTUAL, 0);
    if (!m_transform) Close();
    return IsOpen();
}

std::array<int, 4> ColourProfiles::ToCmyk(QRgb colour) const {
    // Without a transform the result is four zeros; otherwise each ink runs from 0 to 255.
    if (!m_transform) return {0, 0, 0, 0};
    const cmsUInt8Number rgb[3] = {cmsUInt8Number(qRed(colour)), cmsUInt8Number(qGreen(colour)),
                                   cmsUInt8Number(qBlue(colour))};
    cmsUInt8Number cmyk[4] = {};
    cmsDoTransform(m_transform, rgb, cmyk, 1);
    return {cmyk[0], cmyk[1], cmyk[2], cmyk[3]};
}

bool CanJoinColourProfiles(const std::string &rgb_path, const std::string &cmyk_path) {
    ColourProfiles profiles;
    return profiles.Open(rgb_path, cmyk_path);
}
