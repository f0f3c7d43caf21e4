/*
 * Feeds a pane's records to Qt's table views. The model stores nothing but a pointer to its pane,
 * so counts, texts, icons and flags are looked up on each call, and the pane has to announce its
 * changes. For an append or a removal it calls the begin method, changes its rows, then calls the
 * end method. rowsReplaced and rowChanged announce a change already made. An in-place edit runs
 * the other way, from the view through setData to the pane.
 */
#include "file_model.h"

#include "file_list.h"
#include "ftp_strings.h"
#include "pane_owner.h"

namespace {

constexpr int column_count = 3;
constexpr int string_name_column = 15;

} // namespace

FtpFileModel::FtpFileModel(CFtpFileList *pane) : QAbstractTableModel(pane), pane_(pane) {}

int FtpFileModel::rowCount(const QModelIndex &parent) const {
    // A valid parent is one of the table's cells, and cells have no children.
    return parent.isValid() ? 0 : static_cast<int>(pane_->m_rows.size());
}

int FtpFileModel::columnCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : column_count;
}

QVariant FtpFileModel::data(const QModelIndex &index, int role) const {
    const FtpFileItem *item = pane_->ItemAt(index.row());
    if (!item) return {};
    int column = index.column();
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        if (column == 0) return item->name;
        // The size text keeps its blanks for sorting; alignment places it on screen.
        if (column == 1) return item->sizeText.trimmed();
        return item->timeText;
    }
    if (role == Qt::DecorationRole && column == 0) return kind_icon(item->kind);
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignVCenter |
                                   (column == 1 ? Qt::AlignRight : Qt::AlignLeft));
    return {};
}

QVariant FtpFileModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal) return {};
    // The headings are consecutive strings, so section 2 is string 15 + 2 = 17.
    if (role == Qt::DisplayRole) return ftp_qstring(string_name_column + section);
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignVCenter |
                                   (section == 1 ? Qt::AlignRight : Qt::AlignLeft));
    return {};
}

Qt::ItemFlags FtpFileModel::flags(const QModelIndex &index) const {
    const FtpFileItem *item = pane_->ItemAt(index.row());
    if (!item) return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
    if (index.column() == 0 && item->kind != KIND_PARENT && item->kind != KIND_NONE)
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool FtpFileModel::setData(const QModelIndex &index, const QVariant &value, int role) {
    if (role != Qt::EditRole || index.column() != 0 || !pane_->ItemAt(index.row())) return false;
    pane_->RenameItem(index.row(), value.toString());
    if (pane_->m_pOwner) pane_->m_pOwner->RefreshTwinPane();
    // False also after a rename: the typed text is not kept here, and the view goes on reading the
    // name from the record.
    return false;
}

void FtpFileModel::rowsReplaced() {
    beginResetModel();
    endResetModel();
}

void FtpFileModel::beginAppend(int row) {
    beginInsertRows({}, row, row);
}

void FtpFileModel::endAppend() {
    endInsertRows();
}

void FtpFileModel::beginRemove(int row) {
    beginRemoveRows({}, row, row);
}

void FtpFileModel::endRemove() {
    endRemoveRows();
}

void FtpFileModel::rowChanged(int row) {
    // The last cell of the range is inclusive, hence column 3 - 1 = 2.
    Q_EMIT dataChanged(index(row, 0), index(row, column_count - 1));
}
