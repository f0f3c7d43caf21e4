// The English interface pack as the program's windows ask for it.
#include "platform/gui/cursors.h"
#include "platform/gui/dialog_template.h"
#include "platform/gui/resource_dialogs.h"
#include "platform/gui/resource_packs.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Checks chosen strings word for word, then that a whole range of ids is filled.
TEST(InterfacePack, StringsAsTheWindowsShowThem) {
    // Line breaks, lone blanks and the %d and %u marks must come through unchanged, since the
    // strings are loaded without being formatted.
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
    // A missing string fails here as well, because an empty optional equals no text, not even " ".
    for (const auto &[id, text] : cases)
        EXPECT_EQ(load_resource_string(LANGUAGE_MODULE, id), QString::fromUtf8(text)) << id;
    // All 59 ids from 41509 to 41567 must exist, including those whose text is not listed above.
    for (std::uint32_t id = 41509; id <= 41567; ++id)
        EXPECT_TRUE(load_resource_string(LANGUAGE_MODULE, id).has_value()) << id;
}

TEST(InterfacePack, TheWindowIconsAndNotTheChart) {
    // The run from 501 to 506 leaves out 502, which is expected to be missing and is checked after
    // the loop.
    for (std::uint32_t id : {127u, 133u, 501u, 503u, 504u, 505u, 506u, 31235u, 31236u}) {
        // With no width given, the 32-pixel image is expected.
        const QImage icon = load_resource_image(LANGUAGE_MODULE, ResourceKind::icon, id);
        EXPECT_EQ(icon.size(), QSize(32, 32)) << id;
        // An upper limit, since an icon's colour table may hold fewer than 16 entries.
        EXPECT_LE(icon.colorCount(), 16) << id;
    }
    EXPECT_TRUE(load_resource_image(LANGUAGE_MODULE, ResourceKind::icon, 502).isNull());
}

TEST(InterfacePack, EachIconHasItsSmallImageAndAWindowGetsBoth) {
    for (std::uint32_t id : {127u, 133u, 501u, 503u, 504u, 505u, 506u, 31235u, 31236u}) {
        // The last argument asks for one width out of the icon's images.
        const QImage small = load_resource_image(LANGUAGE_MODULE, ResourceKind::icon, id, 16);
        EXPECT_EQ(small.size(), QSize(16, 16)) << id;
        EXPECT_LE(small.colorCount(), 16) << id;
        EXPECT_EQ(load_resource_image(LANGUAGE_MODULE, ResourceKind::icon, id, 32).size(),
                  QSize(32, 32))
            << id;
        // The icon made for a window must carry both images, so two sizes are available from one
        // load.
        const QList<QSize> sizes = load_resource_icon(LANGUAGE_MODULE, id).availableSizes();
        EXPECT_EQ(sizes.size(), 2) << id;
    }
    // A width the icon does not have gives a null image rather than a scaled one.
    EXPECT_TRUE(load_resource_image(LANGUAGE_MODULE, ResourceKind::icon, 504, 48).isNull());
    EXPECT_TRUE(load_resource_icon(LANGUAGE_MODULE, 502).isNull());
}

