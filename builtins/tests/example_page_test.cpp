#include "builtins_test_support.h"

#include "app/merownd_app.h"
#include "app/windows/cpr_win.h"
#include "canvas/graphic_types.h"
#include "records/gpk_records.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <algorithm>
#include <climits>
#include <cstdlib>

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

} // namespace
