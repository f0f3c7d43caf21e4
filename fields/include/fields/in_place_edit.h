// In-place editing of text and numeric fields drawn on a canvas: an edit control laid over the
// drawn field while the user edits it, its text handed back to the canvas object when editing
// ends, and the messages a drawn field understands.
#pragma once

#include <cstdint>

struct CPR_FIELD;
struct CPR_WIN;
struct GpkObject;
struct Symbol;

// Opens the editor over a drawn text or numeric field; nothing when it has a control.
void BeginInPlaceEdit(CPR_FIELD *field);
// The same for the field of a canvas object, when it is a text or numeric field.
void BeginInPlaceEditForObject(GpkObject *object);
// The editor stores its text in the object; in canvas windows it goes on the application's
// deferred-deletion list and the field is drawn again.
void EndInPlaceEdit(GpkObject *object);
// A field message to a drawn text or numeric field; 0 when the value or the canvas object is
// missing or a number does not format, else 1.
int DrawnFieldMessage(CPR_FIELD *field, Symbol *value);
// Whether the field is a text or numeric field drawn on a canvas, without a control.
bool IsDrawnEditField(const CPR_FIELD *field);
// Whether field messages go to DrawnFieldMessage: a drawn text or numeric field, or one whose
// in-place editor is open.
bool TakesDrawnFieldMessages(const CPR_FIELD *field);
// A press of the input tool at the page point: a drawn text or numeric field there that is
// active and editable gets its editor and the focus, the others' editors closed first.
// DRAWN_FIELD_TAKEN when such a field is hit (also when its editor is open already), else
// DRAWN_FIELD_NONE.
int EditDrawnFieldAt(CPR_WIN *window, int x, int y, std::uint32_t keys);