TEST(InterfacePack, CursorsKeepTheirHotSpots) {
    // Each entry is an id with the x and y of its hot spot.
    const std::tuple<std::uint32_t, int, int> cases[] = {
        {101, 11, 8},  {119, 6, 0}, {120, 0, 0},   {241, 12, 11}, {242, 12, 11},
        {267, 14, 15}, {269, 5, 3}, {270, 13, 13}, {271, 13, 13}, {272, 12, 15},
    };
    for (const auto &[id, x, y] : cases) {
        const QImage image = load_resource_image(LANGUAGE_MODULE, ResourceKind::cursor, id);
        // Stops the test, as the checks below need a picture.
        ASSERT_FALSE(image.isNull()) << id;
        EXPECT_EQ(pack_cursor_hot_spot(image), QPoint(x, y)) << id;
        // The hot spot is checked twice: on the loaded picture, and on the cursor reached through
        // the id that load_pack_cursor returns. This shows that it survives the making of the
        // cursor.
        const std::optional<QCursor> cursor = cursor_of_id(load_pack_cursor(LANGUAGE_MODULE, id));
        // Must stop the test on failure, because the optional is dereferenced next.
        ASSERT_TRUE(cursor) << id;
        EXPECT_EQ(cursor->hotSpot(), QPoint(x, y)) << id;
    }
    // The framework's cursors, a large and a small image each.
    for (std::uint32_t id = 30977; id <= 30988; ++id) {
        for (int width : {32, 16}) {
            const QImage image =
                load_resource_image(LANGUAGE_MODULE, ResourceKind::cursor, id, width);
            ASSERT_EQ(image.size(), QSize(width, width)) << id;
            const QPoint hot = pack_cursor_hot_spot(image);
            // The hot spot function falls back to the middle when the text is missing or lies
            // outside the picture. Comparing its answer with the raw text tells the two apart: a
            // missing text is empty and never equals a pair such as "16,16".
            EXPECT_TRUE(image.text(QStringLiteral("HotSpot")) ==
                        QStringLiteral("%1,%2").arg(hot.x()).arg(hot.y()))
                << id << " " << width << ": its own hot spot, inside the picture";
        }
        EXPECT_TRUE(cursor_of_id(load_pack_cursor(LANGUAGE_MODULE, id))) << id;
    }
    // The middle of a 10 by 6 picture is 5,3.
    QImage plain(10, 6, QImage::Format_Mono);
    EXPECT_EQ(pack_cursor_hot_spot(plain), QPoint(5, 3)) << "no text: the middle";
    // Valid x values run from 0 to 9, so 10 is the first one outside.
    plain.setText("HotSpot", "10,0");
    EXPECT_EQ(pack_cursor_hot_spot(plain), QPoint(5, 3)) << "outside the image: the middle";
}

// A cursor shows its shape over what lies below: its background is clear, the shape black
// with a white rim, so it shows on dark and light alike.
TEST(InterfacePack, CursorsAreClearAroundTheirShape) {
    // Ten ids of the program and the twelve from 30977 to 30988 make 22 cursors.
    std::vector<std::uint32_t> ids = {101, 119, 120, 241, 242, 267, 269, 270, 271, 272};
    for (std::uint32_t id = 30977; id <= 30988; ++id)
        ids.push_back(id);
    for (std::uint32_t id : ids) {
        const QImage image = load_resource_image(LANGUAGE_MODULE, ResourceKind::cursor, id)
                                 .convertToFormat(QImage::Format_ARGB32);
        int clear = 0, black = 0, white = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb pixel = image.pixel(x, y);
                // Transparency is tested first because a clear pixel still has a colour value,
                // often black, and would otherwise be counted as part of the shape.
                if (qAlpha(pixel) == 0)
                    ++clear;
                else if (qGray(pixel) < 64)
                    ++black;
                else if (qGray(pixel) > 192)
                    ++white;
            }
        // For a 32 by 32 picture, more than 512 of the 1024 pixels must be clear.
        EXPECT_GT(clear, image.width() * image.height() / 2) << id;
        EXPECT_GT(black, 8) << id;
        // The division drops the remainder: with 9 black pixels, at least 5 white ones are needed.
        EXPECT_GT(white, black / 2) << id;
        // Greys from 64 to 192 are counted nowhere, so a single one makes the sum fall short.
        EXPECT_EQ(clear + black + white, image.width() * image.height()) << id;
    }
}

TEST(InterfacePack, BitmapsAtTheirSizesAndDepths) {
    // Each entry is a name, width, height and number of colours. Names made of digits are passed
    // as text too. Ids belong to their kind: 272 is a bitmap here and a cursor in the tests above.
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
        // Exact, unlike the icons' upper limit: the colour table must have all 16 entries.
        EXPECT_EQ(image.colorCount(), colours) << name;
    }
}

