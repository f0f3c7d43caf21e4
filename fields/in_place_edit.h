// In-place editing of text and numeric fields drawn on a canvas: an edit control laid over the
// drawn field while the user edits it, its text handed back to the canvas object when editing
// ends, and the messages a drawn field understands.
#pragma once

struct CPR_FIELD;
struct GpkObject;

// The editor stores its text in the object; in canvas windows it goes on the application's
// deferred-deletion list and the field is drawn again.
void EndInPlaceEdit(GpkObject *object);
