/*
 * Divides a widget into one or two rows and columns of child panes with draggable bars between
 * them. recalc_layout turns the ideal and minimum of each track into current sizes through
 * layout_pane_sizes, then places the panes and repaints. Setting a pane, resizing and ending a
 * drag run it themselves; the setters for tracks, grid, bar and border only store values, so a
 * caller runs it after them. Painting and hit tests read the current sizes and so follow the last
 * layout.
 */
#include "platform/gui/splitter.h"

#include "platform/gui/system_tables.h"

#include <QMouseEvent>
#include <QPainter>

#include <climits>

namespace {

constexpr int DOUBLE_BORDER = 2;

// A ColorRef keeps red in its low byte, the reverse of Qt's packed colours, so it is taken apart
// by channel.
QColor system_colour(int index) {
    ColorRef c = GetSysColor(index);
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

} // namespace

// Shares the available length among panes from first to last, with a gap between neighbours; s is
// what remains. The two vectors must be equally long. With ideals 100 and 200, minimums of 10, 300
// available and a gap of 6, the first pane takes 100, the gap leaves 194 and the last pane gets
// that.
std::vector<int> layout_pane_sizes(std::vector<int> ideal, const std::vector<int> &minimum,
                                   int available, int gap) {
    std::size_t n = ideal.size();
    std::vector<int> size(n, 0);
    int s = std::max(available, 0);
    for (std::size_t i = 0; i + 1 < n; ++i) {
        // An ideal below the minimum closes the pane entirely: 5 with a minimum of 10 becomes 0.
        if (ideal[i] < minimum[i]) ideal[i] = 0;
        size[i] = ideal[i];
    }
    // The last pane's ideal is ignored. This value exceeds any remainder, so the pane takes
    // whatever is left.
    if (n) size[n - 1] = INT_MAX;
    for (std::size_t i = 0; i < n; ++i) {
        if (s == 0) {
            size[i] = 0;
        } else if (s < minimum[i] && i > 0) {
            // Too little is left for this pane's minimum, so it closes and the one before takes
            // the rest. With 110 available in the example above, 4 remain after the gap, and the
            // sizes become 106 and 0.
            size[i] = 0;
            size[i - 1] += s + DOUBLE_BORDER;
            s = 0;
        } else if (size[i] == 0) {
            // stays empty
        } else if (s < size[i]) {
            size[i] = s;
            s = 0;
        } else {
            s -= size[i];
        }
        if (i + 1 == n) break;
        // An empty pane is followed by its gap too, so a closed first pane leaves the last one 294
        // of 300.
        if (s > gap) {
            s -= gap;
        } else {
            // No room for a whole gap: the rest goes to this pane, which then gives up the gap
            // less DOUBLE_BORDER. With 104 available, 100 grows to 104 and drops back to 100, and
            // the last pane gets 0.
            size[i] += s;
            if (size[i] > gap - DOUBLE_BORDER) size[i] -= gap - DOUBLE_BORDER;
            s = 0;
        }
    }
    return size;
}

// The shown counts and the vectors are built from made_rows and made_columns. Members initialise
// in declaration order, so those two must be declared ahead of them.
StaticSplitter::StaticSplitter(int rows, int columns, QWidget *parent)
    : QWidget(parent), made_rows(std::clamp(rows, 1, 2)), made_columns(std::clamp(columns, 1, 2)),
      shown_rows(made_rows), shown_columns(made_columns), row_tracks(std::size_t(made_rows)),
      column_tracks(std::size_t(made_columns)), panes(std::size_t(made_rows * made_columns)) {
    // Without this, move events arrive only while a button is held, and the cursor would not
    // change over a bar.
    setMouseTracking(true);
}

// The pane must not be null. setParent makes it a child of the splitter, which then deletes it,
// and also hides it; the layout that follows shows it again if its cell is shown and not empty.
void StaticSplitter::set_pane(int row, int column, QWidget *pane) {
    if (row < 0 || row >= made_rows || column < 0 || column >= made_columns) return;
    pane->setParent(this);
    // Cells are stored row by row: in a 2 by 2 grid, row 1 column 0 is index 2.
    panes[std::size_t(row * made_columns + column)] = pane;
    recalc_layout();
}

QWidget *StaticSplitter::pane(int row, int column) const {
    if (row < 0 || row >= made_rows || column < 0 || column >= made_columns) return nullptr;
    return panes[std::size_t(row * made_columns + column)];
}

void StaticSplitter::set_column_info(int column, int ideal, int minimum) {
    if (column < 0 || column >= made_columns) return;
    column_tracks[std::size_t(column)].ideal = ideal;
    column_tracks[std::size_t(column)].minimum = minimum;
}

void StaticSplitter::set_row_info(int row, int ideal, int minimum) {
    if (row < 0 || row >= made_rows) return;
    row_tracks[std::size_t(row)].ideal = ideal;
    row_tracks[std::size_t(row)].minimum = minimum;
}

// The size given by the last layout, which is 0 for a column that is hidden, closed or out of
// range.
int StaticSplitter::column_size(int column) const {
    return column >= 0 && column < made_columns ? column_tracks[std::size_t(column)].current : 0;
}

int StaticSplitter::row_size(int row) const {
    return row >= 0 && row < made_rows ? row_tracks[std::size_t(row)].current : 0;
}

int StaticSplitter::column_ideal(int column) const {
    return column >= 0 && column < made_columns ? column_tracks[std::size_t(column)].ideal : 0;
}

int StaticSplitter::row_ideal(int row) const {
    return row >= 0 && row < made_rows ? row_tracks[std::size_t(row)].ideal : 0;
}

// Chooses which of the made tracks take part, with last_panes keeping the right or lower ones. Of
// two columns with one shown, the first shown is then column 1 instead of 0. The other panes stay
// in place and are hidden at the next layout.
void StaticSplitter::set_grid(int rows, int columns, bool last_panes) {
    shown_rows = std::clamp(rows, 1, made_rows);
    shown_columns = std::clamp(columns, 1, made_columns);
    first_shown_row = last_panes ? made_rows - shown_rows : 0;
    first_shown_column = last_panes ? made_columns - shown_columns : 0;
}

void StaticSplitter::set_bar_size(int size) {
    bar = std::max(size, 0);
}

void StaticSplitter::set_border(int size) {
    border = std::max(size, 0);
}

void StaticSplitter::recalc_layout() {
    QRect inside = rect().adjusted(border, border, -border, -border);
    // Only the shown tracks share the space; the others get size 0, so a hidden pane has an empty
    // rectangle.
    auto lay = [this](std::vector<Track> &tracks, int from, int count, int available) {
        std::vector<int> ideal, minimum;
        for (int i = from; i < from + count; ++i) {
            ideal.push_back(tracks[std::size_t(i)].ideal);
            minimum.push_back(tracks[std::size_t(i)].minimum);
        }
        std::vector<int> sizes = layout_pane_sizes(ideal, minimum, available, bar);
        for (int i = 0; i < int(tracks.size()); ++i)
            tracks[std::size_t(i)].current =
                i >= from && i < from + count ? sizes[std::size_t(i - from)] : 0;
    };
    lay(column_tracks, first_shown_column, shown_columns, inside.width());
    lay(row_tracks, first_shown_row, shown_rows, inside.height());
    auto column_shown = [this](int c) {
        return c >= first_shown_column && c < first_shown_column + shown_columns;
    };
    auto row_shown = [this](int r) {
        return r >= first_shown_row && r < first_shown_row + shown_rows;
    };
    int x = inside.left();
    for (int c = 0; c < made_columns; ++c) {
        int y = inside.top();
        for (int r = 0; r < made_rows; ++r) {
            QWidget *p = pane(r, c);
            bool shown = row_shown(r) && column_shown(c);
            if (p) {
                // The geometry is set before the pane is shown, so it does not appear at its old
                // place. A pane closed to size 0 is hidden even though its track counts as shown.
                QRect placed(x, y, column_size(c), row_size(r));
                if (shown && p->geometry() != placed) p->setGeometry(placed);
                p->setVisible(shown && !placed.isEmpty());
            }
            // Hidden tracks add neither size nor bar, so the first shown one starts at the border.
            if (row_shown(r)) y += row_size(r) + bar;
        }
        if (column_shown(c)) x += column_size(c) + bar;
    }
    update();
}

// Gives 1 for the bar between columns, 2 for the one between rows and 0 for neither. Where they
// cross, the column bar wins. The far edge is excluded: a bar of 6 starting at 100 covers 100 to
// 105.
int StaticSplitter::bar_at(QPoint point) const {
    if (bar == 0) return 0;
    QRect inside = rect().adjusted(border, border, -border, -border);
    if (shown_columns == 2) {
        int left = inside.left() + column_size(0);
        if (point.x() >= left && point.x() < left + bar) return 1;
    }
    if (shown_rows == 2) {
        int top = inside.top() + row_size(0);
        if (point.y() >= top && point.y() < top + bar) return 2;
    }
    return 0;
}

void StaticSplitter::resizeEvent(QResizeEvent *) {
    recalc_layout();
}

void StaticSplitter::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.fillRect(rect(), system_colour(COLOR_BTNFACE));
    if (bar == 0) return;
    QRect inside = rect().adjusted(border, border, -border, -border);
    auto draw_bar = [&](QRect r) {
        painter.fillRect(r, system_colour(COLOR_BTNFACE));
        painter.setPen(system_colour(COLOR_BTNHIGHLIGHT));
        // The longer side tells which way the bar runs: the highlight goes along its top or left
        // edge and the shadow along the opposite one, which makes it look raised.
        painter.drawLine(r.topLeft(), r.width() > r.height() ? r.topRight() : r.bottomLeft());
        painter.setPen(system_colour(COLOR_BTNSHADOW));
        painter.drawLine(r.width() > r.height() ? r.bottomLeft() : r.topRight(), r.bottomRight());
    };
    if (shown_columns == 2)
        draw_bar(QRect(inside.left() + column_size(0), inside.top(), bar, inside.height()));
    if (shown_rows == 2)
        draw_bar(QRect(inside.left(), inside.top() + row_size(0), inside.width(), bar));
}

