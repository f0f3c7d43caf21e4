#include "app_fixture.h"

#include "app/sdi_frame.h"
#include "engine/init.h"
#include "platform/gui/message_loop.h"
#include "resource.h"
#include "unib.h"

#include <QTimer>

namespace {

// A window list of plain records that logs what idle processing and exit do to it.
struct FakeWindow {
    std::string name;
    WindowTraits traits;
    bool closed = false;
    bool listed = true;
};
std::vector<FakeWindow> windows;
std::vector<std::string> events;

void mark_closed_where(bool (*test)(const WindowTraits &)) {
    for (FakeWindow &w : windows)
        if (w.listed && test(w.traits)) w.closed = true;
}
void close_marked() {
    std::string closed;
    for (FakeWindow &w : windows)
        if (w.listed && w.closed && w.traits.role != WINDOW_ROLE_MAIN_FRAME) {
            w.listed = false;
            closed += (closed.empty() ? "" : " ") + w.name;
        }
    events.push_back("close [" + closed + "]");
}
void remove_deleted_groups() {
    events.push_back("purge");
}
bool refresh_pending() {
    return true;
}
void flush_refresh() {
    events.push_back("refresh");
}
bool may_close() {
    return true;
}
const WindowListOps fake_list = {mark_closed_where, close_marked,  remove_deleted_groups,
                                 refresh_pending,   flush_refresh, may_close};

class Idle : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        windows = {{"panel", {WINDOW_KIND_DIALOG, WINDOW_SUBTYPE_DOCKED_PANEL, 0}},
                   {"child", {0, 0, WINDOW_ROLE_MAIN_FRAME_CHILD}},
                   {"main-child", {0, 0, WINDOW_ROLE_MAIN_FRAME_CHILD | WINDOW_ROLE_MAIN_WINDOW}},
                   {"opened-from-child", {0, 0, 0}},
                   {"dialog", {WINDOW_KIND_DIALOG, 0, 0}}};
        events.clear();
        set_window_list(&fake_list);
    }
    void TearDown() override {
        set_window_list(nullptr);
        AppTest::TearDown();
    }
};

TEST_F(Idle, QuitClosesWindowsInThreePassesThenAsksTheMainWindowToClose) {
    copy_example_kb(folder());
    ASSERT_TRUE(make_app(true).InitInstance());
    WindowHandle console = app_->sdi_frame->Handle();
    QuitFlag = 1;
    app_->OnIdle(0);
    EXPECT_EQ(events, (std::vector<std::string>{"close [panel]", "close [child]",
                                             "close [main-child opened-from-child dialog]"}));
    EXPECT_TRUE(IsWindow(console)); // the close message is posted, not sent
    pump_pending_messages();
    EXPECT_FALSE(IsWindow(console));
}

TEST_F(Idle, DeferredDeletionsGoBeforeMarkedWindowsClose) {
    CMerowndApp &app = make_app(false);
    auto *editor = new QObject;
    QObject::connect(editor, &QObject::destroyed, [] { events.push_back("editor deleted"); });
    app.DeferDelete(editor, 1);
    app.close_pending = 1;
    app.purge_pending = 1;
    app.OnIdle(0);
    EXPECT_EQ(events, (std::vector<std::string>{"editor deleted", "close []", "purge", "refresh"}));
    EXPECT_EQ(app.delete_pending, 0);
    EXPECT_EQ(app.close_pending, 0);
    EXPECT_EQ(app.purge_pending, 0);
    events.clear();
    app.OnIdle(1); // nothing pending but the redraws
    EXPECT_EQ(events, (std::vector<std::string>{"refresh"}));
}

TEST_F(Idle, AWaitForInputNeverRunsTheQuitPasses) {
    CMerowndApp &app = make_app(false);
    static CMerowndApp *current;
    current = &app;
    set_idle_handler([](long count) { return current->OnIdle(count); });
    QuitFlag = 1;
    bool done = false;
    QObject guard;
    QTimer::singleShot(50, &guard, [&] { done = true; });
    wait_while([&] { return !done; });
    EXPECT_TRUE(events.empty());
    QTimer::singleShot(50, &guard, [] { PostQuitMessage(0); });
    run_application_loop();
    set_idle_handler(nullptr);
    ASSERT_GE(events.size(), 3u);
    EXPECT_EQ(events[0], "close [panel]");
}

TEST_F(Idle, ExitClosesEveryWindowTheKnowledgeBasesAndTheMessageFile) {
    copy_example_kb(folder());
    ASSERT_TRUE(make_app(true).InitInstance());
    ASSERT_NE(current_kb, nullptr);
    ASSERT_TRUE(message_file_is_open());
    WindowHandle console = app_->sdi_frame->Handle();
    EXPECT_EQ(app_->ExitInstance(), 0);
    EXPECT_EQ(events, (std::vector<std::string>{
                       "close [panel child main-child opened-from-child dialog]", "close []"}));
    EXPECT_EQ(current_kb, nullptr);
    EXPECT_FALSE(message_file_is_open());
    EXPECT_FALSE(IsWindow(console));
    EXPECT_EQ(app_->sdi_frame, nullptr);
    EXPECT_EQ(app_->timer_library, nullptr);
}

} // namespace
