/*
 * Builds dialog template blocks from field descriptions and checks them, once byte by byte against
 * a block written by hand and otherwise by reading them back. Building also takes control ids from
 * a shared pool and stores them in the fields. The pool is therefore reset before the builds whose
 * ids are checked, so that numbering starts at 5649 again.
 */
#include "app/id_pools.h"
#include "app/windows/dialog_items.h"

#include "platform/gui/dialog_template.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// The expected block, written word by word the way the format lays it out.
struct Bytes {
    std::vector<std::uint8_t> b;
    // Low byte first, so 0x0082 becomes 82 00. w32 likewise puts the low word first.
    void w16(std::uint16_t v) {
        b.push_back(std::uint8_t(v & 0xFF));
        b.push_back(std::uint8_t(v >> 8));
    }
    void w32(std::uint32_t v) {
        w16(std::uint16_t(v & 0xFFFF));
        w16(std::uint16_t(v >> 16));
    }
    // Widens each character to 16 bits, which is right for ASCII only, and adds the ending zero.
    // An empty text is thus two zero bytes.
    void text(const char *ascii) {
        for (const char *c = ascii; *c; ++c)
            w16(std::uint16_t(*c));
        w16(0);
    }
    // Pads with zeros to the next multiple of four, counted from the start of the block: 26 bytes
    // become 28, and 28 stay 28.
    void align() {
        while (b.size() % 4)
            b.push_back(0);
    }
    void item(std::uint32_t style, int x, int y, int cx, int cy, int id, int atom,
              const char *item_text) {
        // Padding goes before an item and not after it, so the block ends without padding after
        // the last one.
        align();
        w32(style);
        w32(0);
        for (int v : {x, y, cx, cy, id})
            w16(std::uint16_t(v));
        // This word says that a class number follows in place of a class name.
        w16(0xFFFF);
        w16(std::uint16_t(atom));
        text(item_text);
        // The length of the item's extra creation data, here none.
        w16(0);
    }
};

TemplateField template_field(std::int32_t type, const char *value, int x, int y, int w, int h) {
    TemplateField f;
    f.type = type;
    f.valueText = value;
    f.x = x;
    f.y = y;
    f.width = w;
    f.height = h;
    f.charWidth = 7;
    return f;
}

TEST(DialogTemplateItems, GoldenBlockOfATextFieldWithItsCaptionAndACheckBox) {
    ResetIdPools();
    TemplateField text = template_field(2, "Name", 60, 10, 80, 24);
    text.multiLine = text.readOnly = true;
    std::vector<TemplateField> fields{text, template_field(6, "Agree", 10, 40, 60, 10),
                                      template_field(22, "", 0, 0, 100, 100)};
    TemplateHeader header{{20, 30, 220, 130}, "Form", 0x94C800C0, 0, "MS Sans Serif", 8};
    // The text field counts twice because its caption is an item of its own, the check box once,
    // and the type 22 field not at all.
    ASSERT_EQ(CountTemplateItems(fields), 3);
    std::vector<std::uint8_t> block = BuildDialogTemplate(fields, header);

    Bytes expected;
    expected.w32(0x84C800C0); // without WS_VISIBLE
    expected.w32(0);
    expected.w16(3);
    // The header gives corners but the template stores sizes: 220 - 20 = 200 and 130 - 30 = 100.
    // The two zeros stand for no menu and no window class.
    for (int v : {20, 30, 200, 100, 0, 0})
        expected.w16(std::uint16_t(v));
    expected.text("Form");
    expected.w16(8);
    expected.text("MS Sans Serif");
    // The caption ends where its field begins: four letters take 16 units, and 60 - 16 = 44. It
    // also takes an id of its own, before the field does.
    expected.item(0x50000000, 44, 14, 16, 8, 5649, 0x82, "Name");
    // The parts share no bits, so adding them equals combining them: the sum is 0x50A11844.
    // 0x200044 comes with multiLine, 0x800 with readOnly, and 0x10000000 makes the control
    // visible.
    expected.item(0x40811000 + 0x200044 + 0x800 + 0x10000000, 60, 10, 80, 24, 5650, 0x81, "");
    expected.item(0x50010003, 10, 40, 60, 10, 5651, 0x80, "Agree");
    EXPECT_EQ(block, expected.b);
    EXPECT_EQ(fields[0].captionId, 5649);
    EXPECT_EQ(fields[0].childId, 5650);
    EXPECT_EQ(fields[1].childId, 5651);
    EXPECT_EQ(fields[2].childId, 0);

    DialogTemplate read;
    ASSERT_EQ(read_dialog_template(block.data(), block.size(), read), TemplateError::none);
    ASSERT_EQ(read.items.size(), 3u);
    EXPECT_EQ(read.items[0].text, u"Name");
}

