// Tree views over a tree widget: items named by numbers that end with them, images of one
// image list for the normal and the selected look, the user's expanding and collapsing asked
// for before it happens, and desktop file drops as dropped-files blocks.
#include "platform/gui/ansi_text.h"
#include "platform/gui/control_kinds.h"
#include "platform/gui/draw_types.h"
#include "platform/gui/dropped_files.h"
#include "platform/gui/image_lists.h"
#include "platform/gui/toolkit_colors.h"
#include "platform/gui/tree_views.h"

#include <QDropEvent>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QTreeWidget>
#include <QUrl>

#include <cstdint>
#include <utility>
#include <vector>

namespace {

// Keeps the tree in a QTreeWidget and lets the program name items by number. Each item carries its
// own number, data and image indexes under these roles, and the widget holds the table from number
// back to item; insertion adds to both and Remove takes away from both. Messages come in through
// tree_view_proc, while the user's clicks and keys pass through the widget's event handlers and go
// out through Tell. connect_tree_view must run before any notice is sent, since it gives the
// widget its window.
constexpr int TREE_DATA_ROLE = Qt::UserRole;
constexpr int TREE_IMAGE_ROLE = Qt::UserRole + 1;
constexpr int TREE_SELECTED_IMAGE_ROLE = Qt::UserRole + 2;
constexpr int TREE_HANDLE_ROLE = Qt::UserRole + 3;

class TreeViewWidget : public QTreeWidget {
public:
    explicit TreeViewWidget(QWidget *parent) : QTreeWidget(parent) {
        setColumnCount(1);
        header()->hide();
        // Qt would open an item on a double click by itself; mouseDoubleClickEvent has to ask the
        // owner first.
        setExpandsOnDoubleClick(false);
        setAcceptDrops(true);
        viewport()->setAcceptDrops(true);
    }
    // Whatever its items do while the tree goes, nobody is told.
    ~TreeViewWidget() override { QObject::disconnect(this, nullptr, nullptr, nullptr); }

    WindowHandle window = 0;
    // Borrowed: the tree draws from it but never deletes it, so it must stay alive as long as it
    // is set here.
    ImageList *images = nullptr;

