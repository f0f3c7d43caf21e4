// The combo box field control: its list verbs, the value read back by item, data or index,
// the selection events whose answers the bound variable follows, and the validation of the
// forms with an edit part. CComboEdit gives that edit part the keys of the other fields.
#pragma once

#include "fields/field_control.h"
#include "fields/field_control_query.h"

class CComboEdit;

class CCombBox : public FieldControl, public FieldControlQuery {
public:
    using FieldControl::FieldControl;
    // A field under input validation that is this one is no longer.
    ~CCombBox() override;
    bool Create(const char *label, const QRect &rect, QWidget *parent) override;
    int HandleMessage(Symbol *value) override;
    Symbol *ControlValue() override;
    // The edit part of the simple and drop-down forms; null for a drop-down list.
    CComboEdit *editChild() const { return edit_; }
    bool IsDropDownList() const;
    void CloseDropDown();
    std::optional<int> ComboSelection() const override;
    std::optional<QString> ComboItemText(int index) const override;

protected:
    LResult OnChildNotify(int code) override;
    LResult OnChar(WParam character, LParam flags) override;
    bool OnWindowMessage(MessageId message, WParam wparam, LParam lparam, LResult &result) override;
    void OnSetFocus() override;
    void OnKillFocus() override;

private:
    int HandleLineVerb(const char *text);
    int HandleLines(const char *text);
    int ReplaceItems(const char *text);
    int SelectItem(int index);
    int FindItem(const char *text) const;
    void SetEditText(const char *text);
    void SendSelectionEvent(int clicks);
    void FollowAnswer(Symbol *answer);
    Symbol *ItemText(int index, bool with_data) const;

    CComboEdit *edit_ = nullptr; // a child of this object
};
