/*
 * Runs one file pane: it shows a folder's entries in sorted rows and turns keys, clicks and drags
 * into operations on them. m_items owns the records, while m_rows holds plain pointers to them in
 * display order, so a pointer must leave m_rows before its record is freed. ChangeFolder reads the
 * folder, copies the records into the rows and then sorts them. The model is told whenever the
 * rows change. The other pane is reached through m_pOwner, which may be null, and a drop is
 * carried out by the source pane after its drag has ended.
 */
#include "file_list.h"

#include "file_model.h"
#include "history_combo.h"
#include "listing_text.h"
#include "pane_owner.h"
#include "time_offset.h"

#include "platform/gui/window_handles.h"

#include <QApplication>
#include <QDataStream>
#include <QDateTime>
#include <QDrag>
#include <QDragEnterEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QStyledItemDelegate>

#include <algorithm>
#include <ctime>

namespace {

constexpr int longest_edited_name = 256;
constexpr int size_column_padding = 16;
constexpr int time_column_padding = 24;
// The low two bits of a sort parameter hold the column; any higher bit set means descending.
constexpr int sort_column_bits = 0x3;

// The in-place editor of names, limited in length.
class NameEditDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override {
        QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto *line = qobject_cast<QLineEdit *>(editor)) line->setMaxLength(longest_edited_name);
        return editor;
    }
};

// Parent first, then links, then folders, then the rest.
int kind_group(FtpItemKind kind) {
    if (kind == KIND_LINK) return 0;
    if (kind == KIND_FOLDER) return 1;
    return 2;
}

int compare_within_group(const FtpFileItem &a, const FtpFileItem &b, int column) {
    if (column == 0) return a.name.compare(b.name, Qt::CaseInsensitive);
    if (column == 1) return a.sizeText.compare(b.sizeText, Qt::CaseInsensitive);
    // Any column other than 0 and 1 is ordered by the time value, not by its displayed text.
    return a.time < b.time ? -1 : a.time > b.time ? 1 : 0;
}

int CompareItems(const FtpFileItem &a, const FtpFileItem &b, int parameter) {
    // The parent entry and the kind groups are settled before the direction is looked at, so a
    // descending sort reverses entries only within their group.
    if (a.kind == KIND_PARENT) return -1;
    if (b.kind == KIND_PARENT) return 1;
    int group_a = kind_group(a.kind), group_b = kind_group(b.kind);
    if (group_a != group_b) return group_a < group_b ? -1 : 1;
    int result = compare_within_group(a, b, parameter & sort_column_bits);
    return parameter & ~sort_column_bits ? -result : result;
}

// Tells which entries of the other pane can be a match in SmartSelect; folders, links and the
// parent entry cannot.
bool selectable_by_comparison(FtpItemKind kind) {
    return kind != KIND_NONE && kind != KIND_PARENT && kind != KIND_FOLDER && kind != KIND_LINK;
}

} // namespace

std::int64_t local_filetime_now() {
    return local_wall_filetime(std::time(nullptr));
}

CFtpFileList::CFtpFileList(QWidget *parent) : QTreeView(parent), m_model(new FtpFileModel(this)) {
    setModel(m_model);
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setItemsExpandable(false);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    // The view does not take ownership of a column delegate, so the delegate is made its child to
    // be deleted with it.
    setItemDelegateForColumn(0, new NameEditDelegate(this));
    setIconSize(QSize(16, 16));
    setDragEnabled(true);
    setAcceptDrops(true);
    // A drop goes to the pane as a whole, so there is no position between rows to show.
    setDropIndicatorShown(false);
    header()->setSectionsClickable(true);
    // Sorting is done by SortByColumn and SortList on m_rows, not by Qt's own sorting.
    header()->setSortIndicatorShown(false);
    header()->setStretchLastSection(false);
    connect(header(), &QHeaderView::sectionClicked, this,
            [this](int column) { SortByColumn(column); });
}

CFtpFileList::~CFtpFileList() = default;

