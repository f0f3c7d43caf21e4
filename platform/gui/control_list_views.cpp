// List views over a list widget: the four views as its view modes and flows, item images from
// the two image lists, selection changes asked for before they happen through a selection
// model that can refuse them, and desktop file drops as dropped-files blocks.
#include "platform/gui/ansi_text.h"
#include "platform/gui/control_kinds.h"
#include "platform/gui/draw_types.h"
#include "platform/gui/dropped_files.h"
#include "platform/gui/image_lists.h"
#include "platform/gui/list_views.h"
#include "platform/gui/toolkit_colors.h"

#include <QDropEvent>
#include <QItemSelectionModel>
#include <QListWidget>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>

#include <algorithm>
#include <cstdint>
#include <set>
#include <vector>

namespace {

// Item data starts at Qt::UserRole to stay clear of the toolkit's own roles. The first role holds
// the program's value for the item, the second its image index.
constexpr int LIST_VIEW_DATA_ROLE = Qt::UserRole;
constexpr int LIST_VIEW_IMAGE_ROLE = Qt::UserRole + 1;

// Completes the header and sends the notice, whose code the caller has set. The view gets it
// reflected first; if that answers nonzero, the result written in the record counts and the parent
// is not asked. Otherwise the parent's answer becomes the result. The record belongs to the caller
// and is lent for the length of the call.
LResult send_list_notify(WindowHandle view, ListViewNotify &notice) {
    notice.header.from = view;
    notice.header.id = GetDlgCtrlID(view);
    const LParam record = LParam(reinterpret_cast<std::intptr_t>(&notice));
    if (SendMessage(view, WM_REFLECT_BASE + WM_NOTIFY, WParam(notice.header.id), record))
        return notice.result;
    notice.result = SendMessage(GetParent(view), WM_NOTIFY, WParam(notice.header.id), record);
    return notice.result;
}

// The list widget plus the state the list-view messages work on. Whoever changes view or an image
// list must call ApplyView afterwards, since the toolkit's settings and the item icons are derived
// from them.
class ListViewWidget : public QListWidget {
public:
    using QListWidget::QListWidget;
    ~ListViewWidget() override;

    // Zero until connect_list_view sets it; the selection model asks nobody before that.
    WindowHandle window = 0;
    // The image lists are borrowed: they are set through LVM_SETIMAGELIST, may be null, and are
    // not deleted with the view.
    ImageList *smallImages = nullptr;
    ImageList *largeImages = nullptr;
    int view = LV_VIEW_ICON;
    bool sorted = false;

