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
    // Takes the record out of its window's field list and deletes it with its control.
    int (*unlinkField)(CPR_FIELD *field) = nullptr;
    // The drawn form of a field object from its definition, without a control.
    void (*readFieldObjectAttributes)(CPR_WIN *window, GpkObject *object) = nullptr;
    // The link items of every list field on the window's canvas.
    void (*loadListLinks)(CPR_WIN *window) = nullptr;
};
void SetCanvasFieldHooks(CanvasFieldHooks hooks);
const CanvasFieldHooks &CanvasFields();
void CompleteCanvasFieldHooks(CanvasFieldHooks &hooks);
