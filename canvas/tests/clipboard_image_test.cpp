/*
 * Pins down the byte layout of an object's clipboard image and what reading it back yields. Each
 * test appends an object to the fixture's window, has WriteClipboardImage fill a fixed-size
 * buffer, and then either looks at single words of it or passes it to ReadClipboardImage. The
 * definition travels as a symbol number, so it is found again only while that symbol exists.
 */
#include "canvas_fixture.h"

#include "canvas/clipboard_image.h"
#include "canvas/graphic_types.h"

#include <cstring>

namespace {

using ClipboardImage = CanvasTest;

std::uint32_t word_at(const std::uint8_t *image, std::size_t at) {
    std::uint32_t v;
    std::memcpy(&v, image + at, 4); // the machine is little-endian as the image is
    return v;
}

TEST_F(ClipboardImage, FieldsSitAtTheirOffsets) {
    GpkObject *o = append(G_BOXFILL, 11, 22, 33, 44);
    o->definition = fresh_object("clip_definition");
    o->lock = LOCK_FAKE;
    o->transparent = 1;
    // The object links to itself only until the checks are done. A walk along z_next, as in
    // object_count, would not end before the link is cleared.
    o->z_next = o; // any pointer
    std::uint8_t image[CLIPBOARD_IMAGE_SIZE];
    WriteClipboardImage(*o, image);
    static_assert(sizeof image == 272);
    struct Case {
        std::size_t at;
        std::uint32_t value;
    };
    const Case cases[] = {{20, G_BOXFILL}, {44, 11},         {48, 22},
                          {52, 33},        {56, 44},         {128, 0},
                          {236, 0},        {248, LOCK_FAKE}, {76, o->definition->number},
                          {4, 0},          {140, 0}};
    for (const Case &c : cases)
        EXPECT_EQ(word_at(image, c.at), c.value) << "offset " << c.at;
    // The record code takes the first two bytes, low byte first.
    EXPECT_EQ(image[0] | image[1] << 8, RECORD_OBJECT);
    EXPECT_EQ(image[268], 1);
    o->z_next = nullptr;
}

TEST_F(ClipboardImage, RoundTripAndPasteAfterTheSourceWasFreed) {
    GpkObject *o = append(G_TEXT, 5, 6, 7, 8);
    o->definition = fresh_object("clip_round_trip");
    o->padding = 200;
    o->share = 1;
    std::uint8_t image[CLIPBOARD_IMAGE_SIZE];
    WriteClipboardImage(*o, image);
    Symbol *definition = o->definition;
    // The source leaves the list first, so the values below can come only from the image. Font,
    // text and points are not carried and read as null.
    UnlinkObject(&window, o);

    GpkObject pasted;
    ASSERT_TRUE(ReadClipboardImage(image, sizeof image, &pasted));
    EXPECT_EQ(pasted.type, G_TEXT);
    EXPECT_EQ(pasted.x, 5);
    EXPECT_EQ(pasted.h, 8);
    EXPECT_EQ(pasted.padding, 200);
    EXPECT_EQ(pasted.share, 1);
    EXPECT_EQ(pasted.definition, definition);
    EXPECT_EQ(pasted.font_spec, nullptr);
    EXPECT_EQ(pasted.text, nullptr);
    EXPECT_EQ(pasted.points, nullptr);
}

TEST_F(ClipboardImage, BadImagesAreRefused) {
    GpkObject *o = append(G_LINE);
    std::uint8_t image[CLIPBOARD_IMAGE_SIZE];
    WriteClipboardImage(*o, image);
    GpkObject target;
    target.x = 77;
    EXPECT_FALSE(ReadClipboardImage(image, sizeof image - 1, &target));
    image[0] = RECORD_GROUP;
    EXPECT_FALSE(ReadClipboardImage(image, sizeof image, &target));
    // Both refusals, one byte too short and a wrong record code, leave the target as it was.
    EXPECT_EQ(target.x, 77);
    // A symbol number that names nothing reads as no definition.
    image[0] = RECORD_OBJECT;
    const std::uint32_t unknown = 0x7ffffff0;
    std::memcpy(image + 76, &unknown, 4);
    ASSERT_TRUE(ReadClipboardImage(image, sizeof image, &target));
    EXPECT_EQ(target.definition, nil_symbol());
}

} // namespace
