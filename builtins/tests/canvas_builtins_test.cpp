// The canvas and image built-ins: the objects of one canvas object, sums, the rubber-band
// area, text measures, pasting, image rectangles, the bitmap cache and the fixed answers.
#include "listed_canvas.h"

#include "builtins/bitmap_cache.h"
#include "builtins/canvas_object_seams.h"
#include "canvas/editing_hooks.h"
#include "records/cpr_field.h"

#include "engine/script_values.h"
#include "testing/hook_swap.h"

#include <QColor>
#include <QImage>
#include <QTemporaryDir>

#include <cstddef>
#include <string>
#include <tuple>
#include <vector>

namespace {

class CanvasBuiltins : public ListedCanvasTest {
protected:
    void SetUp() override {
        ListedCanvasTest::SetUp();
        // Gives the tests a name that a script can pass but for which no window is open. Most
        // built-ins here answer "unknown" for it, which differs from the "no" given for some wrong
        // arguments.
        script_object("cb_closed_window");
    }
    // The call goes through the interpreter, so scripts write arguments in their natural order.
    // text_of gives an empty text for a number, so a numeric answer has to be read from cb_answer
    // another way.
    std::string answer(const std::string &call) {
        script("cb_answer = " + call);
        return text_of("cb_answer");
    }
    static std::vector<int> states(const std::vector<GpkObject *> &objects) {
        std::vector<int> out;
        for (GpkObject *o : objects)
            out.push_back(o->state);
        return out;
    }
};

TEST_F(CanvasBuiltins, DeleteAndUndeleteActOnOneCanvasObjectsUnlockedObjects) {
    // Both objects are asked for under one name, so the scripts use the name read back with
    // get_symbol_name. Three boxes belong to the first object and the last box to the second,
    // which shows that a call leaves another object's boxes alone.
    Symbol *first = fresh_object("cb_pictures");
    Symbol *second = fresh_object("cb_pictures");
    std::vector<GpkObject *> objects = {box(0, 0, 20, 20, first), box(30, 0, 20, 20, first),
                                        box(60, 0, 20, 20, first), box(90, 0, 20, 20, second)};
    // A locked box is passed over by delete and by move, so the third one stays live in its place
    // although it belongs to the object named in the call.
    objects[2]->lock = LOCK_LOCKED;
    select(objects[0]);
    const std::string call = window_name() + ", " + std::string(get_symbol_name(first));
    EXPECT_EQ(answer("w_canvas_delete " + call), "yes");
    EXPECT_EQ(states(objects),
              (std::vector<int>{OBJECT_REMOVED, OBJECT_REMOVED, OBJECT_LIVE, OBJECT_LIVE}));
    EXPECT_EQ(w->gpkList->selection, nullptr) << "a removed object leaves the selection";
    EXPECT_EQ(answer("w_canvas_undelete " + call), "yes");
    EXPECT_EQ(states(objects), std::vector<int>(4, OBJECT_LIVE));
    EXPECT_EQ(answer("w_canvas_delete cb_closed_window, " + std::string(get_symbol_name(first))),
              "unknown");
    EXPECT_EQ(states(objects), std::vector<int>(4, OBJECT_LIVE));

    // The two numbers are an offset and not a position: the boxes at 0 and 30 go to 5 and 35, both
    // 7 lower. A text in place of a number answers "no", a missing window "unknown".
    EXPECT_EQ(answer("w_canvas_move " + call + ", 5, 7"), "yes");
    std::vector<std::pair<int, int>> places;
    for (GpkObject *o : objects)
        places.emplace_back(o->x, o->y);
    EXPECT_EQ(places, (std::vector<std::pair<int, int>>{{5, 7}, {35, 7}, {60, 0}, {90, 0}}));
    EXPECT_EQ(answer("w_canvas_move " + call + ", 5, \"7\""), "no");
    EXPECT_EQ(
        answer("w_canvas_move cb_closed_window, " + std::string(get_symbol_name(first)) + ", 5, 7"),
        "unknown");
}

TEST_F(CanvasBuiltins, CanvasDescriptionsGoOnlyIntoNamedVariables) {
    GpkObject *bottom = box(10, 10);
    GpkObject *top = box(40, 10);
    // The built-in writes its result into the variable passed to it, replacing the 5. A literal
    // such as 7 names no variable to write to and is refused.
    script("cb_description = 5");
    EXPECT_EQ(answer("w_canvas_get " + window_name() + ", 7, yes"), "unknown");
    script("cb_got = w_canvas_get " + window_name() + ", cb_description, no");
    Symbol *description = find_variable("cb_description");
    // The value is the number of objects, and each object sits in a slot numbered from 10000 up,
    // with its definition as the certification. With two boxes and order no, the top one gets
    // 10000 and the bottom one 10001.
    EXPECT_EQ(value_int(description), 2);
    EXPECT_EQ(slot_certification(description, "10001"), bottom->definition)
        << "order no numbers the bottom object highest";
    EXPECT_EQ(slot_certification(description, "10000"), top->definition);
    EXPECT_EQ(answer("w_canvas_get cb_closed_window, cb_description, yes"), "unknown");
}

TEST_F(CanvasBuiltins, SumsOfNumberedNamesAndOfPatterns) {
    const std::string none = "cb_closed_window";
    set_variable("cbsum_x0", TYPE_INT, 1, 0, nullptr);
    set_variable("cbsum_x1", TYPE_FLOAT, 0, 2.5, nullptr);
    set_variable("cbsum_x2", TYPE_INT, 3, 0, nullptr);
    // Without a pattern sign the name is a stem that numbers are put behind. The type of the first
    // counted value decides the result: 1, 2.5 and 3 make 6.5, but since the first is an int the
    // answer is 6. Once cbsum_x0 is 1.5 the sum is the float 7.0. No open window is needed for
    // this.
    script("cb_sum = w_sum " + none + ", \"cbsum_x\"");
    EXPECT_EQ(value_type(find_variable("cb_sum")), TYPE_INT);
    EXPECT_EQ(int_of("cb_sum"), 6) << "the first counted value is an int";
    set_variable("cbsum_x0", TYPE_FLOAT, 0, 1.5, nullptr);
    script("cb_sum = w_sum " + none + ", \"cbsum_x\"");
    EXPECT_EQ(value_type(find_variable("cb_sum")), TYPE_FLOAT);
    EXPECT_DOUBLE_EQ(value_double(find_variable("cb_sum")), 7.0);

    // A pattern adds the values bound to the window's fields; any float makes a float.
    std::vector<CPR_FIELD> fields(3);
    const char *bound[] = {"cbsum_x2", "cbsum_x1", "cbsum_x9"};
    set_variable("cbsum_x9", TYPE_INT, 100, 0, nullptr);
    for (int i = 0; i < 3; ++i) {
        fields[i].window = w;
        fields[i].boundNumber = find_variable(bound[i])->number;
        fields[i].next = i + 1 < 3 ? &fields[i + 1] : nullptr;
    }
    w->firstField = &fields[0];
    script("cb_sum = w_sum " + window_name() + ", \"cbsum_x*\"");
    EXPECT_EQ(value_type(find_variable("cb_sum")), TYPE_FLOAT);
    // The pattern takes every bound field: 3, 2.5 and 100 make 105.5. The first in the chain is an
    // int, yet the result is a float because one value is.
    EXPECT_DOUBLE_EQ(value_double(find_variable("cb_sum")), 105.5);
    // With a window that has fields, the numbered names count just where they are bound. cbsum_x0
    // is left out, x1 and x2 give 2.5 plus 3, and x9 is not reached past the gap. The first
    // counted by number is now x1, hence a float.
    script("cb_sum = w_sum " + window_name() + ", \"cbsum_x\"");
    EXPECT_EQ(value_type(find_variable("cb_sum")), TYPE_FLOAT) << "cbsum_x0 is not bound";
    EXPECT_DOUBLE_EQ(value_double(find_variable("cb_sum")), 5.5);
    // The records are local to this test, so the window must let go of them before they are
    // destroyed; teardown would otherwise follow a dangling pointer.
    w->firstField = nullptr;

    // Matching nothing is no error: both forms answer the int 0, while a name that is not text is
    // answered with "unknown".
    for (const char *name : {"\"cbsum_nothing\"", "\"cbsum_nothing*\""}) {
        script("cb_sum = w_sum " + none + ", " + name);
        EXPECT_EQ(value_type(find_variable("cb_sum")), TYPE_INT) << name;
        EXPECT_EQ(int_of("cb_sum"), 0) << name;
    }
    EXPECT_EQ(answer("w_sum " + none + ", 5"), "unknown");
}

TEST_F(CanvasBuiltins, TheAreaNeedsAllFourNumbers) {
    GpkObject *o = box(10, 10);
    select(o);
    Symbol *area = fresh_object("cb_area");
    put_slot(area, "x", make_int(20));
    put_slot(area, "y", make_int(30));
    put_slot(area, "width", make_int(40));
    const std::string call =
        "w_set_area " + window_name() + ", " + std::string(get_symbol_name(area));
    // All four slots are checked before anything is changed, so a call with the height missing, or
    // given as text, leaves the selection as it was.
    EXPECT_EQ(answer(call), "unknown");
    EXPECT_EQ(w->gpkList->selection, o) << "the selection stays";
    put_slot(area, "height", make_char("50"));
    EXPECT_EQ(answer(call), "unknown") << "a text height";
    Symbol *whole = fresh_object("cb_area");
    for (auto [slot, n] : {std::pair{"x", 20}, {"y", 30}, {"width", 40}, {"height", 50}})
        put_slot(whole, slot, make_int(n));
    EXPECT_EQ(answer("w_set_area " + window_name() + ", " + std::string(get_symbol_name(whole))),
              "yes");
    EXPECT_EQ(w->gpkList->selection, nullptr);
    GpkObject *band = w->gpkList->area;
    ASSERT_NE(band, nullptr);
    // The rubber band comes out one unit larger each way than the numbers given: 40 by 50 is
    // stored as 41 by 51, at the same corner. Setting it has also dropped the selected box.
    EXPECT_EQ(std::tie(band->dev_x, band->dev_y, band->dev_w, band->dev_h),
              std::make_tuple(20, 30, 41, 51));
}

TEST_F(CanvasBuiltins, PastingOnceOrInARow) {
    struct Paste {
        int count, gap, horizontal, add_size;
    };
    // The hooks are replaced by lambdas that capture nothing, so what they record has to lie in
    // static variables. Statics outlive the test, which is why the list is emptied before use.
    static std::vector<Paste> pastes;
    static int plain_pastes = 0;
    pastes.clear();
    const HookSwap<CanvasObjectHooks> saved(CanvasObjects());
    CanvasObjects().pasteObjectsAt = [](CPR_WIN *, int count, int gap, int horizontal, int add) {
        pastes.push_back({count, gap, horizontal, add});
    };
    HookSwap saved_paste(EditingHooks().pasteSelection);
    EditingHooks().pasteSelection = [](CPR_WIN *) { ++plain_pastes; };
    const std::string n = window_name();
    EXPECT_EQ(answer("w_paste_multi " + n + ", 3, 10, \"vertical\""), "yes");
    EXPECT_EQ(answer("w_paste_multi " + n + ", 2, 4, \"horizontal\""), "yes");
    EXPECT_EQ(answer("w_paste_multi " + n + ", 3, 10, \"diagonal\""), "unknown");
    EXPECT_EQ(answer("w_paste_multi " + n + ", 3, \"10\", \"vertical\""), "unknown");
    EXPECT_EQ(answer("w_paste_multi cb_closed_window, 3, 10, \"vertical\""), "unknown");
    // Five calls were made and two reached the hook. An unknown direction, a gap given as text and
    // a closed window are refused before any pasting starts. The direction arrives as a flag, 0
    // for vertical and 1 for horizontal.
    ASSERT_EQ(pastes.size(), 2u);
    EXPECT_EQ(std::tie(pastes[0].count, pastes[0].gap, pastes[0].horizontal, pastes[0].add_size),
              std::make_tuple(3, 10, 0, 1));
    EXPECT_EQ(std::tie(pastes[1].count, pastes[1].gap, pastes[1].horizontal),
              std::make_tuple(2, 4, 1));

    GpkObject *o = box(0, 0);
    select(o);
    // A wrong argument must be found before the selection is dropped or the hook is called.
    EXPECT_EQ(answer("w_paste " + n + ", 1, \"2\""), "unknown");
    EXPECT_EQ(plain_pastes, 0);
    EXPECT_EQ(w->gpkList->selection, o);
    EXPECT_EQ(answer("w_paste " + n + ", 1, 2"), "yes");
    EXPECT_EQ(plain_pastes, 1);
    // The replaced hook does nothing but count, so it is the built-in itself that cleared the
    // selection.
    EXPECT_EQ(w->gpkList->selection, nullptr) << "the paste starts a new selection";
}

TEST_F(CanvasBuiltins, TextAndFontMeasures) {
    const std::string spec = "\"Arial#12#Normal#0#0#0\"";
    auto measure = [&](const std::string &text, int width, int height) {
        // Width and height go in as variables, since they are both read and written: the width
        // given is the limit for breaking lines, with 0 for no limit, and afterwards the two hold
        // the measured size.
        script("cb_w = " + std::to_string(width) + "\ncb_h = " + std::to_string(height) +
               "\ncb_answer = w_text_size " + text + ", " + spec + ", cb_w, cb_h");
        EXPECT_EQ(text_of("cb_answer"), "yes") << text;
        return std::make_pair(int_of("cb_w"), int_of("cb_h"));
    };
    auto wide = measure("\"WWWWWWWWWW\"", 0, 0);
    auto narrow = measure("\"iiiiiiiiii\"", 0, 0);
    EXPECT_GT(wide.first, narrow.first);
    EXPECT_GT(wide.second, 0);
    EXPECT_EQ(wide.second, narrow.second) << "one line each";
    // Half the width of ten letters has room for about five, so each word of four takes a line of
    // its own. Four lines are clearly more than twice the height of one, whatever the exact font
    // on the machine.
    auto wrapped = measure("\"WWWW WWWW WWWW WWWW\"", wide.first / 2, 0);
    EXPECT_GT(wrapped.second, 2 * wide.second) << "word breaks in half the width";
    EXPECT_EQ(measure("\"\"", 0, 0), std::make_pair(0, 0));
    script("cb_w = 7\ncb_h = 9\ncb_answer = w_text_size \"x\", \"\", cb_w, cb_h");
    EXPECT_EQ(std::make_pair(int_of("cb_w"), int_of("cb_h")), std::make_pair(7, 9))
        << "an empty font spec changes nothing";
    EXPECT_EQ(answer("w_text_size 5, " + spec + ", cb_w, cb_h"), "no");

    script("cb_w = 0\ncb_h = 0\ncb_answer = w_def_font_size " + window_name() + ", cb_w, cb_h");
    EXPECT_EQ(text_of("cb_answer"), "yes");
    // The size depends on the fonts of the machine, so the test checks just that it is positive
    // and that a character is higher than wide.
    EXPECT_GT(int_of("cb_w"), 0);
    EXPECT_GT(int_of("cb_h"), int_of("cb_w"));
    // The variables must hold numbers beforehand. One that holds text is refused and not
    // overwritten.
    script("cb_w = \"text\"");
    EXPECT_EQ(answer("w_def_font_size " + window_name() + ", cb_w, cb_h"), "unknown");
}

TEST_F(CanvasBuiltins, ImageRectanglesLieInsideTheRealPicture) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString file = folder.filePath(QStringLiteral("cb_40x30.png"));
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(QColor(10, 200, 30));
    ASSERT_TRUE(picture.save(file));
    // The path goes into a variable and not into the script text, so that no character in the
    // temporary folder's name can upset the reading of the statement.
    set_variable("cb_picture", TYPE_CHAR, 0, 0, file.toLocal8Bit().constData());
    Symbol *rect = fresh_object("cb_rect");
    std::string call = "w_putimage_rect 0, cb_picture, " + std::string(get_symbol_name(rect));
    struct Case {
        int x, y, width, height;
        // The edges of the 40 by 30 picture still count as inside: 10 plus 30 is 40 and 5 plus 25
        // is 30, so that rectangle fits exactly. Starting at 1 with the full width ends at 41 and
        // is refused. Empty sizes and negative corners are refused too.
        const char *answer;
    } cases[] = {{0, 0, 40, 30, "yes"}, {10, 5, 30, 25, "yes"}, {0, 0, 0, 30, "no"},
                 {0, 0, 40, 0, "no"},   {1, 0, 40, 30, "no"},   {0, 1, 40, 30, "no"},
                 {-1, 0, 10, 10, "no"}, {0, -1, 10, 10, "no"}};
    for (const Case &c : cases) {
        // A new object each round keeps slots of the round before out of the check. Its name
        // differs as well, so the call has to be put together again.
        rect = fresh_object("cb_rect");
        call = "w_putimage_rect 0, cb_picture, " + std::string(get_symbol_name(rect));
        put_slot(rect, "x", make_int(c.x));
        put_slot(rect, "y", make_int(c.y));
        put_slot(rect, "width", make_int(c.width));
        put_slot(rect, "height", make_int(c.height));
        EXPECT_EQ(answer(call), c.answer) << c.x << "," << c.y << " " << c.width << "x" << c.height;
    }
    set_variable("cb_picture", TYPE_CHAR, 0, 0,
                 folder.filePath(QStringLiteral("missing.png")).toLocal8Bit().constData());
    // The call still names the last rectangle of the table, which got "no" for its negative
    // corner. The answer is now "unknown", so a picture that fails to load is reported ahead of a
    // bad rectangle.
    EXPECT_EQ(answer(call), "unknown") << "a picture that cannot be read";
    EXPECT_EQ(answer("w_putimage_rect 0, 5, " + std::string(get_symbol_name(rect))), "unknown");
}

