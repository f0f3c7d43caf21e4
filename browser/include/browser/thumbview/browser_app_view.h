// The browser's thumbnail view: the items of the current folder as a grid of cells, each a
// thumbnail or an icon with its caption under it, drawn into the scroll view's backing image.
#pragma once

#include "browser/document/browser_app_doc.h"
#include "browser/thumbview/band_selection.h"
#include "browser/thumbview/cell_grid.h"
#include "browser/thumbview/selection_list.h"
#include "browser/thumbview/type_ahead.h"
#include "browser/transfer/drop_target.h"
#include "browser/transfer/target_info.h"
#include "browser/views/img_viewer_iterator.h"
#include "browser/views/thumbnail_list_controller.h"
#include "browser/views/thumbnail_view_access.h"
#include "browser/views/view_refresh_timers.h"

#include "platform/base/movable_memory.h"
#include "platform/gui/scroll_view.h"

#include <QElapsedTimer>
#include <QFont>
#include <QImage>
#include <QPixmap>
#include <QRect>
#include <QTimer>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CDetailsView;
class CResourceImage;
class CTreeComputerView;
class CSystemImage;
class CVTImage;
class CEditName;
class FileOperationMonitor;
class CThumbnailPropertiesDlg;
class DragControllerOLE;
class DrawContext;
struct ShellDrive;
class DriveMonitors;
struct KitBitmap;
class QDrag;
class QKeyEvent;
class QMimeData;
class QMouseEvent;
class QPainter;
class QWheelEvent;

// The path GoToFolder looks up: nothing for an empty or relative one, a final "/" dropped
// except from "/" itself; compared exactly afterwards, case and all.
std::string FolderLookupPath(const std::string &path);

// The cell sizes of the profile ("FileBrowser") with the system's icon size and icon spacing.
CellSizes ReadCellSizes();

