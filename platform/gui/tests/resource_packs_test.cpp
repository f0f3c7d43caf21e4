/*
 * Checks how strings and images are looked up in resource packs: strings by pack and number in the
 * current language, images by pack, kind and name or by a "pack::name" reference. The current
 * language is state shared by all lookups, so the fixture puts it back after each test. A failed
 * lookup shows as an empty optional for strings and a null image for images.
 */
#include "platform/gui/resource_packs.h"

#include "platform/base/code_page.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

class ResourcePacksTest : public testing::Test {
protected:
    // Runs after a failed assertion as well, so a test that switches to Japanese cannot change the
    // texts a later one reads.
    void TearDown() override { set_resource_language("en"); }
};

TEST_F(ResourcePacksTest, StringsComeInTheChosenLanguageWithEnglishBehind) {
    set_resource_language(resource_language_for(LANG_JAPANESE));
    EXPECT_EQ(resource_language(), "ja");
    EXPECT_EQ(load_resource_string("testpack", 100), QString::fromUtf8("詳細"));
    // The fallback works string by string: 100 has a Japanese text, 101 is taken from English, and
    // 102, found in neither, gives no value rather than an empty text.
    EXPECT_EQ(load_resource_string("testpack", 101), "Only in English");
    EXPECT_EQ(load_resource_string("testpack", 102), std::nullopt);
    set_resource_language(resource_language_for(LANG_ENGLISH));
    EXPECT_EQ(load_resource_string("testpack", 100), "Details");
    set_resource_language("xx"); // a language without a pack reads English
    EXPECT_EQ(load_resource_string("testpack", 100), "Details");
}

TEST_F(ResourcePacksTest, TheShellsEnglishTextsAreShipped) {
    EXPECT_EQ(load_resource_string(LANGUAGE_MODULE, 41567), "Times New Roman#10#Normal#0#0#");
    EXPECT_EQ(load_resource_string(LANGUAGE_MODULE, 41509), "image\r\nbutton");
    EXPECT_EQ(load_resource_string(LANGUAGE_MODULE, 41529), " ");
    EXPECT_EQ(load_resource_string(LANGUAGE_MODULE, 41551), "All Files(*.*)|*.*||");
    EXPECT_EQ(load_resource_string(PROGRAM_MODULE, 32769), "zarnRes dll missing");
    // The texts start-up reads, complete.
    int present = 0;
    // Both ends of a range count: 34 + 7 + 3 + 4 = 48. One missing text would give 47.
    for (auto [first, last] : {std::pair{41509u, 41542u}, std::pair{41546u, 41552u},
                               std::pair{41565u, 41567u}, std::pair{61514u, 61517u}})
        for (std::uint32_t id = first; id <= last; ++id)
            present += load_resource_string(LANGUAGE_MODULE, id).has_value();
    EXPECT_EQ(present, 48);
}

TEST_F(ResourcePacksTest, ImagesByIdNameAndReference) {
    QImage marker = load_resource_image("testpack", ResourceKind::bitmap, "marker");
    ASSERT_FALSE(marker.isNull());
    EXPECT_EQ(marker.size(), QSize(4, 3));
    EXPECT_EQ(marker.pixel(0, 0), qRgb(255, 0, 0));
    // The pack part of a reference is matched without regard to case.
    EXPECT_EQ(load_resource_image("TestPack::marker", ResourceKind::bitmap).size(), QSize(4, 3));
    EXPECT_TRUE(load_resource_image("testpack", ResourceKind::bitmap, 106u).isNull());
    // The kind is part of the lookup: "marker" exists as a bitmap only.
    EXPECT_TRUE(load_resource_image("testpack::marker", ResourceKind::icon).isNull());
}

TEST_F(ResourcePacksTest, ReferencesResolveOnlyAgainstShippedPacks) {
    EXPECT_TRUE(has_resource_pack("zarnres"));
    EXPECT_TRUE(has_resource_pack("ZARNRES"));
    for (const char *reference :
         {"nosuchmodule::marker", "/tmp/evil.so::marker", "../testpack::marker",
          "testpack::../en/bitmap/marker", "testpack::en/bitmap/marker", "testpack::", "::marker",
          "testpack:marker", "testpack::.marker"})
        EXPECT_TRUE(load_resource_image(reference, ResourceKind::bitmap).isNull()) << reference;
    EXPECT_FALSE(has_resource_pack("../packs/testpack"));
    EXPECT_EQ(load_resource_string("nosuchmodule", 100), std::nullopt);
}

} // namespace
