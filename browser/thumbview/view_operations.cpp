// The thumbnail view's operations that the details view, the drag and drop classes, the image
// viewer and the frame rely on: the kind of the folder shown, inverting the selection, showing
// an item in the image viewer and stepping there, and the properties window beside it.
#include "browser/thumbview/browser_app_view.h"

#include "browser/document/browser_settings.h"
#include "browser/items/browser_names.h"
#include "browser/items/thumbnail_image.h"
#include "browser/items/vt_image.h"
#include "browser/tags/thumbnail_properties_dlg.h"
#include "browser/thumbview/key_navigation.h"
#include "browser/tree/desktop_items.h"
#include "browser/tree/local_items.h"
#include "browser/tree/physical_tree_item.h"
#include "browser/views/file_types.h"
#include "browser/views/viewer_stepping.h"

#include <QCursor>
#include <QEvent>
#include <QWidget>

#include <memory>
#include <string>

namespace {

// A missing folder gives false, and a class derived from Kind gives true, so one folder can answer
// yes to several of the questions below.
template <typename Kind> bool shows(CTreeCtlData *folder) {
    return dynamic_cast<Kind *>(folder) != nullptr;
}

// ShowProperties treats this point as a hit on the badge, for callers that have no mouse position.
const QPoint kNoPoint(-1, -1);

} // namespace

bool CBrowserAppView::IsRecycleBinFolder() {
    return shows<CRecycleTreeCtlItem>(GetCurrentFolderItem());
}
bool CBrowserAppView::IsFileSystemFolder() {
    return shows<CPhysicalTreeCtlItem>(GetCurrentFolderItem());
}
bool CBrowserAppView::IsDesktopFolder() {
    return shows<CPhysicalDesktopCtlItem>(GetCurrentFolderItem());
}
bool CBrowserAppView::IsDriveFolder() {
    return shows<CDriveTreeCtlItem>(GetCurrentFolderItem());
}
bool CBrowserAppView::IsLocalFolder() {
    return shows<CPhysicalLocalCtlItem>(GetCurrentFolderItem());
}
bool CBrowserAppView::IsSpecialFolder() {
    return shows<CPhysicalSpecialCtlItem>(GetCurrentFolderItem());
}
bool CBrowserAppView::IsCDRomFolder() {
    return shows<CCDRomTreeCtlItem>(GetCurrentFolderItem());
}

// Each item changes its state, so the whole view is repainted rather than single items.
void CBrowserAppView::InvertSelection() {
    m_selection.Invert(m_pItems->GetCount());
    invalidate();
}

// Without a target a move does nothing, except that direction 4 still repaints the selected items.
void CBrowserAppView::MoveFocus(int direction) {
    const int target = MoveFocusTarget(direction, m_selection, m_pItems->GetCount() - 1);
    if (target < 0 && direction != 4) return;
    InvalidateSelection();
    if (target < 0) return;
    SelectItem(target, SELECT_REPLACE, true);
    InvalidateItem(target);
}

// The selection changes only after the viewer has taken the picture, so a folder, an unsuitable
// file type or a refusal leaves the view as it was. The type is looked up from the link target's
// path, not from the item's own name.
bool CBrowserAppView::ShowItemInViewer(int position) {
    CVTImage *item = GetItem(position);
    // A folder is never a picture, whatever its name ends with.
    if (!item || item->IsBrowsableFolder()) return false;
    const std::string path = item->GetLinkTargetData(false);
    if (!OpensInViewer(theBrowserApp().m_fileTypes.FindByFileName(path), false)) return false;
    if (!BrowserApplicationHooks().showImage(this, path)) return false;
    for (int selected : std::vector<int>(m_selection.Indices()))
        if (selected != position) InvalidateItem(selected);
    m_selection.Select(position, SELECT_REPLACE);
    InvalidateItem(position);
    EnsureItemVisible(position);
    // A pinned properties window follows to the new item; an unpinned one is hidden.
    if (m_pPropertiesDlg && m_pPropertiesDlg->isVisible()) {
        if (m_pPropertiesDlg->IsPinned())
            ShowProperties(kNoPoint, false);
        else
            m_pPropertiesDlg->hide();
    }
    return true;
}

// StepViewer tries positions through ShowItemInViewer, which also moves the selection, so nothing
// is left to select here. The old item is marked for repainting first, while its index is known.
bool CBrowserAppView::ShowAdjacentImage(bool forward) {
    const int current = m_selection.GetSelectionAt(-1, false);
    if (current >= 0) InvalidateItem(current);
    return StepViewer(current, forward, m_pItems->GetCount(),
                      [this](int position) { return ShowItemInViewer(position); }) >= 0;
}

void CBrowserAppView::ShowImageProperties() {
    if (!m_selection.IsEmpty()) ShowProperties(kNoPoint, true);
}

