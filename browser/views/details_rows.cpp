/*
 * Presents the owner's items as rows of text and icons for the details list. A row stores only an
 * item's position and a cached icon index; texts are fetched from the item each time a cell is
 * drawn or sorted. DETAILS_COLUMNS drives titles, alignment and content alike, so a column number
 * means the same everywhere. Because rows hold positions, Fill must run again whenever the owner's
 * items change.
 */
#include "browser/views/details_rows.h"

#include "browser/document/browser_settings.h"
#include "browser/items/vt_image.h"
#include "browser/tree/physical_tree_item.h"
#include "browser/tree/system_icons.h"
#include "browser/tree/tree_items.h"
#include "browser/views/bytes_formatter.h"
#include "browser/views/list_sort.h"
#include "browser/views/thumbnail_list_controller.h"
#include "browser/views/thumbnail_view_access.h"

#include "platform/shell/shell_folder.h"

#include <QDateTime>
#include <QLocale>

namespace {

// A tick is 100 nanoseconds. The tick count 116444736000000000 divided by this equals the gap
// below, which gives the start of 1970.
constexpr FileTime kTicksPerMillisecond = 10000;
// Milliseconds from 1601-01-01 to 1970-01-01.
constexpr qint64 kEpochGapMilliseconds = 11644473600000;

constexpr std::uint32_t kRowIconFlags = SHGFI_SYSICONINDEX | SHGFI_SMALLICON | SHGFI_OPENICON;

// 1 is right and 2 is centre; other values mean left.
Qt::Alignment alignment_of(int format) {
    if (format == 1) return Qt::AlignRight;
    if (format == 2) return Qt::AlignHCenter;
    return Qt::AlignLeft;
}

} // namespace

// An entry's place is its column number, and its parts are title id, width, alignment format, sort
// kind and content. Sizes and dates have sort kinds of their own because the keys are the
// displayed texts, and plain text order would put "10 KB" before "9.00 KB".
const std::array<DetailsColumn, 7> DETAILS_COLUMNS = {{
    {60287, 150, 0, SORT_TEXT_NOCASE, DETAILS_NAME},
    {59552, 150, 0, SORT_TEXT_NOCASE, DETAILS_FOLDER},
    {59798, 60, 1, SORT_BYTES, DETAILS_SIZE},
    {59795, 60, 2, SORT_TEXT_NOCASE, DETAILS_TYPE},
    {59500, 110, 2, SORT_DATE, DETAILS_CREATED},
    {59502, 110, 2, SORT_DATE, DETAILS_ACCESSED},
    {59501, 110, 2, SORT_DATE, DETAILS_MODIFIED},
}};

std::string DetailsTimeText(FileTime time) {
    // Zero stands for no time and gives an empty cell, not a date in 1601.
    if (time == 0) return std::string();
    // Times are 64-bit: a date past 2038 keeps its year.
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(
        qint64(time / kTicksPerMillisecond) - kEpochGapMilliseconds, Qt::LocalTime);
    const QLocale locale;
    return locale.toString(local, FourDigitYearFormat(locale.dateTimeFormat(QLocale::ShortFormat)))
        .toStdString();
}

DetailsRowModel::DetailsRowModel(QObject *parent) : ListRowModel(parent) {
    // Loaded once in column order, so headerData can use one section number for both titles and
    // table.
    for (const DetailsColumn &column : DETAILS_COLUMNS)
        m_titles << CBrowserApp::LoadBrowserString(column.nTitleId);
}

void DetailsRowModel::Fill(ThumbnailViewAccess *owner) {
    beginResetModel();
    m_pOwner = owner;
    m_rows.clear();
    if (owner) {
        const int count = owner->GetItems().GetCount();
        m_rows.reserve(std::size_t(count));
        // Positions without an item get no row, so row and position can differ even before
        // sorting. The -1 marks an icon not looked up yet.
        for (int position = 0; position < count; ++position)
            if (owner->GetItem(position)) m_rows.push_back({position, -1});
    }
    endResetModel();
}

// Turns a row into the owner's item position, or -1 for a row out of range. Callers need it
// because sorting moves rows but leaves the owner's items in place.
int DetailsRowModel::ItemOf(int row) const {
    return row >= 0 && row < rowCount() ? m_rows[std::size_t(row)].item : -1;
}