// The canvas's selection markers, loaded once at start-up: 256-colour pictures.
TEST(InterfacePack, SelectionMarkersAtEightBits) {
    // The markers are square, so one side length serves for both width and height.
    const std::pair<std::uint32_t, int> cases[] = {{276, 9},  {284, 9},  {286, 9},  {277, 11},
                                                   {282, 11}, {283, 11}, {285, 11}, {278, 14}};
    for (const auto &[id, side] : cases) {
        const QImage image = load_resource_image(LANGUAGE_MODULE, ResourceKind::bitmap, id);
        EXPECT_EQ(image.size(), QSize(side, side)) << id;
        EXPECT_EQ(image.depth(), 8) << id;
        // Depth alone would also accept an 8-bit grey picture; the format makes sure that there is
        // a colour table.
        EXPECT_EQ(image.format(), QImage::Format_Indexed8) << id;
    }
}

// Loads a dialog and parses it. Failures are recorded with EXPECT because ASSERT cannot be used in
// a function that returns a value; the caller then gets an empty template and its own checks go
// on.
DialogTemplate pack_dialog(std::string_view name) {
    DialogTemplate dialog;
    const auto bytes = load_resource_dialog(LANGUAGE_MODULE, name);
    EXPECT_TRUE(bytes) << name;
    if (bytes) {
        EXPECT_EQ(read_dialog_template(bytes->data(), bytes->size(), dialog), TemplateError::none)
            << name;
    }
    return dialog;
}

// Returns the first control with the id, or null when there is none. The pointer leads into the
// template's own list, so the template must outlive it and must not be a temporary.
const DialogItem *item_of(const DialogTemplate &dialog, int id) {
    for (const DialogItem &item : dialog.items)
        if (item.id == id) return &item;
    return nullptr;
}

TEST(InterfacePack, DialogsAsTemplatesOfTheirSizesAndFonts) {
    // Each entry is a name, title, width, height, point size and font face. Dialog 131 has size 0
    // and no face, which is how a template without a font reads.
    const std::tuple<const char *, const char *, int, int, int, const char *> cases[] = {
        {"FILEOPENPREV95", "", 345, 140, 8, "Tahoma"},
        {"FILEOPENPREVNT", "Open", 275, 160, 8, "Tahoma"},
        {"113", "", 133, 95, 8, "MS Sans Serif"},
        {"131", "", 398, 115, 0, ""},
        {"2103", "Monitor Setup", 273, 161, 10, "System"},
        {"30721", "New", 183, 70, 8, "MS Sans Serif"},
        {"30722", "", 133, 95, 8, "MS Sans Serif"},
        {"30723", "", 330, 16, 8, "MS Sans Serif"},
    };
    for (const auto &[name, title, cx, cy, points, face] : cases) {
        const DialogTemplate dialog = pack_dialog(name);
        EXPECT_EQ(dialog.header.title, QString(title).toStdU16String()) << name;
        EXPECT_EQ(std::tie(dialog.header.cx, dialog.header.cy), std::make_tuple(cx, cy)) << name;
        EXPECT_EQ(dialog.header.point_size, points) << name;
        EXPECT_EQ(dialog.header.face_name, QString(face).toStdU16String()) << name;
    }
    EXPECT_TRUE(pack_dialog("131").items.empty());
    // The control groups are added up separately and make 54 in all.
    EXPECT_EQ(pack_dialog("2103").items.size(), 2u + 36u + 8u + 3u + 2u + 3u);
    // An id that is not in the pack gives no bytes at all.
    EXPECT_FALSE(load_resource_dialog(LANGUAGE_MODULE, 9999));
}

TEST(InterfacePack, DialogControlsWhereTheWindowsExpectThem) {
    // Held in a variable because the item pointers below lead into it.
    const DialogTemplate monitor = pack_dialog("2103");
    const DialogItem *cell = item_of(monitor, 2141);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(std::tie(cell->x, cell->y, cell->cx, cell->cy), std::make_tuple(39, 66, 7, 20));
    const DialogItem *bar = item_of(monitor, 2170);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->class_atom, ATOM_SCROLLBAR);
    EXPECT_EQ(std::tie(bar->x, bar->y, bar->cx, bar->cy), std::make_tuple(11, 118, 79, 11));
    const DialogTemplate preview = pack_dialog("30723");
    const DialogItem *previous = item_of(preview, 58115), *count = item_of(preview, 58113);
    ASSERT_TRUE(previous && count);
    // Both controls start at the same point, and the count has no text of its own in the template.
    EXPECT_EQ(std::tie(count->x, count->y), std::tie(previous->x, previous->y));
    EXPECT_EQ(std::tie(previous->cx, previous->cy), std::make_tuple(44, 12));
    EXPECT_EQ(previous->text, u"Pre&v Page");
    EXPECT_TRUE(count->text.empty());
    const DialogTemplate printing = pack_dialog("113");
    for (int id : {109, 110, 111, 112, 2})
        EXPECT_NE(item_of(printing, id), nullptr) << id;
}

