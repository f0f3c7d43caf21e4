/*
 * Ties an MDI child frame to its document's window record and turns frame messages into record
 * updates and script calls. WindowProc hands activation to OnMdiActivate, which swaps the main
 * frame's menu, and sizing to OnSize, which reports the change before it repaints and focuses the
 * view. The constructor enters the frame in the record and the destructor takes it and its dying
 * views out again, so a record the frame was given must still be alive when the frame is
 * destroyed.
 */
#include "app/mdi_child_frame.h"

#include "app/mdi_frame.h"
#include "app/merownd_doc.h"
#include "app/widget_window_class.h"
#include "app/windows/cpr_win.h"
#include "app/windows/window_change.h"
#include "app/windows/window_menu.h"
#include "app/windows/window_messages.h"
#include "records/layout_box.h"

#include "platform/gui/scroll_view.h"

#include <QMainWindow>
#include <QMdiArea>

namespace {

constexpr const char *CHILD_FRAME_CLASS = "CMeroMDIChildFrame";

} // namespace

CMeroMDIChildFrame::CMeroMDIChildFrame(CMerowndDoc *document)
    : ChildFrame(widget_window_class<CMeroMDIChildFrame>(CHILD_FRAME_CLASS)) {
    record_ = document ? document->record : nullptr;
    if (record_) {
        record_->frame = this;
        kind_ = record_->kind;
    }
}

CMeroMDIChildFrame::~CMeroMDIChildFrame() {
    if (!record_) return;
    // The record may name another frame by now; that pointer is left alone.
    if (record_->frame == this) record_->frame = nullptr;
    // The views and the panel die with the frame.
    for (QWidget **view : {&record_->view, &record_->activeView, &record_->panelView,
                           &record_->panel, &record_->inputView})
        if (*view && isAncestorOf(*view)) *view = nullptr;
}

QWidget *CMeroMDIChildFrame::View() const {
    if (auto *host = qobject_cast<QMainWindow *>(widget())) return host->centralWidget();
    return widget();
}

CMeroMDIFrame *CMeroMDIChildFrame::MainFrame() const {
    return mdiArea() ? dynamic_cast<CMeroMDIFrame *>(mdiArea()->window()) : nullptr;
}

LResult CMeroMDIChildFrame::WindowProc(MessageId message, WParam wparam, LParam lparam) {
    switch (message) {
    case WM_MDIACTIVATE:
        // lparam holds the handle of the child being activated, so any other handle means that
        // this child loses the activation.
        OnMdiActivate(WindowHandle(lparam) == handle());
        return 0;
    case WM_SETFOCUS:
        if (record_) CurrentMessageWindow = record_;
        break;
    case WM_SIZE:
        OnSize(int(wparam), GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam));
        return 0;
    case WM_MOVE:
        if (record_) {
            // The words are read as signed numbers, since a child can lie left of or above the
            // origin: 0xFFF6 gives -10.
            record_->layoutBox->x = GET_X_LPARAM(lparam);
            record_->layoutBox->y = GET_Y_LPARAM(lparam);
        }
        return 0;
    case WM_CLOSE:
        if (record_ && !record_->closed && !MarkWindowClosed(record_)) return 0;
        DestroyWindow(handle());
        return 0;
    default:
        break;
    }
    return DefWindowProc(handle(), message, wparam, lparam);
}

void CMeroMDIChildFrame::OnMdiActivate(bool activated) {
    CMeroMDIFrame *main = MainFrame();
    if (!main || !record_) return;
    if (!main->menu_update_lock) {
        if (activated) {
            // A 0 from the activation procedure brings back the main record's own menu. Otherwise
            // this window's menu is installed if it has been built, and if not, the present menu
            // stays.
            if (!record_->Notify(record_->activateProc))
                main->InstallMenu(nullptr);
            else if (record_->menuBar && record_->menuBar->nativeMenu)
                main->InstallMenu(record_->menuBar);
            CurrentMessageWindow = record_;
        } else {
            main->InstallMenu(nullptr);
        }
    }
    ClearStatusPanes(main->Record());
}

void CMeroMDIChildFrame::OnSize(int kind, int width, int height) {
    if (!record_ || !MainFrame()) return;
    QSize client = widget() ? widget()->size() : contentsRect().size();
    ReportSizeChange(record_, kind, width, height, client.width(), client.height());
    if (!record_->view) return;
    invalidate_view(record_->view);
    // A child resized in the background must not take the focus. mdiArea() is not null here,
    // because MainFrame() found its frame through it.
    if (mdiArea()->activeSubWindow() == this) {
        record_->view->setFocus();
        // The panel stays the panel while it has the input: the main view keeps its place.
        if (record_->view != record_->panelView || !record_->activeView)
            record_->activeView = record_->view;
    }
}
