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

#include <QCursor>
#include <QPoint>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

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
    bool StartsBeyondClient(CellPosition cell) const;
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

    // Selection at a point: mode 1 a press, mode 3 a drag extending from the document's
    // current cell; other modes do nothing.
    void SelectCellsAt(int x, int y, int mode);

    // Cell tips: the hover rectangle follows the pointer; a cell drawn shortened shows its
    // whole first line.
    void UpdateTipCell();
    // 1 with the hover rectangle as the tool, -1 for none.
    int OnToolHitTest(QPoint point, EdgeRect *tool) const;
    // True with the tip text when the cell under the point was shortened.
    bool OnToolTipNeedText(QPoint point);
    static std::string CompactTipText(const char *text);

    // The input handlers, by message: points in client coordinates, keys as virtual-key codes.
    void OnSize(int cx, int cy);
    void OnMouseMove(QPoint point);
    void OnLButtonDown(QPoint point);
    void OnLButtonUp(QPoint point);
    void OnLButtonDblClk(QPoint point);
    void OnRButtonDown(QPoint point);
    bool OnMouseWheel(int delta);
    void OnKeyDown(int key, int repeat, int flags);
    void OnKeyUp(int key, int repeat, int flags);
    void OnChar(int character, int repeat, int flags);
    // True when the key was taken before it reached the key handlers.
    bool PreTranslateKeyDown(int key);
    bool PreTranslateDoubleClick(QPoint point);
    bool HandleNavigationKey(int key);

    // Editing a cell: Tab 9, Enter 13, Escape 27, Up 38 and Down 40 while editing.
    void ProcessKey(int key, int repeat, int flags, int modifier);
    void StartEdit(int column, int row) override;
    // 0 nothing committed or "func" said no, 1 done, 2 "func" said "unknown" (still editing).
    int CommitEdit(int key);
    void ContinueEdit(int key);
    void RepositionEditor();
    void SetEditing(int flag);
    void DrawResizeLine(int x, int y);
    void RedrawNow();
    void CommitEdit() override { CommitEdit(KEY_ENTER); }
    void CancelEdit() override { ProcessKey(KEY_ESCAPE, 1, 0, 0); }
    bool EditorTextOf(int column, int row, std::string *text) const override;
    void FocusEditorOrView() override;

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
    int columnResizeHot = 0;
    int rowResizeHot = 0;
    QPoint resizeLine;
    std::optional<QCursor> savedCursor;
    int skipNextPaint = 0;
    int skipNextCharacter = 0;
    bool capture = false;
    EdgeRect previousHover{};
    EdgeRect currentHover{};
    std::string tipText;

    static constexpr int KEY_TAB = 9;
    static constexpr int KEY_ENTER = 13;
    static constexpr int KEY_ESCAPE = 27;

protected:
    void onScroll(int bar, int code, int position) override;
    void paintClient(const QRect &area) override;
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;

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
    // Line scrolls through a context of the client area, then the off-screen picture goes.
    void ScrollColumns(int direction);
    void ScrollRows(int direction);
    // Paints what is invalid at once.
    void UpdateNow();
    void FireChangeEvent();
    void DrawSelectionChange(DrawContext *dc, CTableCell *cell, bool selected, bool *drawn);
    void ResizeHover(QPoint point, bool *found);
    void ResizeDrag(QPoint point);
    void ResizeRelease(QPoint point);
    void SetResizeCursor(int id);
    // Opens the editor over the rectangle; false when it could not be made.
    bool OpenEditor(CTableCell *cell, EdgeRect rect, bool bordered);
    void DiscardEditor();
    void PlaceEmbeddedControl(CTableCell *cell, const EdgeRect &rect);
    void MoveAfterEnterOrTab(int key, int modifier, int *x, int *y);
    int LastVisibleColumn() const;

    CTableDoc *document_;
    std::unique_ptr<DrawContext> offscreen_;
    std::shared_ptr<Bitmap> offscreenBitmap_;
    std::shared_ptr<Bitmap> pictures_[4]; // tick, cross, plus box, minus box
};

// Pictures of the view, by their index in Picture.
enum : int { PICTURE_TICK = 0, PICTURE_CROSS = 1, PICTURE_PLUS = 2, PICTURE_MINUS = 3 };
