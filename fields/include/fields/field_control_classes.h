// The control classes of buttons and of text and numeric edits, and the table through which
// each field type names its class (check_box.h, combo_box.h and group_box.h hold the others).
#pragma once

#include "fields/field_control.h"
#include "fields/text_edit.h"

struct CPR_FIELD;

class CPushButton : public FieldControl {
public:
    using FieldControl::FieldControl;
    bool Create(const char *label, const QRect &rect, QWidget *parent) override;
    Symbol *ControlValue() override;

protected:
    LResult OnChildNotify(int code) override;
    LResult OnChar(WParam character, LParam flags) override;
};

// The control class of a field type: a new control object for the field, or null for a type
// that has none yet.
using FieldControlMaker = FieldControl *(*)(CPR_FIELD *field);
void RegisterFieldControlClass(int type, FieldControlMaker maker);
FieldControlMaker FieldControlClassOf(int type);
// The classes above under their types.
void RegisterStandardFieldControls();