// Needs an existing m_pPropertiesDlg; the callers test or create it first.
void CBrowserAppView::DescribeInPropertiesDialog(CVTImage &item) {
    std::string text;
    item.GetFileDescription(text);
    m_pPropertiesDlg->FormatProperties(text, true);
}

// Wraps the shown folder in a temporary item so that it takes the same route as a selected one.
// SetFolder has to come before the description is read.
void CBrowserAppView::DescribeFolderInPropertiesDialog() {
    CThumbnailImage folder(std::make_unique<CBrowserFileName>(m_strFolder, false), 0, 0);
    folder.SetFolder(true);
    DescribeInPropertiesDialog(folder);
}

// The badge is stored in content coordinates, so the scroll offset is subtracted before
// repainting: a badge at y 500 with the view scrolled by 400 is repainted around y 100, 2 pixels
// wider on each side. Emptying the rectangle makes a second call do nothing.
void CBrowserAppView::ErasePropertiesBadge() {
    if (m_rcPropertiesBadge.isEmpty()) return;
    const QRect area = m_rcPropertiesBadge.adjusted(-2, -2, 2, 2).translated(-scrollPosition());
    invalidate(&area);
    m_rcPropertiesBadge = QRect();
}

// When a watched window is minimized, the properties window is unpinned and hidden with it. The
// event still goes on to the base class.
bool CBrowserAppView::eventFilter(QObject *watched, QEvent *event) {
    auto *window = qobject_cast<QWidget *>(watched);
    if (event->type() == QEvent::WindowStateChange && window && window->isMinimized() &&
        m_pPropertiesDlg) {
        m_pPropertiesDlg->SetPinned(false);
        m_pPropertiesDlg->hide();
    }
    return ScrollView::eventFilter(watched, event);
}

// Returns whether the point hit the badge, whatever happens to the window. With one item selected,
// a hit or force opens the window or updates a pinned one; otherwise only a visible pinned window
// is updated. With none or several selected, an existing window that is pinned, or any existing
// one under force, describes the folder.
bool CBrowserAppView::ShowProperties(QPoint point, bool force) {
    const bool on_badge = point == kNoPoint || m_rcPropertiesBadge.contains(point);
    if (m_selection.GetCount() == 1) {
        CVTImage *item = GetItem(m_selection.GetSelectionAt(-1, false));
        if (on_badge || force) {
            // Created on first use, so the other methods must expect a null pointer.
            if (!m_pPropertiesDlg) {
                m_pPropertiesDlg = std::make_unique<CThumbnailPropertiesDlg>();
                m_pPropertiesDlg->setWindowFlag(Qt::WindowStaysOnTopHint);
                // Keeps the keyboard focus in the view, so the arrow keys go on moving the
                // selection.
                m_pPropertiesDlg->setAttribute(Qt::WA_ShowWithoutActivating);
            }
            // A window the user opened and left unpinned is not changed.
            if (m_pPropertiesDlg->isVisible() && !m_pPropertiesDlg->IsPinned()) return on_badge;
            if (item) DescribeInPropertiesDialog(*item);
            // A hidden window reopens unpinned, and its text is already set when it appears.
            if (!m_pPropertiesDlg->isVisible()) {
                m_pPropertiesDlg->SetPinned(false);
                m_pPropertiesDlg->show();
            }
            return on_badge;
        }
        if (m_pPropertiesDlg && m_pPropertiesDlg->isVisible() && m_pPropertiesDlg->IsPinned()) {
            if (item) DescribeInPropertiesDialog(*item);
            return on_badge;
        }
        // Here the window is pinned but hidden, since the visible case returned above.
        if (m_pPropertiesDlg && m_pPropertiesDlg->IsPinned()) DescribeFolderInPropertiesDialog();
        ErasePropertiesBadge();
        return on_badge;
    }
    if (m_pPropertiesDlg && (m_pPropertiesDlg->IsPinned() || force))
        DescribeFolderInPropertiesDialog();
    ErasePropertiesBadge();
    return on_badge;
}

// The flag is set only when a visible window was really hidden, so RestorePropertiesDialog does
// not open one the user had closed.
void CBrowserAppView::HidePropertiesDialog() {
    if (!m_pPropertiesDlg || !m_pPropertiesDlg->isVisible()) return;
    m_pPropertiesDlg->hide();
    m_bPropertiesHiddenForViewer = true;
}

void CBrowserAppView::RestorePropertiesDialog() {
    if (!m_bPropertiesHiddenForViewer || !m_pPropertiesDlg || m_pPropertiesDlg->isVisible()) return;
    m_pPropertiesDlg->show();
    m_bPropertiesHiddenForViewer = false;
}

// The point is in view coordinates and m_rcHot in content coordinates, so the scroll position is
// added before the test.
void CBrowserAppView::SetViewCursor(QPoint point) {
    const bool hot = m_rcHot.width() > 0 && m_rcHot.contains(point + scrollPosition());
    setCursor(hot ? Qt::PointingHandCursor : Qt::ArrowCursor);
}
