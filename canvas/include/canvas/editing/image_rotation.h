// Turning a picture by its rotation handle: the angle follows the pointer about the picture's
// centre, the handle shows its rotating state until 1500 ms after the last turning move (the
// window timer 1034), and the end of the gesture writes the angle into the definition.
#pragma once

#include <QPoint>

#include <cstdint>

struct CPR_WIN;
struct GpkObject;

constexpr std::uint32_t ROTATE_HANDLE_TIMER_ID = 1034;
constexpr std::uint32_t ROTATE_HANDLE_TIMER_MS = 1500;

// The angle, 0 to 359 counter-clockwise, of the device point seen from the picture's centre
// against the side its rotation handle stands on; the previous angle at the centre itself.
int RotationAngleAt(const GpkObject *object, int side, QPoint point, int previous);
// The press on handle 8: the rotating state and its timer.
void BeginImageRotation(CPR_WIN *window, GpkObject *object);
// A move of the drag: the picture turned to the pointer's angle (Shift: a multiple of 45).
void RotateImageToPoint(CPR_WIN *window, GpkObject *object, QPoint point);
// The release or Esc: the rotating state ends and the angle is written into the definition.
void EndImageRotation(CPR_WIN *window, GpkObject *object);
// The timer's end of the rotating state.
void RotateHandleTimerProc(CPR_WIN *window, std::uint32_t id);
