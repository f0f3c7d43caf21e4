/*
 * Checks how LayoutBox turns the slots of a script object into positions, sizes, colours and a
 * font. A test clears an object with definition, fills it through set_slot and has a LayoutBox
 * tied to a local CPR_WIN read it; the window's kind affects the units and the defaults. The
 * cached font entry is shared, so the 7 x 13 metrics are seeded before a box reads that font.
 */
#include "window_test_support.h"

#include "app/windows/font_cache.h"
#include "app/windows/int_range.h"
#include "records/layout_box.h"

#include <tuple>

namespace {

// No shipped face realises 7 x 13 at a whole point size, so this entry's metrics are set.
constexpr const char *SEVEN_BY_THIRTEEN = "Seven Thirteen#9#Normal#0#0#0";

// Writes the size into the cache entry itself, so later lookups of the same font text return 7 and
// 13.
void seed_seven_by_thirteen() {
    FontCacheEntry *entry = FindFontEntry(nullptr, SEVEN_BY_THIRTEEN, 0);
    entry->logfont.lfWidth = 7;
    entry->logfont.lfHeight = 13;
}

// Hands back the named object with the slots used here emptied, whatever was set under that name
// before. One "*" value serves the whole loop and is freed after it.
Symbol *definition(const char *name) {
    Symbol *object = script_object(name);
    Symbol *any = make_char("*");
    for (const char *slot :
         {"font", "row", "col", "width", "depth", "scale", "bgc", "POINT00001", "POINT00002"})
        delete_slot_value(object, slot, any);
    free_value(any);
    return object;
}

// Takes over value and certification: both are freed here, so callers pass freshly made symbols
// and keep no pointer. YESSYM is the shared default and must not be freed. For a corner point the
// value carries x and the certification y.
void set_slot(Symbol *object, const char *name, Symbol *value, Symbol *certification = YESSYM) {
    def_slot(object, name, value, certification, MUSYM);
    free_value(value);
    if (certification != YESSYM) free_value(certification);
}

TEST(LayoutBoxRead, CellsUseTheFontMetricsAndDialogsHalveThem) {
    seed_seven_by_thirteen();
    ASSERT_EQ(GetFontWidth(nullptr, SEVEN_BY_THIRTEEN), 7);
    ASSERT_EQ(GetFontHeight(nullptr, SEVEN_BY_THIRTEEN), 13);
    Symbol *field = definition("lb_field");
    set_slot(field, "font", make_char(SEVEN_BY_THIRTEEN));
    set_slot(field, "col", make_int(3));
    set_slot(field, "row", make_int(2));
    set_slot(field, "width", make_int(10));

    CPR_WIN window;
    window.kind = WINDOW_TEXT;
    LayoutBox box(&window);
    // Column 3 at 7 wide gives x 21; row 2 gives y 42, so one row takes 21, more than the font's
    // 13. The width is 10 x 7 plus 3, and a missing depth leaves the height at 1.
    box.ReadAttributes(field, true, false);
    EXPECT_EQ(std::tie(box.x, box.y, box.width, box.height), std::make_tuple(21, 42, 73, 1));
    EXPECT_EQ(box.scale, SCALE_CELLS);

    window.kind = WINDOW_DIALOG;
    LayoutBox dialog_box(&window);
    // The same slots in a dialog come out at half, with the fraction dropped: 21 becomes 10 and 42
    // becomes 21.
    dialog_box.ReadAttributes(field, true, false);
    EXPECT_EQ(std::tie(dialog_box.x, dialog_box.y), std::make_tuple(10, 21));

    // A real face: 9-point Courier New is 7 wide and 14 high.
    Symbol *real = definition("lb_real");
    set_slot(real, "font", make_char("Courier New#9#Normal#0#0#0"));
    set_slot(real, "col", make_int(3));
    set_slot(real, "row", make_int(2));
    set_slot(real, "depth", make_int(1));
    window.kind = WINDOW_CANVAS;
    LayoutBox real_box(&window);
    // With a 14 high font the row step is 23, so row 2 gives 46 and a depth of 1 gives 23.
    real_box.ReadAttributes(real, true, false);
    EXPECT_EQ(std::tie(real_box.x, real_box.y, real_box.height), std::make_tuple(21, 46, 23));
}

TEST(LayoutBoxRead, CornerPointsInPixelScale) {
    Symbol *shape = definition("lb_points");
    set_slot(shape, "scale", make_char("pixel"));
    set_slot(shape, "POINT00001", make_int(10), make_int(20));
    set_slot(shape, "POINT00002", make_int(110), make_int(70));
    CPR_WIN window;
    window.kind = WINDOW_CANVAS;
    LayoutBox box(&window);
    box.ReadAttributes(shape, true, false);
    EXPECT_EQ(std::tie(box.x, box.y, box.width, box.height), std::make_tuple(10, 20, 100, 50));
    std::int32_t rect[4];
    box.GetRect(rect);
    EXPECT_EQ(std::tie(rect[0], rect[1], rect[2], rect[3]), std::make_tuple(10, 20, 110, 70));
}

// Cell counts and corners beyond what a display shows are held to the coordinate limit.
TEST(LayoutBoxRead, HugeCellsAndCornersAreHeldToTheCoordinateLimit) {
    seed_seven_by_thirteen();
    Symbol *field = definition("lb_huge");
    set_slot(field, "font", make_char(SEVEN_BY_THIRTEEN));
    set_slot(field, "col", make_int(INT32_MAX));
    set_slot(field, "row", make_int(INT32_MIN));
    set_slot(field, "width", make_int(INT32_MAX));
    set_slot(field, "depth", make_int(INT32_MAX));
    CPR_WIN window;
    window.kind = WINDOW_TEXT;
    LayoutBox box(&window);
    box.ReadAttributes(field, true, false);
    EXPECT_EQ(
        std::tie(box.x, box.y, box.width, box.height),
        std::make_tuple(COORDINATE_LIMIT, -COORDINATE_LIMIT, COORDINATE_LIMIT, COORDINATE_LIMIT));
    std::int32_t rect[4];
    // The right edge is x plus width, so two held values add up to twice the limit. The top is
    // raised to 0 before the height is added, which leaves the bottom at one limit.
    box.GetRect(rect);
    EXPECT_EQ(std::tie(rect[1], rect[2], rect[3]),
              std::make_tuple(0, 2 * COORDINATE_LIMIT, COORDINATE_LIMIT))
        << "the negative top counts as 0";

    Symbol *shape = definition("lb_huge_points");
    set_slot(shape, "scale", make_char("pixel"));
    set_slot(shape, "POINT00001", make_int(INT32_MIN), make_int(-10));
    set_slot(shape, "POINT00002", make_int(INT32_MAX), make_int(INT32_MAX));
    LayoutBox corners(&window);
    // The corners lie up to two limits apart, yet the width is held to one limit again; the
    // height, counted from -10, is cut the same way.
    corners.ReadAttributes(shape, true, false);
    EXPECT_EQ(std::tie(corners.x, corners.width, corners.height),
              std::make_tuple(-COORDINATE_LIMIT, COORDINATE_LIMIT, COORDINATE_LIMIT));
}

TEST(LayoutBoxRead, DefaultsByWindowKindAndAKeptFont) {
    seed_seven_by_thirteen();
    Symbol *plain = definition("lb_plain");
    CPR_WIN window;
    window.kind = WINDOW_TEXT;
    LayoutBox box(&window);
    box.ReadAttributes(plain, true, true);
    EXPECT_EQ(std::tie(box.x, box.y, box.width, box.height), std::make_tuple(-1, -1, 1, 1));
    EXPECT_EQ(box.background, GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(box.border, GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(box.foreground, GetSysColor(COLOR_WINDOWTEXT));
    EXPECT_STREQ(box.fontSpec, GetDefaultFontSpec());

    window.kind = WINDOW_DIALOG;
    LayoutBox dialog_box(&window);
    dialog_box.ReadAttributes(plain, true, false);
    EXPECT_EQ(dialog_box.background, GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(dialog_box.border, 0u);
    EXPECT_STREQ(dialog_box.fontSpec, GetDialogFontSpec());

    window.kind = WINDOW_FRAME;
    Symbol *coloured = definition("lb_coloured");
    set_slot(coloured, "font", make_char(SEVEN_BY_THIRTEEN));
    set_slot(coloured, "bgc", make_char("#102030"));
    LayoutBox frame_box(&window);
    frame_box.ReadAttributes(coloured, true, false);
    EXPECT_EQ(frame_box.background, RGB(0x10, 0x20, 0x30));
    EXPECT_EQ(frame_box.backgroundBrush.color, RGB(0x10, 0x20, 0x30));
    // The same box is read a second time: the font survives an object without one, but the
    // background falls back to the frame default instead of keeping #102030.
    frame_box.ReadAttributes(plain, true, false);
    EXPECT_STREQ(frame_box.fontSpec, SEVEN_BY_THIRTEEN) << "a second read without font keeps it";
    EXPECT_EQ(frame_box.background, GetSysColor(COLOR_APPWORKSPACE));
}

} // namespace
