/*
 * Checks what the application does in idle time and on its way out: closing windows, deleting
 * deferred objects, redrawing queued charts and shutting down the console. The tests put window
 * records with bare widgets as frames into the window list, and each widget writes its name to a
 * shared log when it is destroyed, so the log shows the order of the work. Most of the state is
 * global, such as QuitFlag, WindowClosePending and the window list, and the fixture empties the
 * list after each test.
 */
#include "app_fixture.h"

#include "app/sdi_frame.h"
#include "app/windows/window_list.h"
#include "app/windows/window_messages.h"
#include "calc/chart/chart_refresh_queue.h"
#include "engine/init.h"
#include "engine/kelgen.h"
#include "engine/runscript.h"
#include "engine/script_values.h"
#include "fields/field_types.h"
#include "platform/gui/message_loop.h"
#include "records/cpr_field.h"
#include "resource.h"
#include "unib.h"

#include <QTimer>
#include <QWidget>

namespace {

// Records whose windows log when they are destroyed, so the order of the passes shows.
std::vector<std::string> events;

// The record needs a script variable as its object, so the name is turned into an identifier:
// "opened-from-child" becomes idle_opened_from_child, while the variable's value keeps the
// original spelling. A kind of 0 stands for a canvas window.
CPR_WIN *listed_window(const char *name, int kind, int subtype, int relation) {
    std::string object = "idle_" + std::string(name);
    for (char &c : object)
        if (c == '-' || c == ' ') c = '_';
    CPR_WIN *record = CreateWindowRecord(set_variable(object.c_str(), TYPE_CHAR, 0, 0, name));
    record->kind = kind == 0 ? WINDOW_CANVAS : kind;
    record->subtype = subtype;
    record->frameRelation = relation;
    record->frame = new QWidget;
    std::string logged = name;
    // The lambda holds its own copy of the name, because the widget is destroyed long after this
    // function has returned.
    QObject::connect(record->frame, &QObject::destroyed, [logged] { events.push_back(logged); });
    return record;
}

int listed_count() {
    int n = 0;
    for (WindowListNode *node = WindowListHead; node; node = node->next)
        ++n;
    return n;
}

class Idle : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        events.clear();
        // The records' objects are script variables, whether or not a test starts the app.
        char program[] = "app_tests";
        char *argv[] = {program, nullptr};
        ASSERT_EQ(start_script_engine(1, argv), 1);
    }
    void TearDown() override {
        // Whatever a test left in the list is marked and closed here, while the application's own
        // teardown is still to come. The main window pointer is cleared before its record can go.
        for (WindowListNode *node = WindowListHead; node; node = node->next)
            node->record->closed = 1;
        SetMainWindowRecord(nullptr);
        CloseMarkedWindows();
        AppTest::TearDown();
    }
    // A panel, a child of the main frame, one that is also marked as the main window, a
    // window opened from another window, and a plain dialog, in the order of the list.
    void open_windows() {
        // The windows are created in exactly the reverse of the order in which the quit passes
        // destroy them, so closing them in order of creation would fail the test.
        listed_window("dialog", WINDOW_DIALOG, 0, 0);
        listed_window("opened-from-child", 0, 0, 0);
        listed_window("main-child", 0, 0,
                      FRAME_RELATION_IN_PARENT | FRAME_RELATION_MAIN_WINDOW_BIT);
        listed_window("child", 0, 0, FRAME_RELATION_IN_PARENT);
        listed_window("panel", WINDOW_DIALOG, SUBTYPE_DOCKED_PANEL, 0);
    }
};

TEST_F(Idle, QuitClosesWindowsInThreePassesThenAsksTheMainWindowToClose) {
    copy_example_kb(folder());
    ASSERT_TRUE(make_app(true).InitInstance());
    open_windows();
    // The handle is fetched beforehand, because the frame behind it is gone by the last check.
    WindowHandle console = app_->sdi_frame->Handle();
    QuitFlag = 1;
    app_->OnIdle(0);
    EXPECT_EQ(events, (std::vector<std::string>{"panel", "child", "main-child", "opened-from-child",
                                                "dialog"}));
    EXPECT_EQ(listed_count(), 0);
    EXPECT_TRUE(IsWindow(console)); // the close message is posted, not sent
    pump_pending_messages();
    EXPECT_FALSE(IsWindow(console));
}

TEST_F(Idle, DeferredDeletionsGoBeforeMarkedWindowsClose) {
    CMerowndApp &app = make_app(false);
    CPR_WIN *window = listed_window("closed window", 0, 0, 0);
    window->closed = 1;
    // The record was marked directly, so the flag that tells idle time about marked windows has to
    // be set by hand too.
    WindowClosePending = 1;
    auto *editor = new QObject;
    QObject::connect(editor, &QObject::destroyed, [] { events.push_back("editor"); });
    app.DeferDelete(editor, 1);
    app.OnIdle(0);
    EXPECT_EQ(events, (std::vector<std::string>{"editor", "closed window"}));
    EXPECT_EQ(app.delete_pending, 0);
    EXPECT_EQ(WindowClosePending, 0);
    EXPECT_EQ(listed_count(), 0);
}

