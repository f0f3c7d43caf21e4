#include "builtins_test_support.h"

#include "app/merownd_app.h"
#include "app/windows/cpr_win.h"
#include "canvas/graphic_types.h"
#include "canvas/text_element.h"
#include "records/gpk_records.h"
#include "records/layout_box.h"

#include "engine/kelgen.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPoint>
#include <QTest>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

class ExamplePage : public BuiltinsTest {
protected:
    static void SetUpTestSuite() {
        BuiltinsTest::SetUpTestSuite();
        ASSERT_EQ(open_suite_knowledge_base(EXAMPLE_KB), 1) << EXAMPLE_KB;
    }
    static void save(QWidget *widget, const char *name) {
        if (const char *dir = std::getenv("TESSARY_TEST_PICTURES"))
            widget->grab().save(QString("%1/%2.png").arg(dir, name));
    }
};

TEST_F(ExamplePage, StartupOpensTheMainFrameAndThePage) {
    ASSERT_EQ(run("started = startup"), 1) << console();
    EXPECT_EQ(text_of("started"), "yes");
    CPR_WIN *frame = FindWindowRecord(find_variable("main_frame"));
    CPR_WIN *page = FindWindowRecord(find_variable("welcome_page"));
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(frame->kind, WINDOW_FRAME);
    EXPECT_EQ(page->kind, WINDOW_CANVAS);
    EXPECT_EQ(page->parentWindow, frame);
    ASSERT_NE(frame->frame, nullptr);
    ASSERT_NE(page->frame, nullptr);
    QApplication::processEvents();
    save(frame->frame, "example_frame");
    EXPECT_EQ(page->frame->size(), QSize(480, 320));

    // File, Save Site and Quit: Quit runs the quit built-in, which leaves the rest to idle time.
    auto *main_window = qobject_cast<QMainWindow *>(frame->frame);
    ASSERT_NE(main_window, nullptr);
    QMenuBar *bar = main_window->menuBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->actions().size(), 1);
    QAction *file = bar->actions()[0];
    EXPECT_EQ(file->text(), "&File");
    ASSERT_NE(file->menu(), nullptr);
    ASSERT_EQ(file->menu()->actions().size(), 2);
    EXPECT_EQ(file->menu()->actions()[0]->text(), "&Save Site\tCtrl+S");
    QAction *quit = file->menu()->actions()[1];
    EXPECT_EQ(quit->text(), "&Quit\tCtrl+Q");

    // Alt+F opens File, which shows Quit with its accelerator at the right.
    main_window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main_window));
    QTest::keyClick(main_window, Qt::Key_F, Qt::AltModifier);
    QMenu *file_menu = file->menu();
    ASSERT_TRUE(QTest::qWaitFor([&] { return file_menu->isVisible(); }, 2000));
    save(file_menu, "example_file_menu");
    QTest::keyClick(file_menu, Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !file_menu->isVisible(); }, 2000));

    ASSERT_EQ(QuitFlag, 0);
    quit->trigger();
    QApplication::processEvents();
    EXPECT_EQ(QuitFlag, 1);
    QuitFlag = 0;
}

// The site map is a frame graph: every page a label, every slot that holds a page a line.
TEST_F(ExamplePage, TheSiteMapShowsThePagesAsATree) {
    script("started = startup\nshown = show_site_map");
    EXPECT_EQ(text_of("shown"), "yes");
    CPR_WIN *map = FindWindowRecord(find_variable("site_map"));
    ASSERT_NE(map, nullptr);
    ASSERT_NE(map->view, nullptr);
    QApplication::processEvents();
    save(map->view, "example_site_map");
    const QImage shown = map->view->grab().toImage().convertToFormat(QImage::Format_RGB32);
    auto dark_pixels = [&](const GpkObject *o, int inclusive) {
        int dark = 0;
        for (int y = o->dev_y; y < o->dev_y + o->dev_h + inclusive; ++y)
            for (int x = o->dev_x; x < o->dev_x + o->dev_w + inclusive; ++x)
                dark += qGray(shown.pixel(map->pageOriginX + x, map->pageOriginY + y)) < 128;
        return dark;
    };
    int labels = 0, lines = 0;
    int deepest = 0, first_row = INT_MAX;
    for (GpkObject *o = map->gpkList ? map->gpkList->first : nullptr; o; o = o->z_next) {
        if (o->type == G_TEXT) {
            ++labels;
            EXPECT_GT(dark_pixels(o, 0), 5) << "label at " << o->dev_x << "," << o->dev_y;
            first_row = std::min(first_row, o->dev_y);
            deepest = std::max(deepest, o->dev_y);
        } else if (o->type == G_LINE) {
            ++lines;
            EXPECT_GT(dark_pixels(o, 1), 3) << "line at " << o->dev_x << "," << o->dev_y;
        }
    }
    // The site, its four pages and their four files; a line to each but the site.
    EXPECT_EQ(labels, 9);
    EXPECT_EQ(lines, 8);
    EXPECT_GT(deepest, first_row) << "the tree has more than one row";
}

