#include "builtins_test_support.h"

#include "app/merownd_app.h"
#include "app/windows/cpr_win.h"
#include "records/gpk_records.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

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

    // File, Quit and Save Site: Quit runs the quit built-in, which leaves the rest to idle time.
    auto *main_window = qobject_cast<QMainWindow *>(frame->frame);
    ASSERT_NE(main_window, nullptr);
    QMenuBar *bar = main_window->menuBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->actions().size(), 1);
    QAction *file = bar->actions()[0];
    EXPECT_EQ(file->text(), "&File");
    ASSERT_NE(file->menu(), nullptr);
    ASSERT_EQ(file->menu()->actions().size(), 2);
    EXPECT_EQ(file->menu()->actions()[1]->text(), "&Save Site\tCtrl+S");
    QAction *quit = file->menu()->actions()[0];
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

} // namespace
