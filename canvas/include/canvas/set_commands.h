// "set" lines: the editing tool of a canvas or dialog-kind window chosen by name ("set box"),
// the editing actions of the tools ("set undo", "set paste"), the style of the next object
// ("set line width 3") and the grid ("set grid size 8").
#pragma once

struct CPR_WIN;

struct CanvasToolRow {
    const char *name;
    int code;
    int length;
};
// 48 rows, searched by prefix in their order: longer names stand before names that begin them.
extern const CanvasToolRow CanvasTool[];
extern const int CanvasToolCount;

// The first row whose name begins the text, or null.
const CanvasToolRow *FindCanvasToolByPrefix(const char *text);
// The first row's name of the code, null when none.
const char *CanvasToolName(int code);

// 1 when the last "set " line of the text did something, else 0 (also without any).
int ApplySetCommands(CPR_WIN *window, const char *text);
// One set line after its tool name: 1 or 0.
int ApplyToolCommand(CPR_WIN *window, int code, const char *argument);
// A text beginning "set grid": 1, 0, or -1 when it does not or the window is no live canvas
// window.
int SetGridCommand(CPR_WIN *window, const char *text);
void ShowGrid(CPR_WIN *window);
void HideGrid(CPR_WIN *window);
