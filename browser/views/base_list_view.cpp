/*
 * Provides a flat, sortable, multi-column list: row models, a tree view drawn as a striped list,
 * and a widget that joins the two. A header click picks column and direction, SortItems collects
 * the cells' key texts and gets a row order for them, and ApplyRowOrder moves the rows while
 * selections follow. Models supply only the cell texts and a way to swap two rows, so reordering
 * is written once here for them.
 */
#include "browser/views/base_list_view.h"

#include "browser/views/list_sort.h"
#include "browser/views/sort_permutation.h"

#include "platform/base/system_colours.h"
#include "platform/gui/input_state.h"

#include <QColor>
#include <QHeaderView>
#include <QPainter>
#include <QPalette>
#include <QVBoxLayout>

#include <numeric>
#include <string>

namespace {

QColor colour_of(ColorRef colour) {
    return QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

// Even rows take the window colour darkened to 97 percent in each part, cut to whole values.
QColor shaded(const QColor &window) {
    // Cut, not rounded: a part of 255 gives 247.35 and becomes 247.
    return QColor(int(window.red() * 0.97), int(window.green() * 0.97), int(window.blue() * 0.97));
}

} // namespace

// order[k] names the old row that moves to row k. It must hold each row number exactly once; only
// its length is checked, and a wrong length leaves the rows untouched.
void ListRowModel::ApplyRowOrder(const std::vector<int> &order) {
    if (int(order.size()) != rowCount()) return;
    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // The inverse of order, from old row to new row. With order {2, 0, 1}, old row 2 goes to 0,
    // row 0 to 1 and row 1 to 2.
    std::vector<int> new_row(order.size());
    for (std::size_t k = 0; k < order.size(); ++k)
        new_row[std::size_t(order[k])] = int(k);
    // Read after layoutAboutToBeChanged, because views may store further persistent indexes in
    // answer to that signal.
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex &old : before)
        after << index(new_row[std::size_t(old.row())], old.column());
    PermuteInPlace(order, [&](int a, int b) { SwapRows(a, b); });
    // Moves the stored indexes along with their rows, so selection and current row stay on the
    // same content. It has to happen before layoutChanged, when views read them back.
    changePersistentIndexList(before, after);
    Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

TextRowModel::TextRowModel(QStringList titles, QObject *parent)
    : ListRowModel(parent), m_titles(std::move(titles)) {}

int TextRowModel::rowCount(const QModelIndex &parent) const {
    // A valid parent is a row, and rows have no children; this is what keeps the tree view flat.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int TextRowModel::columnCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : int(m_titles.size());
}

QVariant TextRowModel::data(const QModelIndex &index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    if (role == Qt::DisplayRole) return CellText(index.row(), index.column());
    if (role == Qt::TextAlignmentRole) {
        const std::size_t column = std::size_t(index.column());
        // Columns past the end of the alignment list fall back to left.
        const Qt::Alignment horizontal =
            column < m_alignments.size() ? m_alignments[column] : Qt::AlignLeft;
        return QVariant::fromValue(horizontal | Qt::AlignVCenter);
    }
    return {};
}

QVariant TextRowModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= m_titles.size()) return {};
    if (role == Qt::DisplayRole) return m_titles[section];
    return {};
}

QString TextRowModel::CellText(int row, int column) const {
    if (row < 0 || row >= rowCount()) return {};
    const QStringList &cells = m_rows[std::size_t(row)];
    // A row may hold fewer cells than there are titles; the rest read as empty.
    return column >= 0 && column < cells.size() ? cells[column] : QString();
}

void TextRowModel::SwapRows(int a, int b) {
    std::swap(m_rows[std::size_t(a)], m_rows[std::size_t(b)]);
}

