// The built-ins that open, show, hide, erase, close, move and size script windows and
// exchange a value with a window or the fields bound to an object. The arguments arrive last
// script argument first; a window argument is the script object the window was opened from.
#pragma once

#include <cstdint>
#include <string>

struct Symbol;
class QPoint;
class QRect;

Symbol *bi_w_open(Symbol *object);
Symbol *bi_open(Symbol *object);
Symbol *bi_close(Symbol *window);
Symbol *bi_w_show(Symbol *window);
Symbol *bi_w_hide(Symbol *window);
Symbol *bi_w_erase(Symbol *window);
Symbol *bi_w_active(Symbol *window);
Symbol *bi_w_visible(Symbol *window);
Symbol *bi_w_visible2(Symbol *window);
// Whether an open text or canvas window holds changes not kept yet ("modified yes"/"no" sets it;
// canvas editing steps set it too).
Symbol *bi_w_modified(Symbol *window);
Symbol *bi_w_to(Symbol *value, Symbol *target);
Symbol *bi_w_from(Symbol *target);

// Placement (window_placement.cpp).
Symbol *bi_w_move(Symbol *y, Symbol *x, Symbol *window);
Symbol *bi_w_resize(Symbol *height, Symbol *width, Symbol *window);
Symbol *bi_w_pos(Symbol *y, Symbol *x, Symbol *window);
Symbol *bi_w_size(Symbol *height, Symbol *width, Symbol *window);
Symbol *bi_w_winsize(Symbol *height, Symbol *width, Symbol *window);
Symbol *bi_w_pagesize(Symbol *height, Symbol *width, Symbol *window);
Symbol *bi_w_dock_pos(Symbol *window);

// The words of a docked panel's place: "floating", else its alignment bits as "left",
// "right", "top", "bottom" in that order with one blank between; "" when none is set.
std::string DockPositionText(bool floating, std::uint32_t bar_style);
// A child frame's position in its parent frame's client area, less the room the parent's
// docked bars take along the client's top and left edges. `bars` are the bars' client
// rectangles and `client` the parent's client rectangle, all on the screen; `f` is 0 on the
// oldest systems and 2 on the others.
QPoint CorrectForDockBars(QPoint position, const QRect &client, const QRect *bars, int bar_count,
                          int f, int border_x, int border_y);