    // An unknown number, or one whose item was removed, gives null.
    QTreeWidgetItem *ItemOf(TreeItemHandle handle) const { return items_.value(handle, nullptr); }
    TreeItemHandle HandleOf(const QTreeWidgetItem *entry) const {
        return entry ? TreeItemHandle(entry->data(0, TREE_HANDLE_ROLE).toULongLong()) : 0;
    }
    TreeItemHandle Adopt(QTreeWidgetItem *entry) {
        // Counting starts at 1 and goes only upward, so 0 can mean no item and the number of a
        // deleted item isn't given to a new one.
        const TreeItemHandle handle = ++lastHandle_;
        entry->setData(0, TREE_HANDLE_ROLE, qulonglong(handle));
        items_.insert(handle, entry);
        return handle;
    }
    // The item `step` places after the entry among its siblings. Finding an item's place is a
    // search of its parent's children, so the place handed out last is tried first: walking
    // the siblings one step at a time then costs one look each, not a search.
    QTreeWidgetItem *SiblingOf(QTreeWidgetItem *entry, int step) {
        QTreeWidgetItem *parent = entry->parent() ? entry->parent() : invisibleRootItem();
        // The remembered place counts only if the parent still has this entry there, so inserting,
        // deleting or sorting in between merely costs a search. From place 4 with step 1, 5 is
        // stored, and the next call on that sibling starts from 5.
        const bool hinted = entry == hintedEntry_ && hintedPlace_ < parent->childCount() &&
                            parent->child(hintedPlace_) == entry;
        const int wanted = (hinted ? hintedPlace_ : parent->indexOfChild(entry)) + step;
        QTreeWidgetItem *found = wanted < 0 ? nullptr : parent->child(wanted);
        hintedEntry_ = found;
        hintedPlace_ = wanted;
        return found;
    }
    // Tells of the item and each item below it, then deletes them.
    void Remove(QTreeWidgetItem *entry) {
        // The list grows while it is walked, so it is indexed rather than iterated; each parent
        // comes before its children.
        std::vector<QTreeWidgetItem *> going{entry};
        for (std::size_t i = 0; i < going.size(); ++i)
            for (int c = 0; c < going[i]->childCount(); ++c)
                going.push_back(going[i]->child(c));
        for (QTreeWidgetItem *each : going) {
            // The number is dropped only after the notice, so the owner can still look up the item
            // while being told. Nothing is deleted until all have been told, since deleting the
            // entry takes its whole subtree with it.
            Tell(TVN_DELETEITEM, each);
            items_.remove(HandleOf(each));
        }
        delete entry;
    }
    void ShowImages(QTreeWidgetItem *entry) const {
        const QPixmap normal =
            images ? images->At(entry->data(0, TREE_IMAGE_ROLE).toInt()) : QPixmap();
        const QPixmap selected =
            images ? images->At(entry->data(0, TREE_SELECTED_IMAGE_ROLE).toInt()) : QPixmap();
        QIcon icon;
        if (!normal.isNull()) icon.addPixmap(normal, QIcon::Normal);
        if (!selected.isNull()) icon.addPixmap(selected, QIcon::Selected);
        entry->setIcon(0, icon);
    }
    LResult Tell(int code, QTreeWidgetItem *entry, int action = 0) {
        TreeViewNotify notice;
        notice.header = {window, GetDlgCtrlID(window), code};
        notice.action = action;
        notice.item = HandleOf(entry);
        if (entry) notice.param = std::intptr_t(entry->data(0, TREE_DATA_ROLE).toLongLong());
        const LParam record = LParam(reinterpret_cast<std::intptr_t>(&notice));
        // The tree itself is offered the notice first. If it answers nonzero, the reply is what
        // was left in notice.result; otherwise the parent's answer is the reply.
        if (SendMessage(window, WM_REFLECT_BASE + WM_NOTIFY, WParam(notice.header.id), record))
            return notice.result;
        return SendMessage(GetParent(window), WM_NOTIFY, WParam(notice.header.id), record);
    }
    // The user's expanding or collapsing, once the owner allowed it.
    void AskToggle(QTreeWidgetItem *entry, bool expand) {
        if (!entry || entry->childCount() == 0 || entry->isExpanded() == expand) return;
        if (Tell(TVN_ITEMEXPANDING, entry, expand ? TVE_EXPAND : TVE_COLLAPSE)) return;
        entry->setExpanded(expand);
    }

protected:
    void mousePressEvent(QMouseEvent *event) override {
        QTreeWidgetItem *entry = itemAt(event->position().toPoint());
        if (event->button() == Qt::RightButton) {
            QTreeWidget::mousePressEvent(event);
            Tell(NM_RCLICK, entry);
            return;
        }
        // A press on an item's button toggles it, when the owner allows.
        if (entry && entry->childCount() > 0 && event->button() == Qt::LeftButton) {
            const QRect row = visualItemRect(entry);
            // The item's rectangle starts right of its indentation, so a press left of it counts
            // as one on the button: with the row at 40, x = 30 toggles and x = 45 selects. The
            // early return keeps the current item unchanged.
            if (event->position().x() < row.left()) {
                AskToggle(entry, !entry->isExpanded());
                return;
            }
        }
        QTreeWidget::mousePressEvent(event);
    }
    void mouseDoubleClickEvent(QMouseEvent *event) override {
        QTreeWidget::mouseDoubleClickEvent(event);
        // A nonzero answer means the owner has dealt with the double click, and the item isn't
        // toggled.
        if (!Tell(NM_DBLCLK, itemAt(event->position().toPoint())))
            AskToggle(currentItem(), currentItem() && !currentItem()->isExpanded());
    }
    void keyPressEvent(QKeyEvent *event) override {
        QTreeWidgetItem *entry = currentItem();
        const bool open = entry && entry->isExpanded() && entry->childCount() > 0;
        const bool closed = entry && !entry->isExpanded() && entry->childCount() > 0;
        // Right on an open or childless item, and Left on a closed one, fall through to Qt's own
        // navigation. Plus and Minus end here in any case; AskToggle sorts out null and childless
        // items.
        if ((event->key() == Qt::Key_Right && closed) || event->key() == Qt::Key_Plus) {
            AskToggle(entry, true);
            return;
        }
        if ((event->key() == Qt::Key_Left && open) || event->key() == Qt::Key_Minus) {
            AskToggle(entry, false);
            return;
        }
        QTreeWidget::keyPressEvent(event);
    }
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
        if (paths.empty()) return;
        MemHandle block = MakeDroppedFilesBlock(paths, event->position().toPoint());
        if (!block) return;
        event->acceptProposedAction();
        SendMessage(window, WM_DROPFILES, WParam(block), 0);
        // Whoever handles WM_DROPFILES may already have freed the block with DragFinish, so it is
        // checked before it is freed here.
        if (mem_is_valid(block)) DragFinish(block); // nobody finished it
    }

private:
    QHash<TreeItemHandle, QTreeWidgetItem *> items_;
    TreeItemHandle lastHandle_ = 0;
    const QTreeWidgetItem *hintedEntry_ = nullptr; // compared, never followed
    int hintedPlace_ = 0;
};