std::uint32_t CFtpFileList::OwnerHandle() const {
    QWidget *owner = m_pOwner ? m_pOwner->OwnerWindow() : nullptr;
    return owner ? handle_for_widget(owner) : 0;
}

// Sizes the columns from sample texts in the current font and then loads the folder, so the font
// and m_strFolder should be set beforehand.
void CFtpFileList::InitList() {
    m_nSortColumn = 0;
    QFontMetrics metrics(font());
    int size_width = metrics.horizontalAdvance(QStringLiteral("999.999.999")) + size_column_padding;
    int time_width = metrics.horizontalAdvance(
                         QString::fromStdString(FormatFileTimeText(local_filetime_now()))) +
                     time_column_padding;
    // The name column takes the remaining width but is never narrower than the size column: with
    // 300 pixels, 90 for size and 140 for time, 70 remain and 90 are used.
    int name_width = std::max(viewport()->width() - size_width - time_width, size_width);
    setColumnWidth(0, name_width);
    setColumnWidth(1, size_width);
    setColumnWidth(2, time_width);
    ChangeFolder(m_strFolder);
}

void CFtpFileList::ChangeFolder(const QString &folder) {
    // Saved before the folder is overwritten. A reload passes m_strFolder itself, after which the
    // previous and current folder are equal.
    m_strPrevFolder = m_strFolder;
    m_strFolder = folder;
    // ReadFolder is virtual, so a remote pane lists a server folder through this same sequence.
    ReadFolder();
    FillList();
    SortList();
}

void CFtpFileList::ClearItems() {
    // The rows are emptied and the model told before the records are freed, so the view is not
    // left with pointers to deleted records.
    m_rows.clear();
    m_model->rowsReplaced();
    m_items.clear();
}

// Adds the record to m_items only. It becomes visible once FillList or AddOrUpdateItem puts its
// pointer into m_rows.
FtpFileItem *CFtpFileList::AppendItem(FtpItemKind kind, const QString &name,
                                      const QString &sizeText, std::int64_t time) {
    auto item = std::make_unique<FtpFileItem>();
    item->kind = kind;
    item->name = name;
    item->sizeText = sizeText;
    item->time = time;
    item->timeText = QString::fromStdString(FormatFileTimeText(time));
    m_items.push_back(std::move(item));
    // The record lives on the heap, so this pointer stays valid when the vector grows.
    return m_items.back().get();
}

void CFtpFileList::FillList() {
    setUpdatesEnabled(false);
    m_rows.clear();
    for (const auto &item : m_items)
        m_rows.push_back(item.get());
    m_model->rowsReplaced();
    if (m_pOwner) m_pOwner->SetActivePane(this);
    if (!m_rows.empty() && !m_strFolder.isEmpty() && m_pHistoryCombo) {
        // Makes room for one more folder: at most_items entries the last one, at the bottom of the
        // list, is dropped.
        if (m_pHistoryCombo->count() > CFtpHistoryCombo::most_items - 1)
            m_pHistoryCombo->removeItem(m_pHistoryCombo->count() - 1);
        if (m_pHistoryCombo->FindExact(m_strFolder) < 0) {
            m_pHistoryCombo->insertItem(0, m_strFolder);
            m_pHistoryCombo->SetEditText(m_strFolder);
        }
    }
    setUpdatesEnabled(true);
}

void CFtpFileList::SortByColumn(int column) {
    if (column < 0 || column > 2) return;
    m_nSortColumn = static_cast<std::uint8_t>(column);
    // The flag flips before sorting. All flags start at 0, so the first click on a column sorts it
    // descending and the second ascending.
    m_bDescending[column] = !m_bDescending[column];
    SortList();
}

