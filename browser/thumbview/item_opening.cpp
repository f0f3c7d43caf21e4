// Opening an item of the thumbnail view by a double click or Enter: a folder, or a link to
// one, is entered through the folder tree; an image goes to the browser's own viewer when the
// settings ask for it; anything else goes to the desktop's opener. A failure is told.
#include "browser/document/browser_settings.h"
#include "browser/items/system_image.h"
#include "browser/items/vt_image.h"
#include "browser/thumbview/browser_app_view.h"
#include "browser/views/file_types.h"
#include "browser/views/viewer_stepping.h"

#include "platform/gui/message_box.h"
#include "platform/gui/window_handles.h"

#include <QMouseEvent>
#include <QString>

#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>

std::string CBrowserAppView::GetItemFullPath(CVTImage &item) {
    const std::string &path = item.GetPath();
    if (path.find('/') != std::string::npos) return path;
    std::string folder = item.GetFolder();
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder + path;
}

void CBrowserAppView::OpenItem(QPoint point) {
    if (m_pItems->GetCount() == 0) return;
    const int position = m_grid.HitTest(point, true, scrollPosition(), *this);
    if (position >= 0) OpenItemAt(position);
}

void CBrowserAppView::OpenItemAt(int position) {
    CVTImage *item = GetItem(position);
    if (!item) return;
    if (!dynamic_cast<CSystemImage *>(item)) {
        InvalidateSelection();
        SelectItem(position, SELECT_REPLACE, true);
        InvalidateItem(position);
    }
    // Shortcuts are symbolic links: one to a folder of the tree goes there, one to a file
    // opens as that file.
    const std::string own = GetItemFullPath(*item);
    std::error_code error;
    const bool link = item->HasLinkTarget() || std::filesystem::is_symlink(own, error);
    const std::string path = link ? item->GetLinkTargetData(true) : own;
    if (link && GoToFolder(path)) return;
    if (item->IsBrowsableFolder()) {
        GoToFolder(own);
        return;
    }
    // The folder's description asks that its files stand for something else.
    if (m_bNameSubstitute || path.empty()) return;
    const bool viewable = OpensInViewer(theBrowserApp().m_fileTypes.FindByFileName(path), false);
    const bool opened = theBrowserApp().m_internalImageView && viewable
                            ? ShowItemInViewer(position)
                            : BrowserApplicationHooks().openDocument(path);
    if (opened) return;
    const QString message = QStringLiteral("Cannot open %1.").arg(QString::fromStdString(path));
    MessageBox(handle_for_widget(this), message.toUtf8().constData(),
               CBrowserApp::LoadBrowserString(CBrowserApp::IDS_PRODUCT_NAME).toUtf8().constData(),
               MB_ICONSTOP);
}

void CBrowserAppView::mouseDoubleClickEvent(QMouseEvent *event) {
    if (event->button() != Qt::LeftButton) return ScrollView::mouseDoubleClickEvent(event);
    OpenItem(event->position().toPoint());
}
