// The base of the browser's report lists: a view that a tree view in report form fills, rows
// shaded every other one, sorted by the column whose header is clicked (the same column again
// reverses the direction) by the value kind the column's texts are read as. The rows live in a
// row model that can exchange two rows completely; a sort moves them in place.
#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QString>
#include <QTreeView>
#include <QWidget>

#include <string>
#include <vector>

// The rows of a report list. A derived model keeps them as it likes; the list reads a row's
// text in one column to sort, and exchanges rows to move them.
class ListRowModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;
    virtual QString CellText(int row, int column) const = 0;
    // The text a sort reads, in UTF-8.
    virtual std::string CellKeyText(int row, int column) const {
        return CellText(row, column).toStdString();
    }
    // Exchanges two rows whole: every column's text and what the row carries.
    virtual void SwapRows(int a, int b) = 0;
    // Moves the rows into `order` (order[k] is the former row that goes to position k); the
    // selection and the current row follow their rows.
    void ApplyRowOrder(const std::vector<int> &order);
};

// A row model of texts, one row of column texts each, under a row of column titles.
class TextRowModel : public ListRowModel {
public:
    explicit TextRowModel(QStringList titles, QObject *parent = nullptr);
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    QString CellText(int row, int column) const override;
    void SwapRows(int a, int b) override;
    void SetRows(std::vector<QStringList> rows);
    // The column alignments (Qt::AlignLeft when not given).
    void SetAlignments(std::vector<Qt::Alignment> alignments);

private:
    QStringList m_titles;
    std::vector<QStringList> m_rows;
    std::vector<Qt::Alignment> m_alignments;
};

// The report control: whole rows, no tree decoration, every other row shaded (row 0 darker).
class CBaseListCtrl : public QTreeView {
public:
    explicit CBaseListCtrl(QWidget *parent = nullptr);

protected:
    void drawRow(QPainter *painter, const QStyleOptionViewItem &option,
                 const QModelIndex &index) const override;

private:
    QColor m_shade;
};

class CBaseListView : public QWidget {
public:
    explicit CBaseListView(QWidget *parent = nullptr);

    // Exchanges two rows when both are rows and differ; always 0.
    virtual int SwapItems(int a, int b);
    virtual int GetColumnCount() const;
    virtual void SortItems(int column, bool ascending, int kind);
    // Sorts again by the stored column, direction and kind.
    virtual void Sort();
    CBaseListCtrl &GetListCtrl() { return m_list; }
    void SetModel(ListRowModel *model);
    ListRowModel *GetModel() const { return m_pModel; }

    int m_bAscending = 1;
    int m_nSortKind = 2; // SORT_TEXT
    int m_nSortColumn = -1;

protected:
    // A left click on a column's header: that column, ascending, or the other direction when it
    // is the sort column already.
    void OnHeaderClicked(int column);

private:
    CBaseListCtrl m_list;
    ListRowModel *m_pModel = nullptr;
};
