// Mouse, key, command and drop events of script windows reach the window's mouse procedure
// through one operation, which also keeps the process-wide hover state: the script hears
// "mouseleave" for the object or group the pointer has just left.
#pragma once

#include "platform/gui/message_params.h"

#include <cstdint>

struct CPR_WIN;
struct Symbol;
struct GpkObject;
struct GpkGroup;
class QWidget;

// Canvas tools that events name.
enum : std::int32_t {
    TOOL_TEXT = 12,
    TOOL_IMAGE = 13,
    TOOL_BITMAP = 14,
    TOOL_SELECT = 17,
    TOOL_MOVE = 31,
    TOOL_COPY = 32,
    TOOL_RESIZE = 33,
    TOOL_AREA = 35,
};

struct EventPoint {
    int x = 0;
    int y = 0;
};

// The message the area window is handling; events whose event window is the area window take
// their message and point from it. The canvas view sets it before it dispatches.
void SetMessageBeingHandled(std::uint32_t message, WParam wparam, LParam lparam);

// 1 = go on, 0 = refused or not reported. Message 0 takes the message being handled (or, with
// no windows, resets the hover state); point null is (0, 0); extra MUSYM asks for the held
// modifier keys. The changed flag is 0 when the move changed nothing the script could see.
int DispatchWindowEvent(QWidget *area_window, CPR_WIN *window, QWidget *event_window,
                        std::uint32_t message, const EventPoint *point, const char *text,
                        Symbol *extra, int *changed);
// The leave event, without the argument block; its answer is not looked at.
void SendMouseLeave(Symbol *procedure, CPR_WIN *window, Symbol *target);
// The next event counts as coming from a new window.
void ResetHoverWindow();
// Records that go away stop being hover targets at once, so a record reused for another
// object is never told it was left.
void ForgetHoveredObject(const GpkObject *object);
void ForgetHoveredGroup(const GpkGroup *group);
