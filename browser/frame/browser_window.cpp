/*
 * Holds the browser frame together: a splitter with the folder trees on the left and the thumbnail
 * view on the right, and the routing of commands to them. The constructor reads the saved settings
 * and the menu, OnCreate registers the frame and makes the bars, OnCreateClient makes the two
 * panes, and the destructor writes the settings back. OnCommand carries out an id, while
 * UpdateCommand tells from the frame's state whether it is enabled or marked. The thumbnail pane
 * is cast to the interface needed at the point of use, so handlers that need it do nothing while
 * it is null.
 */
#include "browser/frame/browser_window.h"

#include "browser/document/browser_profile.h"
#include "browser/document/browser_settings.h"
#include "browser/favorites/favorites.h"
#include "browser/favorites/tree_favorites_view.h"
#include "browser/frame/address_box.h"
#include "browser/frame/file_clipboard_commands.h"
#include "browser/frame/mount_watch.h"
#include "browser/thumbview/browser_app_view.h"
#include "browser/thumbview/selection_list.h"
#include "browser/tree/tree_computer_view.h"
#include "browser/tree/tree_items.h"
#include "browser/views/thumbnail_list_controller.h"
#include "browser/views/thumbnail_view_access.h"

#include "platform/gui/image_lists.h"
#include "platform/gui/menus.h"
#include "platform/gui/resource_menus.h"
#include "platform/gui/resource_packs.h"
#include "platform/shell/file_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QResizeEvent>
#include <QtGlobal>

#include <memory>

CBrowserWindow::CBrowserWindow(QWidget *parent) : QMainWindow(parent) {
    // A child of the docking bar, not a window of its own.
    setWindowFlags(Qt::Widget);
    m_nThumbnailSize = ReadBrowserInt(BROWSER_SECTION, "ThumbnailSize", 2);
    // The size is an index from 0 to 3, the range ThumbnailSizeOfCommand returns. A stored 7 or -1
    // becomes 2, the same as no stored value.
    if (m_nThumbnailSize < 0 || m_nThumbnailSize > 3) m_nThumbnailSize = 2;
    // Only a stored 1 means ascending; any other number gives descending.
    m_bSortAscending = ReadBrowserInt(BROWSER_SECTION, "SortOrder", 1) == 1;
    m_nSortKey = ReadBrowserInt(BROWSER_SECTION, "SortKey", ID_SORT_NAME);
    m_nPaneWidth = ReadBrowserInt(BROWSER_SECTION, "PaneWidth", 160);
    m_menu = std::make_unique<Menu>(Menu::Kind::popup);
    std::string error;
    if (const auto entries = load_resource_menu(PROGRAM_MODULE, MENU_RESOURCE, &error))
        build_menu(*m_menu, *entries);
    else // the bars then go without the view-mode drop-down and the favorites menu
        qWarning("browser menu %u: %s", MENU_RESOURCE, error.c_str());
}

CBrowserWindow::~CBrowserWindow() {
    // From here OnCommand refuses every id, so a command that arrives while the panes are being
    // torn down does not reach them.
    m_bClosing = true;
    WriteBrowserInt(BROWSER_SECTION, "ThumbnailSize", m_nThumbnailSize);
    WriteBrowserInt(BROWSER_SECTION, "SortOrder", m_bSortAscending ? 1 : 0);
    WriteBrowserInt(BROWSER_SECTION, "SortKey", m_nSortKey);
    // The width must be read before the splitter is deleted. If the panes were never made, the
    // width read at the start is written back unchanged.
    if (m_pSplitter) m_nPaneWidth = m_pSplitter->column_size(0);
    WriteBrowserInt(BROWSER_SECTION, "PaneWidth", m_nPaneWidth);
    WriteBrowserInt(BROWSER_SECTION, "WindowHeight", m_nWindowHeight);
    // Another frame may have registered itself since; its pointer is left alone.
    if (theBrowserApp().m_browserWindow == this) theBrowserApp().m_browserWindow = nullptr;
    // The panes go while the frame is whole: the trees may still ask it for the favorites.
    delete m_pSplitter;
    // Cleared so that the tree getters answer null, and the casts of the view fail cleanly, for
    // whatever still calls the frame during the rest of its destruction.
    m_pSplitter = nullptr;
    m_pTreeFrame = nullptr;
    m_pThumbnailView = nullptr;
}

