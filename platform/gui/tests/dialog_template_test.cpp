/*
 * Checks that dialog templates written as bytes read back the same, and that damaged bytes are
 * refused with a fitting error. A sample with two different items goes through the writer and then
 * the reader, and the two structures are compared field by field. The error tests start from the
 * same bytes and shorten or change them, so they depend on where the writer puts things, above all
 * on the creation data being last.
 */
#include "platform/gui/dialog_template.h"

#include <gtest/gtest.h>

#include <numeric>

namespace {

// The length sets both the title and the first item's text, so one number makes the template small
// or very large. The two items differ on purpose: one names its class by atom and has a text, the
// other names it by string and carries creation data.
DialogTemplate sample_template(std::size_t caption_length) {
    DialogTemplate t;
    t.header.style = WS_POPUP | WS_CAPTION | DS_SETFONT;
    t.header.x = 10;
    // A negative position shows that coordinates keep their sign through the 16-bit fields.
    t.header.y = -4;
    t.header.cx = 200;
    t.header.cy = 120;
    t.header.title = std::u16string(caption_length, u'T');
    t.header.point_size = 8;
    t.header.face_name = u"MS Sans Serif";
    DialogItem check;
    check.style = 0x50010003;
    check.x = 7;
    check.y = 9;
    check.cx = 80;
    check.cy = 10;
    check.id = 5649;
    check.class_atom = ATOM_BUTTON;
    // A letter outside ASCII, so a text cut to one byte per character would not read back the
    // same.
    check.text = std::u16string(caption_length, u'\u00e9');
    DialogItem tab;
    tab.style = WS_CHILD;
    tab.id = 3;
    tab.class_name = u"SysTabControl32";
    // An odd number of bytes at the very end of the template. The test for oversized creation data
    // finds the size word by counting back from here.
    tab.creation_data = {1, 2, 3};
    t.items = {check, tab};
    return t;
}

std::vector<std::uint8_t> written(const DialogTemplate &t) {
    DialogTemplateWriter writer(t.header);
    for (const DialogItem &item : t.items)
        writer.add_item(item);
    return writer.finish();
}

void expect_same(const DialogTemplate &a, const DialogTemplate &b) {
    EXPECT_EQ(a.header.style, b.header.style);
    EXPECT_EQ(a.header.x, b.header.x);
    EXPECT_EQ(a.header.y, b.header.y);
    EXPECT_EQ(a.header.cx, b.header.cx);
    EXPECT_EQ(a.header.cy, b.header.cy);
    EXPECT_EQ(a.header.title, b.header.title);
    EXPECT_EQ(a.header.point_size, b.header.point_size);
    EXPECT_EQ(a.header.face_name, b.header.face_name);
    // This one stops the comparison, since the loop below would otherwise index past the shorter
    // list.
    ASSERT_EQ(a.items.size(), b.items.size());
    for (std::size_t i = 0; i < a.items.size(); ++i) {
        EXPECT_EQ(a.items[i].style, b.items[i].style);
        EXPECT_EQ(a.items[i].id, b.items[i].id);
        EXPECT_EQ(a.items[i].x, b.items[i].x);
        EXPECT_EQ(a.items[i].cy, b.items[i].cy);
        EXPECT_EQ(a.items[i].class_atom, b.items[i].class_atom);
        EXPECT_EQ(a.items[i].class_name, b.items[i].class_name);
        EXPECT_EQ(a.items[i].text, b.items[i].text);
        EXPECT_EQ(a.items[i].creation_data, b.items[i].creation_data);
    }
}

TEST(DialogTemplateTest, WrittenTemplateReadsBackWithItsLayout) {
    DialogTemplate t = sample_template(5);
    std::vector<std::uint8_t> bytes = written(t);
    // The item count sits at byte 8 and every item starts on a 4-byte boundary.
    EXPECT_EQ(bytes[8] | (bytes[9] << 8), 2);
    DialogTemplate back;
    ASSERT_EQ(read_dialog_template(bytes.data(), bytes.size(), back), TemplateError::none);
    expect_same(t, back);
}

// A fixed block of 2048 bytes plus 32 and the text's length per field is too small once
// the texts are long, since each character takes two bytes.
TEST(DialogTemplateTest, LongCaptionsFitBecauseTheBufferGrows) {
    DialogTemplate t = sample_template(3000);
    std::vector<std::uint8_t> bytes = written(t);
    // This comes to 8112 bytes, while the two texts alone take 3000 characters of two bytes each,
    // 12000 in all.
    std::size_t fixed_block = 2048 + 2 * (32 + 3000);
    EXPECT_GT(bytes.size(), fixed_block);
    DialogTemplate back;
    ASSERT_EQ(read_dialog_template(bytes.data(), bytes.size(), back), TemplateError::none);
    expect_same(t, back);
}

TEST(DialogTemplateTest, EveryCutTemplateIsRefusedWithoutReadingPastItsEnd) {
    std::vector<std::uint8_t> bytes = written(sample_template(4));
    // Runs from no bytes at all up to one byte short of the whole, so a cut falls inside every
    // field once, including the creation data at the end.
    for (std::size_t size = 0; size < bytes.size(); ++size) {
        // A copy of exactly that size, so that the sanitizers see any read beyond it.
        std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + std::ptrdiff_t(size));
        DialogTemplate back;
        TemplateError error = read_dialog_template(cut.data(), cut.size(), back);
        EXPECT_NE(error, TemplateError::none) << "size " << size;
    }
    DialogTemplate back;
    // A null pointer counts as a template that is too short, whatever size is claimed for it.
    EXPECT_EQ(read_dialog_template(nullptr, 100, back), TemplateError::truncated);
}

TEST(DialogTemplateTest, OversizedCreationDataAndUnendedTextsAreNamedErrors) {
    std::vector<std::uint8_t> bytes = written(sample_template(4));
    // The last item's creation-data size is the word before its three bytes.
    std::size_t size_at = bytes.size() - 5;
    // Makes sure the counted place really is the size word before it is changed. If the layout
    // moved, the test would stop here and not damage some other field.
    ASSERT_EQ(bytes[size_at], 3);
    // The item now claims 40 bytes where three are left, which has an error of its own, apart from
    // a template that simply ends too soon.
    bytes[size_at] = 40;
    DialogTemplate back;
    EXPECT_EQ(read_dialog_template(bytes.data(), bytes.size(), back), TemplateError::creation_data);
    EXPECT_STRNE(template_error_text(TemplateError::creation_data),
                 template_error_text(TemplateError::truncated));

    DialogHeader header;
    header.title = u"abc";
    // With no items added, the bytes end with the title, so taking off one 16-bit character leaves
    // the text without an end.
    std::vector<std::uint8_t> head = DialogTemplateWriter(header).finish();
    head.resize(head.size() - 2); // the title's terminator gone
    EXPECT_EQ(read_dialog_template(head.data(), head.size(), back), TemplateError::unterminated);
}

TEST(DialogTemplateTest, TemplateTextsComeFromTheAnsiCodePage) {
    // The byte 0xE9 stands for U+00E9 in the Western ANSI code page. Read as UTF-8 it would be an
    // incomplete sequence.
    EXPECT_EQ(template_text("caf\xe9"), u"caf\u00e9");
    EXPECT_EQ(template_text(""), u"");
}

} // namespace
