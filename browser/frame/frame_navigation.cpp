// The browser frame's navigation and ordering: Back and Forward through the visited folders,
// the sort commands, a new folder, and the keys the browser claims from its host.
#include "browser/document/browser_settings.h"
#include "browser/document/browser_utilities.h"
#include "browser/favorites/tree_history_view.h"
#include "browser/frame/browser_window.h"
#include "browser/frame/frame_message.h"
#include "browser/thumbview/browser_app_view.h"

#include "platform/gui/beep.h"
#include "platform/gui/message_box.h"

#include <QApplication>

#include <string>

namespace {

// Items, folder tree and repaint; repaint only.
constexpr int kRefreshNewFolder = 0x15, kRefreshRepaint = 0x10;

} // namespace

// The view is tested before the history, so without a folder view Back is not called and the
// history keeps its place. Either failure only beeps.
void CBrowserWindow::OnGoBack() {
    std::string path;
    auto *view = dynamic_cast<CBrowserAppView *>(m_pThumbnailView);
    if (!view || !m_history.Back(path)) {
        MessageBeep(MB_OK);
        return;
    }
    // While the flag is set OnFolderVisited returns at once, so a visit reported from inside
    // GoToFolder is not added to the history as a new one. It must be cleared afterwards, or later
    // visits would go unrecorded.
    m_history.SetNavigating(true);
    view->GoToFolder(path);
    m_history.SetNavigating(false);
}

void CBrowserWindow::OnGoForward() {
    std::string path;
    auto *view = dynamic_cast<CBrowserAppView *>(m_pThumbnailView);
    if (!view || !m_history.Forward(path)) {
        MessageBeep(MB_OK);
        return;
    }
    m_history.SetNavigating(true);
    view->GoToFolder(path);
    m_history.SetNavigating(false);
}

// A history tree that is not loaded yet is left alone: the hook from CTreeFrame::HistoryMaker
// loads and fills it when it is first switched to.
void CBrowserWindow::OnFolderVisited(const std::string &path) {
    if (m_history.IsNavigating()) return;
    m_history.Add(path);
    if (CTreeHistoryView *history = GetHistoryView(); history && history->IsLoaded())
        history->FillTree();
}

// Choosing the current key again flips the direction, and another key starts ascending: name,
// name, date gives name up, name down, date up if name was not the key before.
void CBrowserWindow::SortBy(int command) {
    auto *view = dynamic_cast<CBrowserAppView *>(m_pThumbnailView);
    if (!view) return;
    view->ClearSelection();
    if (command == m_nSortKey) {
        m_bSortAscending = !m_bSortAscending;
    } else {
        m_nSortKey = command;
        m_bSortAscending = true;
    }
    // Stopped before SetSortOrder, so that the order does not change under a running build.
    theBrowserApp().StopBuildThread();
    view->SetSortOrder(command, m_bSortAscending);
    view->RefreshView(kRefreshRepaint, false);
}

void CBrowserWindow::OnNewFolder() {
    auto *view = dynamic_cast<CBrowserAppView *>(m_pThumbnailView);
    if (!view) return;
    // An open rename is given up first, because SelectAndRename below starts one on the new
    // folder.
    if (view->IsRenaming()) view->CancelRename();
    const std::string made = CreateNewFolder(view->GetCurrentFolderPath());
    if (made.empty()) {
        ShowFrameMessage(this, CBrowserApp::LoadBrowserString(NEW_FOLDER_FAILED_STRING), MB_OK);
        return;
    }
    // The items are refreshed before SelectAndRename, which needs the new folder to be among them.
    view->RefreshView(kRefreshNewFolder, false);
    view->SelectAndRename(made);
}

// True means the key is claimed, even when nothing was done with it: Ctrl+C with the focus in the
// folder tree returns true and copies nothing, while in the thumbnail view it copies. False comes
// only from a key in the thumbnail view that the switch does not list.
bool CBrowserWindow::HandleShortcutKey(int key, Qt::KeyboardModifiers modifiers) {
    QWidget *focus = QApplication::focusWidget();
    const bool in_view = m_pThumbnailView && focus &&
                         (focus == m_pThumbnailView || m_pThumbnailView->isAncestorOf(focus));
    // Elsewhere in the browser the host's accelerators stay off, and only these act.
    if (!in_view && key != Qt::Key_F5 && key != Qt::Key_Left && key != Qt::Key_Right) return true;
    const bool alt = modifiers & Qt::AltModifier, ctrl = modifiers & Qt::ControlModifier;
    const bool shift = modifiers & Qt::ShiftModifier;
    switch (key) {
    case Qt::Key_Backspace:
        OnUpOneLevel();
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (alt) OnProperties();
        break;
    case Qt::Key_Left:
        if (alt) OnGoBack();
        break;
    case Qt::Key_Right:
        if (alt) OnGoForward();
        break;
    case Qt::Key_Insert:
        if (ctrl) OnEditCopy();
        if (shift) OnEditPaste();
        break;
    case Qt::Key_Delete:
        OnDeleteSelection();
        break;
    case Qt::Key_A:
        if (ctrl) OnSelectAll();
        break;
    case Qt::Key_C:
        if (ctrl) OnEditCopy();
        break;
    case Qt::Key_V:
        if (ctrl) OnEditPaste();
        break;
    case Qt::Key_F1:
        break;
    case Qt::Key_F2:
        OnRenameItem();
        break;
    case Qt::Key_F5:
        RefreshView();
        break;
    default:
        return false;
    }
    return true;
}
