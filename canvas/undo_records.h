// The undo list of a canvas window, as far as object creation and clearing need it.
#pragma once

struct CPR_WIN;
struct GpkObject;

enum : int { UNDO_CREATED = 1, UNDO_MOVED = 3, UNDO_PAINT = 6 };

struct UndoRecord {
    int kind;
    int group;
    GpkObject *object; // the object the step acted on
    GpkObject *saved;  // owned copy of the object before a move or resize, else null
    UndoRecord *next;  // older record
};

// Nothing while the window's list makes no undo records or an undo step is replayed.
void AddUndoRecord(CPR_WIN *window, GpkObject *object, int kind);
// Frees the records; paint records stay while the window is in paint mode.
void ClearUndoList(CPR_WIN *window);