void CFtpFileList::SortList() {
    int parameter = m_nSortColumn;
    if (m_bDescending[m_nSortColumn]) {
        // For column 2 this gives 2 | ~3, which is -2: the low bits still read 2 and the high bits
        // ask for descending order.
        parameter |= ~sort_column_bits;
        // Clearing the other flags makes the first click on another column start descending again.
        for (int column = 0; column < 3; ++column)
            if (column != m_nSortColumn) m_bDescending[column] = 0;
    }
    setUpdatesEnabled(false);
    // A stable sort keeps the earlier order among equal entries, so sorting by name and then by
    // size leaves equal sizes in name order.
    std::stable_sort(m_rows.begin(), m_rows.end(),
                     [parameter](const FtpFileItem *a, const FtpFileItem *b) {
                         return CompareItems(*a, *b, parameter) < 0;
                     });
    m_model->rowsReplaced();
    setUpdatesEnabled(true);
}

int CFtpFileList::RowCount() const {
    return static_cast<int>(m_rows.size());
}

// Returns null for a row out of range. The pointer is good until the record is removed or the list
// is cleared.
FtpFileItem *CFtpFileList::ItemAt(int row) const {
    if (row < 0 || row >= RowCount()) return nullptr;
    return m_rows[static_cast<std::size_t>(row)];
}

bool CFtpFileList::IsRowSelected(int row) const {
    return selectionModel()->isRowSelected(row, {});
}

void CFtpFileList::SelectRow(int row, bool selected) {
    // The index names column 0 only; the Rows flag widens the change to the whole row.
    QModelIndex index = m_model->index(row, 0);
    selectionModel()->select(
        index, (selected ? QItemSelectionModel::Select : QItemSelectionModel::Deselect) |
                   QItemSelectionModel::Rows);
}

int CFtpFileList::SelectedCount() const {
    return static_cast<int>(selectionModel()->selectedRows().size());
}

// Later rows move up by one, so a caller walking the rows has to allow for the shift.
void CFtpFileList::RemoveRow(int row) {
    FtpFileItem *item = ItemAt(row);
    if (!item) return;
    m_model->beginRemove(row);
    // Only the pointer goes here, between the model's two notices. The record is still owned by
    // m_items, so item stays usable until the erase below.
    m_rows.erase(m_rows.begin() + row);
    m_model->endRemove();
    item->kind = KIND_NONE;
    // The record is looked up by address, not by name, so exactly this one is freed.
    auto owned = std::find_if(m_items.begin(), m_items.end(),
                              [item](const auto &candidate) { return candidate.get() == item; });
    if (owned != m_items.end()) m_items.erase(owned);
    viewport()->repaint();
}

// Works on the given pane, which need not be this one. An entry of the same kind and name,
// ignoring case, is updated in place; otherwise a row is added at the end and stays there until
// the next sort.
void CFtpFileList::AddOrUpdateItem(CFtpFileList *pane, FtpItemKind kind, const QString &name,
                                   const QString &sizeText) {
    // The entry gets the current local time; the file itself is not asked for its time.
    std::int64_t now = local_filetime_now();
    QString now_text = QString::fromStdString(FormatFileTimeText(now));
    for (int row = 0; row < pane->RowCount(); ++row) {
        FtpFileItem *item = pane->ItemAt(row);
        if (item->kind != kind || item->name.compare(name, Qt::CaseInsensitive) != 0) continue;
        // The match ignores case, so the row takes over the new spelling.
        item->name = name;
        item->sizeText = sizeText;
        item->time = now;
        item->timeText = now_text;
        pane->m_model->rowChanged(row);
        pane->scrollTo(pane->m_model->index(row, 0));
        return;
    }
    FtpFileItem *item = pane->AppendItem(kind, name, sizeText, now);
    // Read before the push, the count is the index of the new row: with three rows present the new
    // one is row 3.
    int row = pane->RowCount();
    pane->m_model->beginAppend(row);
    pane->m_rows.push_back(item);
    pane->m_model->endAppend();
    pane->scrollTo(pane->m_model->index(row, 0));
    pane->viewport()->repaint();
}

