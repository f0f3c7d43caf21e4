// The canvas side of dragging a field over the program's windows: the canvas window whose view
// is under the pointer, the view's page point of a screen point, and the events the window's
// mouse procedure hears of the dragged field ("drag" on moves, "drop" at the release, and the
// empty event when the drag leaves the view).
#pragma once

#include <QPoint>

struct CPR_FIELD;
struct CPR_WIN;
struct Symbol;
class QWidget;

// The open canvas window whose view the widget is, else null; controls on a view are windows
// of their own and are no view.
CPR_WIN *DragCanvasOfView(QWidget *widget);
// The view's page point (its drawing context's logical units) of a screen point.
QPoint DragPagePoint(CPR_WIN *window, QWidget *view, QPoint screen);
// What a dragged field's events carry: its canvas object's script object, else its own.
Symbol *DraggedFieldObject(const CPR_FIELD *field);
// The "drag" (move) or "drop" (release) event of the field at the page point, from the source
// control, with the view as the window's active view meanwhile: the dispatch's answer, with
// its out flag (the script asks the caller to act) in `asks`.
int SendFieldDragEvent(CPR_WIN *window, QWidget *view, QWidget *source, const CPR_FIELD *field,
                       QPoint page, bool drop, int *asks);
// The empty event that tells the window the drag has left its view.
void SendFieldDragLeave(CPR_WIN *window, QWidget *view, QWidget *source, QPoint page);