int CBrowserWindow::OnCreate() {
    // Registered before the bars are made, so code that looks the frame up through the application
    // finds it during CreateBars, whose result is the result of the whole call.
    theBrowserApp().m_browserWindow = this;
    WatchSystem();
    AttachFrameWindow();
    return CreateBars();
}

// Returns false only when the trees cannot be made. The splitter then stays as the central widget
// and a second call uses it again. A missing thumbnail view is no failure: the frame runs with
// m_pThumbnailView null.
bool CBrowserWindow::OnCreateClient(const PaneMakers &makers) {
    if (!m_pSplitter) {
        m_pSplitter = new CSplitterWndEx(1, 1, 2, this);
        setCentralWidget(m_pSplitter);
    }
    std::unique_ptr<CTreeFrame> trees = CTreeFrame::Create(makers.trees, m_pSplitter);
    if (!trees) return false;
    // The trees stay owned by the local pointer until they have the saved width; release() then
    // gives them up just before they become the left pane.
    trees->resize(m_nPaneWidth, trees->height());
    m_pTreeFrame = trees.release();
    m_pSplitter->set_pane(0, 0, m_pTreeFrame);
    int id = m_pSplitter->AddView(0, 1, makers.thumbnails);
    m_pThumbnailView = m_pSplitter->GetViewById(id);
    m_pSplitter->set_column_info(0, m_nPaneWidth, 0);
    m_pSplitter->recalc_layout();
    if (m_pThumbnailView) m_pThumbnailView->setFocus();
    return true;
}

// True means the timer was the frame's own. The settle timer started by OnSettingChange ends here,
// so a burst of font or screen changes costs one layout.
bool CBrowserWindow::OnTimer(int id) {
    if (id != RECALC_TIMER) return false;
    if (m_pSplitter) m_pSplitter->recalc_layout();
    return true;
}

void CBrowserWindow::ActivateFrame(int) {
    // Fills the docking bar that holds the frame; without a parent the geometry stays as it is.
    if (QWidget *bar = parentWidget()) setGeometry(bar->rect());
    show();
}

// True means the id belongs to the frame, not that anything happened: ID_EDIT_PASTE returns true
// even with no files on the clipboard. False leaves the id to the caller.
bool CBrowserWindow::OnCommand(int id) {
    if (m_bClosing) return false;
    switch (id) {
    case CTreeFrame::ID_VIEW_FOLDERS:
    case CTreeFrame::ID_VIEW_FAVORITES:
    case CTreeFrame::ID_VIEW_HISTORY:
        if (m_pTreeFrame) m_pTreeFrame->OnCommand(id);
        return true;
    case ID_EDIT_COPY:
        OnEditCopy();
        return true;
    case ID_EDIT_CUT:
        OnEditCut();
        return true;
    case ID_EDIT_PASTE:
        OnEditPaste();
        return true;
    case ID_OPEN_ITEM:
        OnOpenItem();
        return true;
    case ID_UP_ONE_LEVEL:
        OnUpOneLevel();
        return true;
    case ID_VIEW_ICONS:
    case ID_VIEW_SMALL:
    case ID_VIEW_MEDIUM:
    case ID_VIEW_LARGE:
    case ID_VIEW_DETAILS:
        SetViewMode(id);
        return true;
    case ID_SELECT_ALL:
        OnSelectAll();
        return true;
    case ID_SELECT_NONE:
        OnSelectNone();
        return true;
    case ID_INVERT_SELECTION:
        OnInvertSelection();
        return true;
    case ID_DELETE:
        OnDeleteSelection();
        return true;
    case ID_REFRESH:
        RefreshView();
        return true;
    case ID_PROPERTIES:
        OnProperties();
        return true;
    case ID_GO:
        if (m_pAddressBox) m_pAddressBox->GoToTypedAddress();
        return true;
    case ID_BACK:
        OnGoBack();
        return true;
    case ID_FORWARD:
        OnGoForward();
        return true;
    case ID_SORT_NAME:
    case ID_SORT_DATE:
    case ID_SORT_SIZE:
    case ID_SORT_TYPE:
    case ID_SORT_HEIGHT:
    case ID_SORT_WIDTH:
    case ID_SORT_BITS:
        SortBy(id);
        return true;
    case ID_NEW_FOLDER:
        OnNewFolder();
        return true;
    case ID_OPTIONS:
    case ID_OPTIONS_MENU:
    case ID_OPTIONS_VIEW:
    case ID_OPTIONS_VIEWER:
        theBrowserApp().ShowOptionsDialog(0, 1);
        return true;
    default:
        break;
    }
    // The favorites take a contiguous range of ids, and the offset into it is the index:
    // FAVORITE_COMMAND_BASE + 3 calls OpenFavorite(3). The test comes after the switch, so a fixed
    // id is matched first.
    if (id >= FAVORITE_COMMAND_BASE && id <= LAST_FAVORITE_COMMAND) {
        OpenFavorite(id - FAVORITE_COMMAND_BASE);
        return true;
    }
    return false;
}

