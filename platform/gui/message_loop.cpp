#include "platform/gui/message_loop.h"

#include "platform/base/movable_memory.h"
#include "platform/base/window_post.h"
#include "platform/gui/input_state.h"
#include "platform/gui/message_ids.h"
#include "platform/gui/window_table.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QEvent>
#include <QThread>
#include <QWidget>

#include <deque>
#include <mutex>
#include <vector>

namespace {

struct Posted {
    WindowHandle window;
    MessageId message;
    WParam wparam;
    LParam lparam;
    std::uint32_t time;
};

enum class LoopKind { application, wait, modal };

struct Loop {
    LoopKind kind;
    std::function<bool()> done; // true once the loop should stop delivering
};

std::mutex queue_lock;
std::deque<Posted> queue;
bool wake_pending = false; // a wake event is on its way to the deliverer

// User-interface thread only.
std::vector<Loop> loops;
bool quit_pending = false;
int quit_code = 0;
IdleHandler idle_handler = nullptr;
long idle_count = 0;    // calls since the last message
bool idle_done = false; // the handler wanted no more calls until the next message

const QEvent::Type wake_event = QEvent::Type(QEvent::registerEventType());

class Deliverer : public QObject {
public:
    bool event(QEvent *e) override;
};

Deliverer *deliverer = nullptr;

void wake_deliverer() {
    // Called with queue_lock held; one wake event at a time is enough.
    if (deliverer && !wake_pending) {
        wake_pending = true;
        QCoreApplication::postEvent(deliverer, new QEvent(wake_event));
    }
}

bool innermost_loop_done() {
    return !loops.empty() && loops.back().done && loops.back().done();
}

bool take_posted(Posted &out) {
    std::lock_guard lock(queue_lock);
    if (queue.empty()) return false;
    out = queue.front();
    queue.pop_front();
    return true;
}

bool queue_empty() {
    std::lock_guard lock(queue_lock);
    return queue.empty();
}

// Delivers posted messages until the queue is empty or the innermost loop is done.
void deliver_posted() {
    Posted posted;
    while (!innermost_loop_done() && take_posted(posted)) {
        Msg message{posted.window, posted.message, posted.wparam,
                    posted.lparam, posted.time,    cursor_screen_position()};
        note_message();
        // A window that died after the post drops its message here; a drop's or a drive's
        // block, which the receiver would have freed, goes with it.
        if (!window_state(posted.window)) {
            if (posted.message == WM_DROPFILES || posted.message == WM_BROWSER_WATCH_DRIVE)
                mem_free(MemHandle(posted.wparam));
        } else if (!PreTranslateMessage(message)) {
            SendMessage(posted.window, posted.message, posted.wparam, posted.lparam);
        }
    }
}

bool Deliverer::event(QEvent *e) {
    if (e->type() != wake_event) return QObject::event(e);
    {
        std::lock_guard lock(queue_lock);
        wake_pending = false;
    }
    deliver_posted();
    return true;
}

// Wakes the deliverer when messages are left, which happens when a loop stopped early.
void rewake_if_queued() {
    std::lock_guard lock(queue_lock);
    if (!queue.empty()) wake_deliverer();
}

bool take_quit() {
    if (!quit_pending || !queue_empty()) return false;
    quit_pending = false;
    return true;
}

// One loop frame: runs until done() or a quit is taken. True when a quit ended it.
bool run_loop(LoopKind kind, const std::function<bool()> &done) {
    loops.push_back({kind, done});
    rewake_if_queued(); // a loop started by a delivered message takes the rest of the queue
    bool quit = false;
    while (!done()) {
        if (take_quit()) {
            quit = true;
            break;
        }
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    loops.pop_back();
    rewake_if_queued();
    return quit;
}

bool idle_allowed() {
    bool application_loop = !loops.empty();
    for (const Loop &loop : loops)
        if (loop.kind != LoopKind::application) return false;
    // Without our loop the program runs the toolkit's own, one level deep.
    return QThread::currentThread()->loopLevel() == (application_loop ? 0 : 1);
}

// One call per time the loop is about to block; when the handler wants more, the loop is woken
// so that waiting input and messages go first and the next call follows.
void run_idle() {
    if (!idle_handler || idle_done || !idle_allowed() || !queue_empty()) return;
    if (idle_handler(idle_count++))
        QAbstractEventDispatcher::instance()->wakeUp();
    else
        idle_done = true;
}

bool post_from_any_thread(std::uint32_t window, std::uint32_t message, std::uint64_t wparam,
                          std::int64_t lparam) {
    return post_to_queue(window, message, wparam, lparam);
}

} // namespace

bool post_to_queue(WindowHandle window, MessageId message, WParam wparam, LParam lparam) {
    std::uint32_t time = GetTickCount();
    return post_if_live(window, [&] {
        std::lock_guard lock(queue_lock);
        queue.push_back({window, message, wparam, lparam, time});
        wake_deliverer();
    });
}

void PostQuitMessage(int exit_code) {
    quit_pending = true;
    quit_code = exit_code;
    if (QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance())
        dispatcher->wakeUp();
}

int run_application_loop() {
    run_loop(LoopKind::application, [] { return false; });
    return quit_code;
}

bool wait_while(const std::function<bool()> &keep_waiting) {
    return !run_loop(LoopKind::wait, [&] { return !keep_waiting(); });
}

void pump_pending_messages(const std::function<bool()> &done) {
    loops.push_back({LoopKind::wait, done});
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    deliver_posted();
    loops.pop_back();
    rewake_if_queued(); // what a stop left behind goes to the loop outside
}

namespace {
struct Modal {
    WindowHandle window;
    bool ended = false;
    int result = -1;
};
std::vector<Modal *> modal_stack;
} // namespace

int RunModalLoop(WindowHandle window) {
    QWidget *widget = widget_of(window);
    if (!widget) return -1;
    Modal modal{window};
    modal_stack.push_back(&modal);
    widget->setWindowModality(Qt::ApplicationModal);
    widget->show();
    bool quit = run_loop(LoopKind::modal, [&] { return modal.ended || !IsWindow(window); });
    modal_stack.pop_back();
    if (QWidget *still = widget_of(window)) still->hide();
    if (quit) {
        PostQuitMessage(quit_code); // the loop outside ends too
        return -1;
    }
    return modal.result;
}

bool EndDialog(WindowHandle window, int result) {
    for (Modal *modal : modal_stack)
        if (modal->window == window) {
            modal->ended = true;
            modal->result = result;
            return true;
        }
    return false;
}

void note_message() {
    idle_count = 0;
    idle_done = false;
}

void set_idle_handler(IdleHandler handler) {
    idle_handler = handler;
    note_message();
}

void install_message_loop() {
    if (deliverer) return;
    auto *created = new Deliverer;
    created->moveToThread(qApp->thread());
    QObject::connect(QAbstractEventDispatcher::instance(qApp->thread()),
                     &QAbstractEventDispatcher::aboutToBlock, created, run_idle);
    {
        std::lock_guard lock(queue_lock); // workers read it when they wake it
        deliverer = created;
    }
    platform_set_window_poster(post_from_any_thread);
    rewake_if_queued();
}
