// The menu field control: a drop-down list whose entries are the field menu's items with
// text (separators and textless items left out). Choosing an entry runs its item's command,
// may set the variable the field shows, and sends the field's event with the position. The
// control keeps which menu item each entry stands for, so that selecting by text and running
// a choice both reach the item the entry shows.
#pragma once

#include "fields/field_control.h"

#include <vector>

struct MenuItem;

class CMenuSel : public FieldControl {
public:
    using FieldControl::FieldControl;
    bool Create(const char *label, const QRect &rect, QWidget *parent) override;
    int HandleMessage(Symbol *value) override;
    // The 1-based position of the selected entry, 0 when none.
    int GetValue() const;
    Symbol *ControlValue() override;
    // Fills the entries from the field menu and selects the first; also after a dialog item
    // was taken over.
    void FillItems();
    int OnSelChange();
    // The menu item index of each entry.
    const std::vector<int> &entryItems() const { return entryItems_; }

protected:
    LResult OnChildNotify(int code) override;
    LResult OnChar(WParam character, LParam flags) override;
    bool OnWindowMessage(MessageId message, WParam wparam, LParam lparam, LResult &result) override;

private:
    const std::vector<MenuItem> *MenuItems() const;
    std::vector<int> entryItems_;
};
