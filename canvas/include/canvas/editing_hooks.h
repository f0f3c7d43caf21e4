// What canvas editing asks of the layers above it: in-place text editors and drawn-field
// presses of the field layer, window change procedures, and the window commands that the
// editing code fills in. The program installs the table once at start-up.
#pragma once

#include "canvas/item_rect.h"

#include <QRect>

#include <cstdint>

struct CPR_WIN;
struct GpkObject;
struct Symbol;
class QWidget;

// What a press of the input or function tool did to a drawn field under it.
enum : int { DRAWN_FIELD_NONE = 0, DRAWN_FIELD_TAKEN = 1, DRAWN_FIELD_CONTAINER = 2 };

struct CanvasEditingHooks {
    void (*beginObjectTextEdit)(CPR_WIN *, GpkObject *) = nullptr;
    // The field layer's in-place text editor on the view over the rectangle (the view's
    // logical units), and its edit widget; null when none could be made.
    void *(*createTextEditor)(CPR_WIN *, const QRect &rect, QWidget *view) = nullptr;
    QWidget *(*textEditorWidget)(void *editor) = nullptr;
    // The field layer's handling of a press (page point) on a drawn field in input mode: an
    // in-place editor opened, a link line selected or a hot area, label or chart told
    // (taken), or a container pressed.
    int (*pressDrawnField)(CPR_WIN *, int x, int y, std::uint32_t keys) = nullptr;
    void (*queryWindowChangeProc)(CPR_WIN *, const char *event, int, int) = nullptr;
    // The field type code of a field type word at the start of the text, 0 for none.
    int (*lookupFieldTypeWord)(const char *text) = nullptr;
    // What the window commands ask of canvas editing beyond the small services here.
    int (*sendToolEvent)(CPR_WIN *window, GpkObject *object, int x, int y) = nullptr;
    int (*alignSelection)(CPR_WIN *window, const char *side) = nullptr;
    void (*groupSelection)(CPR_WIN *window) = nullptr;
    void (*ungroupSelection)(CPR_WIN *window) = nullptr;
    void (*cutSelection)(CPR_WIN *window) = nullptr;
    void (*copySelection)(CPR_WIN *window) = nullptr;
    void (*pasteSelection)(CPR_WIN *window) = nullptr;
    void (*fitPageToObjects)(CPR_WIN *window, ItemRect rect) = nullptr;
    int (*parseSortOrder)(CPR_WIN *window, const char *text) = nullptr;
    void (*applyStyleClass)(CPR_WIN *window, Symbol *definition, GpkObject *object,
                            Symbol *style_class, int flag) = nullptr;
};
CanvasEditingHooks &EditingHooks();
void CompleteCanvasEditingHooks(CanvasEditingHooks &hooks);
