// What hit tests, handles and the selection ask of image objects with a loaded picture: the
// point test, the handle finder and tests, the handle drawing, the visible-pixel test and the
// side the rotation handle stands on. The image layer installs these at start-up; until then
// each entry reports and declines.
#pragma once

#include <QPoint>

struct CPR_WIN;
struct GpkObject;
class DrawContext;

struct ImageHandleHooks {
    // 1 when the logical point lies on the picture.
    int (*pointInImage)(CPR_WIN *, GpkObject *, int x, int y) = nullptr;
    // 2 when the logical point lies on a handle, else 1; single: the only selected entry.
    int (*hitTestHandle)(CPR_WIN *, GpkObject *, int x, int y, int single) = nullptr;
    // 1 when the device point lies on the rotation handle, else 0.
    int (*rotationHandleAt)(CPR_WIN *, GpkObject *, int x, int y) = nullptr;
    // False when no handle lies under the device point; else the handle, the point moved
    // onto it.
    bool (*findHandle)(CPR_WIN *, GpkObject *, QPoint *point, int single, int *handle) = nullptr;
    // full: resize, crop and rotation handles; else the reduced set.
    void (*drawHandles)(CPR_WIN *, GpkObject *, DrawContext *, int full) = nullptr;
    // 0 outside the visible pixels of the picture at the device point; transparent set when
    // the pixel there is transparent.
    int (*visiblePixelAt)(CPR_WIN *, GpkObject *, int x, int y, int *transparent) = nullptr;
    // The outlines of a drag (as DrawResizeOutline and DrawMoveOutline take them), turned
    // with the picture.
    void (*resizeOutline)(CPR_WIN *, GpkObject *, int handle, int x, int y, bool scaled, double sx,
                          double sy) = nullptr;
    void (*moveOutline)(CPR_WIN *, GpkObject *, int dx, int dy) = nullptr;
    // 1 for a picture that can be cropped: neither scalable nor a media clip.
    int (*isPlainBitmap)(GpkObject *) = nullptr;
    // The dragged device point of a corner or edge handle put where the picture keeps its
    // proportions, in the picture's own turn.
    void (*keepAspectRatio)(GpkObject *, int handle, QPoint *point) = nullptr;
    // The device point turned by the picture's rotation about the centre of its drawn
    // rectangle; back turns it the other way, into the picture's own frame.
    void (*rotatePoint)(GpkObject *, QPoint *point, int back) = nullptr;
    // While the rotation handle is dragged the state is 2, else 0.
    void (*setHandleState)(GpkObject *, int state) = nullptr;
    void (*setRotation)(GpkObject *, int degrees) = nullptr;
    // The nearest multiple of 45 while Shift is held.
    void (*snapRotationAngle)(int *degrees) = nullptr;
    // The rotation handle's side (0 right, 1 bottom, 2 left, 3 top), -1 for a picture without
    // one; and the side set.
    int (*rotationSide)(GpkObject *) = nullptr;
    void (*setRotationSide)(GpkObject *, int side) = nullptr;
};
ImageHandleHooks &ImageHandles();
void CompleteImageHandleHooks(ImageHandleHooks &hooks);
