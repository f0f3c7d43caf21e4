// The view's cursors for its tools, the shell's menu of the viewed file, and files dropped on
// the view, which it opens and never copies or moves.
#include "browser/viewer/img_view.h"

#include "browser/document/browser_settings.h"
#include "browser/options/browser_options_target.h"
#include "browser/tree/item_ids.h"
#include "browser/viewer/tools_dialog_bar.h"
#include "platform/gui/cursors.h"
#include "platform/gui/resource_packs.h"
#include "platform/shell/shell_context_menu.h"

#include <QContextMenuEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>
#include <QUrl>

namespace {

enum : std::uint32_t {
    kPanReadyCursor = 1077,
    kPanDraggingCursor = 1076,
    kZoomInCursor = 1034,
    kZoomOutCursor = 1035,
    kPickerCursor = 1036,
};
constexpr int kFirstMenuCommand = 1, kLastMenuCommand = 30000;
constexpr int kRefreshKeepingScroll = 0x1005;

std::optional<QCursor> PackCursor(std::uint32_t id) {
    const int loaded = load_pack_cursor(PROGRAM_MODULE, id);
    return loaded ? cursor_of_id(loaded) : std::nullopt;
}

// The first file a drag carries; empty when it carries none.
QString FirstDroppedFile(const QMimeData *data) {
    if (!data || !data->hasUrls()) return {};
    const QList<QUrl> urls = data->urls();
    return urls.isEmpty() || !urls.front().isLocalFile() ? QString() : urls.front().toLocalFile();
}

} // namespace

void CImgView::LoadCursors() {
    m_panReady = PackCursor(kPanReadyCursor);
    m_panDragging = PackCursor(kPanDraggingCursor);
    m_zoomIn = PackCursor(kZoomInCursor);
    m_zoomOut = PackCursor(kZoomOutCursor);
    m_picker = PackCursor(kPickerCursor);
}

bool CImgView::OnImage(QPoint image_point, bool ends_included) const {
    if (!m_bitmap || image_point.x() < 0 || image_point.y() < 0) return false;
    const int width = m_bitmap->ShownWidth(), height = m_bitmap->ShownHeight();
    return ends_included ? image_point.x() <= width && image_point.y() <= height
                         : image_point.x() < width && image_point.y() < height;
}

std::optional<QCursor> CImgView::CursorAt(QPoint client) const {
    const QCursor arrow(Qt::ArrowCursor);
    if (m_menuOpen || !viewport()->rect().contains(client)) return arrow;
    if (m_idle && m_bitmap && !OnImage(ClientToImage(client, true), false)) return arrow;
    if (m_tool == TOOL_COLOUR) return m_picker;
    if (CanPan()) return m_buttonDown ? m_panDragging : m_panReady;
    if (m_tool == TOOL_PAN) return arrow;
    if (m_tool == TOOL_ZOOM) return m_zoomIn;
    if (m_tool == TOOL_ZOOM_OUT) return m_zoomOut;
    return std::nullopt;
}

void CImgView::UpdateCursor(QPoint client) {
    const std::optional<QCursor> cursor = CursorAt(client);
    if (cursor)
        viewport()->setCursor(*cursor);
    else
        viewport()->unsetCursor();
}

void CImgView::contextMenuEvent(QContextMenuEvent *event) {
    if (m_menuOpen || !m_idle || !m_bitmap) return;
    // The zoom tools zoom out; elsewhere, and off the picture, the file's menu opens.
    if (ZoomAtPoint(viewport()->mapFromGlobal(event->globalPos()), false, false, true)) return;
    ShowFileMenu(event->globalPos());
}

void CImgView::ShowFileMenu(QPoint screen) {
    const QFileInfo file(m_fileName);
    const std::shared_ptr<ShellFolder> desktop = ShellDesktopFolder();
    if (!desktop) return;
    const ItemIdListPtr folder_id =
        ParsePathToItemIdList(desktop.get(), file.absolutePath().toStdString());
    std::shared_ptr<ShellFolder> folder;
    if (!folder_id || FAILED(desktop->BindToObject(*folder_id, folder)) || !folder) return;
    const ItemIdListPtr item = ParsePathToItemIdList(folder.get(), file.fileName().toStdString());
    if (!item) return;
    ShellContextMenu shell_menu(folder, {*item}, this);
    QMenu menu(this);
    shell_menu.QueryContextMenu(&menu, kFirstMenuCommand, kLastMenuCommand);
    viewport()->setCursor(Qt::ArrowCursor);
    m_menuOpen = true;
    const QAction *chosen = menu.exec(screen);
    m_menuOpen = false;
    const int command = chosen ? chosen->data().toInt() : 0;
    if (command >= kFirstMenuCommand && command <= kLastMenuCommand) {
        shell_menu.InvokeCommand(command - kFirstMenuCommand);
        OptionsViewerHooks().refreshView(kRefreshKeepingScroll, false);
    }
    // Deleted or moved away from the menu: on to the next file, as the Next button goes.
    if (!QFileInfo::exists(m_fileName) && m_toolsBar)
        m_toolsBar->OnCommand(ToolsDialogBar::ID_NEXT);
}

bool CImgView::IsViewableDrop(const QMimeData *data) {
    const QString path = FirstDroppedFile(data);
    if (path.isEmpty() || !QFileInfo(path).isFile()) return false;
    const CFileType *type = theBrowserApp().m_fileTypes.FindByFileName(path.toStdString());
    return type && type->m_nThumbnailMethod == CFileType::METHOD_IMAGING_KIT;
}

void CImgView::dragEnterEvent(QDragEnterEvent *event) {
    // Entering must be accepted for the moves to arrive; each move says what a drop would do.
    dragMoveEvent(event);
}

void CImgView::dragMoveEvent(QDragMoveEvent *event) {
    if (!IsViewableDrop(event->mimeData())) return event->ignore();
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void CImgView::dropEvent(QDropEvent *event) {
    const QString path = FirstDroppedFile(event->mimeData());
    if (path.isEmpty() || !QFileInfo::exists(path)) return event->ignore();
    // The source is told nothing was done, so that it never removes what it dragged.
    event->setDropAction(Qt::IgnoreAction);
    event->accept();
    Q_EMIT fileDropped(path);
}