void DetailsRowModel::SetRowIcon(int row, int icon) {
    if (row < 0 || row >= rowCount()) return;
    m_rows[std::size_t(row)].icon = icon;
    const QModelIndex cell = index(row, 0);
    // Only the first column shows an icon, so only that cell is repainted.
    Q_EMIT dataChanged(cell, cell, {Qt::DecorationRole});
}

int DetailsRowModel::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : int(m_rows.size());
}

int DetailsRowModel::columnCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : int(DETAILS_COLUMNS.size());
}

std::string DetailsRowModel::FolderText(CVTImage &item) const {
    std::string folder = item.GetFolder();
    // A folder of the namespace itself is named as the folder tree names the folder shown.
    if (folder.rfind("::{", 0) == 0) {
        CTreeCtlData *current = m_pOwner ? m_pOwner->GetCurrentFolderItem() : nullptr;
        folder = current ? current->GetDisplayName(SHGDN_NORMAL).toStdString() : std::string();
    }
    return theBrowserApp().TranslateMyDocumentsPath(folder, false);
}

// Builds the text for one kind of content, used for both display and sort key. Unknown kinds give
// an empty text.
std::string DetailsRowModel::ItemText(CVTImage &item, int content) const {
    switch (content) {
    case DETAILS_NAME:
        return item.ResolveShortcutTarget();
    case DETAILS_FOLDER:
        return FolderText(item);
    case DETAILS_TYPE:
        return item.IsBrowsableFolder()
                   ? std::string()
                   : QString::fromStdString(item.GetExtension()).toLower().toStdString();
    case DETAILS_SIZE:
        // The formatter is itself a string, so it is returned as text: 1536 bytes read "1.50 KB",
        // while exactly 1024 still read "1024 B".
        return BytesFormatter(std::int64_t(item.GetFileSize()));
    case DETAILS_CREATED:
        return DetailsTimeText(item.GetCreationTime());
    case DETAILS_ACCESSED:
        return DetailsTimeText(item.GetLastAccessTime());
    case DETAILS_MODIFIED:
        return DetailsTimeText(item.GetLastWriteTime());
    default:
        return std::string();
    }
}

// Goes from row to item position to item; if a step fails or the column is out of range, the key
// is empty.
std::string DetailsRowModel::CellKeyText(int row, int column) const {
    const int position = ItemOf(row);
    CVTImage *item = position >= 0 && m_pOwner ? m_pOwner->GetItem(position) : nullptr;
    if (!item || column < 0 || column >= columnCount()) return std::string();
    return ItemText(*item, DETAILS_COLUMNS[std::size_t(column)].nContent);
}

QString DetailsRowModel::CellText(int row, int column) const {
    return QString::fromStdString(CellKeyText(row, column));
}

// Looks the icon up on first use and keeps it in the row, so a long list asks the system only for
// rows that are drawn. A missing item is stored as icon 0. An index already given through
// SetRowIcon is used without a lookup.
int DetailsRowModel::IconOf(Row &row) const {
    if (row.icon >= 0) return row.icon;
    CVTImage *item = m_pOwner ? m_pOwner->GetItem(row.item) : nullptr;
    row.icon =
        item ? GetSystemIconIndex(QString::fromStdString(item->GetPath()), kRowIconFlags) : 0;
    return row.icon;
}

QVariant DetailsRowModel::data(const QModelIndex &index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const DetailsColumn &column = DETAILS_COLUMNS[std::size_t(index.column())];
    switch (role) {
    case Qt::DisplayRole:
        return CellText(index.row(), index.column());
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(alignment_of(column.nFormat) | Qt::AlignVCenter);
    case Qt::DecorationRole:
        if (index.column() != 0) return {};
        return GetSystemIcon(IconOf(m_rows[std::size_t(index.row())]));
    default:
        return {};
    }
}

QVariant DetailsRowModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= m_titles.size()) return {};
    if (role == Qt::DisplayRole) return m_titles[section];
    // Titles line up with the cells beneath them.
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(alignment_of(DETAILS_COLUMNS[std::size_t(section)].nFormat) |
                                   Qt::AlignVCenter);
    return {};
}

void DetailsRowModel::SwapRows(int a, int b) {
    // The cached icon is part of the row, so it travels with its item and sorting needs no new
    // lookups.
    std::swap(m_rows[std::size_t(a)], m_rows[std::size_t(b)]);
}
