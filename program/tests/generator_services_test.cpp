// The program's services to the site generator on records made here: object rectangles and
// the answers for absent pictures.
#include "canvas/graphic_types.h"
#include "htmlgen/host_exports.h"
#include "image_export/object_shadow.h"
#include "records/gpk_records.h"

#include "engine/kelgen.h"
#include "engine/symbol_types.h"

#include <gtest/gtest.h>

#include <array>

namespace {

std::array<std::int32_t, 4> rect_of(const GpkObject &o) {
    HostRect r{-1, -1, -1, -1};
    GetGpktRect(&o, &r);
    return {r.left, r.top, r.right, r.bottom};
}

TEST(GeneratorServices, ObjectRectanglesAddNothingForAnEmptySide) {
    GpkObject box;
    box.type = G_BOX;
    box.x = 10, box.y = 20, box.w = 0, box.h = 5;
    EXPECT_EQ(rect_of(box), (std::array<std::int32_t, 4>{10, 20, 10, 24}));
    box.w = 30;
    EXPECT_EQ(rect_of(box), (std::array<std::int32_t, 4>{10, 20, 39, 24}));
    // An image object without its picture, and a text without its element, keep their boxes.
    GpkObject image;
    image.type = G_IMAGE;
    image.x = 5, image.y = 6, image.w = 10, image.h = 20;
    EXPECT_EQ(rect_of(image), (std::array<std::int32_t, 4>{5, 6, 14, 25}));
    GpkObject text;
    text.type = G_TEXT;
    text.x = 1, text.y = 2, text.w = 3, text.h = 4;
    EXPECT_EQ(rect_of(text), (std::array<std::int32_t, 4>{1, 2, 3, 5}));
}

TEST(GeneratorServices, ShapesWithADropShadowTakeItIn) {
    // Offsets 4 right and 3 up with a diffusion of 2: right grows by 4 + 3, left by 3; up,
    // top moves by -3 - 3 and bottom by 3.
    GpkObject box;
    box.type = G_BOXFILL;
    box.x = 10, box.y = 20, box.w = 30, box.h = 5;
    box.shadow = new ObjectShadow(nullptr, &box, 4, -3, 50, nullptr, nullptr, 2);
    EXPECT_EQ(rect_of(box), (std::array<std::int32_t, 4>{7, 14, 46, 27}));
    // Other kinds, an arc or a hot area, keep their boxes.
    box.type = G_ARC;
    EXPECT_EQ(rect_of(box), (std::array<std::int32_t, 4>{10, 20, 39, 24}));
    box.type = G_HOTAREA;
    EXPECT_EQ(rect_of(box), (std::array<std::int32_t, 4>{10, 20, 39, 24}));
    box.shadow->Delete(1);
    box.shadow = nullptr;
}

TEST(GeneratorServices, AbsentPicturesGiveEmptyAnswers) {
    const HostRect crop = HtmlGetImgRect(nullptr), shown = HtmlGetTranspImgRect(nullptr);
    EXPECT_EQ(crop.left | crop.top | crop.right | crop.bottom, 0);
    EXPECT_EQ(shown.left | shown.top | shown.right | shown.bottom, 0);
    std::uint32_t key = 7;
    EXPECT_EQ(HtmlImageID(nullptr, 1, &key), 0u);
    EXPECT_EQ(key, 7u);
}

TEST(GeneratorServices, SlotValuesAreCountedAcrossTheMatchingSlots) {
    Symbol *pages = set_variable("gs_pages", TYPE_CHAR, 0, 0, "gs_pages");
    Symbol *one = make_constant(TYPE_CHAR, 0, 0, "one");
    Symbol *first = make_constant(TYPE_CHAR, 0, 0, "two a");
    Symbol *second = make_constant(TYPE_CHAR, 0, 0, "two b");
    ASSERT_EQ(def_slot(pages, "page001", one, YESSYM, MUSYM), 1);
    ASSERT_EQ(def_slot(pages, "page002", first, YESSYM, MUSYM), 1);
    ASSERT_EQ(def_slot(pages, "page002", second, YESSYM, MUSYM), 1);
    ASSERT_EQ(def_slot(pages, "pages", one, YESSYM, MUSYM), 1);
    SlotPacket *found = KelGetSlotPkt(pages, "page???", 2);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->value, first);
    EXPECT_EQ(KelGetSlotNum(pages, "page???", 3), second);
    EXPECT_EQ(KelGetSlotPkt(pages, "page???", 4), nullptr);
    EXPECT_EQ(KelGetSlotNum(pages, "page???", 4), nil_symbol());
    EXPECT_EQ(KelGetSlotPkt(pages, "page???", 0), nullptr);
}

} // namespace
