#include "canvas/kinds/object_kind.h"

#include "records/graphic_type_codes.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

struct KindCase {
    std::uint32_t type;
    std::uint32_t row; // 0: no row
};

// Every object code finds its own row; a filled form only for kinds that fill; drawing
// attributes and moves are no object kinds.
const KindCase kind_cases[] = {
    {G_LINE, G_LINE},
    {G_TEXT, G_TEXT},
    {G_CIRCLE, G_CIRCLE},
    {G_ARC, G_ARC},
    {G_BOX, G_BOX},
    {G_POLYLINE, G_POLYLINE},
    {G_CURVE, G_CURVE},
    {G_IMAGE, G_IMAGE},
    {G_BITMAP, G_BITMAP},
    {G_HOTAREA, G_HOTAREA},
    {G_FIELD, G_FIELD},
    {G_BOXFILL, G_BOX},
    {G_CIRCLEFILL, G_CIRCLE},
    {G_ARCFILL, G_ARC},
    {G_POLYFILL, G_POLYLINE},
    {G_CURVEFILL, G_CURVE},
    {G_LINE | G_FILLED, 0},
    {G_TEXT | G_FILLED, 0},
    {G_IMAGE | G_FILLED, 0},
    {G_FIELD | G_FILLED, 0},
    {G_MOVE, 0},
    {G_COLOR, 0},
    {G_FONT, 0},
    {G_GROUP, 0},
    {0, 0},
    {G_FILLED, 0},
};

TEST(ObjectKinds, EachTypeFindsItsRow) {
    for (const KindCase &c : kind_cases) {
        const ObjectKind *kind = FindObjectKind(c.type);
        if (c.row == 0) {
            EXPECT_EQ(kind, nullptr) << std::hex << c.type;
        } else {
            ASSERT_NE(kind, nullptr) << std::hex << c.type;
            EXPECT_EQ(kind->code, c.row) << std::hex << c.type;
        }
    }
}

// Every kind that has a definition of its own reads one back; the pen widens the outlines
// only, and only kinds that read a definition write one.
TEST(ObjectKinds, ReadersWritersAndOutlines) {
    for (std::uint32_t code :
         {G_LINE, G_TEXT, G_CIRCLE, G_ARC, G_BOX, G_POLYLINE, G_CURVE, G_IMAGE, G_FIELD}) {
        const ObjectKind *kind = FindObjectKind(code);
        ASSERT_NE(kind, nullptr);
        EXPECT_NE(kind->read, nullptr) << std::hex << code;
        EXPECT_EQ(kind->write != nullptr, code != G_FIELD) << std::hex << code;
        EXPECT_EQ(kind->pen_widens, IsLineOrShape(code)) << std::hex << code;
    }
    for (std::uint32_t code : {G_BITMAP, G_HOTAREA}) {
        const ObjectKind *kind = FindObjectKind(code);
        ASSERT_NE(kind, nullptr);
        EXPECT_EQ(kind->read, nullptr);
        EXPECT_EQ(kind->write, nullptr);
        EXPECT_NE(kind->handles, nullptr);
    }
}

} // namespace