    void ApplyView() {
        const bool icons = view == LV_VIEW_ICON;
        setViewMode(icons ? QListView::IconMode : QListView::ListMode);
        setMovement(QListView::Static);
        // This has to follow setMovement, which turns the viewport's drops off for static items.
        viewport()->setAcceptDrops(true); // a static view would refuse files
        setResizeMode(QListView::Adjust);
        // The icon views fill rows from left to right, list and details run downwards. As details
        // alone does not wrap, it stays one column while the list view breaks into several.
        setFlow(view == LV_VIEW_ICON || view == LV_VIEW_SMALLICON ? QListView::LeftToRight
                                                                  : QListView::TopToBottom);
        setWrapping(view != LV_VIEW_DETAILS);
        const ImageList *list = icons ? largeImages : smallImages;
        setIconSize(list ? list->size() : icons ? QSize(32, 32) : QSize(16, 16));
        // The view may now draw from the other image list, so each item's icon is made again.
        for (int row = 0; row < count(); ++row)
            ShowImage(item(row));
    }
    // Takes the item's picture from the list the current view uses. Without a list, or with a null
    // pixmap for the index, the icon is cleared, so an old picture does not linger.
    void ShowImage(QListWidgetItem *entry) const {
        const ImageList *list = view == LV_VIEW_ICON ? largeImages : smallImages;
        const int image = entry->data(LIST_VIEW_IMAGE_ROLE).toInt();
        const QPixmap picture = list ? list->At(image) : QPixmap();
        entry->setIcon(picture.isNull() ? QIcon() : QIcon(picture));
    }
    // Finds the first row whose text sorts after the new one, which puts equal texts behind those
    // already there: "b" goes to row 2 of "a", "B", "c". It relies on the rows being in order
    // already.
    int SortedRow(const QString &text) const {
        int row = 0;
        while (row < count() && item(row)->text().compare(text, Qt::CaseInsensitive) <= 0)
            ++row;
        return row;
    }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override {
        // The base class goes first, so the selection is up to date when the owner hears of the
        // click.
        QListWidget::mouseReleaseEvent(event);
        ListViewNotify notice;
        notice.header.code = NM_CLICK;
        // A click on empty space finds no item and reports row -1.
        notice.item = row(itemAt(event->position().toPoint()));
        send_list_notify(window, notice);
    }
    void mouseDoubleClickEvent(QMouseEvent *event) override {
        QListWidget::mouseDoubleClickEvent(event);
        ListViewNotify notice;
        notice.header.code = NM_DBLCLK;
        notice.item = row(itemAt(event->position().toPoint()));
        send_list_notify(window, notice);
    }
    // A drag with URLs is accepted without a look at them; whether they name local files is
    // settled in dropEvent.
    void dragEnterEvent(QDragEnterEvent *event) override {
        if (event->mimeData()->hasUrls()) event->acceptProposedAction();
    }
    void dragMoveEvent(QDragMoveEvent *event) override {
        if (event->mimeData()->hasUrls()) event->acceptProposedAction();
    }
    void dropEvent(QDropEvent *event) override {
        std::vector<std::string> paths;
        for (const QUrl &url : event->mimeData()->urls())
            if (url.isLocalFile()) paths.push_back(qstring_to_ansi(url.toLocalFile()));
        // With no local file among the URLs the drop is not accepted and no message is sent.
        if (paths.empty()) return;
        MemHandle block = MakeDroppedFilesBlock(paths, event->position().toPoint());
        if (!block) return;
        event->acceptProposedAction();
        SendMessage(window, WM_DROPFILES, WParam(block), 0);
        // DragFinish releases the block. A handler that has called it leaves an invalid handle,
        // and the test keeps the block from being released twice.
        if (mem_is_valid(block)) DragFinish(block); // nobody finished it
    }
};

// Asks the view's owner before any item's selection changes; a refusal leaves all as it was.
class VetoingSelectionModel : public QItemSelectionModel {
public:
    // The view becomes the parent too, so the model is deleted along with it.
    VetoingSelectionModel(QAbstractItemModel *model, ListViewWidget *view)
        : QItemSelectionModel(model, view), view_(view) {}
    using QItemSelectionModel::select;
    // The toolkit's selection changes for single indexes end up in this overload too, so one check
    // covers both forms. Until the view has its window, changes pass unasked.
    void select(const QItemSelection &selection, SelectionFlags command) override {
        if (view_ && view_->window && !Allowed(selection, command)) return;
        QItemSelectionModel::select(selection, command);
    }
    // The view is going: its items change without asking.
    void Forget() { view_ = nullptr; }

private:
    // Works out which rows would be selected after the command and asks about those that differ,
    // in row order. With row 1 selected, ClearAndSelect on row 3 asks for row 1 to lose the
    // selection and for row 3 to gain it. Rows that keep their state are not mentioned.
    bool Allowed(const QItemSelection &selection, SelectionFlags command) {
        std::set<int> before;
        for (const QModelIndex &index : selectedIndexes())
            before.insert(index.row());
        // Clear applies before the other flags, so ClearAndSelect starts from an empty set.
        std::set<int> after = command & Clear ? std::set<int>() : before;
        for (const QModelIndex &index : selection.indexes()) {
            const int row = index.row();
            if (command & Select) after.insert(row);
            if (command & Deselect) after.erase(row);
            // erase returns 0 when the row was not in the set, and in that case the toggle adds
            // it.
            if (command & Toggle && !after.erase(row)) after.insert(row);
        }
        for (int row = 0; row < view_->count(); ++row) {
            const bool was = before.count(row) != 0, will = after.count(row) != 0;
            if (was == will) continue;
            ListViewNotify notice;
            notice.header.code = LVN_ITEMCHANGING;
            notice.item = row;
            notice.oldState = was ? LVIS_SELECTED : 0;
            notice.newState = will ? LVIS_SELECTED : 0;
            notice.changed = LVIF_STATE;
            notice.param = std::intptr_t(view_->item(row)->data(LIST_VIEW_DATA_ROLE).toLongLong());
            // One nonzero answer refuses the whole command, and the rows after it are not asked.
            if (send_list_notify(view_->window, notice)) return false;
        }
        return true;
    }