// The site map as grabbed, read against the layout: the home page's three slots put its first
// page on its own row, the second below and the third above, each reached by a line from the
// branch point after its label; in network mode a page reached twice is drawn once and the
// second slot's line runs to that one label.
class SiteMapPicture : public ExamplePage {
protected:
    void SetUp() override {
        ExamplePage::SetUp();
        script("started = startup\nshown = show_site_map");
        map = FindWindowRecord(find_variable("site_map"));
        ASSERT_NE(map, nullptr);
        ASSERT_NE(map->view, nullptr);
        step = map->graphStepX;
        char_width = map->layoutBox->charWidth;
        ASSERT_GT(step, 0);
        ASSERT_GT(char_width, 0);
    }
    void grab(const char *name) {
        QApplication::processEvents();
        save(map->view, name);
        shown = map->view->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    std::vector<GpkObject *> labels_of(const char *text) const {
        std::vector<GpkObject *> found;
        for (GpkObject *o = map->gpkList ? map->gpkList->first : nullptr; o; o = o->z_next)
            if (o->type == G_TEXT && o->text && o->text->text &&
                std::strcmp(o->text->text, text) == 0)
                found.push_back(o);
        return found;
    }
    // The label's row: its text stands a row step above it.
    QPoint label_point(const char *text) const {
        std::vector<GpkObject *> found = labels_of(text);
        if (found.size() != 1) {
            ADD_FAILURE() << found.size() << " labels " << text;
            return {};
        }
        return {found[0]->dev_x, found[0]->dev_y + step};
    }
    // Where the lines from a label start: after its text and half a character.
    QPoint branch_point(const char *text) const {
        QPoint at = label_point(text);
        return {at.x() + int(std::strlen(text)) * char_width + char_width / 2, at.y()};
    }
    bool dark_near(QPoint page_point) const {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                QPoint p(map->pageOriginX + page_point.x() + dx,
                         map->pageOriginY + page_point.y() + dy);
                if (shown.rect().contains(p) && qGray(shown.pixel(p)) < 128) return true;
            }
        return false;
    }
    // The picture shows a line between the two points (its ends may meet other strokes).
    bool line_shown(QPoint from, QPoint to) const {
        for (int i = 1; i < 10; ++i)
            if (!dark_near(from + (to - from) * i / 10)) return false;
        return true;
    }
    bool label_inked(const char *text) const {
        QPoint at = label_point(text);
        int dark = 0;
        for (int y = at.y() - step; y < at.y() + step; ++y)
            for (int x = at.x(); x < at.x() + int(std::strlen(text)) * char_width; ++x)
                dark += qGray(shown.pixel(map->pageOriginX + x, map->pageOriginY + y)) < 128;
        return dark > 5;
    }

    CPR_WIN *map = nullptr;
    int step = 0, char_width = 0;
    QImage shown;
};

TEST_F(SiteMapPicture, TheHomePagesSlotsGoOnItsRowThenBelowThenAbove) {
    grab("example_site_map_layout");
    const QPoint home = label_point("home");
    const QPoint branch = branch_point("home");
    const int child_x = branch.x() + 7 * char_width;
    // The pages the home page's slots hold, in the engine's slot order.
    std::vector<std::string> children;
    for (SlotPacket *p : matching_slot_packets(find_variable("home"), "*")) {
        if (const char *name = get_symbol_name(p->value); name && *name) {
            children.push_back(name);
            continue;
        }
        Symbol *text = value_to_char_value(p->value);
        children.push_back(text && value_text(text) ? value_text(text) : "");
        if (text) free_value(text);
    }
    ASSERT_EQ(children.size(), 3u);
    const int rows[] = {0, 2, -2}; // row steps from the home page's row
    for (std::size_t i = 0; i < children.size(); ++i) {
        const char *child = children[i].c_str();
        EXPECT_EQ(label_point(child), QPoint(child_x, home.y() + rows[i] * step)) << child;
        EXPECT_TRUE(label_inked(child)) << child;
        QPoint line_end(child_x - 2, home.y() + rows[i] * step);
        EXPECT_TRUE(line_shown(branch, line_end)) << child;
    }
    EXPECT_TRUE(label_inked("home"));
    // The site's own two slots: none on its row, the first above.
    const QPoint site = label_point("site");
    EXPECT_LT(home.y(), site.y());
    EXPECT_GT(label_point("contact").y(), site.y());
    EXPECT_TRUE(line_shown(branch_point("site"), home - QPoint(2, 0)));
}

TEST_F(SiteMapPicture, InNetworkModeAPageReachedTwiceIsDrawnOnceWithALineToItsLabel) {
    // The news page links back to the home page; the example is left as it was.
    struct Restore {
        ~Restore() {
            script("forget news, \"home\", \"*\"\nw_to site_map, \"mode tree\"\n"
                   "w_to site_map, site");
        }
    } restore;
    script("remember news, \"home\", home\n"
           "moded = w_to site_map, \"mode network\"\n"
           "w_to site_map, site");
    EXPECT_EQ(text_of("moded"), "yes");
    EXPECT_EQ(map->mode, 2);
    grab("example_site_map_network");
    ASSERT_EQ(labels_of("home").size(), 1u) << "drawn once";
    EXPECT_TRUE(label_inked("home"));
    EXPECT_TRUE(label_inked("news"));
    // The back link: from the news page's branch point to the home page's label.
    const QPoint home = label_point("home");
    const QPoint back = branch_point("news");
    EXPECT_NE(back.y(), home.y());
    EXPECT_TRUE(line_shown(back, home));
    int to_home = 0;
    for (GpkObject *o = map->gpkList->first; o; o = o->z_next)
        if (o->type == G_LINE && o->count >= 2 && QPoint(o->points[2], o->points[3]) == home)
            ++to_home;
    EXPECT_EQ(to_home, 1);
}

} // namespace