bool CFtpFileList::SmartSelect(int mode, CFtpFileList *other) {
    // Without another pane nothing changes, not even for the modes that compare nothing.
    if (!other) return false;
    int first_selected = -1;
    QItemSelection selection;
    for (int row = 0; row < RowCount(); ++row) {
        const FtpFileItem &item = *ItemAt(row);
        bool selected = false;
        if (mode != SELECT_CLEAR && item.kind != KIND_NONE && item.kind != KIND_PARENT &&
            item.kind != KIND_LINK) {
            // Selecting everything includes folders, while the comparing modes below skip them.
            if (mode == SELECT_ALL) {
                selected = true;
            } else if (item.kind != KIND_FOLDER) {
                const FtpFileItem *match = nullptr;
                for (int other_row = 0; other_row < other->RowCount() && !match; ++other_row) {
                    const FtpFileItem *candidate = other->ItemAt(other_row);
                    if (selectable_by_comparison(candidate->kind) &&
                        candidate->name.compare(item.name, Qt::CaseInsensitive) == 0)
                        match = candidate;
                }
                // An entry from 14:05 with a match from 14:00 is selected by SELECT_NEW_OR_NEWER
                // and SELECT_NEWER but not by SELECT_MISSING. Equal times are selected by none of
                // the three.
                if (mode == SELECT_NEW_OR_NEWER)
                    selected = !match || item.time > match->time;
                else if (mode == SELECT_NEWER)
                    selected = match && item.time > match->time;
                else if (mode == SELECT_MISSING)
                    selected = !match;
            }
        }
        if (selected) {
            selection.select(m_model->index(row, 0), m_model->index(row, 2));
            if (first_selected < 0) first_selected = row;
        }
    }
    // The new selection replaces the old one in a single step. An empty one clears the pane, which
    // is how SELECT_CLEAR works and also what a comparison without hits leaves behind.
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    if (first_selected >= 0) {
        scrollTo(m_model->index(first_selected, 0));
        if (mode != SELECT_CLEAR) setFocus();
        return true;
    }
    // Clearing always succeeds here, while any other mode that selected nothing beeps and returns
    // false.
    if (mode == SELECT_CLEAR) return true;
    if (m_pOwner) m_pOwner->Beep();
    return false;
}

void CFtpFileList::SelectHistoryItem(const QString &folder) {
    if (!m_pHistoryCombo) return;
    int index = m_pHistoryCombo->FindExact(folder);
    // An unknown folder gives index -1, which leaves no current entry; the edit text is then
    // emptied as well.
    m_pHistoryCombo->setCurrentIndex(index);
    if (index < 0) m_pHistoryCombo->SetEditText(QString());
}

void CFtpFileList::keyPressEvent(QKeyEvent *event) {
    // While a name is being edited the keys belong to the editor; otherwise Delete could remove
    // files instead of characters.
    if (state() == QAbstractItemView::EditingState) {
        QTreeView::keyPressEvent(event);
        return;
    }
    // In a pane that is not listed, keys are swallowed with a beep and never reach the file
    // operations.
    if (!m_bListed) {
        if (m_pOwner) m_pOwner->Beep();
        return;
    }
    switch (event->key()) {
    case Qt::Key_Delete:
        // The range spans all rows, and DeleteSelected takes the selected ones within it.
        DeleteSelected(0, RowCount() - 1);
        return;
    case Qt::Key_F5:
        ChangeFolder(m_strFolder);
        return;
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (m_pOwner) m_pOwner->SetActivePane(this);
        // Leaves the switch so that the base class still moves the current row.
        break;
    default:
        break;
    }
    QTreeView::keyPressEvent(event);
}

void CFtpFileList::mouseDoubleClickEvent(QMouseEvent *event) {
    QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid()) OpenSelected(index.row(), index.row());
}

void CFtpFileList::mousePressEvent(QMouseEvent *event) {
    if (m_pOwner) m_pOwner->SetActivePane(this);
    QTreeView::mousePressEvent(event);
}

void CFtpFileList::focusInEvent(QFocusEvent *event) {
    QTreeView::focusInEvent(event);
    if (m_pOwner) m_pOwner->SetActivePane(this);
}