class CBrowserAppView : public ScrollView,
                        public BrowserDocumentView,
                        public CellGridItems,
                        public ThumbnailViewAccess,
                        public TargetView,
                        public CImgViewerIterator,
                        public BrowserWindowole {
public:
    explicit CBrowserAppView(std::shared_ptr<CBrowserAppDoc> document, QWidget *parent = nullptr);
    ~CBrowserAppView() override;

    CBrowserAppDoc &GetDocument() const { return *m_pDocument; }
    CThumbnailListController &GetItems() override { return *m_pItems; }
    SelectionList &GetSelection() override { return m_selection; }
    const CellGrid &GetGrid() const { return m_grid; }

    // The placeholder picture and the badges' icons, once the window is there; the view then
    // follows its window's minimising.
    void OnInitialUpdate();
    // The folder the tree selected becomes the one shown: the builder stopped, the folder
    // read, the cells redrawn and the builder started again. A null item loads nothing. A
    // change while the cache writes its index waits until the writing ends.
    void ChangeFolder(CTreeCtlData *item);
    // Selects the folder of the path in the folder tree, which then brings it in; false when
    // the tree does not hold it (the builder stays stopped).
    bool GoToFolder(const std::string &path);
    // The start folder: the one shown last, else "DefaultFolder", Documents, home, "/".
    void OpenDefaultFolder();
    // Selects the Desktop's own Documents place; false without the path or the place.
    bool GoToDesktopDocuments(const std::string &documents);
    // The folder tree refilled, its expanded folders and its selection kept (the Desktop when
    // the selected folder is gone); the shown folder follows the selection.
    void RefreshFolderTree();
    // In a folder just entered: the sub-folder leading to the nearest history entry below it
    // selected and shown, else the view at its top.
    void RevealPreviousFolder();
    // The frame's folder tree view; null without a frame.
    CTreeComputerView *GetFolderTreeView() const;
    // Adds the index (keys 8) or makes it the only one (keys 0); with `show` scrolls to it.
    // Adding a selected index changes nothing, the status text included.
    void SelectItem(int index, int keys, bool show);
    void DeselectItem(int index);
    // The left button's press at a client point with its keys (4 Shift, 8 Ctrl), and its
    // release, which ends what a press on a selected item or with Ctrl does.
    void OnLButtonDown(int keys, QPoint point);
    void OnLButtonUp();
    // The rubber band: a left press on empty space arms it, the first move starts it, later
    // moves redraw it (scrolling while outside the window) and select what it meets; the
    // release, a right press or a folder change ends it. Points in client coordinates.
    void BeginMouseCapture();
    void OnMouseMove(int keys, QPoint point);
    void TrackBand(int keys, QPoint point);
    void EndBand();
    // The right press: a band ends; empty space clears the selection, even with Ctrl, and an
    // unselected item becomes the only one unless Shift or Ctrl is held. The release with
    // nothing selected shows the background menu.
    void OnRButtonDown(int keys, QPoint point);
    void OnRButtonUp(QPoint point);
    bool IsBandActive() const { return m_bBandActive; }
    // The band as drawn, document coordinates; empty when none is shown.
    QRect GetBandRect() const { return m_rcBand; }
    // "Type: ..., Size: ... bytes", "%d objects selected" or "%d objects".
    const std::string &GetStatusText() const { return m_strStatus; }
    // The listed items put in the current order; the Computer's drives are left as listed.
    void SortItems();
    // The order of a sort command and direction (any other command: name ascending), or of a
    // stored kind, applied at once.
    void SetSortOrder(int command, bool ascending);
    void SetSortKind(int kind);
    int GetSortId() const { return m_nSortId; }
    // The builder started over the items listed now.
    void StartBuilder();
    // Reads the folder through the document and lists what it shows.
    void LoadFolder(const std::string &path);
    // Redraws the cell of the list position.
    void InvalidateItem(int position);

    // BrowserDocumentView.
    void ClearItems() override;
    CTreeCtlData *GetCurrentFolder() override { return m_pCurrentFolder; }
    std::string GetCurrentFolderPath() override { return m_strFolder; }
    // The current size class: icons (0) have no thumbnails.
    int GetThumbnailSetting() override { return m_grid.m_nThumbSize; }
    // Sorted by image width, height or bit depth.
    bool IsPropertySortActive() override;
    QSize GetThumbnailSize() override;
    int GetScreenBitsPerPixel() override { return 24; }
    // Set once a folder change has run to its end.
    bool IsPopulated() override { return m_bPopulated; }
    void GetIndexRange(int &first, int &last) override;
    void UpdateItemView(int index) override;

    // CellGridItems.
    bool IsSelected(int position) const override { return m_selection.IsSelected(position); }
    std::optional<QSize> MeasureCaption(int position, bool expanded) const override;

    // The properties badge as last drawn, document coordinates; empty when none is shown.
    QRect GetPropertiesBadge() const { return m_rcPropertiesBadge; }

    // The caption of an item as the view shows it.
    std::string GetCaptionText(int position) const;

    // Shows the details view in the view's place, or the cells again; the details view is
    // made on the first switch and refilled at every one.
    void SetDetailsMode(bool details);
    // Every item selected, in the details list too.
    void SelectAllItems();
    // A changed selection shown: in the details list's rows or in the cells, and the status.
    void ShowSelectionChange();
    bool IsDetailsMode() const { return m_bDetails; }
    // The folder's description gives the items names of its own.
    bool SubstitutesNames() const { return m_bNameSubstitute; }
    // The cells of a size class (0 icons to 3 large) in the grid, the pictures made again for
    // it; the current class again only brings the grid back.
    void SetThumbnailSize(int size_class);
    int GetThumbnailSizeClass() const { return m_grid.m_nThumbSize; }
    CDetailsView *GetDetailsView() const { return m_pDetailsView; }
    const ViewRefreshTimers &GetRefreshTimers() const { return m_timers; }

    // ThumbnailViewAccess.
    CVTImage *GetItem(int position) override;
    CTreeCtlData *GetCurrentFolderItem() override { return GetCurrentFolder(); }
    std::vector<ItemIdList> GetSelectedItemIdLists() override;
    bool OpenFolderPath(const std::string &path) override;
    void RefreshView(int flags, bool no_restart) override;
    void StartReloadTimer() override { m_timers.StartReload(); }
    void StartRefreshTimer() override { m_timers.StartRefresh(); }
    void SetDragSource(bool on) override { m_bDragSource = on; }
    void SetDragItem(CVTImage *item) override { m_pDragItem = item; }
    CVTImage *GetDragItem() override { return m_pDragItem; }
    void SetStatusText(const std::string &text) override;
    void SendFrameCommand(int command) override;
    TargetView *GetTargetView() override { return this; }
    QWidget *GetWindow() override { return this; }

    // TargetView.
    bool IsDragSource() override { return m_bDragSource; }

    // The kind of the folder shown; false while no folder-tree item is shown.
    bool IsRecycleBinFolder();
    bool IsFileSystemFolder();
    bool IsDesktopFolder();
    bool IsDriveFolder();
    bool IsLocalFolder();
    bool IsSpecialFolder();
    bool IsCDRomFolder();
    // The items that were not selected become the selection, ascending.
    void InvertSelection();
    // The selection moved to the first item (0), the one before (1) or after (2) the first
    // selected, or the last (3); 4 only redraws the selected cells.
    void MoveFocus(int direction);
    // Shows the item in the image viewer when the viewer reads its type (never a PDF), makes
    // it the one selected item and keeps the properties window with it.
    bool ShowItemInViewer(int position);
    // The properties window for the selection, opened on the badge or when forced; (-1, -1)
    // stands for no point. False when the point is off the badge.
    bool ShowProperties(QPoint point, bool force);
    // Hidden while the viewer shows, shown again after.
    void HidePropertiesDialog();
    void RestorePropertiesDialog();
    CThumbnailPropertiesDlg *GetPropertiesDialog() const { return m_pPropertiesDlg.get(); }
    // Deletes the selected items' files, into the trash unless `permanently`; the monitor asks
    // first and reports failures.
    void DeleteSelection(bool permanently, FileOperationMonitor &monitor);
    // Lays the rename edit over the item's caption with its shown name.
    void BeginRename(int position);
    // The edit ended: the typed name is applied. Always 1.
    int OnEndRename();
    // Gives the file the typed name when it is allowed and free; tells the user when not.
    void RenameItem();
    // The edit ends with its first text: nothing is renamed.
    void CancelRename();
    bool IsRenaming() const { return m_bRenaming; }
    CEditName *GetRenameEdit() const { return m_pEditName; }
    // Opens the item under the client point as a double click does, or the one at the
    // position: a folder or a link to one through the folder tree, an image in the viewer
    // when the settings ask for it, anything else with the desktop's opener.
    void OpenItem(QPoint point);
    void OpenItemAt(int position);
    // The view's keys; true when the key was taken and goes no further (the details view
    // forwards its keys here).
    bool ProcessKeyDown(int key, Qt::KeyboardModifiers modifiers);
    // A typed character: a space while nothing is selected picks the first item, any other
    // searches the names.
    void OnChar(char character);
    // Empties the selection and erases the properties badge.
    void ClearSelection();
    // The keyboard focus to the frame's address box, its list dropped down when asked; false
    // without a box.
    bool FocusAddressBox(bool dropList);
    // The mouse's back and forward buttons: the frame's Back or Forward, once the press that
    // asked for it was handled.
    void PostHistoryCommand(bool back);
    // Selects the item of the path (compared exactly) alone and opens its rename.
    void SelectAndRename(const std::string &path);
    // The hand over the hot rectangle, the arrow elsewhere; the point in client coordinates.
    void SetViewCursor(QPoint point);

    // Drags. RunDrag is the entry of a left press that moved: it drags the selection and
    // always answers false. StartDrag is true when the drop took the items.
    bool RunDrag();
    bool CanDragSelection();
    bool StartDrag() override;
    // The picture under the cursor: the item's thumbnail, the placeholder for one not built,
    // none without either; true when a picture was made (EndDragImage drops it).
    bool CreateDragImage();
    void EndDragImage();
    const QPixmap &GetDragImage() const { return m_dragImage; }
    // Runs the toolkit's drag for the controller; the drop's effect.
    virtual std::uint32_t ExecDrag(DragControllerOLE &controller, QDrag &drag,
                                   std::uint32_t allowed);
    // Drops into the folder shown; effects as DropTarget speaks them.
    std::uint32_t OnDragEnter(const QMimeData *data, std::uint32_t keyState);
    std::uint32_t OnDragOver(const QMimeData *data, std::uint32_t keyState);
    void OnDragLeave();
    bool OnDrop(const QMimeData *data, std::uint32_t effect);
    void HideDragImage() override {}
    // The files of a dropped-files block copied into the folder (moved after the frame's
    // Cut), a taken name giving the copy a new one; the block is freed. In the trash the
    // files go to the trash.
    void DropFiles(MemHandle block, std::string folder);

    // Drive monitoring. A path on a fixed or RAM mount starts the mount's monitor; removable,
    // remote and disc mounts get none; false for a path on no mount.
    bool MonitorDriveOfPath(const std::string &path);
    // A monitor's notice: unless swallowed, the tree's branch of the drive is read again and
    // the folder selected before (or the nearest one above it still on disk) selected again;
    // a folder shown on the drive is read again, keeping the selection.
    void OnDriveChanged(int drive);
    void HandleDriveChange(int drive);
    // The browser's own folder change: the next notice is swallowed.
    void SetDriveState() { m_nDriveState = 1; }
    bool IsDriveStateSet() const { return m_nDriveState != 0; }
    void StopDriveMonitors();
    DriveMonitors &GetDriveMonitors();

    // The tooltip of the item at the client point, empty when none shows (tooltips off, no
    // item, the focus elsewhere); over a multi-page item it starts the page animation.
    std::string OnToolTipNeedText(QPoint point);
    // The animation's pages step every 150 ms (timer 5); the stop shows page 0 again.
    static constexpr int PAGE_TIMER = 5, PAGE_MS = 150;
    void OnPageTimer();
    void StopPageAnimation();
    int GetPageItem() const { return m_nPageItem; }
    int GetPageFrame() const { return m_nPageFrame; }
    bool IsPageTimerRunning() const { return m_pageTimer.isActive(); }

    // CImgViewerIterator.
    bool ShowAdjacentImage(bool forward) override;
    void ShowImageProperties() override;

    // In the view's logical coordinates; empty when nothing is drawn there.
    QRect m_rcPropertiesBadge;
    QRect m_rcHot;

protected:
    // The window around the view minimised: the properties window hides, unpinned.
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintClient(const QRect &area) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    bool event(QEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void RecalcLayout();
    // The picture of unbuilt thumbnails at the current size class.
    void LoadPlaceholder();
    void DescribeInPropertiesDialog(CVTImage &item);
    void DescribeFolderInPropertiesDialog();
    void ErasePropertiesBadge();
    void UpdateStatusText();
    void InvalidateSelection();
    // The client point lies in the item's caption.
    bool IsOnCaption(int index, QPoint point) const;
    // The item's path; a bare name is taken inside the item's folder.
    static std::string GetItemFullPath(CVTImage &item);
    // Scrolls so that the item's cell shows.
    void EnsureItemVisible(int index);
    void DrawItems(DrawContext &context, const QRect &area);
    // What one cell's picture was drawn as, for its badges and overlay.
    struct CellDrawing {
        bool selected;
        CVTImage *item;
        CSystemImage *shell; // null for a file item, or one drawn as the placeholder
        bool placeholder;
        QRect frame;  // the thumbnail's place, client coordinates
        QPoint at;    // the picture's corner
        QSize drawn;  // its size as drawn
        QSize bitmap; // its bitmap's shown size
    };
    void DrawThumbnail(DrawContext &context, int position, bool selected);
    void DrawPicture(DrawContext &context, int position, bool selected);
    void DrawCell(DrawContext &context, const CellDrawing &cell);
    void DrawShortcutOverlay(DrawContext &context, const CellDrawing &cell);
    std::string TypeBadgeText(CVTImage &item) const;
    void DrawCaption(QPainter &painter, int position);

    std::shared_ptr<CBrowserAppDoc> m_pDocument;
    CellGrid m_grid;
    std::unique_ptr<CThumbnailListController> m_pItems;
    std::vector<void *> m_pItemStore;
    SelectionList m_selection;
    std::string m_strFolder;
    CTreeCtlData *m_pCurrentFolder = nullptr;
    bool m_bPopulated = false;
    bool m_bPainted = false;
    bool m_bChangePending = false;
    CTreeCtlData *m_pPendingFolder = nullptr;
    int m_nSortId;
    int m_nNameView = 0;
    int m_nNameCase = 0;
    int m_nToolTipView = 3;
    QTimer m_pageTimer;
    int m_nPageItem = -1;
    int m_nPageFrame = 0;
    QFont m_captionFont;
    CDetailsView *m_pDetailsView = nullptr;
    bool m_bDetails = false;
    bool m_bDragSource = false;
    CVTImage *m_pDragItem = nullptr;
    QPixmap m_dragImage;
    std::unique_ptr<DriveMonitors> m_pMonitors;
    // The folder shown and the folders the tree shows open get watches, and so does each
    // folder the tree opens later.
    void WatchShownFolders();
    bool m_bWatchingTree = false;
    // The drive's branch of the tree read again, the selection kept or moved up.
    void RefreshDriveInTree(const ShellDrive &changed);
    int m_nDriveState = 0;
    bool m_bRefreshingTree = false;
    QPoint m_ptPress; // client coordinates, of the left press on an item
    std::string m_strStatus;
    ViewRefreshTimers m_timers;
    std::string m_strDropKey;
    bool m_bNameSubstitute = false;
    std::unique_ptr<CResourceImage> m_pPlaceholder;
    QImage m_propertiesIcon, m_zoomIcon, m_shortcutIcon;
    QFont m_badgeFont;
    bool m_bInDrawThumbnail = false;
    std::unique_ptr<CThumbnailPropertiesDlg> m_pPropertiesDlg;
    bool m_bPropertiesHiddenForViewer = false;
    CEditName *m_pEditName = nullptr;
    int m_nRenameIndex = -1;
    bool m_bRenaming = false;
    int m_nAnchor = -1;
    int m_nPressIndex = -1;
    int m_nPressKeys = 0;
    QElapsedTimer m_pressTime;
    void DrawBand(DrawContext &context);
    bool m_bMouseCaptured = false;
    bool m_bBandActive = false;
    bool m_bBandRepeatPosted = false;
    QPoint m_ptBandStart, m_ptBandEnd; // document coordinates
    QPoint m_ptLastMove;               // client coordinates, for the scrolling repeats
    QRect m_rcBand;
    int m_nBandKeys = 0; // of the last move
    TypeAhead m_typeAhead{[] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now().time_since_epoch());
    }};
    // The selection and keys when a press on empty space with Shift or Ctrl began.
    std::unique_ptr<BandBase> m_pBandBase;
};
