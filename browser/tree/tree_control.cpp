#include "browser/tree/tree_control.h"

#include "browser/tree/tree_items.h"
#include "platform/gui/image_lists.h"
#include "platform/gui/input_state.h"

#include <QEvent>
#include <QIcon>
#include <QObject>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

namespace {

constexpr int DATA_ROLE = Qt::UserRole;
constexpr int EXPANDED_ONCE_ROLE = Qt::UserRole + 1;
constexpr int IMAGE_ROLE = Qt::UserRole + 2;
constexpr int SELECTED_IMAGE_ROLE = Qt::UserRole + 3;

// The comparator of the sort that runs; the toolkit's sort asks the nodes themselves.
const TreeControl::Order *running_order = nullptr;
// Whether the sort that runs puts the nodes by the places given them beforehand.
bool running_places = false;

// The type of our own nodes, told apart from others without a run-time type check.
constexpr int TREE_NODE_TYPE = QTreeWidgetItem::UserType + 111;

// A node's icon from the pictures at those indices.
QIcon icon_of(const ImageList *images, int image, int selectedImage) {
    if (!images) return {};
    const QPixmap selected = images->At(selectedImage);
    QIcon icon(images->At(image));
    if (!selected.isNull()) icon.addPixmap(selected, QIcon::Selected);
    return icon;
}

// Every node of a TreeControl; it keeps its item at hand for the sort's many comparisons, and
// asks it for its images only when they are first wanted: of a folder's thousands of
// sub-folders, few are ever shown.
class TreeNode : public QTreeWidgetItem {
public:
    TreeNode(CTreeCtlData *data, const TreeControl &control)
        : QTreeWidgetItem(TREE_NODE_TYPE), item(data), control_(control) {}
    bool operator<(const QTreeWidgetItem &other) const override {
        if (running_places) return place < static_cast<const TreeNode &>(other).place;
        if (!running_order) return QTreeWidgetItem::operator<(other);
        return (*running_order)(item, static_cast<const TreeNode &>(other).item) < 0;
    }
    QVariant data(int column, int role) const override {
        if (column != 0) return QTreeWidgetItem::data(column, role);
        switch (role) {
        case DATA_ROLE:
            return QVariant::fromValue(quintptr(item));
        case IMAGE_ROLE:
            return Images().image;
        case SELECTED_IMAGE_ROLE:
            return Images().selected;
        case Qt::DecorationRole:
            if (!icon_) icon_ = icon_of(control_.GetImageList(), Images().image, Images().selected);
            return *icon_;
        default:
            return QTreeWidgetItem::data(column, role);
        }
    }
    void SetImages(int image, int selectedImage) {
        images_ = NodeImages{image, selectedImage};
        icon_.reset();
        emitDataChanged();
    }

    CTreeCtlData *const item;
    int place = 0;
    // The children button waits for the item's answer until the node is shown or asked.
    bool buttonAsked = false;

private:
    struct NodeImages {
        int image = -1, selected = -1;
    };
    const NodeImages &Images() const {
        if (!images_) {
            NodeImages asked;
            if (item) item->GetIconIndices(asked.image, asked.selected, true);
            images_ = asked;
        }
        return *images_;
    }

    const TreeControl &control_;
    mutable std::optional<NodeImages> images_;
    mutable std::optional<QIcon> icon_;
};

// Before the view paints, the nodes it is about to show get their children buttons.
class ShownNodesFilter : public QObject {
public:
    ShownNodesFilter(TreeControl &control, QObject *parent) : QObject(parent), control_(control) {}
    bool eventFilter(QObject *, QEvent *event) override {
        if (event->type() == QEvent::Paint) control_.AskShownButtons();
        return false;
    }

private:
    TreeControl &control_;
};

} // namespace

TreeControl::TreeControl(QTreeWidget *widget) : widget_(widget) {
    widget->setHeaderHidden(true);
    widget->setColumnCount(1);
    shownFilter_ = new ShownNodesFilter(*this, widget);
    widget->viewport()->installEventFilter(shownFilter_);
    QObject::connect(widget, &QTreeWidget::itemExpanded, widget,
                     [this](QTreeWidgetItem *node) { OnExpanded(node); });
}

