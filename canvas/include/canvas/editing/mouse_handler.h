// The one entry of canvas editing: presses, releases, double clicks, moves and editing keys of
// a canvas view become the current tool's steps, after the script-only tools, hovering, the
// temporary select of a drawing tool pressed on the selection, the editing keys and grid snap.
// The tool handlers register by tool code; a code without a handler does nothing.
#pragma once

#include <QPoint>

#include <cstdint>

struct CPR_WIN;
struct GpkObject;

// Tool codes this layer acts on itself.
enum : int {
    CANVAS_TOOL_TEXT = 12,
    CANVAS_TOOL_SELECT = 17,
    CANVAS_TOOL_MOVE = 31,
    CANVAS_TOOL_AREA = 35,
    CANVAS_TOOL_FUNCTION = 42,
    CANVAS_TOOL_INPUT = 43,
    CANVAS_TOOL_MICROSCOPE = 46,
    CANVAS_TOOL_ZOOM = 56,
};
// Words of the window's edit state.
enum : int {
    EDIT_TRACKING = 0,
    EDIT_SAVED_TOOL = 1,
    EDIT_HIT_KIND = 2,
    EDIT_DRAG_OPERATION = 3,
};
enum : int { TRACKING_IDLE = 0, TRACKING_ON = 1, TRACKING_PRESSED = 2 };

// One gesture at a time runs over all canvases, so its points are shared.
struct CanvasGesture {
    QPoint press;
    QPoint last;
    int pressedHandle = 0;
    GpkObject *pressedObject = nullptr;
    int containerDrag = 0;
    int shiftInversion = 0;
};
CanvasGesture &Gesture();
// Whether copies and pastes take over their fields' definitions (the built-ins' setting, on
// until they install theirs).
bool FieldInheritance();
void SetFieldInheritanceSource(bool (*source)());

// Point in page units, read and written (snapped); for the editing keys (message 0x102) its x
// is the key code.
using CanvasToolHandler = void (*)(CPR_WIN *window, std::uint32_t message, QPoint &point,
                                   std::uint32_t keys);
void RegisterToolHandler(int tool_code, CanvasToolHandler handler);
CanvasToolHandler ToolHandlerOf(int tool_code);

void WindowMouseHandler(CPR_WIN *window, std::uint32_t message, QPoint &point, std::uint32_t keys);
void BeginTemporarySelect(CPR_WIN *window, QPoint point);
void EndTemporarySelect(CPR_WIN *window);
// An arrow key moves the selection (and every fake-locked object) one step, ten with Ctrl.
void MoveSelectionByKey(CPR_WIN *window, int key);
// The selection and every fake-locked object moved by (dx, dy) page units, all one undo step;
// a member of several selected groups moves once, an object with a selected owner with it.
void MoveSelectedObjects(CPR_WIN *window, int dx, int dy);
// Scrolls by two grid steps when the page point leaves the view.
void ScrollToKeepVisible(CPR_WIN *window, int x, int y);
// Esc clears the selection and tells the script; Tab walks the objects of a side.
void HandleTabEscKey(CPR_WIN *window, int key);

// Canvas editing's entries of the view and command tables, installed once at start-up.
void InstallCanvasEditing();