void TextRowModel::SetRows(std::vector<QStringList> rows) {
    // A reset makes attached views drop their selection and scroll state, unlike ApplyRowOrder,
    // which keeps the selection.
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

void TextRowModel::SetAlignments(std::vector<Qt::Alignment> alignments) {
    m_alignments = std::move(alignments);
}

CBaseListCtrl::CBaseListCtrl(QWidget *parent) : QTreeView(parent) {
    setRootIsDecorated(false);
    setItemsExpandable(false);
    // Lets the view measure one row for all of them, which matters in long lists.
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    const QColor window = colour_of(GetSysColor(COLOR_WINDOW));
    m_shade = shaded(window);
    QPalette colours = palette();
    colours.setColor(QPalette::Base, window);
    setPalette(colours);
    header()->setSectionsClickable(true);
    header()->setSortIndicatorShown(false);
    header()->setStretchLastSection(false);
}

void CBaseListCtrl::drawRow(QPainter *painter, const QStyleOptionViewItem &option,
                            const QModelIndex &index) const {
    // Shaded under the columns only, as the cells' own background.
    if (index.row() % 2 == 0)
        painter->fillRect(
            QRect(-header()->offset(), option.rect.top(), header()->length(), option.rect.height()),
            m_shade);
    // The base paints after the shade, so text, icons and the selection lie on top of it.
    QTreeView::drawRow(painter, option, index);
}

// The list is both a member and a child widget. Members are destroyed before the QWidget base, so
// it has left the child list by then and is not deleted twice.
CBaseListView::CBaseListView(QWidget *parent) : QWidget(parent), m_list(this) {
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(&m_list);
    // The header only reports clicks of the left button.
    connect(m_list.header(), &QHeaderView::sectionClicked, this,
            [this](int column) { OnHeaderClicked(column); });
}

void CBaseListView::SetModel(ListRowModel *model) {
    // The view does not take ownership, so the model must stay alive while it is set here.
    m_pModel = model;
    m_list.setModel(model);
}

// Exchanges two rows by applying the identity order with two entries swapped, so the selection
// follows as in a sort. Equal or out-of-range rows change nothing, and the result is 0 either way.
int CBaseListView::SwapItems(int a, int b) {
    const int count = m_pModel ? m_pModel->rowCount() : 0;
    if (a == b || a < 0 || b < 0 || a >= count || b >= count) return 0;
    std::vector<int> order(static_cast<std::size_t>(count));
    std::iota(order.begin(), order.end(), 0);
    std::swap(order[std::size_t(a)], order[std::size_t(b)]);
    m_pModel->ApplyRowOrder(order);
    return 0;
}

int CBaseListView::GetColumnCount() const {
    return m_list.header()->count();
}

void CBaseListView::SortItems(int column, bool ascending, int kind) {
    // Remembered even without a model, so a later Sort can repeat the request.
    m_nSortColumn = column;
    m_bAscending = ascending ? 1 : 0;
    m_nSortKind = kind;
    if (!m_pModel) return;
    const int count = m_pModel->rowCount();
    // All keys are read once before any row moves, so the sort compares plain strings and never
    // asks the model for a cell.
    std::vector<std::string> cells;
    cells.reserve(std::size_t(count));
    for (int row = 0; row < count; ++row)
        cells.push_back(m_pModel->CellKeyText(row, column));
    m_pModel->ApplyRowOrder(SortRowOrder(cells, kind, ascending));
}

void CBaseListView::Sort() {
    SortItems(m_nSortColumn, m_bAscending != 0, m_nSortKind);
}

void CBaseListView::OnHeaderClicked(int column) {
    // A second click on the sorted column turns the direction round; another column starts
    // ascending.
    m_bAscending = column == m_nSortColumn ? !m_bAscending : 1;
    m_nSortColumn = column;
    BeginWaitCursor();
    Sort();
    EndWaitCursor();
    m_list.header()->setSortIndicatorShown(true);
    // Qt draws Qt::AscendingOrder as an arrow pointing down; ascending shows an arrow up.
    m_list.header()->setSortIndicator(column,
                                      m_bAscending ? Qt::DescendingOrder : Qt::AscendingOrder);
}