int chart_redraws = 0;

TEST_F(Idle, IdleTimeRedrawsTheChartsOfQueuedWindowsOnce) {
    CMerowndApp &app = make_app(false);
    CPR_WIN *window = listed_window("charts", 0, 0, 0);
    // The field lives on the stack. It must be unhooked from the window before the test ends, or
    // the closing in TearDown would find a pointer to a dead object.
    CPR_FIELD chart;
    chart.type = FIELD_CHART;
    chart.chartRedrawWanted = 1;
    chart.window = window;
    window->firstField = &chart;
    chart_redraws = 0;
    SetChartRedrawer([](CPR_FIELD *, Symbol *) { ++chart_redraws; });
    QueueWindowRefresh(window);
    app.OnIdle(0);
    EXPECT_EQ(chart_redraws, 1);
    EXPECT_EQ(chart.chartRedrawWanted, 0);
    EXPECT_FALSE(ChartQueue().refresh_pending);
    app.OnIdle(0);
    EXPECT_EQ(chart_redraws, 1) << "nothing is queued any more";
    SetChartRedrawer(nullptr);
    window->firstField = nullptr;
}

TEST_F(Idle, AWaitForInputNeverRunsTheQuitPasses) {
    CMerowndApp &app = make_app(false);
    open_windows();
    // A static local can be used in the handler without being captured, so the lambda stays free
    // of state.
    static CMerowndApp *current;
    current = &app;
    set_idle_handler([](long count) { return current->OnIdle(count); });
    QuitFlag = 1;
    bool done = false;
    // Both timers belong to this object. It is declared after done and so destroyed before it,
    // which means that no timer can write to done once that is gone.
    QObject guard;
    QTimer::singleShot(50, &guard, [&] { done = true; });
    // The wait runs its own loop for about 50 milliseconds with QuitFlag already set, and all five
    // windows must survive it. The application loop below has the same flag and handler and does
    // close them.
    wait_while([&] { return !done; });
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(listed_count(), 5);
    QTimer::singleShot(50, &guard, [] { PostQuitMessage(0); });
    run_application_loop();
    set_idle_handler(nullptr);
    EXPECT_EQ(listed_count(), 0);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events[0], "panel");
}

TEST_F(Idle, ExitClosesEveryWindowTheKnowledgeBasesAndTheMessageFile) {
    copy_example_kb(folder());
    ASSERT_TRUE(make_app(true).InitInstance());
    open_windows();
    // The sixth window is the main one. Five destruction entries and one listed record together
    // show that it alone was left.
    CPR_WIN *main = listed_window("main frame", WINDOW_FRAME, 0, FRAME_RELATION_MAIN_APP);
    SetMainWindowRecord(main);
    ASSERT_NE(current_kb, nullptr);
    ASSERT_TRUE(message_file_is_open());
    WindowHandle console = app_->sdi_frame->Handle();
    EXPECT_EQ(app_->ExitInstance(), 0);
    // Every window but the main frame's goes first; the main frame's record stays listed.
    EXPECT_EQ(events.size(), 5u);
    EXPECT_EQ(listed_count(), 1);
    EXPECT_EQ(current_kb, nullptr);
    EXPECT_FALSE(message_file_is_open());
    EXPECT_FALSE(IsWindow(console));
    EXPECT_EQ(app_->sdi_frame, nullptr);
    EXPECT_EQ(app_->timer_library, nullptr);
}

TEST_F(Idle, TheConsoleAsksTheMainApplicationWindowBeforeItCloses) {
    copy_example_kb(folder());
    ASSERT_TRUE(make_app(true).InitInstance());
    // The close procedure answers no, which stands for a user who refuses to close.
    ASSERT_EQ(RunScriptText("function refuse_close\nargument w, v, x, y, a5, o, a7, a8, c, r\n"
                            "return no\n",
                            1),
              1);
    // The record is marked as the main window by its relation alone; this test does not call
    // SetMainWindowRecord.
    CPR_WIN *main = listed_window("main window", WINDOW_FRAME, 0, FRAME_RELATION_MAIN_APP);
    main->closeProc = engine_text_copy("refuse_close");
    WindowHandle console = app_->sdi_frame->Handle();
    // SendMessage returns only after the message has been handled, so the result can be checked at
    // once without pumping.
    SendMessage(console, WM_CLOSE, 0, 0);
    EXPECT_TRUE(IsWindow(console));
    EXPECT_EQ(QuitFlag, 0);
    // The name was allocated with the engine's text copy and is therefore released with
    // engine_free. With no procedure left to ask, the second close goes through.
    engine_free(main->closeProc);
    main->closeProc = nullptr;
    SendMessage(console, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(console));
    EXPECT_EQ(QuitFlag, 1);
    EXPECT_EQ(main->closed, 1);
}

} // namespace
