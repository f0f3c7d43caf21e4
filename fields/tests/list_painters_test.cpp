/*
 * Paints list-like fields into the fixture's bitmap and checks them by colour: sliders, lists,
 * combo boxes and a menu caption. A test makes a field object, may tie a record and a fake control
 * to it, paints it, then probes single pixels or asks for the bounds of the dark ink in an area.
 * The bitmap keeps what was painted, so a test that paints again and goes on to check pixels calls
 * wipe first.
 */
#include "fields/tests/painter_fixture.h"

#include "canvas/editing/refresh_deferral.h"
#include "engine/script_values.h"
#include "platform/gui/system_bitmaps.h"
#include "platform/gui/system_tables.h"
#include "records/field_type_codes.h"

namespace {

class ListPaintersTest : public PainterTest {
protected:
    // Flushes first, because the colour is read from the bitmap's image and not through the
    // drawing context.
    ColorRef pixel(int x, int y) {
        dc->flush();
        return rgb_to_color(bitmap->image().pixel(x, y));
    }
    // An arrow button: its light top-left corner and the dark glyph in its middle.
    bool shows_arrow_button(const QRect &r) {
        // The 3 pixel inset keeps the button's own edges out of the search for the glyph.
        return pixel(r.left(), r.top()) == GetSysColor(COLOR_3DLIGHT) &&
               !dark_in(r.adjusted(3, 3, -3, -3)).isEmpty();
    }
};

TEST_F(ListPaintersTest, SliderLooksFollowTheFieldsShape) {
    paint(field_object(FIELD_SLIDER, 10, 10, 200, 100));
    save_picture("slider_wide");
    // Both edges count: 200 wide from 10 covers 10 to 210, so the right arrow starts at 210 - 16 +
    // 1 = 195, and 100 high gives 101 rows.
    EXPECT_TRUE(shows_arrow_button(QRect(10, 10, 16, 101)));
    EXPECT_TRUE(shows_arrow_button(QRect(210 - 16 + 1, 10, 16, 101)));
    EXPECT_EQ(pixel(26, 60), GetSysColor(COLOR_BTNHIGHLIGHT)) << "the thumb after the left arrow";
    EXPECT_EQ(pixel(100, 60), GetSysColor(COLOR_SCROLLBAR)) << "the track";

    wipe();
    paint(field_object(FIELD_TRACKBAR, 10, 10, 100, 200));
    save_picture("trackbar_tall");
    EXPECT_TRUE(shows_arrow_button(QRect(10, 10, 101, 16)));
    EXPECT_TRUE(shows_arrow_button(QRect(10, 210 - 16 + 1, 101, 16)));
    EXPECT_EQ(pixel(60, 26), GetSysColor(COLOR_BTNHIGHLIGHT)) << "the thumb below the up arrow";
}

TEST_F(ListPaintersTest, ATrackTooShortForTheThumbHasNone) {
    struct Case {
        int height;
        bool thumb;
    };
    // The thumb needs more than its own height between the arrows.
    for (const Case c : {Case{40, false}, Case{47, false}, Case{48, true}, Case{80, true}}) {
        // Counting both edges, height 47 gives 48 rows and the two 16 row arrows leave 16, which
        // is not enough; height 48 leaves 17. The probe at 20 + 16 is the first row below the
        // upper arrow.
        wipe();
        DrawScrollBarLook(dc.get(), EdgeRect{20, 20, 35, 20 + c.height});
        EXPECT_EQ(pixel(27, 20 + 16) == GetSysColor(COLOR_BTNHIGHLIGHT), c.thumb) << c.height;
    }
}

TEST_F(ListPaintersTest, PrintedListShowsTitleAndItemsFromTheTopUntilOneFails) {
    GpkObject *o = field_object(FIELD_LIST, 20, 20, 240, 160);
    FakeQueryControl *control = with_record(o, true);
    record.style |= 0x10000;
    record.object = fresh_object("painted_list");
    def_slot(record.object, "title", make_char("Fruit"), YESSYM, MUSYM);
    // Item 1 lies above top and must not print. Number 4 is absent, so printing stops after Banana
    // and item 5 is not reached.
    control->top = 2;
    control->items = {{1, "Hidden"}, {2, "Apple"}, {3, "Banana"}, {5, "After gap"}};
    paint(o);
    save_picture("list_screen");
    EXPECT_TRUE(dark_in(QRect(24, 22, 200, 20)).isEmpty()) << "no title on screen";
    EXPECT_TRUE(dark_in(QRect(26, 46, 190, 100)).isEmpty()) << "no items on screen";

    wipe();
    dc->setPrinting(true);
    paint(o);
    save_picture("list_printed");
    const QRect title = dark_in(QRect(22, 22, 236, 20));
    ASSERT_FALSE(title.isEmpty());
    EXPECT_NEAR(title.center().x(), 140, 8) << "centred in the title area";
    const QRect items = dark_in(QRect(24, 46, 200, 130));
    ASSERT_FALSE(items.isEmpty());
    EXPECT_LT(items.top(), 45 + dc->textExtent("Apple").height() / 2)
        << "the first item at the top";
    const int line = dc->textExtent("Apple").height();
    EXPECT_LT(items.bottom(), 45 + 2 * line + 2) << "two items, then the missing one stops them";
    EXPECT_GT(items.bottom(), 45 + line) << "the second item below the first";
    record.object = nullptr;
}

TEST_F(ListPaintersTest, ComboFormsByStyleAndSubtype) {
    struct Case {
        const char *what;
        int subtype;
        std::uint32_t style;
        bool list_part, arrow;
    };
    // A subtype of 1 or 2 picks the form by itself; with subtype 0 the record's style counts, so
    // style 3 still gives a drop-down list.
    const Case cases[] = {
        {"simple by subtype", 1, 0, true, false},
        {"drop-down list from the record's style", 0, 3, false, true},
        {"drop-down", 2, 0, false, true},
        {"neither draws nothing", 0, 0, false, false},
    };
    for (const Case &c : cases) {
        wipe();
        GpkObject *o = field_object(FIELD_COMBO_BOX, 20, 20, 200, 120);
        o->subtype = c.subtype;
        with_record(o, false);
        record.style = c.style;
        paint(o);
        SCOPED_TRACE(c.what);
        // The first area lies below the top row, where a list part would show; the second covers
        // the right end of the top row.
        EXPECT_EQ(!dark_in(QRect(20, 70, 200, 70)).isEmpty(), c.list_part);
        EXPECT_EQ(!pixels_of(GetSysColor(COLOR_BTNFACE), QRect(190, 20, 30, 30)).isEmpty(),
                  c.arrow);
        o->control = nullptr;
    }
}

TEST_F(ListPaintersTest, PrintedComboShowsTheSelectedItem) {
    GpkObject *o = field_object(FIELD_COMBO_BOX, 20, 20, 200, 30);
    o->subtype = 3;
    FakeQueryControl *control = with_record(o, true);
    control->items = {{0, "First"}, {1, "Second"}};
    control->selection = 1;
    dc->setPrinting(true);
    paint(o);
    save_picture("combo_printed");
    EXPECT_FALSE(dark_in(QRect(22, 22, 150, 26)).isEmpty());
    wipe();
    control->selection.reset();
    paint(o);
    EXPECT_TRUE(dark_in(QRect(24, 24, 150, 20)).isEmpty()) << "nothing selected";
}

TEST_F(ListPaintersTest, AMenuCaptionThatWidensTheFieldRepaintsItOnce) {
    GpkObject *o = field_object(FIELD_MENU, 20, 20, 200, 30);
    o->name = engine_text_copy("Colour");
    // With refreshes off a repaint request only marks the object.
    RefreshOff();
    paint(o);
    // The caption pushes the box to the right of the given 20, and that shift asks for the
    // repaint. The mark is cleared by hand below so that a second request would show.
    EXPECT_EQ(o->repaint_pending, 1);
    EXPECT_GT(o->extent_left, 20);
    const int left = o->extent_left;
    o->repaint_pending = 0;
    paint(o);
    EXPECT_EQ(o->repaint_pending, 0) << "the second paint finds the box where it was";
    EXPECT_EQ(o->extent_left, left);
    // Drops the window's repaint before refreshes come back on. The checks above are EXPECTs, so a
    // failed one still reaches RefreshOn.
    CancelWindowRepaint(&window);
    RefreshOn();
    save_picture("menu_caption");
}

} // namespace
