#include "colour_dialogs/fld_color_palette.h"

#include "platform/gui/system_tables.h"

#include <QColor>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QTimer>

#include <algorithm>

namespace {

constexpr int palette_channel_step = 51;

QColor palette_qcolor(ColorRef colour) {
    return QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

// Which of `count` cells a coordinate falls in, the first `extra` a pixel larger.
int palette_cell_index(int v, int size, int extra) {
    if (v < extra * (size + 2)) return v / (size + 2);
    return (v - extra) / (size + 1);
}

int palette_wrapped(int v, int count) {
    return ((v % count) + count) % count;
}

} // namespace

FldColorPalette::FldColorPalette(QWidget *parent) : QWidget(parent) {
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

ColorRef FldColorPalette::ColorOfCell(int row, int column) {
    if (row < 0 || row >= PALETTE_ROWS || column < 0 || column >= PALETTE_COLUMNS) return 0;
    return make_color(row / 6 * palette_channel_step, row % 6 * palette_channel_step,
                      column * palette_channel_step);
}

void FldColorPalette::SetBackgroundColor(ColorRef colour) {
    background_ = colour;
    update();
}

void FldColorPalette::SelectColor(ColorRef colour) {
    const int red = GetRValue(colour), green = GetGValue(colour), blue = GetBValue(colour);
    if ((colour & 0xFF000000) || red % palette_channel_step || green % palette_channel_step ||
        blue % palette_channel_step) {
        SelectCell(-1, -1);
        return;
    }
    SelectCell(red / palette_channel_step * 6 + green / palette_channel_step,
               blue / palette_channel_step);
}

void FldColorPalette::SelectCell(int row, int column) {
    const bool valid = row >= 0 && row < PALETTE_ROWS && column >= 0 && column < PALETTE_COLUMNS;
    QRect old_rect;
    if (GetCellRect(selected_row_, selected_column_, &old_rect)) update(old_rect);
    selected_row_ = valid ? row : -1;
    selected_column_ = valid ? column : -1;
    if (!valid) return;
    QRect new_rect;
    GetCellRect(row, column, &new_rect);
    update(new_rect);
    if (paletteChanged) paletteChanged(ColorOfCell(row, column));
}

void FldColorPalette::MoveSelection(int column, int row, bool absolute) {
    int new_column = std::max(selected_column_, 0);
    int new_row = std::max(selected_row_, 0);
    if (absolute) {
        if (column >= 0) new_column = column;
        if (row >= 0) new_row = row;
    } else {
        new_column = palette_wrapped(new_column + column, PALETTE_COLUMNS);
        new_row = palette_wrapped(new_row + row, PALETTE_ROWS);
    }
    SelectCell(new_row, new_column);
}

bool FldColorPalette::GetCellRect(int row, int column, QRect *rect) const {
    if (row < 0 || row >= PALETTE_ROWS || column < 0 || column >= PALETTE_COLUMNS) return false;
    const int left = column * (cell_width_ + 1) + std::min(column, extra_columns_);
    const int top = row * (cell_height_ + 1) + std::min(row, extra_rows_);
    const int right = left + cell_width_ + 2 + (column < extra_columns_ ? 1 : 0);
    const int bottom = top + cell_height_ + 2 + (row < extra_rows_ ? 1 : 0);
    *rect = QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
    return true;
}

bool FldColorPalette::FindColorCell(ColorRef colour, QRect *rect) const {
    const int red = GetRValue(colour), green = GetGValue(colour), blue = GetBValue(colour);
    if (red % palette_channel_step || green % palette_channel_step || blue % palette_channel_step)
        return false;
    return GetCellRect(red / palette_channel_step * 6 + green / palette_channel_step,
                       blue / palette_channel_step, rect);
}

bool FldColorPalette::CellAt(QPoint point, int *row, int *column) const {
    if (point.x() < 0 || point.y() < 0) return false;
    *row = palette_cell_index(point.y(), cell_height_, extra_rows_);
    *column = palette_cell_index(point.x(), cell_width_, extra_columns_);
    return *row < PALETTE_ROWS && *column < PALETTE_COLUMNS;
}

void FldColorPalette::resizeEvent(QResizeEvent *event) {
    const int width = event->size().width(), height = event->size().height();
    // A palette too small for the grid still gets cells of one pixel.
    cell_width_ = std::max((width - 7) / 6, 1);
    extra_columns_ = width > 7 ? (width - 7) % 6 : 0;
    cell_height_ = std::max((height - 37) / 36, 1);
    extra_rows_ = height > 37 ? (height - 37) % 36 : 0;
    QWidget::resizeEvent(event);
}

void FldColorPalette::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.fillRect(rect(), palette_qcolor(background_));
    for (int row = 0; row < PALETTE_ROWS; ++row)
        for (int column = 0; column < PALETTE_COLUMNS; ++column) {
            QRect frame;
            GetCellRect(row, column, &frame);
            painter.fillRect(frame.adjusted(1, 1, -1, -1),
                             palette_qcolor(ColorOfCell(row, column)));
        }
    QRect selected;
    if (GetCellRect(selected_row_, selected_column_, &selected)) {
        painter.setPen(Qt::black);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(selected.adjusted(0, 0, -1, -1));
    }
}

void FldColorPalette::mouseMoveEvent(QMouseEvent *event) {
    int row = 0, column = 0;
    if (CellAt(event->position().toPoint(), &row, &column) &&
        (row != selected_row_ || column != selected_column_))
        SelectCell(row, column);
    QWidget::mouseMoveEvent(event);
}

void FldColorPalette::mousePressEvent(QMouseEvent *event) {
    if (event->button() == Qt::LeftButton) press_point_ = event->position().toPoint();
}

void FldColorPalette::mouseReleaseEvent(QMouseEvent *event) {
    if (event->button() != Qt::LeftButton) return;
    int pressed_row = 0, pressed_column = 0, row = 0, column = 0;
    const bool same = CellAt(press_point_, &pressed_row, &pressed_column) &&
                      CellAt(event->position().toPoint(), &row, &column) && row == pressed_row &&
                      column == pressed_column;
    press_point_ = QPoint(-1, -1);
    if (same) ReportSelected();
}

void FldColorPalette::mouseDoubleClickEvent(QMouseEvent *event) {
    if (event->button() == Qt::LeftButton) ReportSelected();
}

void FldColorPalette::ReportSelected() {
    if (selected_row_ < 0 || !paletteSelected) return;
    const ColorRef colour = ColorOfCell(selected_row_, selected_column_);
    // Posted, as the popup may end in answer.
    QTimer::singleShot(0, this, [this, colour] {
        if (paletteSelected) paletteSelected(colour);
    });
}
