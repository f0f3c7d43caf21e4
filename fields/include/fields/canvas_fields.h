// Field records made for the field objects of a canvas, with the object's colours and font as
// their defaults.
#pragma once

struct CPR_FIELD;
struct CPR_WIN;
struct GpkObject;
struct Symbol;
class QWidget;

enum : int { FIELD_MODE_UNLISTED = -1, FIELD_MODE_PANEL = 1, FIELD_MODE_CANVAS = 2 };

// A new record for the window and its script object, with its own layout box; listed first
// when the window has no field yet, else appended unless the mode is negative.
CPR_FIELD *NewFieldRecord(CPR_WIN *window, Symbol *object, int mode);

// The new field, or null when the definition has no slots or the field has no size.
CPR_FIELD *CreateFieldForCanvasObject(CPR_WIN *window, Symbol *definition, GpkObject *object,
                                      int flag);

// The control layer creates a field's native control at its computed place; without it the
// field stands without a control, as on a canvas that only prints.
using FieldControlCreator = void (*)(CPR_FIELD *field, int mode, int x, int y, int width);
void SetFieldControlCreator(FieldControlCreator creator);

// Loads the link items of every list field shown on the window's canvas.
void LoadListLinks(CPR_WIN *window);
// The list control adds a link item between two lists; installed by the control layer.
using ListLinkAdder = void (*)(QWidget *list, const char *item, QWidget *target,
                               const char *target_item);
void SetListLinkAdder(ListLinkAdder adder);
