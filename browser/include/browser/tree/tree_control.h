// What the folder tree's items ask of their tree control: nodes inserted first among their
// siblings, deleted, expanded and collapsed, selected, sorted with a comparator, their texts,
// images, expand buttons and an expanded-once state of our own; and a nested redraw switch, so
// that a batch of changes paints once. A node asks its item for its images and its button only
// when they are first wanted (its row painted, the button asked about): a folder of thousands
// of sub-folders shows a few. A node's item object sits under Qt::UserRole; a node that goes
// takes its item with it (the item's Destroy).
#pragma once

#include <QPointer>
#include <QString>
#include <QTreeWidget>

#include <functional>
#include <vector>

class CTreeCtlData;
class ImageList;

class TreeControl {
public:
    explicit TreeControl(QTreeWidget *widget);
    // Deletes the nodes left, so that every item is destroyed once.
    ~TreeControl();
    TreeControl(const TreeControl &) = delete;
    TreeControl &operator=(const TreeControl &) = delete;

    QTreeWidget *widget() const { return widget_; }
    // The pictures that node image indices name; none shows no pictures.
    void SetImageList(const ImageList *list);
    const ImageList *GetImageList() const { return images_; }

    // A node first among the children of `parent` (the top level when null). Its images are
    // asked of its item when they are first wanted, whether it shows a children button when
    // the node is first shown or asked about (HasChildrenButton).
    QTreeWidgetItem *InsertFirst(QTreeWidgetItem *parent, const QString &text, CTreeCtlData *data);
    // Deletes the node with its children, each child before its parent, destroying each item.
    void DeleteNode(QTreeWidgetItem *node);
    // Told of each item whose node goes, before the item is destroyed; not at the control's
    // own end.
    using NodeGoing = std::function<void(CTreeCtlData *item)>;
    void SetNodeGoing(NodeGoing going) { going_ = std::move(going); }

    // Expanding a node the first time populates it through its item, later ones refresh it.
    void Expand(QTreeWidgetItem *node);
    void Collapse(QTreeWidgetItem *node);
    bool IsExpanded(const QTreeWidgetItem *node) const;
    bool WasExpandedOnce(const QTreeWidgetItem *node) const;
    void SetExpandedOnce(QTreeWidgetItem *node, bool on);

    void Select(QTreeWidgetItem *node);
    QTreeWidgetItem *Selection() const;

    void SetChildrenButton(QTreeWidgetItem *node, bool on);
    bool HasChildrenButton(QTreeWidgetItem *node);
    // The nodes in the view that wait for their items' answer get their children buttons.
    void AskShownButtons();

    static CTreeCtlData *Data(const QTreeWidgetItem *node);
    QString Text(const QTreeWidgetItem *node) const;
    void SetText(QTreeWidgetItem *node, const QString &text);
    void SetImages(QTreeWidgetItem *node, int image, int selectedImage);
    int Image(const QTreeWidgetItem *node) const;

    QTreeWidgetItem *FirstChild(const QTreeWidgetItem *node) const;
    QTreeWidgetItem *NextSibling(const QTreeWidgetItem *node) const;

    // Negative, 0 or positive for before, equal, after; equal nodes keep their order.
    using Order = std::function<int(CTreeCtlData *, CTreeCtlData *)>;
    void SortChildren(QTreeWidgetItem *node, const Order &order);
    // Puts the node's children in the order given: rows[k] is the present row of the child
    // that goes k-th. Nothing changes unless every row is given once.
    void ArrangeChildren(QTreeWidgetItem *node, const std::vector<int> &rows);

    void EditLabel(QTreeWidgetItem *node);

    // Off raises a hold count and stops painting when it leaves 0; on lowers it and paints
    // again when it returns to 0. Calls nest.
    void EnableRedraw(bool on);
    int RedrawHolds() const { return holds_; }

    // While a batch is open for `parent`, the nodes inserted first under it wait outside the
    // tree and go in together when it closes, in the order single insertions give: the view
    // hears of them once. Opening a second batch does nothing (false).
    bool BeginInsertBatch(QTreeWidgetItem *parent);
    void EndInsertBatch();

private:
    void OnExpanded(QTreeWidgetItem *node);
    // The node's children button from its item, unless it was given or asked before.
    void AskButton(QTreeWidgetItem *node);

    QPointer<QTreeWidget> widget_;
    QPointer<QObject> shownFilter_;
    NodeGoing going_;
    const ImageList *images_ = nullptr;
    int holds_ = 0;
    bool refreshing_ = false;
    QTreeWidgetItem *batchParent_ = nullptr;
    QList<QTreeWidgetItem *> batch_;
};

// Redraw held off for a scope.
class RedrawHold {
public:
    explicit RedrawHold(TreeControl *control) : control_(control) {
        if (control_) control_->EnableRedraw(false);
    }
    ~RedrawHold() {
        if (control_) control_->EnableRedraw(true);
    }
    RedrawHold(const RedrawHold &) = delete;
    RedrawHold &operator=(const RedrawHold &) = delete;

private:
    TreeControl *control_;
};

// An insertion batch for a scope.
class InsertBatch {
public:
    InsertBatch(TreeControl *control, QTreeWidgetItem *parent)
        : control_(control && parent && control->BeginInsertBatch(parent) ? control : nullptr) {}
    ~InsertBatch() {
        if (control_) control_->EndInsertBatch();
    }
    InsertBatch(const InsertBatch &) = delete;
    InsertBatch &operator=(const InsertBatch &) = delete;

private:
    TreeControl *control_;
};