// Plays an allocator that has run out of memory.
void *refuse_memory(std::size_t) {
    return nullptr;
}

TEST(BitmapCache, OneEntryPerNameAndARefusalChangesNothing) {
    auto count = [] {
        int n = 0;
        for (const BitmapCacheEntry *e = CachedBitmaps(); e; e = e->next)
            ++n;
        return n;
    };
    // The cache is shared by the whole test program and may already hold entries, so the test
    // compares with the count found at the start and not with fixed numbers.
    const int before = count();
    // No bitmap lies at these addresses. They serve for comparison, so the cache has to store them
    // without reading through them.
    auto *first = reinterpret_cast<Bitmap *>(0x1000);
    auto *second = reinterpret_cast<Bitmap *>(0x2000);
    Bitmap *found = nullptr;
    int width = 0, height = 0;
    EXPECT_EQ(FindCachedBitmap("bc::pattern", &found, &width, &height), 0);
    EXPECT_EQ(AddCachedBitmap("bc::pattern", first, 8, 4), 1);
    // Adding a known name answers 1 like a first adding, but the entry keeps the first bitmap and
    // its size of 8 by 4. The answer does not tell the caller that the second bitmap was not
    // taken.
    EXPECT_EQ(AddCachedBitmap("bc::pattern", second, 16, 16), 1);
    EXPECT_EQ(count(), before + 1);
    ASSERT_EQ(FindCachedBitmap("bc::pattern", &found, &width, &height), 1);
    EXPECT_EQ(std::tie(found, width, height), std::make_tuple(first, 8, 4));
    EXPECT_EQ(FindCachedBitmap("bc::Pattern", &found, &width, &height), 0) << "names are exact";

    // With no memory the adding answers 0 and leaves both the count and the lookup as before.
    // Passing null puts a working allocator back, as the adding that succeeds afterwards shows;
    // left in place, the refusing one would break later users of the cache.
    SetBitmapCacheAllocator(refuse_memory);
    EXPECT_EQ(AddCachedBitmap("bc::other", second, 2, 2), 0);
    SetBitmapCacheAllocator(nullptr);
    EXPECT_EQ(count(), before + 1);
    EXPECT_EQ(FindCachedBitmap("bc::other", &found, &width, &height), 0);
    EXPECT_EQ(AddCachedBitmap("bc::other", second, 2, 2), 1);
    EXPECT_EQ(count(), before + 2);
}

