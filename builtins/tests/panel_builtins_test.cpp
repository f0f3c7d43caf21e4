// The attached panel's built-ins on a design-mode page with a panel on its right.
#include "builtins_test_support.h"

#include "app/windows/cpr_win.h"
#include "app/windows/window_list.h"
#include "records/gpk_records.h"

#include <QApplication>
#include <QImage>

#include <cstdlib>
#include <string>

namespace {

// Drives the panel built-ins through scripts and compares their answers with the state of the page
// record: its current view, its panel widget and size, and the side each drawn object belongs to.
// One test writes to a panel, then resizes, hides and shows it in input mode and again in design
// mode; the other collects the answers given when there is no panel, no window or a size of the
// wrong type.
class PanelBuiltins : public BuiltinsTest {
protected:
    std::string answer(const std::string &call) {
        script("pb_r = " + call);
        return text_of("pb_r");
    }
    // The tests use side 1 for the main view and side 2 for the panel. A page without an object
    // list counts as zero.
    static int objects_on_side(const CPR_WIN *w, int side) {
        int n = 0;
        for (GpkObject *o = w->gpkList ? w->gpkList->first : nullptr; o; o = o->z_next)
            n += o->side == side;
        return n;
    }
};

TEST_F(PanelBuiltins, ThePanelTakesWritesSizesAndHides) {
    CPR_WIN *page = open_page("pb_page", "remember pb_page, \"panel_depth\", 100\n"
                                         "remember pb_page, \"panel_position\", \"right\"\n");
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->panelView, nullptr);
    QWidget *main_view = page->view;
    // Counted before the write, so the later check holds whatever the main view already contains.
    const int main_objects = objects_on_side(page, 1);

    // A box written to the panel lands on the panel's side; the main view stays current.
    script("pb_box = \"pb_box\"\n"
           "remember pb_box, \"10000\", \"G_MOVE\", 10, 10\n"
           "remember pb_box, \"10001\", \"G_BOX\", 60, 40");
    EXPECT_EQ(answer("w_to_panel pb_page, pb_box"), "yes");
    EXPECT_EQ(page->view, main_view);
    // Two slots were written but one object is expected: G_MOVE sets the position and adds nothing
    // to the list.
    EXPECT_EQ(objects_on_side(page, 2), 1);
    EXPECT_EQ(objects_on_side(page, 1), main_objects);
    script("pb_read = w_from_panel pb_page");
    EXPECT_EQ(page->view, main_view);

    // The input mode's panel strip, then the design mode's splitter pane.
    for (const char *mode : {"input", "design"}) {
        // Input mode has to come first, as the loop never leaves design mode once it is entered.
        if (std::string(mode) == "design") page->EnterDesignMode();
        QApplication::processEvents();
        // The panel widget is fetched through the page each time, because the two modes show the
        // panel in different surroundings and an earlier pointer may not hold.
        ASSERT_NE(page->panelView, nullptr) << mode;
        const int before = page->panelView->width();
        EXPECT_EQ(answer("w_panel_resize pb_page, 150"), "yes");
        EXPECT_EQ(page->panelSize, 150);
        QApplication::processEvents();
        // The growth is compared, not the width itself: going from 100 to 150 must add 50,
        // whatever else the widget's width includes.
        EXPECT_EQ(page->panelView->width() - before, 50) << mode;
        const int sized = page->panelView->width();
        EXPECT_EQ(answer("w_panel_show pb_page, no"), "yes");
        QApplication::processEvents();
        EXPECT_FALSE(page->panelView->isVisible()) << mode;
        EXPECT_EQ(answer("w_panel_show pb_page, yes"), "yes");
        QApplication::processEvents();
        EXPECT_TRUE(page->panelView->isVisible()) << mode;
        EXPECT_EQ(page->panelView->width(), sized) << mode << ": shown again at its size";
        if (const char *dir = std::getenv("TESSARY_TEST_PICTURES"))
            page->frame->window()->grab().save(QString("%1/panel_%2.png").arg(dir, mode));
        // Back to 100 for the next mode; left at 150, its resize to 150 would add 0 instead of 50.
        EXPECT_EQ(answer("w_panel_resize pb_page, 100"), "yes");
    }
}

TEST_F(PanelBuiltins, WithoutAPanelOrAWindow) {
    CPR_WIN *page = open_page("pb_bare", "remember pb_bare, \"panel\", no\n");
    ASSERT_NE(page, nullptr);
    // This object is never opened, so its name is valid in a script but has no window behind it.
    const std::string stray = get_symbol_name(fresh_object("pb_stray"));
    struct Case {
        std::string call, answer;
    } cases[] = {
        {"w_to_panel pb_bare, 1", "no"},
        {"w_from_panel pb_bare", "no"},
        {"w_to_panel " + stray + ", 1", "no"},
        {"w_panel_resize " + stray + ", 10", "unknown"},
        {"w_panel_resize pb_bare, \"10\"", "unknown"},
        {"w_panel_show " + stray + ", yes", "no"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(answer(c.call), c.answer) << c.call;
}

} // namespace
