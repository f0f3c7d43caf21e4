// The media browser's frame window in the docking bar: a two-column splitter with the tree
// frame on the left and the thumbnail view on the right, the back and forward history and the
// view settings, read at construction and written when the window goes. A thumbnail view
// that cannot be made leaves the frame working without one.
#pragma once

#include "browser/document/navigation_history.h"
#include "browser/favorites/favorite_files.h"
#include "browser/favorites/favorites_host.h"
#include "browser/frame/splitter_wnd_ex.h"
#include "browser/frame/tree_frame.h"

#include "platform/base/movable_memory.h"
#include "platform/gui/message_ids.h"
#include "platform/gui/message_params.h"

#include <QMainWindow>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

class CAddressBox;
class ImageList;
class Menu;
class CFavorites;
class CRebarToolbar;
class QAction;
class QMenu;
class MountWatch;
class QTimer;
class QToolButton;
class CTreeFavoritesView;
class CTreeHistoryView;

class CBrowserWindow : public QMainWindow, public FavoritesHost {
public:
    static constexpr int ID_SORT_NAME = 42139;
    static constexpr std::uint32_t MENU_RESOURCE = 131;
    static constexpr int FAVORITES_POPUP = 3, VIEW_MODES_POPUP = 4;
    static constexpr int RECALC_TIMER = 0x404;
    static constexpr int ID_EDIT_COPY = 57634, ID_EDIT_CUT = 57635, ID_EDIT_PASTE = 57637;
    static constexpr int ID_OPEN_ITEM = 60301;
    static constexpr int ID_BACK = 42346, ID_FORWARD = 42347, ID_UP_ONE_LEVEL = 42348;
    static constexpr int ID_PROPERTIES = 42345, ID_CHANGE_VIEW = 42120, ID_OPTIONS = 42298;
    static constexpr int ID_OPTIONS_MENU = 42117, ID_OPTIONS_VIEW = 42451,
                         ID_OPTIONS_VIEWER = 60302;
    static constexpr int ID_GO = 42253;
    static constexpr int ID_VIEW_ICONS = 42160, ID_VIEW_SMALL = 42121, ID_VIEW_MEDIUM = 42122,
                         ID_VIEW_LARGE = 42123, ID_VIEW_DETAILS = 42427;
    static constexpr int ID_SELECT_ALL = 57642, ID_DELETE = 42322, ID_REFRESH = 32869;
    // The favorites' commands: FAVORITE_COMMAND_BASE + index.
    static constexpr int LAST_FAVORITE_COMMAND = 56000;
    static constexpr int ID_NEW_FOLDER = 42149, ID_SELECT_NONE = 57632, ID_INVERT_SELECTION = 42328;
    static constexpr int ID_SORT_DATE = 42145, ID_SORT_SIZE = 42147, ID_SORT_TYPE = 42142,
                         ID_SORT_HEIGHT = 42143, ID_SORT_WIDTH = 42144, ID_SORT_BITS = 42146;
    static constexpr std::uint32_t NEW_FOLDER_FAILED_STRING = 42155;
    // The thumbnail size a view-mode command stands for: 0 icons to 3 large.
    static int ThumbnailSizeOfCommand(int id);

    struct PaneMakers {
        CTreeFrame::Makers trees;
        // May be empty or fail.
        CSplitterWndEx::ViewMaker thumbnails;
    };

    explicit CBrowserWindow(QWidget *parent = nullptr);
    ~CBrowserWindow() override;

    // Registers the window with the settings object and makes it a window of its own class.
    int OnCreate();
    // A drive's root posted by the folder tree goes to the view's drive monitors; the rest is
    // the default's.
    LResult WindowProc(MessageId message, WParam wparam, LParam lparam);
    // The block with the root is the frame's and freed here.
    void OnWatchDrive(MemHandle block);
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

    // The three bands: the main toolbar, the favorites toolbar beside it and, below, the
    // address box with Go. -1 when a band cannot be made.
    int CreateBars();
    // The main toolbar keeps its buttons up to Options and the favorites band takes the rest;
    // the address box reaches to Go but stays at least 150 pixels wide.
    void LayoutBars(int width);
    // The bars' buttons enabled and checked as the commands' states say.
    void UpdateBars();
    // The same for a menu of the frame's commands, its sub-menus too.
    void UpdateMenu(QMenu &menu) const;
    CAddressBox *GetAddressBar() const { return m_pAddressBox; }
    CRebarToolbar *GetMainToolbar() const { return m_wndToolBar; }
    CRebarToolbar *GetFavoritesBar() const { return m_pFavoritesBar; }
    CRebarToolbar *GetAddressToolbar() const { return m_wndAddressBar; }
    // The bars' action of a command; null when no bar carries it.
    QAction *BarAction(int id) const;
    // Menu 131 (the frame shows no menu bar; its pop-ups serve the bars).
    Menu &GetMenu() const { return *m_menu; }

