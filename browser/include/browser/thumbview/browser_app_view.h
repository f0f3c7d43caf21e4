// The browser's thumbnail view: the items of the current folder as a grid of cells, each a
// thumbnail or an icon with its caption under it, drawn into the scroll view's backing image.
#pragma once

#include "browser/document/browser_app_doc.h"
#include "browser/thumbview/cell_grid.h"
#include "browser/thumbview/selection_list.h"
#include "browser/views/thumbnail_list_controller.h"

#include "platform/gui/scroll_view.h"

#include <QFont>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class DrawContext;
class QPainter;

// The cell sizes of the profile ("FileBrowser") with the system's icon size and icon spacing.
CellSizes ReadCellSizes();

class CBrowserAppView : public ScrollView, public BrowserDocumentView, public CellGridItems {
public:
    explicit CBrowserAppView(std::shared_ptr<CBrowserAppDoc> document, QWidget *parent = nullptr);
    ~CBrowserAppView() override;

    CBrowserAppDoc &GetDocument() const { return *m_pDocument; }
    CThumbnailListController &GetItems() { return *m_pItems; }
    SelectionList &GetSelection() { return m_selection; }
    const CellGrid &GetGrid() const { return m_grid; }

    // Reads the folder through the document and lists what it shows.
    void LoadFolder(const std::string &path);
    // Redraws the cell of the list position.
    void InvalidateItem(int position);

    // BrowserDocumentView.
    void ClearItems() override;
    CTreeCtlData *GetCurrentFolder() override { return nullptr; }
    std::string GetCurrentFolderPath() override { return m_strFolder; }
    int GetThumbnailSetting() override { return m_nThumbnailSetting; }
    bool IsPropertySortActive() override { return false; }
    QSize GetThumbnailSize() override;
    int GetScreenBitsPerPixel() override { return 24; }
    bool IsPopulated() override { return !m_strFolder.empty(); }
    void GetIndexRange(int &first, int &last) override;
    void UpdateItemView(int index) override;

    // CellGridItems.
    bool IsSelected(int position) const override { return m_selection.IsSelected(position); }
    std::optional<QSize> MeasureCaption(int position, bool expanded) const override;

    // The caption of an item as the view shows it.
    std::string GetCaptionText(int position) const;

protected:
    void paintClient(const QRect &area) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void RecalcLayout();
    void DrawItems(DrawContext &context, const QRect &area);
    void DrawCell(DrawContext &context, int position);
    void DrawCaption(QPainter &painter, int position);

    std::shared_ptr<CBrowserAppDoc> m_pDocument;
    CellGrid m_grid;
    std::unique_ptr<CThumbnailListController> m_pItems;
    std::vector<void *> m_pItemStore;
    SelectionList m_selection;
    std::string m_strFolder;
    int m_nThumbnailSetting;
    int m_nNameView = 0;
    int m_nNameCase = 0;
    QFont m_captionFont;
};
