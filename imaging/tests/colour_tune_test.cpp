// The monitor calibration's numbers and files: the gamma bar's levels, the gamma table the
// effects library reads, and the model list with the last selection.
#include "colour/colour_tune.h"

#include "effects/zarn_effects.h"
#include "platform/base/whole_file.h"
#include "platform/base/windows_folder.h"
#include "testing/temp_folder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>

namespace {

// Checks the monitor calibration through its functions and the two files it keeps in the settings
// folder. The fixture gives each test a temporary folder as that place and a fresh state, since
// ColorTune() is one shared object that outlives a test. A test then writes a profile, loads,
// saves or applies it, and looks at the shared state, the monitor primaries or the bytes on disk.
// The folder has to be set before a load or write, because those calls take no path.
class ColourTune : public testing::Test {
protected:
    // The folder member is built before this body runs, so its path exists when it is handed on.
    ColourTune() {
        platform_set_windows_folder(folder.path().string());
        ColorTune() = ColorTuneState{};
    }
    ~ColourTune() override { platform_set_windows_folder(""); }
    // The stream is a temporary, so the file is closed by the end of the statement and a load may
    // follow at once. A second call in the same test replaces the whole profile.
    void write_profile(const std::string &text) {
        std::ofstream(folder.file("colortun.ini"), std::ios::binary) << text;
    }
    testing_support::TempFolder folder{"colour_tune"};
};

TEST_F(ColourTune, TheGammaBarGivesTheLevelsOfTheFourPatterns) {
    struct Case {
        int position;
        const char *gamma;
        std::array<int, 4> levels;
    } cases[] = {
        {0, "0.8000", {9, 35, 53, 154}},
        {255, "3.5000", {119, 162, 178, 227}},
        {132, "2.1976", {75, 124, 144, 212}},
    };
    // The expected gammas lie on a straight line from 0.8 to 3.5: position 132 gives 0.8 + 2.7 *
    // 132 / 255 = 2.1976. Comparing the printed text fixes four decimals and leaves the rest of
    // the double free.
    for (const Case &c : cases) {
        const double gamma = GammaOfPosition(c.position);
        char text[16];
        std::snprintf(text, sizeof text, "%5.4f", gamma);
        EXPECT_STREQ(text, c.gamma) << c.position;
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(LevelForPattern(k, gamma), c.levels[std::size_t(k)]) << c.position;
    }
    // 0xAA is 10101010 and 0x55 is 01010101, so the two rows set alternate pixels and together
    // make a checkerboard with half of its pixels on.
    EXPECT_EQ(DitherPattern(2)[0], 0xAA);
    EXPECT_EQ(DitherPattern(2)[1], 0x55);
}

TEST_F(ColourTune, TheTableHoldsTheFixedCurvesAndTwoFromTheLevels) {
    const std::vector<std::uint8_t> table = GammaTableBytes({77, 125, 145, 213});
    // An assertion, because the reads below index straight into the vector.
    ASSERT_EQ(table.size(), GAMMA_TABLE_FILE_SIZE);
    // The curves lie end to end, 256 entries each, so curve n starts at n * 256 and each must
    // begin at 0.
    for (std::size_t curve = 0; curve < 14; ++curve)
        EXPECT_EQ(table[curve * 256], 0) << "curve " << curve;
    EXPECT_EQ(table[1], 0);
    EXPECT_EQ(table[128], 52);
    EXPECT_EQ(table[255], 244);
    // Offsets 3072 and 3328 are 12 * 256 and 13 * 256, the last two of the fourteen curves, which
    // follow the levels passed in. Both reach 255 at their end, while the first curve stops at
    // 244.
    EXPECT_EQ(table[3072 + 128], 145);
    EXPECT_EQ(table[3328 + 128], 187);
    EXPECT_EQ(table[3072 + 255], 255);
    EXPECT_EQ(table[3328 + 255], 255);
    // The end levels are held inside the range the estimate can take.
    EXPECT_EQ(GammaTableBytes({0, 255, 0, 255}), GammaTableBytes({1, 254, 1, 254}));
}

TEST_F(ColourTune, TheWrittenTableIsWholeAndTheEffectsLibraryReadsIt) {
    ASSERT_TRUE(WriteGammaTable({77, 125, 145, 213}));
    std::string bytes;
    ASSERT_TRUE(read_file_whole(folder.file("gammalut.tbl"), bytes));
    EXPECT_EQ(bytes.size(), GAMMA_TABLE_FILE_SIZE);
    // The loader takes no path, so the writer and the effects library must agree on both folder
    // and file name.
    EXPECT_EQ(ImgLoadGammaTable(), 1);
    // A new user's settings folder is made on the first write.
    platform_set_windows_folder(folder.file("new/settings"));
    // Neither "new" nor "settings" exists yet, so the write has to make both levels.
    ASSERT_TRUE(WriteGammaTable({77, 125, 145, 213}));
    ASSERT_TRUE(SaveColorTuneSelection());
    EXPECT_TRUE(read_file_whole(folder.file("new/settings/gammalut.tbl"), bytes));
    EXPECT_EQ(bytes.size(), GAMMA_TABLE_FILE_SIZE);
    EXPECT_TRUE(read_file_whole(folder.file("new/settings/colortun.ini"), bytes));
    platform_set_windows_folder("");
    EXPECT_FALSE(WriteGammaTable({77, 125, 145, 213})) << "no folder, no file";
}

TEST_F(ColourTune, ModelsComeInFileOrderAndALastSelectionDefaults) {
    // Zeta stands before Alpha so that a sorted list would fail, and Alpha has five numbers
    // instead of six.
    write_profile("[Models]\nZeta=0.64,0.33,0.3,0.6,0.15,0.06\nAlpha=0.6,0.35,0.29,0.61,0.14\n");
    std::vector<std::string> names;
    ASSERT_EQ(LoadColorTuneSettings(&names), 1);
    EXPECT_EQ(names, (std::vector<std::string>{"Zeta", "Alpha"}));
    const ColorTuneState &s = ColorTune();
    // With no LastSelection in the file the defaults stand. They are not the levels that position
    // 132 yields in the gamma bar test (75, 124, 144, 212), so neither set can be worked out from
    // the other.
    EXPECT_EQ(s.levels, (std::array<std::int32_t, 4>{77, 125, 145, 213}));
    EXPECT_EQ(s.gammaPosition, 132);
    EXPECT_EQ(s.selectedModel, 0);
    EXPECT_DOUBLE_EQ(s.models[1].primaries[3], 0.61);
    EXPECT_DOUBLE_EQ(s.models[1].primaries[5], 0.0) << "a missing field reads 0";
    // Models are chosen by their index in the list: with two loaded, 1 is the last and 2 is
    // refused. Red x is the first number of a model and blue x the fifth.
    ASSERT_TRUE(SelectMonitorModel(1));
    EXPECT_DOUBLE_EQ(GetMonitorRedX(), 0.6);
    EXPECT_DOUBLE_EQ(GetMonitorBlueX(), 0.14);
    EXPECT_FALSE(SelectMonitorModel(2));
    ResetColorTuneDefaults();
    EXPECT_DOUBLE_EQ(GetMonitorRedX(), 0.625);
    EXPECT_DOUBLE_EQ(GetMonitorBlueY(), 0.063);
}

TEST_F(ColourTune, TheSelectionIsKeptAndReadBack) {
    write_profile("[Models]\n");
    ASSERT_EQ(LoadColorTuneSettings(nullptr), 1);
    // A profile with an empty section still counts as loaded. Index 3 can then be saved and read
    // back with no models at all, so neither step checks it against the list.
    EXPECT_TRUE(ColorTune().models.empty());
    ColorTune().levels = {70, 120, 140, 210};
    ColorTune().gammaPosition = 100;
    ColorTune().selectedModel = 3;
    ASSERT_TRUE(SaveColorTuneSelection());
    std::string bytes;
    ASSERT_TRUE(read_file_whole(folder.file("colortun.ini"), bytes));
    // The order in the file is the four levels, the bar position, then the model index.
    EXPECT_NE(bytes.find("LastSelection=70 120 140 210 100 3"), std::string::npos) << bytes;
    // Wiping the state first proves that the values below come from the file.
    ColorTune() = ColorTuneState{};
    ASSERT_EQ(LoadColorTuneSettings(nullptr), 1);
    EXPECT_EQ(ColorTune().levels, (std::array<std::int32_t, 4>{70, 120, 140, 210}));
    EXPECT_EQ(ColorTune().selectedModel, 3);
}

TEST_F(ColourTune, OversizedListsNamesAndValuesAreCut) {
    std::string text = "[Models]\n";
    text.append(40, 'N').append("=0.123456789012345,").append(60, '9').append("\n");
    // With the long-named entry this makes 152 models, more than the list takes.
    for (int i = 0; i < 151; ++i)
        text.append("model").append(std::to_string(i)).append("=0.1,0.2,0.3,0.4,0.5,0.6\n");
    text += "[Monitor]\nLastSelection=999 -5 x\n";
    write_profile(text);
    ASSERT_EQ(LoadColorTuneSettings(nullptr), 1);
    const ColorTuneState &s = ColorTune();
    ASSERT_EQ(s.models.size(), std::size_t(MAX_MONITOR_MODELS));
    EXPECT_EQ(s.models[0].name.size(), std::size_t(MONITOR_MODEL_NAME_LIMIT));
    // The first eleven characters of the text are "0.123456789"; the digits after them are
    // dropped.
    EXPECT_DOUBLE_EQ(s.models[0].primaries[0], 0.123456789) << "eleven characters a number";
    EXPECT_TRUE(std::isfinite(s.models[0].primaries[1]));
    EXPECT_EQ(s.levels[0], 255) << "levels are held to 0-255";
    EXPECT_EQ(s.levels[1], 0);
}

TEST_F(ColourTune, TheStoredModelIsAppliedOrElseTheBuiltInOne) {
    write_profile("[Models]\nZeta=0.64,0.33,0.3,0.6,0.15,0.06\nAlpha=0.6,0.35,0.29,0.61,0.14,0.07\n"
                  "[Monitor]\nLastSelection=77 125 145 213 132 1\n");
    // Applying loads the profile by itself, so no load comes before it. Index 1 is Alpha, hence
    // 0.6 and 0.07.
    ApplyColorTuneSelection();
    EXPECT_EQ(ColorTune().selectedModel, 1);
    EXPECT_DOUBLE_EQ(GetMonitorRedX(), 0.6);
    EXPECT_DOUBLE_EQ(GetMonitorBlueY(), 0.07);
    write_profile("[Models]\nZeta=0.64,0.33,0.3,0.6,0.15,0.06\n"
                  "[Monitor]\nLastSelection=77 125 145 213 132 4\n");
    ApplyColorTuneSelection();
    // Alpha's 0.6 was in force until now, so 0.625 shows that a bad index brings back the built-in
    // model and does not leave the previous one.
    EXPECT_DOUBLE_EQ(GetMonitorRedX(), 0.625) << "a stored model the list lacks";
}

TEST_F(ColourTune, WithoutAModelFileNothingChanges) {
    // Unusual levels, so that a load which fell back to the defaults would be noticed.
    ColorTune().levels = {1, 2, 3, 4};
    std::vector<std::string> names;
    EXPECT_EQ(LoadColorTuneSettings(&names), 0);
    EXPECT_TRUE(names.empty());
    EXPECT_EQ(ColorTune().levels, (std::array<std::int32_t, 4>{1, 2, 3, 4}));
}

} // namespace