TEST(DialogTemplateItems, StylesAndCaptionsByFieldType) {
    // items is the number of template items the field makes; style and atom describe the last of
    // them.
    struct Case {
        TemplateField f;
        std::uint32_t style;
        std::uint16_t atom;
        int items;
    };
    // Takes the field by value and returns the changed copy, so a table row can set one flag in
    // place.
    auto with = [](TemplateField f, auto change) {
        change(f);
        return f;
    };
    const Case cases[] = {
        {template_field(1, "OK", 0, 0, 40, 12), 0x50010000, 0x80, 1},
        {with(template_field(2, "", 0, 0, 40, 12), [](TemplateField &f) { f.password = true; }),
         0x508110A0, 0x81, 1},
        {with(template_field(2, "", 0, 0, 40, 12),
              [](TemplateField &f) { f.horizontalScrolling = true; }),
         0x50911080, 0x81, 1},
        {with(template_field(10, "", 0, 0, 40, 40), [](TemplateField &f) { f.sortedList = true; }),
         0x50A111C3, 0x83, 1},
        {with(template_field(12, "", 0, 0, 40, 12), [](TemplateField &f) { f.readOnly = true; }),
         0x50810886, 0x81, 1},
        {with(template_field(19, "", 0, 0, 40, 12), [](TemplateField &f) { f.comboStyle = 2; }),
         0x50210C02, 0x85, 1},
        {with(template_field(20, "One", 0, 0, 40, 12), [](TemplateField &f) { f.hidden = true; }),
         0x40010004, 0x80, 1},
        {template_field(9, "Pick", 40, 0, 40, 12), 0x50210603, 0x85, 2},
        {template_field(8, "Label", 0, 0, 40, 12), 0x5000000B, 0x80, 1},
        {template_field(13, "", 0, 0, 40, 12), 0, 0, 0},
    };
    for (const Case &c : cases) {
        ResetIdPools();
        std::vector<TemplateField> fields{c.f};
        EXPECT_EQ(CountTemplateItems(fields), c.items) << c.f.type;
        std::vector<std::uint8_t> block =
            BuildDialogTemplate(fields, {{0, 0, 100, 50}, "", 0x84000040, 0, "MS Sans Serif", 8});
        DialogTemplate read;
        ASSERT_EQ(read_dialog_template(block.data(), block.size(), read), TemplateError::none);
        ASSERT_EQ(int(read.items.size()), c.items) << c.f.type;
        // A field without items leaves an empty list, on which back() would be undefined.
        if (!c.items) continue;
        // A caption is written before its control, so the last item is the field itself even when
        // there are two.
        const DialogItem &own = read.items.back();
        EXPECT_EQ(own.style, c.style) << c.f.type;
        EXPECT_EQ(own.class_atom, c.atom) << c.f.type;
    }

    // Caption rows follow the field's height; a bitmap's caption takes no id of its own.
    for (auto [height, y] : {std::pair{8, 20}, std::pair{14, 23}, std::pair{30, 24}}) {
        ResetIdPools();
        std::vector<TemplateField> fields{template_field(4, "Pic", 50, 20, 30, height)};
        std::vector<std::uint8_t> block =
            BuildDialogTemplate(fields, {{0, 0, 100, 50}, "", 0x84000040, 0, "MS Sans Serif", 8});
        DialogTemplate read;
        ASSERT_EQ(read_dialog_template(block.data(), block.size(), read), TemplateError::none);
        ASSERT_EQ(read.items.size(), 2u);
        // The expected rows fit half of the height above 8, with a limit of 4: height 8 adds 0, 14
        // adds 3 and 30 adds 4 to the field's y of 20.
        EXPECT_EQ(read.items[0].y, y) << height;
        EXPECT_EQ(read.items[0].x, 50 - 12);
        EXPECT_EQ(read.items[0].id, 0xFFFF);
        EXPECT_EQ(fields[0].childId, 5649);
    }
}

// A template counts its items in 16 bits: more fields than that make no template, and take
// no ids; as many as it holds make one whose every item reads back.
TEST(DialogTemplateItems, MoreItemsThanTheTemplateCountsMakeNoTemplate) {
    ResetIdPools();
    // 70000 is more than the 65535 that 16 bits can count. The same list is then cut to 65535 and
    // built without another reset, so the first field getting the first id shows that the refused
    // build used none.
    std::vector<TemplateField> fields(70000, template_field(1, "OK", 0, 0, 40, 12));
    const TemplateHeader header{{0, 0, 100, 50}, "", 0x84000040, 0, "MS Sans Serif", 8};
    EXPECT_TRUE(BuildDialogTemplate(fields, header).empty());
    EXPECT_EQ(fields.back().childId, 0);
    fields.resize(0xFFFF);
    std::vector<std::uint8_t> block = BuildDialogTemplate(fields, header);
    DialogTemplate read;
    ASSERT_EQ(read_dialog_template(block.data(), block.size(), read), TemplateError::none);
    EXPECT_EQ(read.items.size(), 0xFFFFu);
    EXPECT_EQ(fields[0].childId, kFirstControlId);
    // The last slot of the pool is still handed out; fields after it keep their item but have id
    // 0.
    EXPECT_EQ(fields[kControlSlots - 1].childId, kFirstControlId + kControlSlots - 1);
    EXPECT_EQ(fields[kControlSlots].childId, 0) << "the id pool is used up";
    // This test has emptied the shared pool, so it is filled again for whatever runs next.
    ResetIdPools();
}
} // namespace
