// The colour-profile reader over profiles made here with Little CMS, and over files that are
// not profiles.
#include "browser/options/browser_options_target.h"
#include "browser/viewer/colour_profiles.h"
#include "testing/temp_folder.h"

#include <gtest/gtest.h>
#include <lcms2.h>

#include <array>
#include <fstream>
#include <iterator>
#include <random>

namespace {

// Lab to CMYK: any fixed mapping does, the tests compare with the library's own answer.
cmsInt32Number lab_to_cmyk(const cmsUInt16Number in[], cmsUInt16Number out[], void *) {
    // The inputs are L, a and b as 16-bit values. Black is the inverse of L: full lightness 0xFFFF
    // gives 0. Returning TRUE lets the sampling go on to the next node.
    out[0] = in[1];
    out[1] = in[2];
    out[2] = cmsUInt16Number(0xFFFF - in[1]);
    out[3] = cmsUInt16Number(0xFFFF - in[0]);
    return TRUE;
}

// Builds an output profile in memory, which the caller must close. It holds only the table from
// Lab to the device, so it can serve as the target of a transform but not as its source.
cmsHPROFILE make_cmyk_profile() {
    cmsHPROFILE profile = cmsCreateProfilePlaceholder(nullptr);
    cmsSetProfileVersion(profile, 2.1);
    cmsSetDeviceClass(profile, cmsSigOutputClass);
    cmsSetColorSpace(profile, cmsSigCmykData);
    cmsSetPCS(profile, cmsSigLabData);
    cmsPipeline *to_device = cmsPipelineAlloc(nullptr, 3, 4);
    // Nine grid points for each of three inputs and four outputs: 9 * 9 * 9 * 4 = 2916 entries,
    // which the sampler fills on the next line.
    cmsStage *table = cmsStageAllocCLut16bit(nullptr, 9, 3, 4, nullptr);
    cmsStageSampleCLut16bit(table, lab_to_cmyk, nullptr, 0);
    // The pipeline owns the stage from here on, so freeing the pipeline below frees the table too.
    cmsPipelineInsertStage(to_device, cmsAT_BEGIN, table);
    // The profile keeps its own copy of the tag, which is why the pipeline can be freed before the
    // profile is saved.
    cmsWriteTag(profile, cmsSigBToA0Tag, to_device);
    cmsWriteTag(profile, cmsSigMediaWhitePointTag, cmsD50_XYZ());
    cmsPipelineFree(to_device);
    return profile;
}

struct ProfileFiles : ::testing::Test {
    // Writes both files before each test. The profiles are closed once saved, and the tests go by
    // path only.
    void SetUp() override {
        cmsHPROFILE srgb = cmsCreate_sRGBProfile();
        ASSERT_TRUE(cmsSaveProfileToFile(srgb, rgb.c_str()));
        cmsCloseProfile(srgb);
        cmsHPROFILE cmyk_profile = make_cmyk_profile();
        ASSERT_TRUE(cmsSaveProfileToFile(cmyk_profile, cmyk.c_str()));
        cmsCloseProfile(cmyk_profile);
    }
    // Asks Little CMS directly, with the same two files. Intent 0 is perceptual, the one the BToA0
    // table serves, and each ink comes back as 0 to 255.
    std::array<int, 4> ExpectedCmyk(QRgb colour) const {
        cmsHPROFILE in = cmsOpenProfileFromFile(rgb.c_str(), "r");
        cmsHPROFILE out = cmsOpenProfileFromFile(cmyk.c_str(), "r");
        cmsHTRANSFORM t = cmsCreateTransform(in, TYPE_RGB_8, out, TYPE_CMYK_8, 0, 0);
        const cmsUInt8Number pixel[3] = {cmsUInt8Number(qRed(colour)),
                                         cmsUInt8Number(qGreen(colour)),
                                         cmsUInt8Number(qBlue(colour))};
        cmsUInt8Number result[4] = {};
        cmsDoTransform(t, pixel, result, 1);
        cmsDeleteTransform(t);
        cmsCloseProfile(in);
        cmsCloseProfile(out);
        return {result[0], result[1], result[2], result[3]};
    }
    // Must come before the two paths, whose initialisers ask it for file names.
    testing_support::TempFolder folder{"viewer-profiles"};
    std::string rgb = folder.file("rgb.icm"), cmyk = folder.file("cmyk.icm");
};

TEST_F(ProfileFiles, JoinedPairTurnsRedIntoTheTransformsCmyk) {
    ColourProfiles profiles;
    ASSERT_TRUE(profiles.Open(rgb, cmyk));
    const std::array<int, 4> red = profiles.ToCmyk(qRgb(255, 0, 0));
    EXPECT_EQ(red, ExpectedCmyk(qRgb(255, 0, 0)));
    // A second colour, so that an answer that is the same for every input cannot pass.
    EXPECT_NE(red, profiles.ToCmyk(qRgb(0, 0, 255)));
    EXPECT_TRUE(OptionsViewerHooks().checkColorProfiles(rgb, cmyk));
    profiles.Close();
    // Once closed, the reader answers four zeros for red, which was not zero before.
    EXPECT_EQ(profiles.ToCmyk(qRgb(255, 0, 0)), (std::array<int, 4>{0, 0, 0, 0}));
}

TEST_F(ProfileFiles, BadFilesAreRefusedQuietly) {
    // A fixed seed, so the noise file has the same bytes on every run.
    std::mt19937 random(120);
    std::string noise(2000, '\0');
    for (char &c : noise)
        c = char(random());
    std::ofstream(folder.file("noise.icm"), std::ios::binary) << noise;
    std::ifstream whole(cmyk, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(whole)), {});
    // The first half still begins like a real profile, unlike the noise, but its later data is
    // missing.
    std::ofstream(folder.file("cut.icm"), std::ios::binary) << bytes.substr(0, bytes.size() / 2);

    const std::pair<std::string, std::string> cases[] = {
        {folder.file("missing.icm"), cmyk},
        {rgb, folder.file("noise.icm")},
        {rgb, folder.file("cut.icm")},
        {cmyk, rgb}, // each of the wrong kind
        {rgb, rgb},
    };
    for (const auto &[first, second] : cases) {
        ::testing::internal::CaptureStderr();
        // A new reader for each pair, so nothing carries over from the case before.
        ColourProfiles profiles;
        EXPECT_FALSE(profiles.Open(first, second)) << first << " + " << second;
        EXPECT_FALSE(profiles.IsOpen());
        EXPECT_FALSE(OptionsViewerHooks().checkColorProfiles(first, second));
        // Also ends the capture, which has to happen in each round because Google Test allows only
        // one at a time. The checks above do not return on failure, so this line is always
        // reached.
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    }
}

} // namespace
