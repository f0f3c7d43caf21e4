// Pack bitmaps by their header's size rule, toolbox bitmaps through the registry and their
// cache, and the button-face colour of images from resources.
#include "fixtures.h"
#include "image_fixture.h"

#include "effects/pixel_block.h"
#include "image/display_palette.h"
#include "image/image_resources.h"
#include "platform/base/registry.h"

#include <cstring>
#include <memory>

using namespace image_test;
using zarn_effects::BitmapInfoHeader;

namespace {

using ImageResources = ImageObjectTest;

// Fills only the fields given and leaves the rest 0, biSizeImage among them, so a size has to be
// worked out from the dimensions.
BitmapInfoHeader header_of(int width, int height, int bits, std::uint32_t compression = 0,
                           std::uint32_t used = 0) {
    BitmapInfoHeader h{};
    h.biSize = 40;
    h.biWidth = width;
    h.biHeight = height;
    h.biPlanes = 1;
    h.biBitCount = std::uint16_t(bits);
    h.biCompression = compression;
    h.biClrUsed = used;
    return h;
}

TEST_F(ImageResources, PackedBitmapSizesFollowTheHeader) {
    // Rows are padded to four bytes, so 3 pixels of 24 bits take 9 bytes and are stored in 12.
    // Compression 3 adds 12 bytes of colour masks. Up to 8 bits a palette follows, full length
    // unless the used count is set: 256 entries, or 7. A width of 0 or a depth of 33 gives 0.
    struct Case {
        BitmapInfoHeader header;
        std::size_t size;
    } cases[] = {
        {header_of(3, 2, 24), 40 + 12 * 2},
        {header_of(3, 2, 32, 3), 40 + 12 + 12 * 2},
        {header_of(3, 2, 16, 3), 40 + 12 + 8 * 2},
        {header_of(3, 2, 16, 0), 40 + 8 * 2},
        {header_of(9, 1, 1), 40 + 4 * 2 + 4},
        {header_of(5, 3, 4), 40 + 4 * 16 + 4 * 3},
        {header_of(5, 3, 8), 40 + 4 * 256 + 8 * 3},
        {header_of(5, 3, 8, 0, 7), 40 + 4 * 7 + 8 * 3},
        {header_of(0, 3, 8), 0},
        {header_of(5, 3, 33), 0},
    };
    // Only the header's own 40 bytes are passed, so the size has to come from its fields without
    // touching palette or pixels.
    for (const Case &c : cases)
        EXPECT_EQ(PackedBitmapSize(&c.header, sizeof c.header), c.size)
            << c.header.biWidth << " x " << c.header.biBitCount;
    EXPECT_EQ(PackedBitmapSize(&cases[0].header, 39), 0u) << "a short header";
}

TEST_F(ImageResources, ABitmapThatClaimsMoreThanItsEntryHoldsGivesNothing) {
    SetResourceModule("testpack");
    EXPECT_EQ(LoadBitmapResource("short"), 0u);
    const std::uint32_t x = LoadBitmapResource("x");
    EXPECT_NE(x, 0u);
    EXPECT_EQ(imaging_test::rgb_at(x, 0, 0), 0xFF0000u);
    ImgFree(x);
    EXPECT_EQ(LoadBitmapResource("missing"), 0u);
    // The same name loaded a moment ago, so only the missing module can be the reason for the 0.
    SetResourceModule("");
    EXPECT_EQ(LoadBitmapResource("x"), 0u) << "no current module";
    EndModuleResource();
}

TEST_F(ImageResources, AToolboxBitmapReadsTheRegistryOnceAndIsCachedOnce) {
    // The value's folder, capitals, extension and the blank after the comma must not keep it from
    // reaching the pack "testpack" and bitmap 7.
    const std::string key = "CLSID\\{0A1B}\\ToolboxBitmap32";
    ASSERT_TRUE(registry_write_string(RegistryRoot::classes_root, key, "",
                                      "C:\\Program Files\\Maker\\TestPack.ocx, 7"));
    // Other tests may have filled the cache already, so growth is measured from here and not from
    // zero.
    const std::size_t entries = ToolboxCacheEntries();
    const std::uint32_t first = LoadToolboxBitmap("{0A1B}");
    ASSERT_NE(first, 0u);
    EXPECT_EQ(ToolboxCacheEntries(), entries + 1);
    // The registry is not read again: the value is gone, and the bitmap still comes.
    ASSERT_TRUE(registry_delete_key(RegistryRoot::classes_root, "CLSID\\{0A1B}"));
    const std::uint32_t second = LoadToolboxBitmap("{0A1B}");
    EXPECT_NE(second, 0u);
    EXPECT_EQ(ToolboxCacheEntries(), entries + 1);
    // Each call gives the caller a handle to free, although both were served by one cache entry.
    ImgFree(first);
    ImgFree(second);
}

TEST_F(ImageResources, ToolboxValuesThatNameNoPackOrHaveNoCommaGiveNothing) {
    // In turn: a pack without a comma and number, a system library that is no pack, and a pack
    // that does not exist. None of them may add to the cache.
    struct Case {
        const char *id, *value;
    } cases[] = {{"{C1}", "C:\\x\\testpack.ocx"},
                 {"{C2}", "/usr/lib/x86_64-linux-gnu/libc.so.6,7"},
                 {"{C3}", "C:\\x\\nopack.dll,7"}};
    const std::size_t entries = ToolboxCacheEntries();
    for (const Case &c : cases) {
        ASSERT_TRUE(registry_write_string(RegistryRoot::classes_root,
                                          std::string("CLSID\\") + c.id + "\\ToolboxBitmap32", "",
                                          c.value));
        EXPECT_EQ(LoadToolboxBitmap(c.id), 0u) << c.value;
    }
    EXPECT_EQ(LoadToolboxBitmap("{unregistered}"), 0u);
    EXPECT_EQ(ToolboxCacheEntries(), entries);
    // A pack without the bitmap keeps its cache entry.
    ASSERT_TRUE(registry_write_string(RegistryRoot::classes_root, "CLSID\\{C4}\\ToolboxBitmap32",
                                      "", "testpack.dll,99"));
    // The pack is found but has no bitmap 99. The result is 0, and still an entry is added, unlike
    // in the cases above.
    EXPECT_EQ(LoadToolboxBitmap("{C4}"), 0u);
    EXPECT_EQ(ToolboxCacheEntries(), entries + 1);
}

TEST_F(ImageResources, ResourceGreyFollowsTheFaceColourUnlessItIsTheTransparentColour) {
    SetResourceModule("testpack");
    std::string name = "x.___";
    std::unique_ptr<CPV2_Image> followed(LoadImageObject(name, 0, 1));
    ASSERT_TRUE(followed->IsLoaded());
    EXPECT_EQ(followed->buttonFace, GetSysColor(COLOR_BTNFACE));
    const std::uint32_t face = GetSysColor(COLOR_BTNFACE);
    // System colours hold red in the lowest byte, while rgb_at gives red in the highest, so the
    // bytes are swapped: 0x030201 becomes 0x010203.
    const std::uint32_t face_rgb =
        std::uint32_t(GetRValue(face)) << 16 | GetGValue(face) << 8 | GetBValue(face);
    EXPECT_EQ(imaging_test::rgb_at(followed->source, 1, 0), face_rgb);
    // Only the grey pixel is recoloured, and the red one beside it stays.
    EXPECT_EQ(imaging_test::rgb_at(followed->source, 0, 0), 0xFF0000u);

    std::unique_ptr<CPV2_Image> keyed(LoadImageObject(name, 0, 0));
    EXPECT_EQ(keyed->buttonFace, CLASSIC_BUTTON_FACE) << "not for display: not synchronised";
    // The grey is now what marks transparent pixels. Recolouring it would make them visible, so
    // the sync has to leave it alone.
    keyed->SetKeyColor(CLASSIC_BUTTON_FACE);
    ASSERT_EQ(keyed->GetTransparency(), CLASSIC_BUTTON_FACE);
    SyncButtonFace(keyed.get());
    EXPECT_EQ(imaging_test::rgb_at(keyed->source, 1, 0), 0xC0C0C0u);
    EndModuleResource();
}

TEST_F(ImageResources, APaletteEntryOnlyNearTheOldFaceStaysAndAnExactOneChanges) {
    // At 8 bits the image gets a palette, so the face colour is changed in an entry and not in the
    // pixels.
    set_display_bits(8);
    SetResourceModule("testpack");
    struct Case {
        // The second entry is one step of red away from the old grey of 192, 192, 192. A search
        // for the nearest colour would hit it, so the match has to be exact.
        const char *name;
        ColorRef after;
    } cases[] = {{"exact.___", GetSysColor(COLOR_BTNFACE)}, {"near.___", RGB(193, 192, 192)}};
    for (const Case &c : cases) {
        std::string name = c.name;
        std::unique_ptr<CPV2_Image> image(LoadImageObject(name, 0, 1));
        ASSERT_TRUE(image->IsLoaded()) << c.name;
        ASSERT_NE(image->sourcePalette, 0u);
        ColorRef entry = 0;
        ASSERT_TRUE(PaletteEntry(image->sourcePalette, 0, &entry));
        EXPECT_EQ(entry, c.after) << c.name;
        // The image notes the new face colour even when no entry was changed.
        EXPECT_EQ(image->buttonFace, GetSysColor(COLOR_BTNFACE));
    }
    EndModuleResource();
}

} // namespace
