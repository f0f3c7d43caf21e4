// The check box field control: the check verbs, the click event that lets the window's
// procedure accept or undo the change of the bound variable, arrows to the neighbours of a
// radio group, and the pushed look that leaves with the focus (radio_button.h builds on it).
#pragma once

#include "fields/field_control.h"
#include "fields/field_control_query.h"

class CCheckBox : public FieldControl, public FieldControlQuery {
public:
    using FieldControl::FieldControl;
    bool Create(const char *label, const QRect &rect, QWidget *parent) override;
    int HandleMessage(Symbol *value) override;
    Symbol *ControlValue() override;
    // 0, 1 or 2 (indeterminate).
    int GetCheck() const;
    std::optional<int> CheckState() const override;

protected:
    LResult OnChildNotify(int code) override;
    bool OnKeyDown(int key) override;
    void OnKillFocus() override;
    virtual WindowStyle ButtonStyle() const;

private:
    int ApplyVerb(const char *text);
    // A transparent control lets its parent repaint what lies behind it.
    void RepaintParentBehind();
};
