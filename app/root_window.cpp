/*
 * Runs one-shot script timers on a small top-level Qt window and passes media completion notices
 * to a replaceable hook. StartTimer claims a slot in a process-wide table, WM_TIMER reaches
 * OnTimer through WindowProc, and OnTimer frees the slot and calls the script procedure stored
 * there. A slot counts as taken while its owner is non-null. CreateRootWindow replaces an earlier
 * root, and the QPointer turns null by itself if Qt deletes the window along with its parent.
 */
#include "app/root_window.h"

#include "app/merownd_app.h"
#include "app/widget_window_class.h"
#include "platform/base/hook_defaults.h"

#include "engine/kelgen.h"
#include "engine/runscript.h"
#include "platform/gui/window_timers.h"

#include <QPointer>

namespace {

constexpr const char *ROOT_CLASS = "CMeroRoot";

// The slots outlive any one root window, as the timer table of the process.
struct ScriptTimerTable {
    std::uint16_t ids[SCRIPT_TIMER_SLOTS] = {};
    Symbol *owners[SCRIPT_TIMER_SLOTS] = {};
    std::uint16_t handles[SCRIPT_TIMER_SLOTS] = {};
    bool filled = false;
};
ScriptTimerTable timer_table;

QPointer<CMeroRoot> root_window;
MediaCompletionHook media_completion = WithDefault<"MediaCompletionHook">(MediaCompletionHook{});

// Ids are consecutive, so slot 3 gets FIRST_SCRIPT_TIMER_ID + 3. The flag makes later calls return
// at once, as a second fill would wipe the owners of running timers.
void fill_timer_table() {
    if (timer_table.filled) return;
    for (int s = 0; s < SCRIPT_TIMER_SLOTS; ++s) {
        timer_table.ids[s] = std::uint16_t(FIRST_SCRIPT_TIMER_ID + s);
        timer_table.owners[s] = nullptr;
        timer_table.handles[s] = 0;
    }
    timer_table.filled = true;
}

void free_timer_slot(WindowHandle window, int slot) {
    KillTimer(window, timer_table.ids[slot]);
    timer_table.owners[slot] = nullptr;
    timer_table.handles[slot] = 0;
}

} // namespace

void SetMediaCompletionHook(MediaCompletionHook hook) {
    media_completion = WithDefault<"MediaCompletionHook">(hook);
}

CMeroRoot::CMeroRoot(QWidget *parent) : QWidget(parent, Qt::Window) {
    handle_ = attach_window(this, widget_window_class<CMeroRoot>(ROOT_CLASS));
    setWindowTitle(QStringLiteral("root"));
    setGeometry(0, 0, 50, 50);
}

CMeroRoot::~CMeroRoot() {
    // The window's timers die with it; their slots are free again, unless they are already
    // a newer root's.
    if (timer_table.filled && (!root_window || root_window == this))
        for (int s = 0; s < SCRIPT_TIMER_SLOTS; ++s)
            if (timer_table.owners[s]) free_timer_slot(handle_, s);
}

// Takes the lowest free slot; 0 means that the table is full or SetTimer failed. A procedure
// already waiting is not looked for, so starting it twice takes two slots, and StopTimer then ends
// one per call.
int CMeroRoot::StartTimer(Symbol *procedure, std::uint32_t milliseconds) {
    fill_timer_table();
    for (int s = 0; s < SCRIPT_TIMER_SLOTS; ++s) {
        if (timer_table.owners[s]) continue;
        timer_table.owners[s] = procedure;
        timer_table.handles[s] = std::uint16_t(SetTimer(handle_, timer_table.ids[s], milliseconds));
        if (timer_table.handles[s] == 0) {
            timer_table.owners[s] = nullptr;
            return 0;
        }
        return 1;
    }
    return 0;
}

int CMeroRoot::StopTimer(Symbol *procedure) {
    if (!timer_table.filled) return 0;
    for (int s = 0; s < SCRIPT_TIMER_SLOTS; ++s)
        if (timer_table.owners[s] == procedure) {
            free_timer_slot(handle_, s);
            return 1;
        }
    return 0;
}

LResult CMeroRoot::WindowProc(MessageId message, WParam wparam, LParam lparam) {
    switch (message) {
    case WM_TIMER:
        OnTimer(std::uint32_t(wparam));
        return 0;
    case WM_CLOSE:
        OnClose();
        return 0;
    case MM_MCINOTIFY:
        media_completion(wparam, lparam);
        break;
    default:
        break;
    }
    return DefWindowProc(handle_, message, wparam, lparam);
}

void CMeroRoot::OnTimer(std::uint32_t id) {
    if (!timer_table.filled) return;
    for (int s = 0; s < SCRIPT_TIMER_SLOTS; ++s) {
        if (timer_table.ids[s] != id) continue;
        Symbol *procedure = timer_table.owners[s];
        if (!procedure) return;
        // Freed before the call: a SetTimer timer repeats until it is killed, so this makes it
        // fire once, and the procedure can start itself again in the same slot.
        free_timer_slot(handle_, s);
        Symbol *result = CallScriptProcedure(0, procedure);
        if (result) free_value(result);
        return;
    }
}

void CMeroRoot::OnClose() {
    if (timer_table.filled)
        for (int s = 0; s < SCRIPT_TIMER_SLOTS; ++s)
            if (timer_table.owners[s]) free_timer_slot(handle_, s);
    QuitFlag = 1;
}

CMeroRoot *RootWindow() {
    return root_window.data();
}

CMeroRoot *CreateRootWindow(QWidget *main_window) {
    DestroyRootWindow();
    root_window = new CMeroRoot(main_window);
    return root_window.data();
}

void DestroyRootWindow() {
    if (CMeroRoot *root = root_window.data()) {
        // Cleared first, so RootWindow() gives null during the teardown and the destructor's test
        // on root_window lets it free the slots.
        root_window.clear();
        DestroyWindow(root->Handle());
    }
}
