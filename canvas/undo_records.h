// The undo list of a canvas window: the editing steps done on its objects, newest first, in
// groups that one replay takes back together. At most UNDO_LIMIT records are kept.
#pragma once

#include <cstdint>

struct CPR_WIN;
struct GpkObject;

enum : int {
    UNDO_CREATED = 1,
    UNDO_DELETED = 2,
    UNDO_MOVED = 3,
    UNDO_PAINT = 6,
    UNDO_STYLE = 7,
};
constexpr int UNDO_LIMIT = 2000;

struct UndoRecord {
    GpkObject *object; // the object the step acted on; not owned
    GpkObject *saved;  // owned copy of the object before a move, else null
    int kind;
    int group;
    std::uint32_t styleItem;  // kind 7: the G_ code of the changed item
    char *savedText;          // kind 7, owned: the old colour text or font text
    std::int32_t savedNumber; // kind 7: the old line width or line style
    UndoRecord *next;         // older record
};

// Every recorded step and every replay marks the canvas changed (CPR_WIN::IsModified), as do
// the editing steps that keep no record (z-order, groups, edited HTML text).
void MarkCanvasChanged(CPR_WIN *window);
// Nothing without an object list, while recording is off or an undo step is replayed.
void AddUndoRecord(CPR_WIN *window, GpkObject *object, int kind);
// A style change: the item's value before the change.
void AddUndoOperation(CPR_WIN *window, GpkObject *object, std::uint32_t item, const char *text,
                      std::int32_t number);
void PopUndoRecord(CPR_WIN *window);
// Takes back the newest group: 1 done (or a window that keeps no undo list), 0 when there is
// nothing to replay.
int ReplayUndo(CPR_WIN *window);
// Frees the records and sets the group counter to 0; paint records stay while the window is
// in paint mode.
void ClearUndoList(CPR_WIN *window);
int UndoRecordCount(const CPR_WIN *window);