TreeControl::~TreeControl() {
    going_ = nullptr;
    if (!widget_) return;
    QObject::disconnect(widget_, &QTreeWidget::itemExpanded, widget_, nullptr);
    delete shownFilter_;
    while (QTreeWidgetItem *top = widget_->topLevelItem(0))
        DeleteNode(top);
}

void TreeControl::SetImageList(const ImageList *list) {
    images_ = list;
}

QTreeWidgetItem *TreeControl::InsertFirst(QTreeWidgetItem *parent, const QString &text,
                                          CTreeCtlData *data) {
    auto *node = new TreeNode(data, *this);
    node->setText(0, text);
    node->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
    node->buttonAsked = !data;
    if (parent && parent == batchParent_)
        batch_.append(node);
    else if (parent)
        parent->insertChild(0, node);
    else
        widget_->insertTopLevelItem(0, node);
    return node;
}

bool TreeControl::BeginInsertBatch(QTreeWidgetItem *parent) {
    if (batchParent_ || !parent) return false;
    batchParent_ = parent;
    return true;
}

void TreeControl::EndInsertBatch() {
    QTreeWidgetItem *parent = batchParent_;
    batchParent_ = nullptr;
    if (!parent || batch_.isEmpty()) return;
    // Each single insertion went first: the last one leads.
    std::reverse(batch_.begin(), batch_.end());
    parent->insertChildren(0, batch_);
    batch_.clear();
}

void TreeControl::DeleteNode(QTreeWidgetItem *node) {
    if (!node) return;
    // Taken at once: one by one, each would shift the rest and tell the view.
    for (QTreeWidgetItem *child : node->takeChildren())
        DeleteNode(child);
    CTreeCtlData *item = Data(node);
    if (item && going_) going_(item);
    delete node;
    if (item) item->Destroy();
}

void TreeControl::Expand(QTreeWidgetItem *node) {
    if (node) node->setExpanded(true);
}

void TreeControl::Collapse(QTreeWidgetItem *node) {
    if (node) node->setExpanded(false);
}

bool TreeControl::IsExpanded(const QTreeWidgetItem *node) const {
    return node && node->isExpanded();
}

bool TreeControl::WasExpandedOnce(const QTreeWidgetItem *node) const {
    return node && node->data(0, EXPANDED_ONCE_ROLE).toBool();
}

void TreeControl::SetExpandedOnce(QTreeWidgetItem *node, bool on) {
    if (node) node->setData(0, EXPANDED_ONCE_ROLE, on);
}

void TreeControl::Select(QTreeWidgetItem *node) {
    widget_->setCurrentItem(node);
}

QTreeWidgetItem *TreeControl::Selection() const {
    return widget_->currentItem();
}

void TreeControl::SetChildrenButton(QTreeWidgetItem *node, bool on) {
    if (!node) return;
    if (node->type() == TREE_NODE_TYPE) static_cast<TreeNode *>(node)->buttonAsked = true;
    node->setChildIndicatorPolicy(on ? QTreeWidgetItem::ShowIndicator
                                     : QTreeWidgetItem::DontShowIndicator);
}

void TreeControl::AskButton(QTreeWidgetItem *node) {
    if (!node || node->type() != TREE_NODE_TYPE) return;
    auto *own = static_cast<TreeNode *>(node);
    if (own->buttonAsked) return;
    own->buttonAsked = true;
    if (own->item->HasChildren()) node->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
}

void TreeControl::AskShownButtons() {
    if (!widget_) return;
    // Collected first: a button that changes lays the view out again.
    std::vector<QTreeWidgetItem *> shown;
    const int bottom = widget_->viewport()->height();
    for (QTreeWidgetItem *node = widget_->itemAt(0, 0);
         node && widget_->visualItemRect(node).top() < bottom; node = widget_->itemBelow(node))
        if (node->type() == TREE_NODE_TYPE && !static_cast<TreeNode *>(node)->buttonAsked)
            shown.push_back(node);
    for (QTreeWidgetItem *node : shown)
        AskButton(node);
}

bool TreeControl::HasChildrenButton(QTreeWidgetItem *node) {
    AskButton(node);
    return node && node->childIndicatorPolicy() != QTreeWidgetItem::DontShowIndicator &&
           (node->childIndicatorPolicy() == QTreeWidgetItem::ShowIndicator ||
            node->childCount() > 0);
}

