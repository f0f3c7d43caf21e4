// The tree-view field control: scripts build the tree with a cursor model (a current item and
// a parent item; "insert" adds under the parent and makes the new item current), move the
// two, test the tree and select items; each item has a text, two pictures and a data number
// by which it is found again. Selections, expansions and right clicks become field events,
// dropped files and fields item events of the "tree_func" procedure.
#pragma once

#include "fields/field_control.h"
#include "platform/gui/image_lists.h"
#include "platform/gui/tree_views.h"

#include <memory>
#include <string>
#include <vector>

class CMeroTree : public FieldControl {
public:
    using FieldControl::FieldControl;
    bool Create(const char *label, const QRect &rect, QWidget *parent) override;
    int HandleMessage(Symbol *value) override;
    Symbol *ControlValue() override;
    // The new item as the last child of the parent (the top level for none), or none.
    TreeItemHandle InsertTreeItem(TreeItemHandle parent, const std::string &normal_name,
                                  const std::string &selected_name, const std::string &data,
                                  const std::string &text);
    // The picture's index in the image list, each name loaded once; -1 for no picture.
    int AddItemImage(const std::string &name);
    // The first item of the tree with the data, children before their parent.
    TreeItemHandle FindItemByData(std::intptr_t data) const;
    // The same for a number read from the text; none without one.
    TreeItemHandle FindItemByDataText(const char *text) const;
    void ClearImages();
    TreeItemHandle CurrentItem() const { return current_; }
    TreeItemHandle ParentItem() const { return parent_; }

protected:
    bool OnWindowMessage(MessageId message, WParam wparam, LParam lparam, LResult &result) override;

private:
    struct ImageNameEntry {
        std::string name;
        int index;
    };
    TreeItemHandle Next(int relation, TreeItemHandle item) const;
    std::intptr_t DataOf(TreeItemHandle item) const;
    int Insert(const char *rest);
    int SetParentUp();
    int DeleteCurrent();
    int SelectFrom(const char *rest);
    int Label(const char *rest);
    int Is(const char *rest) const;
    LResult OnNotify(LParam record);

    std::unique_ptr<ImageList> images_;
    std::vector<ImageNameEntry> imageNames_;
    QSize imageSize_{16, 16};
    Symbol *treeProcedure_ = nullptr;
    TreeItemHandle current_ = 0;
    TreeItemHandle parent_ = 0;
    int expandMode_ = 0; // 1 collapse, 2 expand the parent after each insert
    bool ensure_ = false;
    bool sort_ = false;
    bool busy_ = false;
};
