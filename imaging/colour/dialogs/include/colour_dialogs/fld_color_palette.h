// The picker's palette: 36 rows and 6 columns of the 216 colours whose channels are
// multiples of 51, one background pixel between cells, the remainder pixels given one each
// to the first columns and rows. The selected cell is framed in black.
#pragma once

#include "platform/gui/draw_types.h"

#include <QPoint>
#include <QRect>
#include <QWidget>

#include <functional>

class QMouseEvent;
class QPaintEvent;
class QResizeEvent;

constexpr int PALETTE_ROWS = 36;
constexpr int PALETTE_COLUMNS = 6;

class FldColorPalette : public QWidget {
public:
    explicit FldColorPalette(QWidget *parent);

    // Told at once when a cell is selected.
    std::function<void(ColorRef)> paletteChanged;
    // Told once control is back in the event loop when the user picks a cell.
    std::function<void(ColorRef)> paletteSelected;

    static ColorRef ColorOfCell(int row, int column);
    void SetBackgroundColor(ColorRef colour);
    // Selects the colour's cell, or none when it is not in the grid.
    void SelectColor(ColorRef colour);
    void SelectCell(int row, int column);
    // Steps the selection by (column, row), wrapping round, or moves it to them when
    // absolute; a negative absolute value keeps that coordinate.
    void MoveSelection(int column, int row, bool absolute);
    bool GetCellRect(int row, int column, QRect *rect) const;
    bool FindColorCell(ColorRef colour, QRect *rect) const;

    int SelectedRow() const { return selected_row_; }
    int SelectedColumn() const { return selected_column_; }
    int CellWidth() const { return cell_width_; }
    int CellHeight() const { return cell_height_; }
    int ExtraColumns() const { return extra_columns_; }
    int ExtraRows() const { return extra_rows_; }
    // The cell under a point of the palette, row and column; false outside the grid.
    bool CellAt(QPoint point, int *row, int *column) const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void ReportSelected();

    int cell_width_ = 1;
    int cell_height_ = 1;
    int selected_column_ = -1;
    int selected_row_ = -1;
    int extra_columns_ = 0;
    int extra_rows_ = 0;
    ColorRef background_ = 0xE0E0E0;
    QPoint press_point_{-1, -1};
};
