/*
 * Shows the owner's items as a details list and keeps the list's selection and the owner's
 * selection in step. The owner holds the items and the selection; FillList rebuilds the rows from
 * them, sorts, and restores the selection, while user changes flow back through OnItemChanged.
 * m_bFilling separates the two directions, so that rebuilding is not mistaken for a user's choice.
 * Double clicks, stepping between pictures and context menus start from the rows and act through
 * the owner or the application hooks.
 */
#include "browser/views/details_view.h"

#include "browser/document/browser_settings.h"
#include "browser/items/image_file_data.h"
#include "browser/items/vt_image.h"
#include "browser/thumbview/selection_list.h"
#include "browser/thumbview/selection_status.h"
#include "browser/tree/system_icons.h"
#include "browser/views/list_sort.h"
#include "browser/views/no_selection_menu.h"
#include "browser/views/selection_shell_menu.h"
#include "browser/views/thumbnail_list_controller.h"
#include "browser/views/thumbnail_view_access.h"
#include "browser/views/viewer_stepping.h"

#include "platform/gui/input_state.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMenu>

#include <algorithm>
#include <set>
#include <vector>

CDetailsView::CDetailsView(QWidget *parent) : CBaseListView(parent) {
    // Must come before the connection to selectionModel below, because setting a model gives the
    // view a new selection model.
    SetModel(&m_rows);
    CBaseListCtrl &list = GetListCtrl();
    list.setSelectionMode(QAbstractItemView::ExtendedSelection);
    list.setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Sends the viewport's mouse events through eventFilter, which starts drags.
    list.viewport()->installEventFilter(this);
    connect(list.selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { OnItemChanged(); });
    connect(&list, &QAbstractItemView::doubleClicked, this, [this] { OnDoubleClick(); });
    setAcceptDrops(true);
}

CDetailsView::~CDetailsView() {
    // The rows go with the list; their selection's end is nobody's change.
    GetListCtrl().selectionModel()->disconnect(this);
}

void CDetailsView::OnInitialUpdate() {
    InsertColumns();
}

void CDetailsView::InsertColumns() {
    QHeaderView *header = GetListCtrl().header();
    for (std::size_t column = 0; column < DETAILS_COLUMNS.size(); ++column)
        header->resizeSection(int(column), DETAILS_COLUMNS[column].nWidth);
}

void CDetailsView::FillList() {
    CBaseListCtrl &list = GetListCtrl();
    list.setUpdatesEnabled(false);
    // The reset in Fill empties the list's selection. Without this flag OnItemChanged could pass
    // that on and clear the owner's selection before it is restored.
    m_bFilling = 1;
    m_rows.Fill(m_pOwnerView);
    if (m_pOwnerView) {
        Sort();
        // Comes last because it lowers m_bFilling itself; a selection change after it would count
        // as the user's.
        RestoreSelection();
    }
    m_bFilling = 0;
    list.setUpdatesEnabled(true);
    const int count = m_pOwnerView ? m_pOwnerView->GetItems().GetCount() : 0;
    if (m_pOwnerView) m_pOwnerView->SetStatusText(SelectionStatusText(0, count, {}));
}

void CDetailsView::RestoreSelection() {
    if (!m_pOwnerView) return;
    m_bFilling = 1;
    // Maps item position to row, with -1 for items that have no row. Built once, it spares a
    // search through the rows for each selected item. If rows 0 and 1 hold items 4 and 2, entry 4
    // is 0 and entry 2 is 1.
    std::vector<int> row_of(std::size_t(m_pOwnerView->GetItems().GetCount()), -1);
    for (int row = m_rows.rowCount() - 1; row >= 0; --row) {
        const int item = m_rows.ItemOf(row);
        if (item >= 0 && std::size_t(item) < row_of.size()) row_of[std::size_t(item)] = row;
    }
    QItemSelection rows;
    for (int item : m_pOwnerView->GetSelection().Indices())
        if (item >= 0 && std::size_t(item) < row_of.size() && row_of[std::size_t(item)] >= 0) {
            const int row = row_of[std::size_t(item)];
            rows.select(m_rows.index(row, 0), m_rows.index(row, m_rows.columnCount() - 1));
        }
    // One call replaces the whole selection, and an empty set clears it.
    GetListCtrl().selectionModel()->select(rows, QItemSelectionModel::ClearAndSelect);
    m_bFilling = 0;
}