// The tree frame is asked first and its answer is final. False means that neither knows the id,
// and the frame has then left update untouched.
bool CBrowserWindow::UpdateCommand(int id, CommandUpdate &update) const {
    if (m_pTreeFrame && m_pTreeFrame->UpdateCommand(id, update)) return true;
    auto *view = dynamic_cast<CBrowserAppView *>(m_pThumbnailView);
    switch (id) {
    case ID_VIEW_ICONS:
    case ID_VIEW_SMALL:
    case ID_VIEW_MEDIUM:
    case ID_VIEW_LARGE:
        update.enabled = true;
        // Details mode also keeps the size at 0, the value for icons. Without the test of
        // m_bDetails both ID_VIEW_ICONS and ID_VIEW_DETAILS would be marked.
        update.radio = !m_bDetails && m_nThumbnailSize == ThumbnailSizeOfCommand(id);
        return true;
    case ID_VIEW_DETAILS:
        update.enabled = true;
        update.radio = m_bDetails != 0;
        return true;
    case ID_PROPERTIES:
        update.enabled = view && view->GetSelection().GetCount() == 1;
        return true;
    case ID_SELECT_ALL:
    case ID_SELECT_NONE:
        update.enabled = view && view->GetItems().GetCount() > 0;
        return true;
    case ID_EDIT_CUT:
    case ID_DELETE:
        // The null test has to stand first, because the later operands dereference the view.
        update.enabled = view && !view->SubstitutesNames() && CanDeleteFirstSelected(*view);
        return true;
    case ID_BACK:
        update.enabled = m_history.CanGoBack();
        return true;
    case ID_FORWARD:
        update.enabled = m_history.CanGoForward();
        return true;
    case ID_SORT_NAME:
    case ID_SORT_DATE:
    case ID_SORT_SIZE:
    case ID_SORT_TYPE:
    case ID_SORT_HEIGHT:
    case ID_SORT_WIDTH:
    case ID_SORT_BITS:
        // Icons have no picture to measure.
        update.enabled = m_nThumbnailSize != 0 ||
                         !(id == ID_SORT_HEIGHT || id == ID_SORT_WIDTH || id == ID_SORT_BITS);
        update.radio = id == m_nSortKey && m_bSortAscending;
        return true;
    case ID_UP_ONE_LEVEL:
    case ID_INVERT_SELECTION:
    case ID_CHANGE_VIEW:
    case ID_EDIT_COPY:
    case ID_EDIT_PASTE:
    case ID_GO:
        update.enabled = true;
        return true;
    default:
        break;
    }
    if (id >= FAVORITE_COMMAND_BASE && id <= LAST_FAVORITE_COMMAND) {
        update.enabled = true;
        return true;
    }
    return false;
}

