// Loads the built library the way the program's loader does and checks every ordinal, and
// that every export refuses a block that is not an image handle and leaves it unlocked.
#include "effects/zarn_effects.h"
#include "platform/base/tests/ordinal_table_check.h"
#include "test_image.h"

#include <gtest/gtest.h>
#include <map>
#include <string>

using namespace test_image;

namespace {

// Every ordinal must appear once: a map built from a list drops a repeated key without a word, and
// the second name would then go unchecked.
const std::map<std::uint32_t, std::string> kOrdinals = {
    {40, "ImgRotate"},
    {41, "ImgBrightness"},
    {42, "ImgMirror"},
    {44, "ImgGamma"},
    {45, "ImgInvert"},
    {49, "ImgGammaCorrection"},
    {50, "ImgColorCorrection"},
    {51, "ImgLoadGammaTable"},
    {52, "ImgBlockRotate"},
    {122, "ImgContrast"},
    {130, "ImgBlur"},
    {131, "ImgEmboss"},
    {132, "ImgEdge"},
    {133, "ImgSharpen"},
    {134, "ImgAdjContrast"},
    {136, "ImgDespeckle"},
    {137, "ImgEnhance"},
    {138, "ImgEqualise"},
    {139, "ImgAdjustColorRGB"},
    {140, "ImgAdjustColorHSI"},
    {141, "ImgNormalise"},
    {167, "ImgOpaque"},
    {168, "ImgCopyAlpha"},
    {169, "ImgInsertAlpha"},
    {173, "ImgDiff"},
    {300, "MeroSetAlphaColor"},
    {301, "MeroGradient"},
    {302, "MeroEmbossIcon"},
    {303, "MeroGradientForText"},
    {304, "MeroTileForText"},
};

TEST(ExportTable, EveryOrdinalResolvesToItsNamedExport) {
    expect_ordinal_table(reinterpret_cast<void *>(&ImgRotate), "zarnEffects_ordinal_table",
                         kOrdinals);
}

// Calls every export that takes an image handle with `h` in each handle position.
std::vector<std::pair<std::string, std::int64_t>> call_all(MemHandle h, MemHandle good) {
    const double primaries[6] = {0.625, 0.34, 0.31, 0.592, 0.15, 0.063};
    // The calls in a braced list run in the order written, and all of them finish before the
    // caller sees the first result. An export with two image handles appears twice, with the good
    // image in the other position, so each handle is tested by itself. ImgMirror is asked for a
    // real flip because with 0, 0 it returns 1 even when there are no pixels.
    return {
        {"ImgRotate", ImgRotate(h, 30, 0)},
        {"ImgRotate90", ImgRotate(h, 90, 0)},
        {"ImgBrightness", ImgBrightness(h, 5)},
        {"ImgMirror", ImgMirror(h, 1, 1)},
        {"ImgGamma", ImgGamma(h, 20)},
        {"ImgInvert", ImgInvert(h)},
        {"ImgGammaCorrection", ImgGammaCorrection(h, 11, 20)},
        {"ImgColorCorrection", ImgColorCorrection(h, 22, 0, primaries)},
        {"ImgBlockRotate", ImgBlockRotate(h, 30, 0, 2)},
        {"ImgContrast", ImgContrast(h, 10)},
        {"ImgBlur", ImgBlur(h, 50)},
        {"ImgEmboss", ImgEmboss(h)},
        {"ImgEdge", ImgEdge(h, 50)},
        {"ImgSharpen", ImgSharpen(h, 50)},
        {"ImgAdjContrast", ImgAdjContrast(h, 1)},
        {"ImgDespeckle", ImgDespeckle(h)},
        {"ImgEnhance", ImgEnhance(h)},
        {"ImgEqualise", ImgEqualise(h)},
        {"ImgAdjustColorRGB", ImgAdjustColorRGB(h, 1, 2, 3)},
        {"ImgAdjustColorHSI", ImgAdjustColorHSI(h, 0.1, 0.1, 0.1)},
        {"ImgNormalise", ImgNormalise(h)},
        {"ImgOpaque", ImgOpaque(h, 10, 0)},
        {"ImgCopyAlpha target", ImgCopyAlpha(h, good)},
        {"ImgCopyAlpha source", ImgCopyAlpha(good, h)},
        {"ImgInsertAlpha", ImgInsertAlpha(h, 0, 0)},
        {"ImgDiff", ImgDiff(h, 2)},
        {"MeroSetAlphaColor alpha", MeroSetAlphaColor(h, good, 0)},
        {"MeroSetAlphaColor target", MeroSetAlphaColor(good, h, 0)},
        {"MeroEmbossIcon", MeroEmbossIcon(h, 160, 1, 2)},
    };
}

// Tries two kinds of bad handle: a real memory block with other contents, and a number that was
// not obtained from an allocation. The second has no block whose locks could be counted, so just
// the results are compared.
TEST(ExportTable, ForeignBlocksAreRefusedAndLeftUnlocked) {
    MemHandle good = make_image32(8, 8, 0xFF102030);
    MemHandle foreign = mem_alloc(kMemMoveable | kMemZeroInit, 120);
    std::memcpy(mem_lock(foreign), "PV2X", 4);
    // The lock taken to write the four bytes must be given back, or the counts below would start
    // at 1.
    mem_unlock(foreign);
    for (const auto &[name, result] : call_all(foreign, good)) {
        EXPECT_EQ(result, 0) << name;
        // By now the whole list of calls has run, so this count is what all of them together left
        // behind, and the printed name does not single out one export.
        EXPECT_EQ(mem_lock_count(foreign), 0u) << name;
        EXPECT_EQ(mem_lock_count(good), 0u) << name;
    }
    for (const auto &[name, result] : call_all(0xDEAD0001, good))
        EXPECT_EQ(result, 0) << name;
    mem_free(foreign);
    free_image(good);
}

TEST(ExportTable, MissingPixelBlockIsRefusedButTheNoOpMirror) {
    MemHandle good = make_image32(8, 8, 0xFF102030);
    MemHandle h = make_image32(8, 8);
    MemHandle pixels = swap_pixels_field(h, 0);
    for (const auto &[name, result] : call_all(h, good)) {
        EXPECT_EQ(result, 0) << name;
        EXPECT_EQ(mem_lock_count(h), 0u) << name;
    }
    // With neither direction asked for there is nothing to flip, so the call succeeds without
    // needing the pixel block.
    EXPECT_EQ(ImgMirror(h, 0, 0), 1);
    // The pixel handle goes back before the image is freed, since the test took it out of the
    // image and frees it nowhere else.
    swap_pixels_field(h, pixels);
    free_image(h);
    free_image(good);
}

TEST(ExportTable, PixelBlockSmallerThanItsHeaderIsRefused) {
    MemHandle good = make_image32(8, 8, 0xFF102030);
    MemHandle h = make_image32(8, 8, 0xFF445566);
    MemHandle pixels = Access(h).image->pixels;
    // The header still promises 8 rows of 32 bytes, 296 bytes with its own 40, but the block now
    // has 264, one row short. The handle has to stay the same because the image still refers to
    // it, hence the assertion.
    ASSERT_EQ(mem_realloc(pixels, 40 + 8 * 7 * 4, 0), pixels);
    for (const auto &[name, result] : call_all(h, good))
        EXPECT_EQ(result, 0) << name;
    free_image(h);
    free_image(good);
}

TEST(ExportTable, TopDownPixelBlockBehindAHandleIsRefused) {
    MemHandle good = make_image32(8, 8, 0xFF102030);
    MemHandle h = make_image32(8, 8, 0xFF445566);
    {
        Access a(h);
        // The size is the same and just the sign of the height changes, so the refusal is about
        // row order and not about missing bytes.
        zarn_effects::write_size(a.block, 8, -8);
    }
    for (const auto &[name, result] : call_all(h, good))
        EXPECT_EQ(result, 0) << name;
    free_image(h);
    free_image(good);
}

} // namespace
