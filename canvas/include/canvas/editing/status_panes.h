// The status-bar texts of canvas editing: where the selection, the figure being drawn and the
// pointer are, in the window's canvas unit (1 pixels, 2 centimetres, 3 inches), the angle of an
// image being turned, and the caret of text windows; and the mouse capture of a drag.
#pragma once

#include <QPoint>
#include <QString>

struct CPR_WIN;
struct GpkObject;

enum : int { CANVAS_UNIT_PIXEL = 1, CANVAS_UNIT_CM = 2, CANVAS_UNIT_INCH = 3 };

// The object's logical rectangle, or without one the union of the selection (the page or
// view size when nothing is selected).
void ShowSelectionStatus(CPR_WIN *window, GpkObject *object);
// The pointer's page point in the position pane.
void ShowPositionStatus(CPR_WIN *window, QPoint page);
// Texts as given in the position and size panes the current view names, in any mode; an
// empty message text in the bar when clear_message is set.
void ShowPositionSizeTexts(CPR_WIN *window, const QString &position, const QString &size,
                           bool clear_message);
// "line,column" of the caret, the larger end of the selection in the text (line feeds count).
void ShowCaretPositionStatus(CPR_WIN *window, const char *text, int selection_start,
                             int selection_end);
// The texts the panes get: a shared pane (shared 1) or the position and size panes.
QString SelectionStatusText(int unit, bool shared, int x, int y, int width, int height);
QString FigureStatusText(int unit, bool shared, int x, int y, int width, int height);
QString PositionStatusText(int unit, int x, int y);
QString SizeStatusText(int unit, int width, int height);

void CaptureWindowMouse(CPR_WIN *window);
// Only when the window's current view holds the capture.
void ReleaseWindowCapture(CPR_WIN *window);
