#include "browser/frame/browser_window.h"

#include "browser/document/browser_profile.h"
#include "browser/document/browser_settings.h"
#include "browser/favorites/favorites.h"
#include "browser/favorites/tree_favorites_view.h"
#include "browser/thumbview/browser_app_view.h"
#include "browser/tree/tree_computer_view.h"
#include "browser/tree/tree_items.h"

#include <QResizeEvent>

#include <memory>

CBrowserWindow::CBrowserWindow(QWidget *parent) : QMainWindow(parent) {
    // A child of the docking bar, not a window of its own.
    setWindowFlags(Qt::Widget);
    m_nThumbnailSize = ReadBrowserInt(BROWSER_SECTION, "ThumbnailSize", 2);
    if (m_nThumbnailSize < 0 || m_nThumbnailSize > 3) m_nThumbnailSize = 2;
    m_bSortAscending = ReadBrowserInt(BROWSER_SECTION, "SortOrder", 1) == 1;
    m_nSortKey = ReadBrowserInt(BROWSER_SECTION, "SortKey", ID_SORT_NAME);
    m_nPaneWidth = ReadBrowserInt(BROWSER_SECTION, "PaneWidth", 160);
}

CBrowserWindow::~CBrowserWindow() {
    m_bClosing = true;
    WriteBrowserInt(BROWSER_SECTION, "ThumbnailSize", m_nThumbnailSize);
    WriteBrowserInt(BROWSER_SECTION, "SortOrder", m_bSortAscending ? 1 : 0);
    WriteBrowserInt(BROWSER_SECTION, "SortKey", m_nSortKey);
    if (m_pSplitter) m_nPaneWidth = m_pSplitter->column_size(0);
    WriteBrowserInt(BROWSER_SECTION, "PaneWidth", m_nPaneWidth);
    WriteBrowserInt(BROWSER_SECTION, "WindowHeight", m_nWindowHeight);
    if (theBrowserApp().m_browserWindow == this) theBrowserApp().m_browserWindow = nullptr;
    // The panes go while the frame is whole: the trees may still ask it for the favorites.
    delete m_pSplitter;
    m_pSplitter = nullptr;
    m_pTreeFrame = nullptr;
    m_pThumbnailView = nullptr;
}

int CBrowserWindow::OnCreate() {
    theBrowserApp().m_browserWindow = this;
    return 0;
}

bool CBrowserWindow::OnCreateClient(const PaneMakers &makers) {
    if (!m_pSplitter) {
        m_pSplitter = new CSplitterWndEx(1, 1, 2, this);
        setCentralWidget(m_pSplitter);
    }
    std::unique_ptr<CTreeFrame> trees = CTreeFrame::Create(makers.trees, m_pSplitter);
    if (!trees) return false;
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

bool CBrowserWindow::OnTimer(int id) {
    if (id != RECALC_TIMER) return false;
    if (m_pSplitter) m_pSplitter->recalc_layout();
    return true;
}

void CBrowserWindow::ActivateFrame(int) {
    if (QWidget *bar = parentWidget()) setGeometry(bar->rect());
    show();
}

bool CBrowserWindow::OnCommand(int id) {
    if (m_bClosing) return false;
    switch (id) {
    case CTreeFrame::ID_VIEW_FOLDERS:
    case CTreeFrame::ID_VIEW_FAVORITES:
    case CTreeFrame::ID_VIEW_HISTORY:
        if (m_pTreeFrame) m_pTreeFrame->OnCommand(id);
        return true;
    default:
        return false;
    }
}

bool CBrowserWindow::UpdateCommand(int id, CommandUpdate &update) const {
    return m_pTreeFrame && m_pTreeFrame->UpdateCommand(id, update);
}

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
    if (QWidget *bar = parentWidget()) m_nWindowHeight = bar->height();
}

CFavorites *CBrowserWindow::GetFavorites() {
    if (!m_pFavorites) m_pFavorites = std::make_unique<CFavorites>(this, 0);
    return m_pFavorites.get();
}

void CBrowserWindow::ReloadFavorites() {
    m_pFavorites = std::make_unique<CFavorites>(this, 0);
    if (CTreeFavoritesView *favorites = GetFavoritesView(); favorites && favorites->IsFilled())
        favorites->FillTree();
}

bool CBrowserWindow::OpenFolderPath(const std::string &path) {
    auto *view = dynamic_cast<CBrowserAppView *>(m_pThumbnailView);
    if (!view) return false;
    view->LoadFolder(path);
    return true;
}

bool CBrowserWindow::FolderIconIndices(const std::string &path, int &image, int &selectedImage) {
    auto *folders = dynamic_cast<CTreeComputerView *>(GetFolderTreeView());
    CTreeCtlData *item = folders ? folders->FindItemByPath(QString::fromStdString(path)) : nullptr;
    if (!item) return false;
    item->GetIconIndices(image, selectedImage, true);
    return true;
}
