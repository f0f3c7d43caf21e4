// A static splitter: panes in one row of two columns or one column of two rows (or a single
// pane while the other is put away), with a bar between them that the user drags. The bar
// is as wide as the gap between the panes, 7 or 6 pixels or none; the client border stands
// around the panes.
//
// Pane sizes follow the classic rule: every pane but the last gets its ideal size (0 when
// the ideal is below the minimum) as long as room is left, the last pane the rest; a pane
// that would get less than its minimum gets nothing and gives the room to the one before.
#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>
#include <vector>

class StaticSplitter : public QWidget {
public:
    // rows and columns are 1 or 2.
    StaticSplitter(int rows, int columns, QWidget *parent = nullptr);

    // The widget becomes the pane's child.
    void set_pane(int row, int column, QWidget *pane);
    QWidget *pane(int row, int column) const;

    void set_column_info(int column, int ideal, int minimum);
    void set_row_info(int row, int ideal, int minimum);
    int column_size(int column) const; // as laid out
    int row_size(int row) const;
    int column_ideal(int column) const;
    int row_ideal(int row) const;

    // The grid laid out: fewer rows or columns than made lays out only the first panes, or
    // with last_panes the last ones; the others are hidden.
    void set_grid(int rows, int columns, bool last_panes = false);
    int rows() const { return shown_rows; }
    int columns() const { return shown_columns; }

    void set_bar_size(int size); // bar width and gap, 7, 6 or 0
    int bar_size() const { return bar; }
    void set_border(int size);
    int border_size() const { return border; }

    // Whether the user may drag the bar.
    void set_tracking(bool allowed) { tracking_allowed = allowed; }
    // Called after the user dragged the bar and the panes were laid out again.
    std::function<void()> on_tracked;

    // Lays the panes out; a derived splitter may follow each layout with its own work.
    virtual void recalc_layout();

protected:
    void resizeEvent(QResizeEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    // The bar a drag holds: 0 none, 1 the column bar, 2 the row bar.
    int tracking_bar() const { return tracking; }
    // Ends a drag without moving the bar.
    void cancel_tracking() { tracking = 0; }

private:
    struct Track {
        int ideal = 0;
        int minimum = 0;
        int current = 0;
    };
    // The bar under the point: 0 none, 1 the column bar, 2 the row bar.
    int bar_at(QPoint point) const;

    int made_rows, made_columns;
    int shown_rows, shown_columns;
    int first_shown_row = 0, first_shown_column = 0;
    std::vector<Track> row_tracks, column_tracks;
    // Row-major over the grid made; a pane deleted elsewhere drops out.
    std::vector<QPointer<QWidget>> panes;
    int bar = 7;
    int border = 2;
    bool tracking_allowed = true;
    int tracking = 0;
};

// The sizes of n panes across an available size with a gap between neighbours.
std::vector<int> layout_pane_sizes(std::vector<int> ideal, const std::vector<int> &minimum,
                                   int available, int gap);