// The paste flag changes only once the files are on the clipboard. A refused copy, such as one
// with nothing selected, leaves the flag of the earlier copy or cut in force.
void CBrowserWindow::OnEditCopy() {
    auto *view = dynamic_cast<ThumbnailViewAccess *>(m_pThumbnailView);
    if (!view || !PutSelectionOnClipboard(*view, false)) return;
    m_bPasteCopiesSaved = m_bPasteCopies;
    m_bPasteCopies = 1;
}

void CBrowserWindow::OnEditCut() {
    auto *view = dynamic_cast<ThumbnailViewAccess *>(m_pThumbnailView);
    if (!view || !PutSelectionOnClipboard(*view, true)) return;
    m_bPasteCopiesSaved = m_bPasteCopies;
    m_bPasteCopies = 0;
}

// m_bPasteCopies is set for the length of the drop only and then restored. Say a cut here left it
// 0 and another program then put files up for copying: the frame no longer owns the clipboard,
// PasteCopies gives true, the drop runs with 1, and the flag goes back to 0.
void CBrowserWindow::OnEditPaste() {
    auto *view = dynamic_cast<CBrowserAppView *>(m_pThumbnailView);
    const QClipboard *clipboard = QGuiApplication::clipboard();
    const QMimeData *data = clipboard->mimeData();
    if (!view || !data) return;
    const ClipboardFiles files = ReadFileClipboard(*data);
    const int kept = m_bPasteCopies;
    m_bPasteCopies = PasteCopies(files, clipboard->ownsClipboard(), m_bPasteCopies != 0) ? 1 : 0;
    PasteFiles(*view, files);
    m_bPasteCopies = kept;
}

void CBrowserWindow::OnOpenItem() {
    if (auto *view = dynamic_cast<ThumbnailViewAccess *>(m_pThumbnailView))
        OpenFirstSelectedItem(*view);
}

// Null before OnCreateClient has made the trees and again once the destructor has deleted them, so
// callers must test the result.
QWidget *CBrowserWindow::GetFolderTreeView() const {
    return m_pTreeFrame ? m_pTreeFrame->GetFolderTreeView() : nullptr;
}

CTreeFavoritesView *CBrowserWindow::GetFavoritesView() const {
    return m_pTreeFrame ? m_pTreeFrame->GetFavoritesView() : nullptr;
}

CTreeHistoryView *CBrowserWindow::GetHistoryView() const {
    return m_pTreeFrame ? m_pTreeFrame->GetHistoryView() : nullptr;
}

void CBrowserWindow::resizeEvent(QResizeEvent *e) {
    QMainWindow::resizeEvent(e);
    LayoutBars(e->size().width());
}

// Makes the store at first use. The frame keeps ownership, and LoadFavorites or ReloadFavorites
// may replace the store, so the pointer must not be held across those calls.
CFavorites *CBrowserWindow::GetFavorites() {
    if (!m_pFavorites) m_pFavorites = std::make_unique<CFavorites>(this, 0);
    return m_pFavorites.get();
}

bool CBrowserWindow::OpenFolderPath(const std::string &path) {
    auto *view = dynamic_cast<CBrowserAppView *>(m_pThumbnailView);
    if (!view) return false;
    view->LoadFolder(path);
    return true;
}

// When the tree or the item is not found the result is false and both indices keep the values the
// caller gave them.
bool CBrowserWindow::FolderIconIndices(const std::string &path, int &image, int &selectedImage) {
    auto *folders = dynamic_cast<CTreeComputerView *>(GetFolderTreeView());
    CTreeCtlData *item = folders ? folders->FindItemByPath(QString::fromStdString(path)) : nullptr;
    if (!item) return false;
    item->GetIconIndices(image, selectedImage, true);
    return true;
}
