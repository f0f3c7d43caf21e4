// Idle processing and exit of the application object. Closing a script window only marks
// its record, so windows are destroyed here, when no handler can still be using them.
#include "app/merownd_app.h"
#include "app/merownd_doc.h"
#include "app/root_window.h"
#include "app/scheduler_calls.h"
#include "app/sdi_frame.h"
#include "app/windows/window_list.h"
#include "app/windows/window_messages.h"
#include "engine/init.h"

#include <QClipboard>
#include <QGuiApplication>

#include <dlfcn.h>

namespace {

bool is_docked_panel(const CPR_WIN &w) {
    return w.kind == WINDOW_DIALOG && w.subtype == SUBTYPE_DOCKED_PANEL;
}
// The whole value is compared here, while is_not_main_frame tests a single bit, so a record with
// any further relation bit set does not count as a child of the main frame.
bool is_main_frame_child(const CPR_WIN &w) {
    return w.frameRelation == FRAME_RELATION_IN_PARENT;
}
bool is_any_window(const CPR_WIN &) {
    return true;
}
bool is_not_main_frame(const CPR_WIN &w) {
    return !(w.frameRelation & FRAME_RELATION_OWN_FRAME);
}

// Marks first and destroys afterwards: the walk has reached the end of the list before
// CloseMarkedWindows runs, so it does not step through a node whose window has just been
// destroyed.
void close_where(bool (*test)(const CPR_WIN &)) {
    for (WindowListNode *node = WindowListHead; node; node = node->next)
        if (test(*node->record)) node->record->closed = 1;
    CloseMarkedWindows();
}

} // namespace

// List 0 is emptied before the other one, and any nonzero number means the second list. The
// entries are QPointers: an object destroyed earlier, for example by its parent, reads as null,
// and deleting null does nothing.
void CMerowndApp::DeferDelete(QObject *object, int list) {
    deferred_deletions[list == 0 ? 0 : 1].emplace_back(object);
    delete_pending = 1;
}

void CMerowndApp::DeferredDelete() {
    for (auto &objects : deferred_deletions) {
        for (QPointer<QObject> &object : objects)
            delete object.data();
        objects.clear();
    }
}

// Both members can name the same frame, so the second test is not an else of the first.
void CMerowndApp::ForgetFrame(QWidget *frame) {
    if (sdi_frame && static_cast<QWidget *>(sdi_frame) == frame) sdi_frame = nullptr;
    if (main_window == frame) main_window = nullptr;
}

bool CMerowndApp::OnIdle(long count) {
    bool more = count == 0; // the framework wants one more call after its first
    // Once quitting has begun the ordinary idle work is skipped, and each further idle call
    // repeats the quit passes on whatever is left.
    if (QuitFlag) {
        RunQuitPasses();
        return more;
    }
    if (delete_pending == 1) {
        DeferredDelete();
        delete_pending = 0;
    }
    if (WindowClosePending == 1) {
        CloseMarkedWindows();
        WindowClosePending = 0;
    }
    if (options_.refresh_charts) options_.refresh_charts();
    if (options_.purge_deleted_groups) options_.purge_deleted_groups();
    purge_pending = 0;
    return more;
}

void CMerowndApp::RunQuitPasses() {
    close_where(is_docked_panel);
    close_where(is_main_frame_child);
    close_where(is_any_window);
    // If the SDI frame is itself the main window, the block is skipped and the frame gets its
    // close message from the last lines.
    if (sdi_frame && static_cast<QWidget *>(sdi_frame) != main_window) {
        CMeroSDIFrame *frame = sdi_frame;
        // Compared before DropDocument, while the frame can still tell which document it holds.
        if (console_document == frame->Document()) console_document = nullptr;
        frame->DropDocument();
        PostMessage(frame->Handle(), WM_CLOSE, 0, 0);
        // The message is only queued. Clearing the member keeps the next idle call from posting a
        // second one.
        sdi_frame = nullptr;
    }
    if (WindowHandle main = main_window ? handle_of(main_window) : 0; IsWindow(main))
        PostMessage(main, WM_CLOSE, 0, 0);
}

int CMerowndApp::ExitInstance() {
    close_where(is_not_main_frame);
    close_where(is_any_window);
    DeferredDelete();
    if (engine_started_) engine_close_files();
    DestroyRootWindow();
    if (sdi_frame) {
        CMeroSDIFrame *frame = sdi_frame;
        // Cleared before the call, so code that runs during the destruction finds no frame to use.
        sdi_frame = nullptr;
        DestroyWindow(frame->Handle());
    }
    if (main_window) {
        if (WindowHandle main = handle_of(main_window)) DestroyWindow(main);
        main_window = nullptr;
    }
    if (timer_library) {
        // Function addresses taken from a library cannot be called once it is unloaded, so the
        // unbinding comes first.
        UnbindSchedulerCalls();
        dlclose(timer_library);
        timer_library = nullptr;
    }
    // Only what the program itself put on the clipboard is taken off it.
    if (QClipboard *clipboard = QGuiApplication::clipboard();
        clipboard && clipboard->ownsClipboard())
        clipboard->clear();
    shared_bitmaps.clear();
    return 0;
}