CTreeCtlData *TreeControl::Data(const QTreeWidgetItem *node) {
    // Our own nodes keep their item at hand; others only in their data.
    if (!node) return nullptr;
    if (node->type() == TREE_NODE_TYPE) return static_cast<const TreeNode *>(node)->item;
    return reinterpret_cast<CTreeCtlData *>(node->data(0, DATA_ROLE).value<quintptr>());
}

QString TreeControl::Text(const QTreeWidgetItem *node) const {
    return node ? node->text(0) : QString();
}

void TreeControl::SetText(QTreeWidgetItem *node, const QString &text) {
    if (node) node->setText(0, text);
}

void TreeControl::SetImages(QTreeWidgetItem *node, int image, int selectedImage) {
    if (!node) return;
    if (node->type() == TREE_NODE_TYPE) {
        static_cast<TreeNode *>(node)->SetImages(image, selectedImage);
        return;
    }
    node->setData(0, IMAGE_ROLE, image);
    node->setData(0, SELECTED_IMAGE_ROLE, selectedImage);
    node->setIcon(0, icon_of(images_, image, selectedImage));
}

int TreeControl::Image(const QTreeWidgetItem *node) const {
    return node ? node->data(0, IMAGE_ROLE).toInt() : -1;
}

QTreeWidgetItem *TreeControl::FirstChild(const QTreeWidgetItem *node) const {
    return node ? node->child(0) : nullptr;
}

QTreeWidgetItem *TreeControl::NextSibling(const QTreeWidgetItem *node) const {
    if (!node) return nullptr;
    if (QTreeWidgetItem *parent = node->parent())
        return parent->child(parent->indexOfChild(const_cast<QTreeWidgetItem *>(node)) + 1);
    return widget_->topLevelItem(widget_->indexOfTopLevelItem(const_cast<QTreeWidgetItem *>(node)) +
                                 1);
}

void TreeControl::SortChildren(QTreeWidgetItem *node, const Order &order) {
    if (!node || node->childCount() < 2) return;
    const Order *outer = running_order;
    running_order = &order;
    node->sortChildren(0, Qt::AscendingOrder);
    running_order = outer;
}

void TreeControl::ArrangeChildren(QTreeWidgetItem *node, const std::vector<int> &rows) {
    if (!node || node->childCount() < 2 || rows.size() != std::size_t(node->childCount())) return;
    std::vector<char> given(rows.size(), 0);
    for (const int row : rows) {
        if (row < 0 || row >= node->childCount() || given[std::size_t(row)]) return;
        if (node->child(row)->type() != TREE_NODE_TYPE) return;
        given[std::size_t(row)] = 1;
    }
    for (std::size_t place = 0; place < rows.size(); ++place)
        static_cast<TreeNode *>(node->child(rows[place]))->place = int(place);
    running_places = true;
    node->sortChildren(0, Qt::AscendingOrder);
    running_places = false;
}

void TreeControl::EditLabel(QTreeWidgetItem *node) {
    if (!node) return;
    node->setFlags(node->flags() | Qt::ItemIsEditable);
    widget_->editItem(node, 0);
}

void TreeControl::EnableRedraw(bool on) {
    if (!on) {
        if (holds_++ == 0 && widget_) widget_->setUpdatesEnabled(false);
    } else if (holds_ > 0) {
        if (--holds_ == 0 && widget_) widget_->setUpdatesEnabled(true);
    }
}

// The first expansion populates the node: no child takes its button away, children are
// sorted; a later one refreshes it, unless a refresh runs already.
void TreeControl::OnExpanded(QTreeWidgetItem *node) {
    CTreeCtlData *item = Data(node);
    if (!item) return;
    if (!WasExpandedOnce(node)) {
        // The item answers first, as it did for the button before: once children come in,
        // the toolkit would show one for them whatever the item says.
        AskButton(node);
        SetExpandedOnce(node, true);
        const WaitCursor wait;
        if (item->PopulateChildren() == 0)
            item->SetChildrenButton(false);
        else
            item->SortChildren();
        return;
    }
    if (refreshing_) return;
    refreshing_ = true;
    item->RefreshChildren();
    refreshing_ = false;
}