    // Null after Forget, which select takes as leave to go ahead.
    ListViewWidget *view_;
};

// Whatever its items do while the view goes, nobody is asked or told.
ListViewWidget::~ListViewWidget() {
    // The base destructors run after this body and still take the items down. Forget ends the
    // LVN_ITEMCHANGING questions, and the disconnect below ends the LVN_ITEMCHANGED reports.
    if (auto *model = dynamic_cast<VetoingSelectionModel *>(selectionModel())) model->Forget();
    QObject::disconnect(selectionModel(), nullptr, this, nullptr);
}

// Reports a change that has already happened, one notice per row; the answers are ignored.
void tell_changes(ListViewWidget *view, const QItemSelection &changed, bool selected) {
    for (const QModelIndex &index : changed.indexes()) {
        ListViewNotify notice;
        notice.header.code = LVN_ITEMCHANGED;
        notice.item = index.row();
        notice.oldState = selected ? 0 : LVIS_SELECTED;
        notice.newState = selected ? LVIS_SELECTED : 0;
        notice.changed = LVIF_STATE;
        // A handler of an earlier notice may have removed rows, so the item is looked up afresh
        // and may be missing.
        if (QListWidgetItem *entry = view->item(index.row()))
            notice.param = std::intptr_t(entry->data(LIST_VIEW_DATA_ROLE).toLongLong());
        send_list_notify(view->window, notice);
    }
}

void select_row(ListViewWidget *view, int row, bool selected) {
    QItemSelectionModel::SelectionFlags command =
        selected ? QItemSelectionModel::Select : QItemSelectionModel::Deselect;
    // The selection model does not enforce the view's selection mode: a plain Select would leave
    // the old row selected beside the new one.
    if (selected && view->selectionMode() == QAbstractItemView::SingleSelection)
        command = QItemSelectionModel::ClearAndSelect;
    view->selectionModel()->select(view->model()->index(row, 0), command);
}

// Selection is the one state handled, and it changes only if stateMask names it. A negative row
// addresses all items, so -1 with a state of 0 unselects everything.
void set_item_state(ListViewWidget *view, int row, const ListViewItem &from) {
    if (!(from.stateMask & LVIS_SELECTED)) return;
    const bool selected = (from.state & LVIS_SELECTED) != 0;
    if (row >= 0) {
        select_row(view, row, selected);
        return;
    }
    // Each row is a command of its own, so a refusal holds back that row and not the rest.
    for (int each = 0; each < view->count(); ++each)
        select_row(view, each, selected);
}

// Fills in just the fields that mask names and leaves the others as the caller had them. A null
// record or an unknown row answers 0.
LResult get_item(ListViewWidget *view, ListViewItem *into) {
    QListWidgetItem *entry = into ? view->item(into->item) : nullptr;
    if (!entry) return 0;
    // The text goes into the caller's buffer, so it needs both a pointer and a positive size.
    if (into->mask & LVIF_TEXT && into->text && into->textMax > 0)
        copy_text_out(entry->text(), WParam(into->textMax), LParam(into->text));
    if (into->mask & LVIF_IMAGE) into->image = entry->data(LIST_VIEW_IMAGE_ROLE).toInt();
    if (into->mask & LVIF_PARAM)
        into->param = std::intptr_t(entry->data(LIST_VIEW_DATA_ROLE).toLongLong());
    if (into->mask & LVIF_STATE)
        into->state = (entry->isSelected() ? LVIS_SELECTED : 0) & into->stateMask;
    return 1;
}

LResult set_item(ListViewWidget *view, const ListViewItem *from) {
    QListWidgetItem *entry = from ? view->item(from->item) : nullptr;
    if (!entry) return 0;
    if (from->mask & LVIF_TEXT) entry->setText(message_text(LParam(from->text)));
    if (from->mask & LVIF_PARAM) entry->setData(LIST_VIEW_DATA_ROLE, qlonglong(from->param));
    if (from->mask & LVIF_IMAGE) {
        entry->setData(LIST_VIEW_IMAGE_ROLE, from->image);
        view->ShowImage(entry);
    }
    // State comes last, so the notices it sets off already carry the new param. The answer is 1
    // even if the owner refuses the selection.
    if (from->mask & LVIF_STATE) set_item_state(view, from->item, *from);
    return 1;
}

LResult insert_item(ListViewWidget *view, const ListViewItem *from) {
    if (!from) return -1;
    const QString text = from->mask & LVIF_TEXT ? message_text(LParam(from->text)) : QString();
    // A sorted view ignores the row asked for. Otherwise it is clamped: 99 in a view of three
    // items inserts at 3, the end. The caller has to use the returned row.
    const int row = view->sorted ? view->SortedRow(text) : std::clamp(from->item, 0, view->count());
    auto *entry = new QListWidgetItem(text);
    entry->setData(LIST_VIEW_DATA_ROLE, qlonglong(from->mask & LVIF_PARAM ? from->param : 0));
    // The missing image is stored as -1 because an unset role would read as 0, which is an index.
    entry->setData(LIST_VIEW_IMAGE_ROLE, from->mask & LVIF_IMAGE ? from->image : -1);
    view->insertItem(row, entry);
    view->ShowImage(entry);
    return row;
}

// The search begins after start, so -1 begins at row 0 and passing each result back in walks
// through all matches. Without LVNI_SELECTED the next row is the answer.
LResult next_item(ListViewWidget *view, int start, LParam flags) {
    for (int row = std::max(0, start + 1); row < view->count(); ++row)
        if (!(flags & LVNI_SELECTED) || view->item(row)->isSelected()) return row;
    return -1;
}

// A whole text, without regard to case, from after the start round to it.
LResult find_item(ListViewWidget *view, int start, const QString &text) {
    const int n = view->count();
    for (int step = 1; step <= n; ++step) {
        // Wraps around and keeps the row non-negative even for a negative start. With three items
        // and start 1 the order is 2, 0, 1; start -1 begins at 0. An empty view never gets here,
        // so there is no division by zero.
        const int row = ((start + step) % n + n) % n;
        if (view->item(row)->text().compare(text, Qt::CaseInsensitive) == 0) return row;
    }
    return -1;
}

} // namespace

