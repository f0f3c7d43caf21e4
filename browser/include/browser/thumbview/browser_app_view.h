// The browser's thumbnail view: the items of the current folder as a grid of cells, each a
// thumbnail or an icon with its caption under it, drawn into the scroll view's backing image.
#pragma once

#include "browser/document/browser_app_doc.h"
#include "browser/thumbview/cell_grid.h"
#include "browser/thumbview/selection_list.h"
#include "browser/transfer/target_info.h"
#include "browser/views/thumbnail_list_controller.h"
#include "browser/views/thumbnail_view_access.h"
#include "browser/views/view_refresh_timers.h"

#include "platform/gui/scroll_view.h"

#include <QFont>
#include <QImage>
#include <QRect>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class CDetailsView;
class CResourceImage;
class CSystemImage;
class CVTImage;
class DrawContext;
struct KitBitmap;
class QPainter;

// The cell sizes of the profile ("FileBrowser") with the system's icon size and icon spacing.
CellSizes ReadCellSizes();

class CBrowserAppView : public ScrollView,
                        public BrowserDocumentView,
                        public CellGridItems,
                        public ThumbnailViewAccess,
                        public TargetView {
public:
    explicit CBrowserAppView(std::shared_ptr<CBrowserAppDoc> document, QWidget *parent = nullptr);
    ~CBrowserAppView() override;

    CBrowserAppDoc &GetDocument() const { return *m_pDocument; }
    CThumbnailListController &GetItems() override { return *m_pItems; }
    SelectionList &GetSelection() override { return m_selection; }
    const CellGrid &GetGrid() const { return m_grid; }

    // The placeholder picture and the badges' icons, once the window is there.
    void OnInitialUpdate();
    // The folder the tree selected becomes the one shown: the builder stopped, the folder
    // read, the cells redrawn and the builder started again. A null item loads nothing. A
    // change while the cache writes its index waits until the writing ends.
    void ChangeFolder(CTreeCtlData *item);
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
    int GetThumbnailSetting() override { return m_nThumbnailSetting; }
    bool IsPropertySortActive() override { return false; }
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
    bool IsDetailsMode() const { return m_bDetails; }
    CDetailsView *GetDetailsView() const { return m_pDetailsView; }
    const std::string &GetStatusText() const { return m_strStatus; }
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
    TargetView *GetTargetView() override { return this; }
    QWidget *GetWindow() override { return this; }

    // TargetView.
    bool IsDragSource() override { return m_bDragSource; }

protected:
    void paintClient(const QRect &area) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void RecalcLayout();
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
    int m_nThumbnailSetting;
    int m_nNameView = 0;
    int m_nNameCase = 0;
    QFont m_captionFont;
    CDetailsView *m_pDetailsView = nullptr;
    bool m_bDetails = false;
    bool m_bDragSource = false;
    CVTImage *m_pDragItem = nullptr;
    std::string m_strStatus;
    ViewRefreshTimers m_timers;
    std::string m_strDropKey;
    bool m_bNameSubstitute = false;
    std::unique_ptr<CResourceImage> m_pPlaceholder;
    QImage m_propertiesIcon, m_zoomIcon, m_shortcutIcon;
    QFont m_badgeFont;
    bool m_bInDrawThumbnail = false;
    QRect m_rcPropertiesBadge;
};
