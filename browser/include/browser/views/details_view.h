// The details view: the thumbnail view's items as rows of seven columns (name, folder, size,
// type and the three file times), sorted by a clicked header. It owns no items and no
// selection: its rows carry the owner's list positions and every selection change is written
// into the owner's selection list, so both views always agree. Double-click opens a row,
// the image viewer steps through its rows, and its rows are dragged and dropped on as the
// thumbnail view's are, for the folder the thumbnail view shows.
#pragma once

#include "browser/transfer/drop_target.h"
#include "browser/views/base_list_view.h"
#include "browser/views/details_rows.h"
#include "browser/views/img_viewer_iterator.h"

#include <QPoint>

#include <cstdint>

class DragControllerOLE;
class QDrag;
class QMimeData;
class QMenu;

class CDetailsView : public CBaseListView, public CImgViewerIterator, public BrowserWindowole {
public:
    // The "Sort By" commands.
    static constexpr unsigned ID_SORT_NAME = 42139, ID_SORT_TYPE = 42142, ID_SORT_DATE = 42145,
                              ID_SORT_SIZE = 42147;

    explicit CDetailsView(QWidget *parent = nullptr);
    ~CDetailsView() override;

    void SetOwnerView(ThumbnailViewAccess *owner) { m_pOwnerView = owner; }
    void OnInitialUpdate();
    void InsertColumns();
    // Rebuilds every row from the owner, sorted as before, the owner's selection selected.
    void FillList();
    // Selects exactly the rows of the owner's selection list.
    void RestoreSelection();
    // Opens the row's item in the image viewer when its type is viewable.
    bool ShowInViewer(int row);
    DetailsRowModel &Rows() { return m_rows; }

    // CBaseListView: the kind is the column's.
    void Sort() override;
    virtual void SetSortOrder(unsigned command, bool ascending);
    // The shell's menu for the selection at the screen point.
    virtual void ShowShellContextMenu(QPoint screen);

    // Drag start.
    bool StartDrag() override;
    virtual bool DoDragItems();
    virtual bool BeginDragImage();
    virtual void EndDragImage();
    virtual bool CanDragSelection();
    // Runs the toolkit's modal drag for the controller; the drop's effect.
    virtual std::uint32_t RunDrag(DragControllerOLE &controller, QDrag &drag,
                                  std::uint32_t allowed);

    // Drops, for the folder the owner shows; effects as DropTarget speaks them.
    std::uint32_t OnDragEnter(const QMimeData *data, std::uint32_t keyState);
    std::uint32_t OnDragOver(const QMimeData *data, std::uint32_t keyState);
    void OnDragLeave();
    bool OnDrop(const QMimeData *data, std::uint32_t effect);
    void HideDragImage() override {}

    // CImgViewerIterator.
    bool ShowAdjacentImage(bool forward) override;
    void ShowImageProperties() override {}

    int m_bInContextMenu = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    // Lets the caller pick from the menu; the chosen command id, 0 for none.
    virtual int TrackPopupMenu(QMenu &menu, QPoint screen);

private:
    void OnItemChanged();
    void OnDoubleClick();
    void UpdateStatusText();
    std::string RowTargetPath(int row);
    QPixmap DragPicture();

    ThumbnailViewAccess *m_pOwnerView = nullptr;
    int m_bFilling = 0;
    DetailsRowModel m_rows;
    QPoint m_pressPoint;
    bool m_bPressed = false;
    QPixmap m_dragPicture;
};
