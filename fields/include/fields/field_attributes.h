// Filling a field record from its defining script object, binding the field to the variable
// it shows, and replacing the event procedures of a field or window afterwards.
#pragma once

struct CPR_FIELD;
class LayoutBox;
class WindowMenu;
struct Symbol;

// The four colours, the font and its spec, which a field's box takes from another box.
void CopyBoxStyle(LayoutBox &box, const LayoutBox &from);
// The slot's first value replaced by the value, with certainty "yes".
void ReplaceSlotValue(Symbol *object, const char *name, Symbol *value);
// With inherited 0 the object's own slot (MUSYM when absent), else the inherited attribute.
Symbol *GetSlotOrAttribute(Symbol *object, const char *name, int inherited);
// 1, or 0 when a menu field has no usable menu.
int ParseFieldAttributes(Symbol *object, CPR_FIELD *field, LayoutBox *window_box);
// 1, or 0 for a chart field.
int BindFieldVariable(CPR_FIELD *field, Symbol *variable);
// 1 when set.
int SetFieldEventFunction(Symbol *object, Symbol *name, Symbol *value);
// Built-in w_modify (target, event name, value), its arguments received last first: YESSYM
// when set, else NOSYM.
Symbol *bi_w_modify(Symbol *value, Symbol *name, Symbol *target);

// The menus layer makes a menu field's menu from the "menu" value (null when the value
// describes no usable menu) and deletes it again; without a maker no menu can be made.
struct FieldMenuHooks {
    WindowMenu *(*make)(CPR_FIELD *field, Symbol *definition);
    void (*destroy)(WindowMenu *menu);
};
void SetFieldMenuHooks(FieldMenuHooks hooks);
// Gives the field's menu back to the menus layer and clears it.
void DeleteFieldMenu(CPR_FIELD *field);
void CompleteFieldMenuHooks(FieldMenuHooks &hooks);