bool CFtpFileList::CanStartDrag() const {
    CFtpFileList *target = m_pOwner ? m_pOwner->TargetPane() : nullptr;
    // A drag needs a different pane to go to, and a second one cannot begin while the first is
    // still being handled.
    if (!target || target == this || m_bDragging) return false;
    QModelIndex current = currentIndex();
    int selected = SelectedCount();
    // The current row supplies the drag picture, so it must be valid and part of the selection.
    if (!current.isValid() || selected == 0 || !IsRowSelected(current.row())) return false;
    const FtpFileItem *item = ItemAt(current.row());
    if (!item || item->kind == KIND_NONE) return false;
    // A single parent, folder or link row is never dragged alone.
    if (selected == 1 &&
        (item->kind == KIND_PARENT || item->kind == KIND_FOLDER || item->kind == KIND_LINK))
        return false;
    return true;
}

void CFtpFileList::startDrag(Qt::DropActions) {
    if (!CanStartDrag()) return;
    QByteArray payload;
    QDataStream out(&payload, QIODevice::WriteOnly);
    // The payload is a run of 32-bit numbers: handle, row count, row numbers. Rows 2 and 5 dragged
    // from handle 7 are written as 7, 2, 2, 5.
    out << quint32(handle_for_widget(this));
    QModelIndexList rows = selectionModel()->selectedRows();
    out << quint32(rows.size());
    for (const QModelIndex &index : rows)
        out << quint32(index.row());
    auto *data = new QMimeData;
    data->setData(QString::fromLatin1(ftp_rows_mime_type), payload);
    auto *drag = new QDrag(this);
    // The drag takes ownership of the data here, so it is not deleted in this function.
    drag->setMimeData(data);
    const FtpFileItem *item = ItemAt(currentIndex().row());
    drag->setPixmap(rows.size() > 1 ? multi_row_drag_picture()
                                    : kind_icon(item->kind).pixmap(16, 16));
    // Set before exec, which blocks until the drop or cancellation, and cleared only after
    // DropOnPane returns.
    m_bDragging = 1;
    Qt::DropAction action = drag->exec(Qt::CopyAction);
    // The target stays null when the drag was cancelled or ended outside this application, and
    // DropOnPane is called with that null.
    QWidget *target = action == Qt::CopyAction ? qobject_cast<QWidget *>(drag->target()) : nullptr;
    // The transfer runs while the drag still counts, so it asks no question.
    if (m_pOwner) m_pOwner->DropOnPane(target);
    m_bDragging = 0;
}

bool CFtpFileList::AcceptsDrop(const QMimeData *data) const {
    if (!data || !data->hasFormat(QString::fromLatin1(ftp_rows_mime_type))) return false;
    // Rows are taken only by a listed pane that the owner names as the current target.
    if (!m_bListed || !m_pOwner || m_pOwner->TargetPane() != this) return false;
    QByteArray payload = data->data(QString::fromLatin1(ftp_rows_mime_type));
    QDataStream in(payload);
    // Only the leading handle is read. A payload too short to hold it fails the status check
    // below.
    quint32 source = 0;
    in >> source;
    // Refuses rows dragged from this same pane and handles that lead to no widget.
    return in.status() == QDataStream::Ok && source != handle_of(this) && widget_of(source);
}

void CFtpFileList::dragEnterEvent(QDragEnterEvent *event) {
    if (AcceptsDrop(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

// Asks again on every move, because accepting the enter event does not settle the later ones.
void CFtpFileList::dragMoveEvent(QDragMoveEvent *event) {
    if (AcceptsDrop(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

// Accepting the action makes exec in the source's startDrag report a copy, which is what hands
// this pane on as the target. The base class is not called, so Qt does not try to insert the rows
// into the model.
void CFtpFileList::dropEvent(QDropEvent *event) {
    // The source pane starts the transfer when its drag ends.
    if (AcceptsDrop(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}
