// The list-view field control: items with a text, a picture and a data number in icon, list,
// small-icon or report view, filled and changed by field messages ("insert ", "delete ",
// "items " ...), read through the field's value, reporting selections as field events and
// dropped files and fields to the field's own "list_func" procedure.
#pragma once

#include "fields/field_control.h"
#include "platform/gui/image_lists.h"

#include <memory>
#include <string>

class CMeroList : public FieldControl {
public:
    using FieldControl::FieldControl;
    bool Create(const char *label, const QRect &rect, QWidget *parent) override;
    int HandleMessage(Symbol *value) override;
    Symbol *ControlValue() override;
    // Appends an item; its index, or -1.
    int InsertListItem(int position, const std::string &small_name, const std::string &large_name,
                       const std::string &data, const std::string &text);
    // The index of the item's pictures in both image lists; -1 without a small name or when a
    // picture does not load.
    int AddItemImages(const std::string &small_name, const std::string &large_name);
    // Whether this view's last field event was answered "no".
    bool EventRefused() const { return eventRefused_; }

protected:
    bool OnWindowMessage(MessageId message, WParam wparam, LParam lparam, LResult &result) override;

private:
    void MakeImageLists();
    int ItemCount() const;
    int SelectedAfter(int item) const;
    std::intptr_t ItemData(int item) const;
    int DeleteItem(const char *rest);
    int MoveSelectedItems(const char *rest);
    int SelectItem(int position);
    void SetView(int view);
    // The field event; its answer.
    int ReportItemEvent(const char *event, int x, std::intptr_t data);
    LResult OnNotify(LParam record);

    std::unique_ptr<ImageList> smallImages_;
    std::unique_ptr<ImageList> largeImages_;
    QSize smallSize_{16, 16};
    QSize largeSize_{32, 32};
    Symbol *listProcedure_ = nullptr;
    bool busy_ = false;
    bool eventRefused_ = false;
};
