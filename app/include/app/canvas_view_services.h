// What the canvas view asks of the layers above the window layer: canvas editing (painting the
// page and its objects, the mouse handler, tool cursors, the page test, the status
// position, the context menu event), the canvas objects' event dispatch, the frames of animated
// pictures, and the script's video notification. Each layer installs
// its entries (InstallCanvasViewServices in fields/ installs the canvas and field ones); an
// entry no layer installed holds a default that reports and answers no.
#pragma once

#include "platform/gui/message_params.h"
#include "platform/gui/window_handles.h"

#include <QPoint>

#include <cstdint>

struct CPR_WIN;
class CPV2_Image;
class DrawContext;
class QWidget;
struct Symbol;

// Modes of paintWindowObjects.
constexpr int PAINT_ALL_OBJECTS = 1;
constexpr int PAINT_LAST_OBJECT = 2;

struct CanvasViewServices {
    void (*paintPageArea)(CPR_WIN *, DrawContext *) = nullptr;
    void (*paintWindowObjects)(int mode, CPR_WIN *) = nullptr;
    // The workspace colour around a page of a set size, and the page frame.
    void (*paintPageSurroundings)(CPR_WIN *, DrawContext *) = nullptr;
    // Every object's device rectangle and points again from its page ones at the zoom.
    void (*rescaleObjects)(CPR_WIN *) = nullptr;

    // Canvas editing of moves, buttons and keys (the key code in the point's x).
    void (*windowMouseHandler)(CPR_WIN *, std::uint32_t message, QPoint page,
                               std::uint32_t keys) = nullptr;
    // True when a cursor was chosen and set for the current tool at the page point.
    bool (*setCanvasCursor)(CPR_WIN *, QPoint page) = nullptr;
    // True when the drag cursor was switched to the operation (31 move, 32 copy).
    bool (*switchMoveCopyCursor)(CPR_WIN *, int operation) = nullptr;
    bool (*isPointInPage)(const CPR_WIN *, QPoint page) = nullptr;
    void (*showPositionStatus)(CPR_WIN *, QPoint page) = nullptr;
    // A window timer of canvas editing (the rotate handle's) that the view does not run.
    void (*editingTimer)(CPR_WIN *, std::uint32_t id) = nullptr;
    // Nonzero when the script took the right button.
    int (*sendContextEvent)(QWidget *view, CPR_WIN *, int flags, int x, int y) = nullptr;
    // A window event for the script (message 0: the message being handled); 1 to go on.
    int (*dispatchWindowEvent)(QWidget *area, CPR_WIN *, QWidget *source, std::uint32_t message,
                               const QPoint *page, const char *text, Symbol *value) = nullptr;
    // The message the view is handling, for events that take theirs from it.
    void (*setMessageBeingHandled)(std::uint32_t message, WParam, LParam) = nullptr;

    // Frames of an animated picture: the current frame's delay (hundredths of a second) and
    // disposal method; false when the picture has no frames.
    bool (*frameInfo)(CPV2_Image *, int *delay, int *disposal) = nullptr;
    bool (*isLastFrame)(CPV2_Image *) = nullptr;
    void (*nextFrame)(CPV2_Image *) = nullptr;
    void (*firstFrame)(CPV2_Image *) = nullptr;
    // The rectangle (left, top, right, bottom) widened to the turned picture.
    void (*rotatedBounds)(CPV2_Image *, std::int32_t *rect) = nullptr;
    // The script's video procedure told of an event of an object; true when it agrees.
    bool (*runVideoNotify)(const char *event, const char *name) = nullptr;
};

CanvasViewServices &ViewServices();
// Fills the empty entries with their reporting defaults.
void CompleteCanvasViewServices(CanvasViewServices &services);
