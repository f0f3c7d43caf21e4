// The selection command as a user sees it: boxes raised to the top of a real canvas view
// are painted over the boxes they overlapped.
#include "builtins_test_support.h"

#include "app/windows/cpr_win.h"
#include "canvas/editing/selection.h"
#include "canvas/editing_seams.h"
#include "records/gpk_records.h"

#include "engine/kelgen.h"

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QWidget>

#include <cstdlib>
#include <string>

namespace {

// Each test describes its page in script text, opens it, and compares pixels of the painted view
// before and after a command. The three helpers write the script for a box, take the picture, and
// find the drawn object that belongs to a definition.
class SelectionPage : public BuiltinsTest {
protected:
    // A filled box definition and its entry in the page's drawing list.
    static std::string box(const std::string &name, int x1, int y1, int x2, int y2,
                           const char *colour, int entry) {
        // The page must already be assigned in the script, as the last line adds a slot to it. The
        // entry has to be one digit: 2 gives the slot "10002", while 12 would give "100012". Both
        // colours are the same, so edge and inside do not differ.
        return name + " = \"" + name + "\"\n" +                                             //
               "remember " + name + ", \"type\", \"G_BOXFILL\"\n" +                         //
               "remember " + name + ", \"POINT00001\", " + std::to_string(x1) + ", " +      //
               std::to_string(y1) + "\n" +                                                  //
               "remember " + name + ", \"POINT00002\", " + std::to_string(x2) + ", " +      //
               std::to_string(y2) + "\n" +                                                  //
               "remember " + name + ", \"bgc\", \"" + colour + "\"\n" +                     //
               "remember " + name + ", \"fgc\", \"" + colour + "\"\n" +                     //
               "remember sp_page, \"1000" + std::to_string(entry) + "\", \"G_BOXFILL\", " + //
               name + "\n";
    }
    static QImage page_image(CPR_WIN *page, const char *name) {
        // Pending events are handled first, so that changes waiting for them are in the picture.
        QApplication::processEvents();
        const QImage shown = page->view->grab().toImage().convertToFormat(QImage::Format_RGB32);
        if (const char *dir = std::getenv("TESSARY_TEST_PICTURES"))
            shown.save(QString("%1/%2.png").arg(dir, name));
        // Cutting at the page's origin makes pixel coordinates equal to the box coordinates used
        // in the scripts.
        return shown.copy(page->pageOriginX, page->pageOriginY, 400, 300);
    }
    static GpkObject *object_of(CPR_WIN *page, const char *definition) {
        // Objects are matched by the identity of the definition symbol; null means that none on
        // the page has it.
        for (GpkObject *o = page->gpkList->first; o; o = o->z_next)
            if (o->definition == find_variable(definition)) return o;
        return nullptr;
    }
};

// The boxes overlap along the diagonal: 20 to 140, 60 to 180 and 100 to 220. Pixel (120, 120) lies
// in all three, (80, 80) in red and green, (200, 200) in blue alone and (30, 30) in red alone.
TEST_F(SelectionPage, RaisedBoxesArePaintedOverTheOthers) {
    script("sp_page = \"sp_page\"\n" + box("sp_red", 20, 20, 140, 140, "#ff0000", 0) +
           box("sp_green", 60, 60, 180, 180, "#00ff00", 1) +
           box("sp_blue", 100, 100, 220, 220, "#0000ff", 2) + "sp_done = 1");
    CPR_WIN *page = open_page("sp_page", "");
    ASSERT_NE(page, nullptr);
    GpkObject *red = object_of(page, "sp_red");
    GpkObject *green = object_of(page, "sp_green");
    ASSERT_TRUE(red && green);
    const QImage before = page_image(page, "selection_before");
    EXPECT_EQ(before.pixelColor(120, 120), QColor(0, 0, 255)) << "blue is on top";
    EXPECT_EQ(before.pixelColor(80, 80), QColor(0, 255, 0));

    // Both boxes have to be selected together. Raised as a pair they keep their own order, so the
    // stack becomes blue, red, green.
    AddToSelection(page, red, SELECT_EXTEND_SHIFT);
    AddToSelection(page, green, SELECT_EXTEND_SHIFT);
    script("sp_answer = w_to_select sp_page, \"raise top\"");
    EXPECT_EQ(text_of("sp_answer"), "yes");
    const QImage after = page_image(page, "selection_raised");
    EXPECT_EQ(after.pixelColor(120, 120), QColor(0, 255, 0)) << "green now over blue";
    EXPECT_EQ(after.pixelColor(110, 130), QColor(0, 255, 0));
    // This pixel is green before and after; it would turn red if the raise reversed the pair.
    EXPECT_EQ(after.pixelColor(80, 80), QColor(0, 255, 0)) << "and still over red";
    EXPECT_EQ(after.pixelColor(200, 200), QColor(0, 0, 255)) << "blue shows where it is alone";
    EXPECT_EQ(after.pixelColor(30, 30), QColor(255, 0, 0));
}

} // namespace
