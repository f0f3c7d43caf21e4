// Field objects get their field record and control from the field layer above; it installs
// these at start-up. Without them a field object stands with an empty rectangle.
#pragma once

struct CPR_FIELD;
struct CPR_WIN;
struct GpkObject;
struct Symbol;

struct CanvasFieldHooks {
    // The field record, with its control, for the object; null when none can be made.
    CPR_FIELD *(*createField)(CPR_WIN *window, Symbol *definition, GpkObject *object, int word);
    // The field type a definition's "type" slot names; 0 for none.
    int (*fieldTypeOf)(Symbol *definition);
    // The value the field shows (the record keeps it); MUSYM without a control.
    Symbol *(*fieldValue)(CPR_FIELD *field) = nullptr;
};
void SetCanvasFieldHooks(CanvasFieldHooks hooks);
const CanvasFieldHooks &CanvasFields();
void CompleteHooks(CanvasFieldHooks &hooks);
