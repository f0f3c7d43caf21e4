/*
 * Turns a picture while its rotation handle is dragged and keeps the handle in its rotating state
 * meanwhile. BeginImageRotation, RotateImageToPoint and EndImageRotation follow one drag; the
 * first two restart a timer, and if it runs out before the next move, RotateHandleTimerProc puts
 * the handle back. One RotationState is shared by the windows, so one picture is tracked at a
 * time.
 */
#include "canvas/editing/image_rotation.h"

#include "app/windows/cpr_win.h"
#include "canvas/definition_slots.h"
#include "canvas/editing/image_handle_seams.h"
#include "canvas/editing/refresh_deferral.h"
#include "canvas/editing/selection.h"
#include "canvas/editing/status_panes.h"
#include "canvas/editing_seams.h"
#include "canvas/graphic_types.h"
#include "canvas/object_imaging_hooks.h"
#include "platform/gui/window_handles.h"
#include "platform/gui/window_timers.h"
#include "records/gpk_records.h"

#include <QWidget>

#include <cmath>

namespace {

constexpr double RADIANS_TO_DEGREES = 180.0 / 3.14159265358979323846;
enum : int { SIDE_RIGHT = 0, SIDE_BOTTOM = 1, SIDE_LEFT = 2, SIDE_TOP = 3 };

struct RotationState {
    GpkObject *object = nullptr; // the picture whose handle shows the rotating state
    // Kept so that KillTimer gets the window SetTimer was given, whatever view the canvas window
    // has by then.
    WindowHandle timerWindow = 0;
    bool timerRunning = false;
};
RotationState &rotation() {
    static RotationState state;
    return state;
}

WindowHandle timer_window(CPR_WIN *w) {
    QWidget *owner = w->view ? w->view : w->frame;
    return owner ? handle_for_widget(owner) : 0;
}

void kill_rotate_timer() {
    RotationState &r = rotation();
    if (r.timerRunning) KillTimer(r.timerWindow, ROTATE_HANDLE_TIMER_ID);
    r.timerRunning = false;
}

void start_rotate_timer(CPR_WIN *w) {
    RotationState &r = rotation();
    r.timerWindow = timer_window(w);
    r.timerRunning = SetTimer(r.timerWindow, ROTATE_HANDLE_TIMER_ID, ROTATE_HANDLE_TIMER_MS) != 0;
}

} // namespace

int RotationAngleAt(const GpkObject *o, int side, QPoint p, int previous) {
    const double cx = o->dev_x + o->dev_w / 2, cy = o->dev_y + o->dev_h / 2;
    const double vx = p.x() - cx, vy = p.y() - cy;
    const double length = std::sqrt(vx * vx + vy * vy);
    // At the centre the direction is not defined: the picture keeps its angle.
    if (length == 0) return previous;
    double rx = 1, ry = 0;
    if (side == SIDE_TOP) rx = 0, ry = -1;
    if (side == SIDE_LEFT) rx = -1, ry = 0;
    if (side == SIDE_BOTTOM) rx = 0, ry = 1;
    // Rounding can push the quotient just past 1, where acos gives NaN.
    const double cosine = std::max(-1.0, std::min(1.0, (vx * rx + vy * ry) / length));
    double t = std::acos(cosine) * RADIANS_TO_DEGREES;
    // acos covers only 0 to 180, so the other half is mirrored. Angles run counter-clockwise on
    // screen from the handle's side: with centre 100,100 and the right side, 100,50 gives 90 and
    // 100,150 gives 270.
    const bool below =
        (rx == 1 && vy > 0) || (ry == 1 && vx < 0) || (rx == -1 && vy < 0) || (ry == -1 && vx > 0);
    if (below) t = 360 - t;
    return int(t);
}

void BeginImageRotation(CPR_WIN *w, GpkObject *o) {
    ShowSelectionStatus(w, nullptr);
    ImageHandles().setHandleState(o, 2);
    kill_rotate_timer();
    rotation().object = o;
    start_rotate_timer(w);
}

void RotateImageToPoint(CPR_WIN *w, GpkObject *o, QPoint p) {
    const int side = ImageHandles().rotationSide(o);
    int angle = RotationAngleAt(o, side, p, ImagingHooks().pictureRotation(o->image));
    ImageHandles().snapRotationAngle(&angle);
    // A stopped timer means the handle may have been reset during a pause, so it is set to
    // rotating again.
    if (!rotation().timerRunning) ImageHandles().setHandleState(o, 2);
    kill_rotate_timer();
    rotation().object = o;
    // Invalidated before and after the turn, because the picture can cover a different area at
    // each angle.
    InvalidateObject(w, o);
    ImageHandles().setRotation(o, angle);
    InvalidateObject(w, o);
    start_rotate_timer(w);
    ShowSelectionStatus(w, nullptr);
}

void EndImageRotation(CPR_WIN *w, GpkObject *o) {
    if (o && o->image) {
        ImageHandles().setHandleState(o, 0);
        kill_rotate_timer();
        rotation().object = nullptr;
        // The definition gets the angle read back from the picture, after any snapping.
        if (is_definition(o->definition))
            set_int_slot(o->definition, "rotate", ImagingHooks().pictureRotation(o->image));
        InvalidateObject(w, o);
        if (ChooseRotationHandleSide(w, o)) InvalidateObject(w, o);
    }
}

void RotateHandleTimerProc(CPR_WIN *w, std::uint32_t id) {
    if (id != ROTATE_HANDLE_TIMER_ID) return;
    RotationState &r = rotation();
    // Window timers repeat until killed; this one is to fire once per pause.
    KillTimer(r.timerWindow, ROTATE_HANDLE_TIMER_ID);
    r.timerRunning = false;
    GpkObject *o = r.object;
    r.object = nullptr;
    if (!o || !o->image) return;
    ImageHandles().setHandleState(o, 0);
    if (QWidget *view = w->view) view->update();
}