QWidget *make_list_view(WindowStyle style, QWidget *parent) {
    auto *view = new ListViewWidget(parent);
    // setSelectionModel does not delete the model it replaces, so the old one is kept here and
    // deleted once the new one is in place.
    QItemSelectionModel *own = view->selectionModel();
    view->setSelectionModel(new VetoingSelectionModel(view->model(), view));
    delete own;
    view->setSelectionMode(style & LVS_SINGLESEL ? QAbstractItemView::SingleSelection
                                                 : QAbstractItemView::ExtendedSelection);
    view->sorted = (style & LVS_SORTASCENDING) != 0;
    // The type bits are used as the view number directly, so the LVS_ types and the LV_VIEW_
    // values have to agree.
    view->view = int(style & LVS_TYPEMASK);
    view->setAcceptDrops(true);
    view->setDragDropMode(QAbstractItemView::DropOnly);
    // Comes after view is set, because the layout is derived from it.
    view->ApplyView();
    return view;
}

LResult list_view_proc(WindowHandle window, MessageId message, WParam wparam, LParam lparam) {
    // The class declares no Q_OBJECT, so qobject_cast could not tell it from a plain QListWidget.
    auto *view = dynamic_cast<ListViewWidget *>(widget_of(window));
    if (!view) return control_default(window, message, wparam, lparam);
    // Meaningful just for the messages that pass an item record; the others read lparam as text,
    // flags, a color or an image list.
    auto *record = reinterpret_cast<ListViewItem *>(lparam);
    switch (message) {
    case LVM_GETITEMCOUNT:
        return view->count();
    case LVM_INSERTITEM:
        return insert_item(view, record);
    case LVM_GETITEM:
        return get_item(view, record);
    case LVM_SETITEM:
        return set_item(view, record);
    case LVM_DELETEITEM: {
        QSignalBlocker quiet(view->selectionModel()); // a deleted item is not unselected
        // takeItem hands the item over to the caller, who must delete it; a row out of range gives
        // null and the answer 0.
        QListWidgetItem *entry = view->takeItem(int(wparam));
        delete entry;
        return entry != nullptr;
    }
    case LVM_DELETEALLITEMS: {
        QSignalBlocker quiet(view->selectionModel());
        view->clear();
        return 1;
    }
    case LVM_SETITEMSTATE:
        if (record) set_item_state(view, int(wparam), *record);
        return record != nullptr;
    case LVM_GETITEMSTATE: {
        QListWidgetItem *entry = view->item(int(wparam));
        return entry && entry->isSelected() ? LResult(LVIS_SELECTED & unsigned(lparam)) : 0;
    }
    case LVM_GETNEXTITEM:
        return next_item(view, int(wparam), lparam);
    case LVM_FINDITEM:
        return find_item(view, int(wparam), message_text(lparam));
    case LVM_ENSUREVISIBLE:
        if (QListWidgetItem *entry = view->item(int(wparam))) view->scrollToItem(entry);
        return 1;
    case LVM_SETIMAGELIST: {
        // The reference lets one piece of code serve both sizes; anything but LVSIL_SMALL means
        // the large list. The previous list is returned, not deleted, so it stays with the caller.
        ImageList *&slot = wparam == WParam(LVSIL_SMALL) ? view->smallImages : view->largeImages;
        ImageList *previous = slot;
        slot = reinterpret_cast<ImageList *>(lparam);
        view->ApplyView();
        return LResult(reinterpret_cast<std::intptr_t>(previous));
    }
    case LVM_SETVIEW:
        // An unknown view is refused before anything changes. The range test counts on
        // LV_VIEW_ICON being the lowest value and LV_VIEW_LIST the highest.
        if (int(wparam) < LV_VIEW_ICON || int(wparam) > LV_VIEW_LIST) return -1;
        view->view = int(wparam);
        view->ApplyView();
        return 1;
    case LVM_GETVIEW:
        return view->view;
    case LVM_SETBKCOLOR:
    case LVM_SETTEXTBKCOLOR:
    case LVM_SETTEXTCOLOR: {
        QPalette palette = view->palette();
        // The palette has one base color for the view, so both background messages set the same
        // one.
        palette.setColor(message == LVM_SETTEXTCOLOR ? QPalette::Text : QPalette::Base,
                         color_to_qcolor(ColorRef(lparam)));
        view->setPalette(palette);
        return 1;
    }
    default:
        return control_default(window, message, wparam, lparam);
    }
}

void connect_list_view(QWidget *widget, WindowHandle window, WindowStyle) {
    auto *view = dynamic_cast<ListViewWidget *>(widget);
    if (!view) return;
    view->window = window;
    // Connects to the model in use now, so make_list_view must have installed the vetoing one
    // first. With the view as context the connection ends when the view does.
    QObject::connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, view,
                     [view](const QItemSelection &selected, const QItemSelection &deselected) {
                         // Losses are told before gains: when the selection moves from row 1 to
                         // row 3, the owner hears of row 1 first.
                         tell_changes(view, deselected, false);
                         tell_changes(view, selected, true);
                     });
}
