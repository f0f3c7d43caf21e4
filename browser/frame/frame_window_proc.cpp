// The frame as a window of its own class: the folder tree's drive items post it the roots of
// their drives, which the thumbnail view's drive monitors then watch.
#include "browser/frame/browser_window.h"

#include "browser/thumbview/browser_app_view.h"

#include "platform/base/movable_memory.h"
#include "platform/gui/window.h"

#include <cstring>
#include <string>

namespace {

constexpr const char *BROWSER_FRAME_CLASS = "CBrowserWindow";

LResult frame_proc(WindowHandle window, MessageId message, WParam wparam, LParam lparam) {
    if (auto *frame = dynamic_cast<CBrowserWindow *>(widget_of(window)))
        return frame->WindowProc(message, wparam, lparam);
    return DefWindowProc(window, message, wparam, lparam);
}

} // namespace

void CBrowserWindow::AttachFrameWindow() {
    static const bool registered = RegisterWindowClass(BROWSER_FRAME_CLASS, frame_proc);
    (void)registered;
    attach_window(this, BROWSER_FRAME_CLASS);
}

LResult CBrowserWindow::WindowProc(MessageId message, WParam wparam, LParam lparam) {
    if (message != WM_BROWSER_WATCH_DRIVE)
        return DefWindowProc(handle_of(this), message, wparam, lparam);
    OnWatchDrive(MemHandle(wparam));
    return 0;
}

void CBrowserWindow::OnWatchDrive(MemHandle block) {
    // The sender gave the block up: it is freed here whatever happens to the path.
    const char *text = static_cast<const char *>(mem_lock_for_reading(block));
    std::string root;
    if (text) {
        root.assign(text, strnlen(text, mem_size(block)));
        mem_unlock(block);
    }
    mem_free(block);
    auto *view = dynamic_cast<CBrowserAppView *>(m_pThumbnailView);
    if (view && !root.empty()) view->MonitorDriveOfPath(root);
}