void StaticSplitter::mousePressEvent(QMouseEvent *e) {
    // A press away from the bars stores 0, so no drag begins.
    if (tracking_allowed && e->button() == Qt::LeftButton)
        tracking = bar_at(e->position().toPoint());
}

void StaticSplitter::mouseMoveEvent(QMouseEvent *e) {
    if (!tracking_allowed) return;
    // During a drag the cursor keeps the shape of the held bar, even when the pointer runs ahead
    // of it. The panes do not move until the release.
    int under = tracking ? tracking : bar_at(e->position().toPoint());
    setCursor(under == 1 ? Qt::SplitHCursor : under == 2 ? Qt::SplitVCursor : Qt::ArrowCursor);
}

void StaticSplitter::mouseReleaseEvent(QMouseEvent *e) {
    if (!tracking || e->button() != Qt::LeftButton) return;
    // The pointer marks the middle of the bar: with a border of 2 and a bar of 6, dropping at 105
    // gives an ideal of 100. A result below the track's minimum closes the first pane in the
    // layout.
    QPoint at = e->position().toPoint();
    // The first pane takes the size up to where the bar was dropped.
    if (tracking == 1)
        column_tracks[0].ideal = std::max(at.x() - border - bar / 2, 0);
    else
        row_tracks[0].ideal = std::max(at.y() - border - bar / 2, 0);
    // The drag is over before the layout and the callback run, so on_tracked sees the new sizes
    // and no drag in progress.
    tracking = 0;
    recalc_layout();
    if (on_tracked) on_tracked();
}