// Walked with a list of the places reached, not by recursion: a chain of children can be as
// deep as the tree is long.
QTreeWidgetItem *find_by_param(QTreeWidgetItem *root, qlonglong data) {
    std::vector<std::pair<QTreeWidgetItem *, int>> path{{root, 0}};
    while (!path.empty()) {
        // Both names refer into path, so neither may be used after emplace_back, which can move
        // the vector's storage. next++ is stored before that, so the walk resumes at the following
        // child.
        auto &[parent, next] = path.back();
        if (next < parent->childCount()) {
            QTreeWidgetItem *child = parent->child(next++);
            path.emplace_back(child, 0);
            continue;
        }
        QTreeWidgetItem *done = parent;
        path.pop_back();
        // An item is tested once its children are done: for A with child B, followed by C, the
        // order is B, A, C. With equal data the first in that order wins. The root is only a
        // container and is skipped.
        if (done != root && done->data(0, TREE_DATA_ROLE).toLongLong() == data) return done;
    }
    return nullptr;
}

LResult next_item(TreeViewWidget *tree, int relation, TreeItemHandle handle) {
    QTreeWidgetItem *entry = tree->ItemOf(handle);
    QTreeWidgetItem *found = nullptr;
    switch (relation) {
    case TVGN_ROOT:
        found = tree->topLevelItem(0);
        break;
    case TVGN_CARET:
        found = tree->currentItem();
        break;
    case TVGN_CHILD:
        // 0 and TVI_ROOT stand for the invisible root, whose first child is the first top-level
        // item; an unknown number gives null and so 0.
        found = handle == 0 || handle == TVI_ROOT ? tree->topLevelItem(0)
                : entry                           ? entry->child(0)
                                                  : nullptr;
        break;
    case TVGN_NEXT:
    case TVGN_PREVIOUS:
        found = entry ? tree->SiblingOf(entry, relation == TVGN_NEXT ? 1 : -1) : nullptr;
        break;
    case TVGN_PARENT:
        found = entry ? entry->parent() : nullptr;
        break;
    case TVGN_NEXTVISIBLE:
        found = entry ? tree->itemBelow(entry) : nullptr;
        break;
    case TVGN_PREVIOUSVISIBLE:
        found = entry ? tree->itemAbove(entry) : nullptr;
        break;
    default:
        break;
    }
    return LResult(tree->HandleOf(found));
}

