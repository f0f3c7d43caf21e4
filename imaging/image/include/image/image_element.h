// CImage_Element: the picture of an image object. Beside the image it keeps the side on which
// its rotation handle stands (0 right, 1 bottom, 2 left, 3 top; the selection chooses it so that
// the handle stays on the page) and knows where its handles are, which one lies under a point,
// how its outlines look while dragged and how rotation maps points.
//
// Handle numbers: 0 top-left, 1 bottom-right, 2 bottom-left, 3 top-right, 4 top middle,
// 5 bottom middle, 6 left middle, 7 right middle, 8 the rotation handle, -1 none. Rectangles
// are left, top, right, bottom; allowRotate is false for media clips and scalable pictures
// whatever the caller says.
#pragma once

#include "image/cpv2_image.h"

#include <QPoint>

#include <cstdint>

struct CPR_WIN;
struct GpkObject;

// How far beyond the middle of its side the rotation handle stands, and how far the bounds
// reach for it.
constexpr int ROTATION_HANDLE_DISTANCE = 30, ROTATION_HANDLE_REACH = 35;

class CImage_Element : public CPV2_Image {
public:
    CImage_Element(const char *name, WindowHandle owner, int for_display);
    // Takes over an image handle (0 allowed).
    CImage_Element(ImageId handle, WindowHandle owner);

    CPV2_Image *Clone(const char *name) override;
    // withHandle widens the rectangle by the rotation handle's reach on its side first.
    void GetRotatedBounds(ImgRect *rect, int apply, int withHandle) override;

    void DrawHandles(DrawContext *dc, QPoint c1, QPoint c2, bool highlighted, bool allowRotate);
    void DrawRotationLine(DrawContext *dc, QPoint from, QPoint to);
    // 2 when the logical point lies on a handle, else 1.
    int FindHandleAt(CPR_WIN *w, const GpkObject *o, int x, int y, bool allowRotate);
    // The handle under the device point, the point moved onto it; -1 for none.
    int TrackHandle(const GpkObject *o, QPoint *point, bool allowRotate);
    // 1 when the device point lies on the rotation handle of the device rectangle.
    int HitTestHandle(int x, int y, const std::int32_t *rect);
    // The outlines the picture would have, drawn so that drawing them again erases them.
    void ResizeByHandle(CPR_WIN *w, const GpkObject *o, int handle, int dx, int dy, bool scaled,
                        double fx, double fy);
    void MoveHandleSnapped(CPR_WIN *w, const GpkObject *o, int dx, int dy);
    // The nearest multiple of 45 while Shift is held.
    static void SnapRotationAngle(int *angle);
    void KeepAspectRatio(int handle, const std::int32_t *rect, QPoint *point) const;
    int PointInImage(int x, int y, const std::int32_t *rect) const;
    // Turned by the picture's angle about the rectangle's centre, or back with inverse.
    void RotatePoint(const std::int32_t *rect, QPoint *point, bool inverse) const;

    std::int32_t rotationSide = 0;

private:
    bool CanShowRotation() const { return !IsMediaClip() && !IsScalableImage(); }
};

// A point turned by the degrees about a centre as the handles turn: counter-clockwise on the
// screen, in single precision, cut toward zero.
QPoint RotateAbout(float cx, float cy, QPoint p, int degrees);
// The bounds of an image object in page units: its rectangle, its shadow, its turned picture.
extern "C" void GetGpkImageRect(GpkObject *object, std::int32_t *rect);
