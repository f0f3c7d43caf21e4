// What the canvas and selection built-ins need of canvas editing that it does not offer yet:
// acting on all objects drawn for one script object and pasting the object clipboard in a
// row. Canvas editing installs its own entries at start-up; until then the deletes, restores and
// moves act on the object records with the small services there are, and the others report that
// they are missing.
#pragma once

struct CPR_WIN;
struct Symbol;

struct CanvasObjectHooks {
    // Every unlocked live object drawn for the source is removed (a field object's field goes).
    void (*deleteCanvasObjects)(CPR_WIN *window, Symbol *source) = nullptr;
    // Those objects live again.
    void (*undeleteCanvasObjects)(CPR_WIN *window, Symbol *source) = nullptr;
    // Every live object drawn for the source, locked ones apart, moves by (dx, dy).
    void (*moveCanvasObjects)(CPR_WIN *window, Symbol *source, int dx, int dy) = nullptr;
    // The object clipboard pasted `count` times, each copy after the last by its width
    // (horizontal) or height, plus the gap.
    void (*pasteObjectsAt)(CPR_WIN *window, int count, int gap, int horizontal,
                           int add_size) = nullptr;
};
CanvasObjectHooks &CanvasObjects();
void CompleteCanvasObjectHooks(CanvasObjectHooks &hooks);

// The entries as the built-ins call them.
void DeleteCanvasObjects(CPR_WIN *window, Symbol *source);
void UndeleteCanvasObjects(CPR_WIN *window, Symbol *source);
void MoveCanvasObjects(CPR_WIN *window, Symbol *source, int dx, int dy);
void PasteObjectsAt(CPR_WIN *window, int count, int gap, int horizontal, int add_size);
