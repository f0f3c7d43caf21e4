// The English interface pack as the program's windows ask for it.
#include "platform/gui/cursors.h"
#include "platform/gui/resource_packs.h"

#include <gtest/gtest.h>

namespace {

TEST(InterfacePack, StringsAsTheWindowsShowThem) {
    const std::pair<std::uint32_t, const char *> cases[] = {
        {1, "Kolbrecht Application"},
        {41509, "image\r\nbutton"},
        {41529, " "},
        {41536, "Could not copy record No. %d.\nDo you want to continue ?"},
        {41544, " "},
        {41552, "MS Sans Serif#8#Normal#0#0#0"},
        {41554, "Creating page "},
        {41555, "Creating all necessary pages "},
        {41564, "Error (R6): Status problem. Regenerate report, please."},
        {41567, "Times New Roman#10#Normal#0#0#"},
        {57344, "Kolbrecht Application"},
        {57345, "Ready"},
        {61507, "Page %u"},
        {61888, "pixels"},
    };
    for (const auto &[id, text] : cases)
        EXPECT_EQ(load_resource_string(LANGUAGE_MODULE, id), QString::fromUtf8(text)) << id;
    for (std::uint32_t id = 41509; id <= 41567; ++id)
        EXPECT_TRUE(load_resource_string(LANGUAGE_MODULE, id).has_value()) << id;
}

TEST(InterfacePack, TheWindowIconsAndNotTheChart) {
    for (std::uint32_t id : {127u, 133u, 501u, 503u, 504u, 505u, 506u, 31235u, 31236u}) {
        const QImage icon = load_resource_image(LANGUAGE_MODULE, ResourceKind::icon, id);
        EXPECT_EQ(icon.size(), QSize(32, 32)) << id;
        EXPECT_LE(icon.colorCount(), 16) << id;
    }
    EXPECT_TRUE(load_resource_image(LANGUAGE_MODULE, ResourceKind::icon, 502).isNull());
}

TEST(InterfacePack, CursorsKeepTheirHotSpots) {
    const std::tuple<std::uint32_t, int, int> cases[] = {
        {101, 11, 8},  {119, 6, 0}, {120, 0, 0},   {241, 12, 11}, {242, 12, 11},
        {267, 14, 15}, {269, 5, 3}, {270, 13, 13}, {271, 13, 13}, {272, 12, 15},
    };
    for (const auto &[id, x, y] : cases) {
        const QImage image = load_resource_image(LANGUAGE_MODULE, ResourceKind::cursor, id);
        ASSERT_FALSE(image.isNull()) << id;
        EXPECT_EQ(pack_cursor_hot_spot(image), QPoint(x, y)) << id;
        const std::optional<QCursor> cursor = cursor_of_id(load_pack_cursor(LANGUAGE_MODULE, id));
        ASSERT_TRUE(cursor) << id;
        EXPECT_EQ(cursor->hotSpot(), QPoint(x, y)) << id;
    }
    QImage plain(10, 6, QImage::Format_Mono);
    EXPECT_EQ(pack_cursor_hot_spot(plain), QPoint(5, 3)) << "no text: the middle";
    plain.setText("HotSpot", "10,0");
    EXPECT_EQ(pack_cursor_hot_spot(plain), QPoint(5, 3)) << "outside the image: the middle";
}

TEST(InterfacePack, BitmapsAtTheirSizesAndDepths) {
    const std::tuple<const char *, int, int, int> cases[] = {
        {"CTL3D_3DCHECK", 70, 39, 16}, {"26567", 70, 39, 16},       {"REPORT_HEADER", 15, 20, 16},
        {"REPORT_FOOTER", 15, 20, 16}, {"REPORT_BODY", 15, 20, 16}, {"106", 8, 8, 16},
        {"272", 16, 16, 16},           {"275", 32, 32, 16},         {"30994", 12, 10, 16},
        {"30995", 39, 13, 16},         {"30996", 33, 11, 16},
    };
    for (const auto &[name, width, height, colours] : cases) {
        const QImage image =
            load_resource_image(LANGUAGE_MODULE, ResourceKind::bitmap, std::string_view(name));
        EXPECT_EQ(image.size(), QSize(width, height)) << name;
        EXPECT_EQ(image.colorCount(), colours) << name;
    }
}

// The canvas's selection markers, loaded once at start-up: 256-colour pictures.
TEST(InterfacePack, SelectionMarkersAtEightBits) {
    const std::pair<std::uint32_t, int> cases[] = {{276, 9},  {284, 9},  {286, 9},  {277, 11},
                                                   {282, 11}, {283, 11}, {285, 11}, {278, 14}};
    for (const auto &[id, side] : cases) {
        const QImage image = load_resource_image(LANGUAGE_MODULE, ResourceKind::bitmap, id);
        EXPECT_EQ(image.size(), QSize(side, side)) << id;
        EXPECT_EQ(image.depth(), 8) << id;
        EXPECT_EQ(image.format(), QImage::Format_Indexed8) << id;
    }
}

TEST(InterfacePack, AnotherLanguageWithOnlyEnglishGetsEnglish) {
    set_resource_language(resource_language_for(0x07));
    EXPECT_EQ(resource_language(), "de");
    EXPECT_FALSE(has_resource_language(LANGUAGE_MODULE, "de"));
    EXPECT_EQ(load_resource_string(LANGUAGE_MODULE, 41509), "image\r\nbutton");
    EXPECT_FALSE(load_resource_image(LANGUAGE_MODULE, ResourceKind::icon, 504).isNull());
    set_resource_language("en");
}

} // namespace