TEST(InterfacePack, DialogTextThatDoesNotReadIsRefused) {
    // Each text breaks one rule, and the message names the line where reading stopped. The second
    // control has three of its four position numbers, 70000 does not fit in 16 bits, and a point
    // size of 8 needs a font face after it while 0 does not. A text with only a comment has no
    // frame.
    const std::pair<const char *, const char *> cases[] = {
        {"button 1 0 0 10 10 WS_CHILD OK\n", "line 1: a control before the dialog frame"},
        {"dialog 0 0 10 10 WS_POPUP 0\nbutton 1 0 0 10 WS_CHILD\n", "line 2: not a control"},
        {"dialog 0 0 10 10 WS_NOSUCH 0\n", "line 1: not a dialog frame"},
        {"dialog 0 0 70000 10 WS_POPUP 0\n", "line 1: not a dialog frame"},
        {"dialog 0 0 10 10 WS_POPUP 8\n", "line 1: not a dialog frame"},
        {"# nothing\n", "line 1: no dialog frame"},
    };
    for (const auto &[text, expected] : cases) {
        std::string error;
        EXPECT_FALSE(dialog_template_from_text(text, &error)) << text;
        EXPECT_EQ(error, expected) << text;
    }
    std::string error;
    // A text that must read, covering a style given as a number, a face and a caption with blanks,
    // a negative id and a class name of its own.
    const auto bytes = dialog_template_from_text(
        "dialog 1 2 30 40 0x80C80080 9 Liberation Sans\ncaption A B\n"
        "static -1 1 2 3 4 WS_CHILD|SS_CENTER  two  blanks\nGammaCell 7 0 0 1 1 0\n",
        &error);
    ASSERT_TRUE(bytes) << error;
    DialogTemplate dialog;
    ASSERT_EQ(read_dialog_template(bytes->data(), bytes->size(), dialog), TemplateError::none);
    // DS_SETFONT is 0x40, so 0x80C80080 becomes 0x80C800C0 although the text does not name the
    // flag.
    EXPECT_EQ(dialog.header.style, 0x80C800C0u) << "a font sets DS_SETFONT";
    EXPECT_EQ(dialog.header.face_name, u"Liberation Sans");
    EXPECT_EQ(dialog.header.title, u"A B");
    ASSERT_EQ(dialog.items.size(), 2u);
    // The id -1 is kept in 16 bits and reads back as 0xFFFF.
    EXPECT_EQ(dialog.items[0].id, 0xFFFF);
    // One blank ends the style and the rest is text, so the second leading blank and the inner
    // pair are kept.
    EXPECT_EQ(dialog.items[0].text, u" two  blanks");
    EXPECT_EQ(dialog.items[1].class_name, u"GammaCell");
}

TEST(InterfacePack, AnotherLanguageWithOnlyEnglishGetsEnglish) {
    // The primary language number 0x07 is German. The language is selected even though this module
    // has no German pack, and each lookup then falls back to English.
    set_resource_language(resource_language_for(0x07));
    EXPECT_EQ(resource_language(), "de");
    EXPECT_FALSE(has_resource_language(LANGUAGE_MODULE, "de"));
    EXPECT_EQ(load_resource_string(LANGUAGE_MODULE, 41509), "image\r\nbutton");
    EXPECT_FALSE(load_resource_image(LANGUAGE_MODULE, ResourceKind::icon, 504).isNull());
    // The setting is shared by the tests that run later, so English is put back. The checks above
    // use EXPECT, so a failed one still reaches this line.
    set_resource_language("en");
}

} // namespace