void CDetailsView::Sort() {
    // No sort column is chosen yet, so the rows keep the owner's order.
    if (m_nSortColumn == -1) return;
    // The kind comes from the column table, so sizes and dates are compared as such whichever way
    // the sort was asked for. A column outside the table is sorted as plain text.
    const int kind = std::size_t(m_nSortColumn) < DETAILS_COLUMNS.size()
                         ? DETAILS_COLUMNS[std::size_t(m_nSortColumn)].nSortKind
                         : SORT_TEXT;
    SortItems(m_nSortColumn, m_bAscending != 0, kind);
}

void CDetailsView::SetSortOrder(unsigned command, bool ascending) {
    m_bAscending = ascending ? 1 : 0;
    // Finds the column by its content, so the commands below do not depend on the order of the
    // table.
    const auto column_showing = [](int content) {
        for (std::size_t column = 0; column < DETAILS_COLUMNS.size(); ++column)
            if (DETAILS_COLUMNS[column].nContent == content) return int(column);
        return -1;
    };
    if (command == ID_SORT_NAME) m_nSortColumn = column_showing(DETAILS_NAME);
    if (command == ID_SORT_TYPE) m_nSortColumn = column_showing(DETAILS_TYPE);
    // Sorting by date means the modification date, not creation or last access.
    if (command == ID_SORT_DATE) m_nSortColumn = column_showing(DETAILS_MODIFIED);
    if (command == ID_SORT_SIZE) m_nSortColumn = column_showing(DETAILS_SIZE);
    // A command that matches none of the four changes only the direction and sorts the present
    // column again.
    Sort();
}

// Copies the list's selection into the owner's, replacing what was there, and then updates the
// status text.
void CDetailsView::OnItemChanged() {
    if (m_bFilling || !m_pOwnerView) return;
    std::vector<int> rows;
    for (const QModelIndex &index : GetListCtrl().selectionModel()->selectedRows())
        rows.push_back(index.row());
    // Selected rows come in no promised order; sorting adds the items to the owner's selection
    // from top to bottom.
    std::sort(rows.begin(), rows.end());
    SelectionList &selection = m_pOwnerView->GetSelection();
    selection.Clear();
    for (int row : rows)
        selection.Select(m_rows.ItemOf(row), SELECT_ADD);
    UpdateStatusText();
}

// Type and size are gathered only for a single selected item. The owner must be set, as
// OnItemChanged has checked.
void CDetailsView::UpdateStatusText() {
    const SelectionList &selection = m_pOwnerView->GetSelection();
    StatusItem single;
    if (selection.GetCount() == 1)
        if (CVTImage *item = m_pOwnerView->GetItem(selection.Indices().front())) {
            single.browsable_folder = item->IsBrowsableFolder();
            // A file name with no known type leaves type_name unset, while the item's own
            // extension is still passed along.
            const CFileType *type = theBrowserApp().m_fileTypes.FindByFileName(item->GetPath());
            if (type) single.type_name = type->m_strName;
            single.own_type = item->GetExtension();
            if (auto *data = dynamic_cast<CImageFileData *>(item))
                single.size = data->GetFileSize();
        }
    m_pOwnerView->SetStatusText(
        SelectionStatusText(selection.GetCount(), m_pOwnerView->GetItems().GetCount(), single));
}

// Returns the item's link target data as the path to open, or an empty string if the row has no
// item.
std::string CDetailsView::RowTargetPath(int row) {
    CVTImage *item = m_pOwnerView ? m_pOwnerView->GetItem(m_rows.ItemOf(row)) : nullptr;
    return item ? item->GetLinkTargetData(false) : std::string();
}

