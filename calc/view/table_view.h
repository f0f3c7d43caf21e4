// CTableView: the grid view of a calc field's sheet. The title row and title column stay put;
// the data cells from the first visible column and row are laid out after them, sizes summed
// anew from the document each time. The view paints the sheet into any drawing context,
// through a temporary picture on the screen, and keeps a client-sized off-screen picture for
// the length of a line scroll. Sheet coordinates start at the title column's left edge and the
// title row's top edge; positions are (column, row).
#pragma once

#include "calc/sheet/calc_view_seam.h"
#include "calc/sheet/table_doc.h"

#include "platform/gui/draw_types.h"
#include "platform/gui/scroll_view.h"

#include <cstdint>
#include <memory>

class Bitmap;
class CTableEdit;
class DrawContext;
struct Symbol;

class CTableView : public ScrollView, public CalcViewSeam {
public:
    CTableView(CTableDoc *document, QWidget *parent);
    ~CTableView() override;

    CTableDoc *GetDocument() const { return document_; }

    // Geometry. The rectangle excludes the grid lines on the cell's left and top; false when
    // the cell is scrolled away or lies beyond the client area (the rectangle is still set).
    bool GetCellRect(CellPosition cell, EdgeRect *rect) const;
    // Always true; a coordinate outside every column or row gives -1.
    bool HitTest(int x, int y, CellPosition *cell) const;
    int CountVisibleColumns() const;
    int CountVisibleRows() const;

    // Painting: into any context; through a temporary picture; straight into a context,
    // clipped to and framed on the target.
    void PaintSheet(DrawContext *dc, const EdgeRect &target);
    void DrawGrid(DrawContext *dc, const EdgeRect &target);
    void DrawToDC(DrawContext *dc, const EdgeRect &target);
    bool CreateMemoryDC(DrawContext *dc);
    void DestroyMemoryDC();
    DrawContext *OffscreenContext() const { return offscreen_.get(); }

    // One cell; true when drawn or its embedded control was placed.
    bool DrawCell(DrawContext *dc, CellPosition cell, bool selected, int dx, int dy);
    void DrawTitleCell(DrawContext *dc, CellPosition cell, bool selected, int dx, int dy);
    void DrawOverflowText(DrawContext *dc, CellPosition cell, int dx, int dy);

    // Cell events: 0 refused, 1 consent, 2 the answer "unknown".
    int FireCellEvent(int column, int row, const char *procedure, Symbol *value);
    // The text with its box and colour marks; true when it had to be shortened.
    bool DrawCellText(DrawContext *dc, const char *text, EdgeRect rect, std::uint32_t format);
    void DrawColorSwatch(DrawContext *dc, EdgeRect rect, ColorRef color);
    bool IsMarkerHit(int x, int y, int column, int row) const;

    // Scrolling.
    void OnHScroll(int code, int position);
    void OnVScroll(int code, int position);
    void LineScrollColumns(DrawContext *dc, int direction);
    void LineScrollRows(DrawContext *dc, int direction);
    void SetVertScrollPos();
    void EnsureCellVisible(int column, int row);
    int GetLastUsedRow() const;
    int GetRowsHeight(int r) const;
    int GetColumnsWidth() const;
    QSize GetUsedSize() const;
    int GetLastPageTopRow() const;
    int GetPrevShownRow(int r) const;
    int CountShownRows() const;
    int GetPageUpRow(int r) const;
    int GetPageDownRow(int r) const;
    int GetRowAtOffset(int offset) const;

    // The keys that end or move an edit, from the in-cell editor.
    void ProcessKey(int key, int repeat, int flags, int modifier);

    // What the document asks of its view.
    QWidget *ViewWidget() override { return this; }
    void RepaintAll() override;
    void InvalidateCell(int column, int row) override;
    bool GetCellRect(int column, int row, CalcCellRect *rect) override;
    void UpdateScrollBars() override;
    void SetScrollBarsNeedUpdate() override { scrollBarsNeedUpdate = true; }
    void SetCurrentCell(int column, int row) override;
    void SetControlPlacementMode(int mode) override { placementMode = mode; }
    bool IsEditing() const override { return editing; }

    int width_of(int column) const;
    int height_of(int row) const;

    // State shared by the view's parts.
    CellPosition selectionEnd{1, 1};
    EdgeRect client;
    int firstColumn = 1;
    int firstRow = 1;
    CellPosition current{1, 1};
    int modifierKeys = 0;
    bool editing = false;
    CTableEdit *editor = nullptr;
    int placementMode = 0;
    bool scrollBarsNeedUpdate = true;
    QSize lastUsedSize{-1, -1};

protected:
    void onScroll(int bar, int code, int position) override;
    void paintClient(const QRect &area) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void DrawGridLines(DrawContext *dc, int dx, int dy);
    // The area beyond the sheet, in the button shadow colour.
    static void FillShadow(DrawContext *dc, int left, int top, int right, int bottom);
    std::shared_ptr<Bitmap> &Picture(int which);
    void DrawLogicalCell(DrawContext *dc, const CTableCell &cell, const EdgeRect &text_rect);
    void HideControlsIn(int first_column, int first_row, int last_column, int last_row);
    void SetHorzThumb(int first_column);
    void SetThumb(int bar, int position);
    void FinishScroll(int remembered_column, int remembered_row);
    void PlaceEditor();
    int LastVisibleColumn() const;

    CTableDoc *document_;
    std::unique_ptr<DrawContext> offscreen_;
    std::shared_ptr<Bitmap> offscreenBitmap_;
    std::shared_ptr<Bitmap> pictures_[4]; // tick, cross, plus box, minus box
};

// Pictures of the view, by their index in Picture.
enum : int { PICTURE_TICK = 0, PICTURE_CROSS = 1, PICTURE_PLUS = 2, PICTURE_MINUS = 3 };

// The keys handed on by the editor go to this processor; the view's keyboard handling
// installs it. Without one the keys are reported as unhandled.
using CalcKeyProcessor = void (*)(CTableView *view, int key, int repeat, int flags, int modifier);
void SetCalcKeyProcessor(CalcKeyProcessor processor);