TEST_F(CanvasBuiltins, TheFixedAnswersOfTheImageAndColourMapBuiltins) {
    const std::string open = window_name(), closed = "cb_closed_window";
    // Blue is left out here, and pos_y from the object below, so the table first meets incomplete
    // objects and gets "unknown". The missing slots are added after the loop, and the same calls
    // then answer "yes".
    Symbol *colour = fresh_object("cb_colour");
    put_slot(colour, "red", make_int(1));
    put_slot(colour, "green", make_int(2));
    const std::string c = std::string(get_symbol_name(colour));
    Symbol *placed = fresh_object("cb_placed");
    put_slot(placed, "pos_x", make_int(10));
    const std::string p = std::string(get_symbol_name(placed));
    // Many of these built-ins do no drawing that could be checked, so what counts is the answer: a
    // fixed one for good arguments, and in most rows another for a closed window or an argument of
    // the wrong type.
    const struct {
        std::string call, answer;
    } cases[] = {
        {"w_install_cmap " + open, "yes"},
        {"w_install_cmap " + closed, "unknown"},
        {"w_load_cmap " + open + ", \"map\"", "yes"},
        {"w_load_cmap " + open + ", 1", "unknown"},
        {"w_copy_cmap " + open + ", " + open, "yes"},
        {"w_copy_cmap " + open + ", " + closed, "unknown"},
        {"w_set_color " + open + ", 1, " + c, "unknown"},
        {"w_get_pixel " + open + ", 3, 4", "0"},
        {"w_get_pixel " + open + ", 3, \"4\"", "unknown"},
        {"w_get_color " + open + ", 3", "0"},
        {"w_get_color " + closed + ", 3", "unknown"},
        {"w_add_color " + open + ", \"red\", 3", "no"},
        {"w_add_color " + open + ", 3, 3", "unknown"},
        {"w_set_color_pos " + open + ", 3", "no"},
        {"w_drop_paint " + open, "yes"},
        {"w_put_object " + open + ", " + p, "unknown"},
        {"w_putobject " + open + ", 1, 2, 3", "yes"},
        {"w_putobject " + open + ", 1, 2, \"3\"", "unknown"},
        {"w_locate " + open + ", 1, 2", "yes"},
        {"w_text_pos " + open + ", 1, 2", "yes"},
        {"w_putstr " + open + ", \"s\", 1, 2", "yes"},
        {"w_putstr " + closed + ", \"s\", 1, 2", "unknown"},
        {"w_reverse " + open + ", 1", "yes"},
        {"w_highlight " + open + ", 1", "unknown"},
        {"w_put_image " + open + ", \"a.png\", 1, 2", "yes"},
        {"w_putimage " + open + ", 7, 1, 2", "unknown"},
        {"w_clip " + open + ", " + p, "unknown"},
        {"w_erase_clip " + open, "yes"},
        {"w_image_close " + closed, "unknown"},
        {"w_save_image " + open + ", \"a.png\"", "yes"},
        {"w_save_image_area " + open + ", 1", "unknown"},
        {"w_is_font " + open + ", \"Arial\"", "no"},
        {"w_set_image_type \"xwd\"", "yes"},
        {"w_set_image_type 1", "no"},
        {"w_image_dither 1", "yes"},
        {"w_image_dither 2", "unknown"},
        {"w_image_dither_rgb 1, 2, 3", "no"},
        {"w_image_dither_rgb 1, 2, \"3\"", "unknown"},
        {"w_jpeg_quality 80", "yes"},
        {"w_jpeg_quality \"80\"", "unknown"},
    };
    for (const auto &k : cases) {
        script("cb_answer = " + k.call);
        Symbol *got = find_variable("cb_answer");
        // Some answers are the number 0, for which text_of would give an empty text, so an int is
        // turned into digits before it is compared with the table.
        const std::string text =
            value_type(got) == TYPE_INT ? std::to_string(value_int(got)) : text_of("cb_answer");
        EXPECT_EQ(text, k.answer) << k.call;
    }
    put_slot(colour, "blue", make_int(3));
    EXPECT_EQ(answer("w_set_color " + open + ", 1, " + c), "yes");
    EXPECT_EQ(answer("w_set_color " + open + ", \"1\", " + c), "unknown");
    put_slot(placed, "pos_y", make_int(20));
    EXPECT_EQ(answer("w_put_object " + open + ", " + p), "yes");
    Symbol *clip = fresh_object("cb_clip");
    // An image name and the two display positions are enough for opening; no size or clip slots
    // have to be present.
    put_slot(clip, "image", make_char("a.png"));
    put_slot(clip, "disp_x", make_int(1));
    put_slot(clip, "disp_y", make_int(2));
    EXPECT_EQ(answer("w_image_open " + open + ", " + std::string(get_symbol_name(clip))), "yes");
}

} // namespace