    // The frame's commands over the folder tree and the thumbnail view.
    void OnUpOneLevel();
    void SetViewMode(int id);
    void OnSelectAll();
    void OnSelectNone();
    void OnInvertSelection();
    void OnDeleteSelection();
    // The address list closed and the view read again, never while a refresh runs.
    void RefreshView();
    void OnProperties();
    void OnRenameItem();
    // The favorite's folder; a path beginning with "." lies beside the program. False for an
    // index the store does not hold.
    bool OpenFavorite(int index);

    // The history's previous or next folder, adding no entry; a beep when there is none.
    void OnGoBack();
    void OnGoForward();
    // A folder the view shows joins the history, unless Back or Forward brought it.
    void OnFolderVisited(const std::string &path);
    // A new key sorts by its first order; the current key again switches to the other one.
    void SortBy(int command);
    // A new folder in the folder shown, selected with its name open for editing; a folder that
    // cannot be made is told.
    void OnNewFolder();
    // The browser's own keys (virtual-key codes) while the focus is inside it; true when the
    // browser claims the key (the host then gives it to no accelerator).
    bool HandleShortcutKey(int key, Qt::KeyboardModifiers modifiers);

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

    // FavoritesHost: the store made on first use.
    QWidget *Window() override { return this; }
    CFavorites *GetFavorites() override;
    // A favorites toolbar button at the position (0: last), its picture the folder's small
    // icon; a path beginning with "." lies beside the program. 0 when it was not added.
    int AddFavoritesBarButton(int command, const std::string &path, const QString &label,
                              const std::string &iconPath, int position,
                              const QString &tip) override;
    void ClearFavoriteMenuItems() override { m_favoriteMenuItems.clear(); }
    // A new store, its favorites on the toolbar and in the favorites tree.
    void ReloadFavorites() override;
    // The store made when there is none, its favorites put on the toolbar.
    void LoadFavorites();
    // The image of the path's icon among the toolbar's pictures, the last one added reused
    // when the icon is the same; -2 when no icon can be had.
    int GetFavoritesBarImage(const std::string &path);
    int FavoritesBarImageCount() const;
    // The records of the favorites toolbar's buttons.
    struct BarButton {
        std::string path;
        int command = 0;
        int image = -1;
    };
    const std::vector<BarButton> &FavoriteMenuItems() const { return m_favoriteMenuItems; }
    // The favorites toolbar's chevron, shown when a button is not wholly inside the band.
    QToolButton *GetChevron() const;
    // The first favorites button not wholly shown; -1 when all are.
    int FindFirstHiddenBarButton() const;
    // The picture of a favorites button's command; -1 when it has none.
    int FindBarImageByCommand(int command) const;
    // From the first button not wholly shown (the first one when all are): every labelled
    // button with a picture, no separators.
    void FillChevronMenu(QMenu &menu) const;
    // That menu under the chevron; the choice runs as a click on its button would.
    void OnChevronPushed();
    // Mounts watched and setting changes heard from now on.
    void WatchSystem();
    // With "MonitorDrives" on: mounts added refresh the folder tree; for each one removed,
    // OnDriveRemoved.
    void OnMountsChanged(const std::set<std::string> &added, const std::set<std::string> &removed);
    // A view showing a folder on the mount (compared by whole path components) goes to the
    // mount point.
    void OnDriveRemoved(const std::string &mount);
    // The layout is recalculated 500 ms after the last font, colour or screen change.
    void OnSettingChange();
    bool IsSettingChangePending() const;
    // A deleted folder's favorites go: every favorite file of the store's folder and its
    // sub-folders whose path is exactly the folder. The number of files deleted.
    int RemoveFavoritesForPath(const std::string &folder);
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
    void changeEvent(QEvent *e) override;

private:
    void AttachFrameWindow();
    QAction *AddBarButton(CRebarToolbar *bar, int id, const QIcon &icon, const QString &text,
                          const QString &tip);
    void RemoveFavoritesBarButtons();
    void UpdateAction(QAction &action) const;
    // The chevron drops our menu instead of unfolding the toolbar.
    void MakeChevronOurs();
    void AttachViewModes(QAction *changeView);
    CRebarToolbar *m_wndToolBar = nullptr;
    std::unique_ptr<ImageList> m_pBarImages;
    // Menu 131 of the program's pack: pop-up 3 takes the favorites, 4 is the view-mode
    // drop-down. Declared before the store, whose entries point into it, so it goes after it.
    std::unique_ptr<Menu> m_menu;
    int m_nCachedBarImage = -1;
    int m_nCachedBarIcon = -1;
    std::vector<BarButton> m_favoriteMenuItems;
    CRebarToolbar *m_pFavoritesBar = nullptr;
    CRebarToolbar *m_wndAddressBar = nullptr;
    CAddressBox *m_pAddressBox = nullptr;
    CNavigationHistory m_history{500};
    CSplitterWndEx *m_pSplitter = nullptr;
    QWidget *m_pThumbnailView = nullptr;
    CTreeFrame *m_pTreeFrame = nullptr;
    std::unique_ptr<CFavorites> m_pFavorites;
    std::unique_ptr<MountWatch> m_pMountWatch;
    QTimer *m_pSettingTimer = nullptr;
    int m_bRefreshing = 0;
    // Set while the window goes: commands then get only the base routing.
    bool m_bClosing = false;
};
