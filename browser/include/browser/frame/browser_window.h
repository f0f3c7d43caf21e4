// The media browser's frame window in the docking bar: a two-column splitter with the tree
// frame on the left and the thumbnail view on the right, the back and forward history and the
// view settings, read at construction and written when the window goes. A thumbnail view
// that cannot be made leaves the frame working without one.
#pragma once

#include "browser/document/navigation_history.h"
#include "browser/favorites/favorites_host.h"
#include "browser/frame/splitter_wnd_ex.h"
#include "browser/frame/tree_frame.h"

#include <QMainWindow>

#include <memory>
#include <string>

class CFavorites;
class CTreeFavoritesView;
class CTreeHistoryView;

class CBrowserWindow : public QMainWindow, public FavoritesHost {
public:
    static constexpr int ID_SORT_NAME = 42139;
    static constexpr int RECALC_TIMER = 0x404;
    static constexpr int ID_EDIT_COPY = 57634, ID_EDIT_CUT = 57635, ID_EDIT_PASTE = 57637;
    static constexpr int ID_OPEN_ITEM = 60301;

    struct PaneMakers {
        CTreeFrame::Makers trees;
        // May be empty or fail.
        CSplitterWndEx::ViewMaker thumbnails;
    };

    explicit CBrowserWindow(QWidget *parent = nullptr);
    ~CBrowserWindow() override;

    // Registers the window with the settings object.
    int OnCreate();
    // False when the splitter or the tree frame cannot be made.
    bool OnCreateClient(const PaneMakers &makers);
    // Timers other than the layout's are not the frame's.
    bool OnTimer(int id);
    // Shown maximized within its parent, whatever the show command.
    void ActivateFrame(int showCommand);
    // False for a command the frame does not take.
    bool OnCommand(int id);
    bool UpdateCommand(int id, CommandUpdate &update) const;
    // The file clipboard: whether the next paste or drop copies is kept in m_bPasteCopies.
    void OnEditCopy();
    void OnEditCut();
    void OnEditPaste();
    // The first selected item opened by the desktop; a failure is told in a stop message.
    void OnOpenItem();

    QWidget *GetThumbnailView() const { return m_pThumbnailView; }
    CTreeFrame *GetTreeFrame() const { return m_pTreeFrame; }
    QWidget *GetFolderTreeView() const;
    CTreeFavoritesView *GetFavoritesView() const;
    CTreeHistoryView *GetHistoryView() const;
    CSplitterWndEx *GetSplitter() const { return m_pSplitter; }
    CNavigationHistory &History() { return m_history; }
    // The history's nearest entry one level below the folder, later entries first.
    bool FindChildInHistory(const std::string &folder, std::string &found) const {
        return m_history.FindChildEntry(folder, found);
    }

    // FavoritesHost: the store made on first use; the frame has no favorites toolbar, so no
    // button is added.
    QWidget *Window() override { return this; }
    CFavorites *GetFavorites() override;
    int AddFavoritesBarButton(int, const std::string &, const QString &, const std::string &, int,
                              const QString &) override {
        return 0;
    }
    void ClearFavoriteMenuItems() override {}
    void ReloadFavorites() override;
    bool OpenFolderPath(const std::string &path) override;
    bool FolderIconIndices(const std::string &path, int &image, int &selectedImage) override;
    bool IsRefreshing() const { return m_bRefreshing != 0; }

    int m_nThumbnailSize = 2; // 0 icons, 1 small, 2 medium, 3 large
    int m_nSortKey = 0;
    bool m_bSortAscending = true;
    int m_nWindowHeight = 200;
    int m_bMonitorDrives = 1;
    int m_bDetails = 0;
    int m_bPasteCopies = 0;
    int m_bPasteCopiesSaved = 0;
    int m_nPaneWidth = 160;

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    CNavigationHistory m_history{500};
    CSplitterWndEx *m_pSplitter = nullptr;
    QWidget *m_pThumbnailView = nullptr;
    CTreeFrame *m_pTreeFrame = nullptr;
    std::unique_ptr<CFavorites> m_pFavorites;
    int m_bRefreshing = 0;
    // Set while the window goes: commands then get only the base routing.
    bool m_bClosing = false;
};