LResult insert_tree_item(TreeViewWidget *tree, const TreeViewInsert *insert) {
    if (!insert) return 0;
    QTreeWidgetItem *parent = insert->parent == TVI_ROOT || insert->parent == 0
                                  ? tree->invisibleRootItem()
                                  : tree->ItemOf(insert->parent);
    if (!parent) return 0;
    const TreeViewItem &from = insert->item;
    auto *entry = new QTreeWidgetItem;
    entry->setText(0, from.mask & TVIF_TEXT ? message_text(LParam(from.text)) : QString());
    entry->setData(0, TREE_DATA_ROLE, qlonglong(from.mask & TVIF_PARAM ? from.param : 0));
    entry->setData(0, TREE_IMAGE_ROLE, from.mask & TVIF_IMAGE ? from.image : -1);
    entry->setData(0, TREE_SELECTED_IMAGE_ROLE,
                   from.mask & TVIF_SELECTEDIMAGE ? from.selectedImage : -1);
    // Starts as the end, which holds unless TVI_SORT asks for a search. There the item goes before
    // the first sibling that is greater in any case: "Banana" among "Apple" and "pear" gets 1.
    int position = parent->childCount();
    if (insert->after == TVI_SORT)
        for (position = 0; position < parent->childCount(); ++position)
            if (parent->child(position)->text(0).compare(entry->text(0), Qt::CaseInsensitive) > 0)
                break;
    parent->insertChild(position, entry);
    tree->ShowImages(entry);
    return LResult(tree->Adopt(entry));
}

LResult get_tree_item(TreeViewWidget *tree, TreeViewItem *into) {
    QTreeWidgetItem *entry = into ? tree->ItemOf(into->item) : nullptr;
    if (!entry) return 0;
    if (into->mask & TVIF_TEXT && into->text && into->textMax > 0)
        copy_text_out(entry->text(0), WParam(into->textMax), LParam(into->text));
    if (into->mask & TVIF_IMAGE) into->image = entry->data(0, TREE_IMAGE_ROLE).toInt();
    if (into->mask & TVIF_SELECTEDIMAGE)
        into->selectedImage = entry->data(0, TREE_SELECTED_IMAGE_ROLE).toInt();
    if (into->mask & TVIF_PARAM)
        into->param = std::intptr_t(entry->data(0, TREE_DATA_ROLE).toLongLong());
    if (into->mask & TVIF_CHILDREN) into->children = entry->childCount() > 0 ? 1 : 0;
    return 1;
}

LResult set_tree_item(TreeViewWidget *tree, const TreeViewItem *from) {
    QTreeWidgetItem *entry = from ? tree->ItemOf(from->item) : nullptr;
    if (!entry) return 0;
    // Only fields named in the mask change; the icon is rebuilt from the stored indexes in any
    // case.
    if (from->mask & TVIF_TEXT) entry->setText(0, message_text(LParam(from->text)));
    if (from->mask & TVIF_PARAM) entry->setData(0, TREE_DATA_ROLE, qlonglong(from->param));
    if (from->mask & TVIF_IMAGE) entry->setData(0, TREE_IMAGE_ROLE, from->image);
    if (from->mask & TVIF_SELECTEDIMAGE)
        entry->setData(0, TREE_SELECTED_IMAGE_ROLE, from->selectedImage);
    tree->ShowImages(entry);
    return 1;
}

} // namespace

QWidget *make_tree_view(WindowStyle style, QWidget *parent) {
    auto *tree = new TreeViewWidget(parent);
    tree->setRootIsDecorated(style & TVS_HASBUTTONS);
    tree->setSelectionBehavior(QAbstractItemView::SelectRows);
    return tree;
}

