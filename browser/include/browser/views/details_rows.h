// The rows of the details view: one per item of the thumbnail view's list controller, holding
// only the item's position; the seven cells' texts are made from the item when asked, so a
// folder of 100,000 items costs one integer a row until rows are painted or sorted.
#pragma once

#include "browser/items/image_file_data.h"
#include "browser/views/base_list_view.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class CVTImage;
class ThumbnailViewAccess;

// What a column shows.
enum DetailsContent {
    DETAILS_NAME = 0,
    DETAILS_FOLDER = 1,
    DETAILS_TYPE = 2,
    DETAILS_SIZE = 3,
    DETAILS_CREATED = 4,
    DETAILS_ACCESSED = 5,
    DETAILS_MODIFIED = 6,
};

struct DetailsColumn {
    std::uint32_t nTitleId; // the browser string of the header text
    int nWidth;             // pixels
    int nFormat;            // 0 left, 1 right, 2 centre
    int nSortKind;          // a ListSortKind
    int nContent;           // a DetailsContent
};

extern const std::array<DetailsColumn, 7> DETAILS_COLUMNS;

// A file time in local time as the user's short date and time, with a four-digit year so
// that the text sorts as a date; empty for the zero time.
std::string DetailsTimeText(FileTime time);

class DetailsRowModel : public ListRowModel {
public:
    explicit DetailsRowModel(QObject *parent = nullptr);

    // Rows for every item of the owner, in the controller's order; none without an owner.
    void Fill(ThumbnailViewAccess *owner);
    // The controller position a row shows, -1 outside the rows.
    int ItemOf(int row) const;
    // The cell text of an item by content code.
    std::string ItemText(CVTImage &item, int content) const;
    // The row's icon from now on, a system icon index; the row redrawn.
    void SetRowIcon(int row, int icon);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    QString CellText(int row, int column) const override;
    std::string CellKeyText(int row, int column) const override;
    void SwapRows(int a, int b) override;

private:
    struct Row {
        int item;
        int icon; // the small system icon's index, -1 until the row is first drawn
    };
    std::string FolderText(CVTImage &item) const;
    int IconOf(Row &row) const;

    ThumbnailViewAccess *m_pOwner = nullptr;
    mutable std::vector<Row> m_rows;
    QStringList m_titles;
};
