// After start-up every hook table is complete: the layers that exist answer for themselves and
// every other entry holds its reporting default; opening windows installs nothing again.
#include "builtins_test_support.h"

#include "app/canvas_view_services.h"
#include "app/windows/cpr_win.h"
#include "app/windows/window_list.h"
#include "colour/colour_tune.h"
#include "fields/item_image_seams.h"
#include "fields/painter_seams.h"
#include "platform/base/hook_defaults.h"
#include "program/hook_tables.h"
#include "program/item_bitmaps.h"
#include "testing/hook_swap.h"

#include "engine/kelgen.h"

#include <gmock/gmock.h>

#include <QWidget>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The tables hold function pointers only; an empty entry reads as a zero word.
int empty_entries(const void *table, std::size_t size) {
    // The division below drops any bytes after the last whole word, so the size must be a multiple
    // of the word size for each entry to be counted.
    EXPECT_EQ(size % sizeof(std::uintptr_t), 0u);
    std::vector<std::uintptr_t> words(size / sizeof(std::uintptr_t));
    // Copying into real words lets the caller pass a plain byte buffer, whatever its alignment or
    // type.
    std::memcpy(words.data(), table, words.size() * sizeof(std::uintptr_t));
    return int(std::count(words.begin(), words.end(), 0));
}

class HookTables : public BuiltinsTest {
protected:
    // Makes a 200 by 120 pixel canvas with one text field at 10, 10. The number goes into both
    // requested names, so 7 asks for hooks7 and hooksfield7 and the canvases of one test stay
    // apart. Callers take the name to open from the returned symbol.
    Symbol *canvas_with_field(int number) {
        Symbol *object = fresh_object(("hooks" + std::to_string(number)).c_str());
        put_slot(object, "type", make_char("canvas"));
        put_slot(object, "scale", make_char("pixel"));
        put_slot(object, "width", make_int(200));
        put_slot(object, "depth", make_int(120));
        Symbol *field = fresh_object(("hooksfield" + std::to_string(number)).c_str());
        put_slot(field, "type", make_char("text"));
        put_slot(field, "x", make_int(10));
        put_slot(field, "y", make_int(10));
        put_slot(object, "field1", field);
        return object;
    }
};

// Checks each completer on an empty table apart from the live tables. An entry the completer
// misses is therefore found even when a layer has filled it in the live table.
TEST_F(HookTables, EveryTableIsCompleteAfterStartUp) {
    ASSERT_FALSE(InstalledHookTables().empty());
    for (const HookTableRow &row : InstalledHookTables()) {
        // Whatever a layer gives a table, its completer fills the rest.
        std::vector<unsigned char> completed(row.size);
        row.completeEmpty(completed.data());
        EXPECT_EQ(empty_entries(completed.data(), row.size), 0) << row.name << " completed";
        // Rows made by kept have no accessor, so for them the completer is the whole check.
        if (row.live) {
            EXPECT_EQ(empty_entries(row.live(), row.size), 0) << row.name;
        }
    }
    EXPECT_EQ(ItemImages().itemBitmap, &ItemBitmapOfPicture)
        << "item pictures come from the image objects";
    // Painters are looked up per type through a function, not held in a row, so types 0 to 31 are
    // asked one by one.
    for (int type = 0; type < 32; ++type)
        EXPECT_NE(FieldTypePainterOf(type), nullptr) << "field type " << type;
}

// The test sets no monitor values itself, so it reads what start-up left current.
TEST_F(HookTables, StartUpMakesAMonitorModelCurrent) {
    // No model is stored here, so images are corrected for the built-in primaries.
    EXPECT_DOUBLE_EQ(GetMonitorRedX(), 0.625);
    EXPECT_DOUBLE_EQ(GetMonitorBlueY(), 0.063);
}

// Opens, paints and closes a real window so that its hooks get called, then looks for their names
// among the hooks reported missing.
TEST_F(HookTables, TheInstalledLayersAnswerForThemselves) {
    Symbol *canvas = canvas_with_field(0);
    const std::string name = get_symbol_name(canvas);
    ASSERT_EQ(run("opened = open " + name), 1) << console();
    ASSERT_EQ(text_of("opened"), "yes");
    CPR_WIN *w = FindWindowRecord(canvas);
    ASSERT_NE(w, nullptr);
    ASSERT_NE(w->firstField, nullptr) << "the field layer made the definition's field";
    // A visible widget's repaint() paints at once instead of queueing an update, so the painting
    // is done before the close.
    w->view->repaint();
    ASSERT_EQ(run("closed = close " + name), 1) << console();
    // These strings must be kept the same as the names the defaults report, because the check
    // passes for a name that is not in the list.
    for (const char *installed :
         {"DefinitionFieldHooks.make", "WindowCanvasHooks.init_objects",
          "WindowCanvasHooks.apply_definition", "WindowContentsTeardown",
          "CanvasViewServices.paintPageArea", "CanvasViewServices.paintWindowObjects",
          "CanvasViewServices.dispatchWindowEvent"})
        EXPECT_THAT(MissingHooksReported(), testing::Not(testing::Contains(installed)));
}

// Puts a marker function into one live entry before the first open. If opening a window installed
// the layers again, the marker would be overwritten and the last comparison would fail.
TEST_F(HookTables, OpeningAHundredWindowsInstallsNothingAgain) {
    // The unary plus turns the lambda into a plain function pointer, which can be stored in the
    // table and compared later.
    auto *test_painter = +[](CPR_WIN *, DrawContext *) {};
    HookSwap painter_swap(ViewServices().paintPageArea, test_painter);
    for (int n = 1; n <= 100; ++n) {
        const std::string name = get_symbol_name(canvas_with_field(n));
        // The script holds two statements, so the expected result is 2. The variable opened keeps
        // its value after the close and can still be read.
        ASSERT_EQ(run("opened = open " + name + "\nclosed = close " + name), 2) << console();
        ASSERT_EQ(text_of("opened"), "yes");
    }
    EXPECT_EQ(ViewServices().paintPageArea, test_painter)
        << "an open put the field layer's painter back";
}

} // namespace