LResult tree_view_proc(WindowHandle window, MessageId message, WParam wparam, LParam lparam) {
    auto *tree = dynamic_cast<TreeViewWidget *>(widget_of(window));
    if (!tree) return control_default(window, message, wparam, lparam);
    switch (message) {
    case TVM_INSERTITEM:
        return insert_tree_item(tree, reinterpret_cast<const TreeViewInsert *>(lparam));
    case TVM_DELETEITEM: {
        const auto handle = TreeItemHandle(lparam);
        if (handle == TVI_ROOT || handle == 0) {
            // Remove is called for each top-level item so that every item gets its notice;
            // clearing the widget directly would skip that and leave stale entries in the table.
            while (tree->topLevelItemCount() > 0)
                tree->Remove(tree->topLevelItem(tree->topLevelItemCount() - 1));
            return 1;
        }
        QTreeWidgetItem *entry = tree->ItemOf(handle);
        if (entry) tree->Remove(entry);
        return entry != nullptr;
    }
    case TVM_EXPAND: {
        QTreeWidgetItem *entry = tree->ItemOf(TreeItemHandle(lparam));
        if (!entry) return 0;
        // The program's own request is carried out directly, without the question AskToggle puts
        // to the owner.
        entry->setExpanded(int(wparam) == TVE_EXPAND);
        return 1;
    }
    case TVM_GETCOUNT: {
        int count = 0;
        for (QTreeWidgetItemIterator it(tree); *it; ++it)
            ++count;
        return count;
    }
    case TVM_SETINDENT:
        tree->setIndentation(int(wparam));
        return 1;
    case TVM_SETIMAGELIST: {
        ImageList *previous = tree->images;
        tree->images = reinterpret_cast<ImageList *>(lparam);
        // Each item holds an icon made from the old list, so all must be rebuilt; a null list
        // empties them. The old list goes back to the caller and isn't deleted.
        for (QTreeWidgetItemIterator it(tree); *it; ++it)
            tree->ShowImages(*it);
        if (tree->images) tree->setIconSize(tree->images->size());
        return LResult(reinterpret_cast<std::intptr_t>(previous));
    }
    case TVM_FINDPARAM:
        return LResult(tree->HandleOf(find_by_param(tree->invisibleRootItem(), qlonglong(lparam))));
    case TVM_GETNEXTITEM:
        return next_item(tree, int(wparam), TreeItemHandle(lparam));
    case TVM_SELECTITEM: {
        QTreeWidgetItem *entry = tree->ItemOf(TreeItemHandle(lparam));
        // 0 clears the current item; a number that names nothing changes nothing.
        if (lparam && !entry) return 0;
        // No signals are blocked here, so a selection made by the program also raises
        // TVN_SELCHANGED.
        tree->setCurrentItem(entry);
        return 1;
    }
    case TVM_GETITEM:
        return get_tree_item(tree, reinterpret_cast<TreeViewItem *>(lparam));
    case TVM_SETITEM:
        return set_tree_item(tree, reinterpret_cast<const TreeViewItem *>(lparam));
    case TVM_HITTEST: {
        // The point is in the tree's coordinates, but itemAt expects those of the viewport inside
        // its frame.
        const auto *point = reinterpret_cast<const QPoint *>(lparam);
        return point
                   ? LResult(tree->HandleOf(tree->itemAt(tree->viewport()->mapFrom(tree, *point))))
                   : 0;
    }
    case TVM_SORTCHILDREN: {
        const auto handle = TreeItemHandle(lparam);
        QTreeWidgetItem *parent =
            handle == 0 || handle == TVI_ROOT ? tree->invisibleRootItem() : tree->ItemOf(handle);
        if (!parent) return 0;
        // Sorts the direct children only; their numbers stay valid because they travel with the
        // items.
        parent->sortChildren(0, Qt::AscendingOrder);
        return 1;
    }
    case TVM_ENSUREVISIBLE:
        if (QTreeWidgetItem *entry = tree->ItemOf(TreeItemHandle(lparam)))
            tree->scrollToItem(entry);
        return 1;
    case TVM_SETBKCOLOR:
    case TVM_SETTEXTCOLOR: {
        // A changed copy of the present palette, so setting one color keeps the other.
        QPalette palette = tree->palette();
        palette.setColor(message == TVM_SETTEXTCOLOR ? QPalette::Text : QPalette::Base,
                         color_to_qcolor(ColorRef(lparam)));
        tree->setPalette(palette);
        return 1;
    }
    default:
        return control_default(window, message, wparam, lparam);
    }
}

void connect_tree_view(QWidget *widget, WindowHandle window, WindowStyle) {
    auto *tree = dynamic_cast<TreeViewWidget *>(widget);
    if (!tree) return;
    // Set before the connection, because Tell sends to this window.
    tree->window = window;
    // The new current item can be null; the notice then carries item 0.
    QObject::connect(tree, &QTreeWidget::currentItemChanged, tree,
                     [tree](QTreeWidgetItem *now) { tree->Tell(TVN_SELCHANGED, now); });
}