void CDetailsView::OnDoubleClick() {
    const QModelIndexList selected = GetListCtrl().selectionModel()->selectedRows();
    if (selected.isEmpty() || !m_pOwnerView) return;
    int row = selected.front().row();
    // With several rows selected, the topmost one is opened, whichever was clicked.
    for (const QModelIndex &index : selected)
        row = std::min(row, index.row());
    CVTImage *item = m_pOwnerView->GetItem(m_rows.ItemOf(row));
    if (!item) return;
    const std::string path = RowTargetPath(row);
    // Links and folders open in the owner and never reach the viewer. Other items try the viewer
    // first, and the document hook is the fallback.
    if (item->HasLinkTarget() || item->IsBrowsableFolder()) {
        m_pOwnerView->OpenFolderPath(path);
        return;
    }
    if (ShowInViewer(row)) return;
    if (!path.empty()) BrowserApplicationHooks().openDocument(path);
}

bool CDetailsView::ShowInViewer(int row) {
    // A folder is never a picture, whatever its name ends with.
    CVTImage *item = m_pOwnerView ? m_pOwnerView->GetItem(m_rows.ItemOf(row)) : nullptr;
    if (!item || item->IsBrowsableFolder()) return false;
    const std::string path = RowTargetPath(row);
    if (path.empty()) return false;
    // Judged by the path that will be opened, not by the item's own name.
    if (!OpensInViewer(theBrowserApp().m_fileTypes.FindByFileName(path), true)) return false;
    return BrowserApplicationHooks().showImage(this, path);
}

// Moves the viewer to a neighbouring picture and the selection with it. The start is the topmost
// selected row, or -1 if none is; when nothing could be shown the selection stays as it was and
// the result is false.
bool CDetailsView::ShowAdjacentImage(bool forward) {
    QItemSelectionModel *selection = GetListCtrl().selectionModel();
    int current = -1;
    for (const QModelIndex &index : selection->selectedRows())
        current = current < 0 ? index.row() : std::min(current, index.row());
    // StepViewer tries rows through the callback, so showing a picture and testing whether a row
    // is one are the same step.
    const int shown = StepViewer(current, forward, m_rows.rowCount(),
                                 [this](int row) { return ShowInViewer(row); });
    if (shown < 0) return false;
    const auto whole_row = QItemSelectionModel::Rows;
    // Only the starting row is deselected, so other selected rows stay selected. It is done before
    // the new row is selected, so that row ends up selected even if the two are the same.
    if (current >= 0)
        selection->select(m_rows.index(current, 0), QItemSelectionModel::Deselect | whole_row);
    selection->select(m_rows.index(shown, 0), QItemSelectionModel::Select | whole_row);
    GetListCtrl().scrollTo(m_rows.index(shown, 0), QAbstractItemView::EnsureVisible);
    return true;
}

void CDetailsView::contextMenuEvent(QContextMenuEvent *event) {
    if (!m_pOwnerView) return;
    // Decided by the owner's selection, which OnItemChanged keeps equal to the list's.
    if (!m_pOwnerView->GetSelection().IsEmpty()) {
        ShowShellContextMenu(event->globalPos());
        return;
    }
    // Beside the rows, nothing selected: the browser's own menu, for the frame.
    QMenu menu(this);
    FillNoSelectionMenu(menu);
    if (const int command = TrackPopupMenu(menu, event->globalPos()))
        m_pOwnerView->SendFrameCommand(command);
}

int CDetailsView::TrackPopupMenu(QMenu &menu, QPoint screen) {
    const QAction *chosen = menu.exec(screen);
    // Closing the menu without a choice gives 0, which callers take as no command, so a menu entry
    // needs a nonzero number.
    return chosen ? chosen->data().toInt() : 0;
}

void CDetailsView::ShowShellContextMenu(QPoint screen) {
    // An open menu runs its own event loop, in which another context menu request can arrive; the
    // flag turns it away.
    if (m_bInContextMenu || !m_pOwnerView) return;
    m_bInContextMenu = 1;
    const bool ran =
        RunSelectionShellMenu(*m_pOwnerView, this, screen, [this](QMenu &menu, QPoint point) {
            return TrackPopupMenu(menu, point);
        });
    m_bInContextMenu = 0;
    // A shell command may have renamed, moved or deleted items, so the rows are rebuilt if the
    // menu ran.
    if (ran) FillList();
}
