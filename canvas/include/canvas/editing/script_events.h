// Editing steps offered to the window's script before they happen: the tool event through the
// mouse procedure ("mouse_func"), the edit event, and the paste notice through the post-message
// procedure ("post_func_mess", whose change query is QueryWindowChangeProc of the window
// layer); 0 when the script answered "no". And the slot
// operations with which canvas code writes object definitions.
#pragma once

struct CPR_WIN;
struct GpkObject;
struct Symbol;

// The current tool's name as the event text, or "crop" while Ctrl resizes the only selected
// plain picture; 1 without a mouse procedure.
int SendToolEvent(CPR_WIN *window, GpkObject *object);
// The same event without the crop rule.
int SendToolEventAt(CPR_WIN *window, GpkObject *object);
int SendToolEventNoCrop(CPR_WIN *window, GpkObject *object);
int SendEditEvent(CPR_WIN *window, const char *event);
// One copy of a repeated paste, numbered from 0.
int NotifyPasteChange(CPR_WIN *window, GpkObject *object, int x, int y, int copy);
// The event text SendToolEvent sends, null for a tool without a name.
const char *ToolEventText(CPR_WIN *window, GpkObject *object, bool crop_rule);

// 1 when added; nil arguments become unknown.
int AddSlot(Symbol *object, const char *name, Symbol *value, Symbol *justification,
            Symbol *certainty);
// 1 when the slot existed and its first value was removed.
int DeleteSlot(Symbol *object, const char *name);
