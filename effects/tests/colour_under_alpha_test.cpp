/*
 * Checks that the target is painted exactly where the alpha image has alpha 0, for 24-bit and
 * 32-bit targets, and that unsuitable pairs of images return 0.
 */
#include "effects/zarn_effects.h"
#include "test_image.h"

#include <gtest/gtest.h>

using namespace test_image;

namespace {

TEST(SetAlphaColor, PaintsUnderTransparentPixelsOnly) {
    MemHandle alpha = make_image32(3, 1);
    // A white pixel and a black one are both transparent and another black one is opaque, so the
    // choice has to come from the alpha byte and not from the colour.
    set_words32(alpha, {0x00FFFFFF, 0xFF000000, 0x00000000});
    Spec s = spec(3, 1, 24);
    MemHandle target = make_image(s);
    {
        Access a(target);
        // Three 24-bit pixels take 9 bytes and the row is padded to 12.
        for (int i = 0; i < 12; ++i)
            a.row(0)[i] = 0x11;
    }
    EXPECT_EQ(MeroSetAlphaColor(alpha, target, 0x000000FF), 1);
    {
        Access a(target);
        const unsigned char want[12] = {0, 0, 0xFF, 0x11, 0x11, 0x11, 0, 0, 0xFF, 0x11, 0x11, 0x11};
        EXPECT_EQ(std::memcmp(a.row(0), want, 12), 0) << "padding byte stays";
    }
    MemHandle t32 = make_image32(3, 1, 0x80123456);
    EXPECT_EQ(MeroSetAlphaColor(alpha, t32, 0x00FF0000), 1);
    // The colour has blue in its high byte and lands in the low byte of the word, while the
    // target's own alpha 0x80 is kept.
    EXPECT_EQ(words32(t32), (std::vector<std::uint32_t>{0x800000FF, 0x80123456, 0x800000FF}));
    for (MemHandle h : {alpha, target, t32})
        free_image(h);
}

TEST(SetAlphaColor, Refusals) {
    MemHandle a10 = make_image32(10, 10), t11 = make_image32(10, 11, 7);
    EXPECT_EQ(MeroSetAlphaColor(a10, t11, 0), 0);
    EXPECT_EQ(words32(t11)[0], 7u);
    Spec s = spec(10, 10, 24);
    MemHandle a24 = make_image(s), t24 = make_image(s);
    EXPECT_EQ(MeroSetAlphaColor(a24, t24, 0), 0);
    s.bits = 8;
    MemHandle t8 = make_image(s);
    EXPECT_EQ(MeroSetAlphaColor(a10, t8, 0), 0);
    EXPECT_EQ(MeroSetAlphaColor(a10, 0, 0), 0);
    // Each refusal that involved this image must have released it.
    EXPECT_EQ(mem_lock_count(a10), 0u);
    for (MemHandle h : {a10, t11, a24, t24, t8})
        free_image(h);
}

} // namespace
