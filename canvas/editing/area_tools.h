// The area tool: a rectangle dragged on the canvas selects every object and group wholly
// inside it (also the select tool's rubber band on empty canvas); and the link tools, which
// draw a link between two text objects of a frame graph as a slot value and a line, and take
// it away again. Points are view pixels.
#pragma once

#include <QPoint>

#include <cstdint>

struct CPR_WIN;

// The slot of the start frame under which a drawn link records its end.
extern const char *const LINK_SLOT_NAME;

// from_select: the press came from the select tool's press on empty canvas, where a refused
// press ends the gesture at once.
void AreaToolPress(CPR_WIN *window, QPoint point, bool from_select);
void AreaToolDrag(CPR_WIN *window, QPoint point);
void AreaToolRelease(CPR_WIN *window, QPoint point);
void AreaToolCancel(CPR_WIN *window);
// Selects what lies wholly inside the rectangle of the corners and tells the script; the
// select tool is current afterwards unless the script refused.
void SelectObjectsInArea(CPR_WIN *window, QPoint a, QPoint b);

// Tool handlers (point in page units), registered for the area and link tools.
void AreaToolHandler(CPR_WIN *window, std::uint32_t message, QPoint &point, std::uint32_t keys);
void LinkToolHandler(CPR_WIN *window, std::uint32_t message, QPoint &point, std::uint32_t keys);
void UnlinkToolHandler(CPR_WIN *window, std::uint32_t message, QPoint &point, std::uint32_t keys);
void RegisterAreaTools();
