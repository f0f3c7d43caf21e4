// What the object records need of canvas editing: the selection, in-place text editing, the
// groups, the inside test of owners; and the release of the pictures, shadows and textures
// that the imaging code hangs on objects (through hooks it installs).
#pragma once

#include "platform/gui/system_tables.h"

#include <QPoint>

struct CPR_FIELD;
struct CPR_WIN;
struct GpkObject;
class QWidget;
struct GpkGroup;
class CPV2_Image;
class ObjectShadow;
class CTextureObject;

void ClearSelection(CPR_WIN *window);
// A right press on a window or field control (point in the view's client pixels); non-zero
// when the context handling took it. Until canvas editing handles context clicks none is
// taken.
int SendContextEvent(QWidget *source, CPR_WIN *window, CPR_FIELD *field, unsigned flags,
                     QPoint point);
// Writes a position (a, b) and a size or second point (c, d) into the two status panes that
// show them.
void ShowPositionSizeStatus(CPR_WIN *window, int a, int b, int c, int d);
void EndTextEditing(CPR_WIN *window);
// The live group that has the object as a member, or null.
GpkGroup *FindGroupOfObject(CPR_WIN *window, GpkObject *object);
void RemoveFromGroup(CPR_WIN *window, GpkGroup *group, GpkObject *object);
// Unlinks the group from the window's list and frees it.
void DeleteGroup(CPR_WIN *window, GpkGroup *group);
// Takes the object out of its group and deletes the group when it is left empty.
void TakeOutOfGroup(CPR_WIN *window, GpkObject *object);
void FreeAllGroups(CPR_WIN *window);
// True when the object's normalised device rectangle, shifted up and left by half its line
// width for lines and outlined shapes, lies wholly inside left, top, right, bottom.
bool IsObjectInRect(const GpkObject *object, int left, int top, int right, int bottom);

class Bitmap;
class DrawContext;
struct EdgeRect;

struct ObjectImagingHooks {
    // A picture of a resolved file or resource name, null when it does not load.
    CPV2_Image *(*loadPicture)(const char *name) = nullptr;
    void (*pictureSize)(const CPV2_Image *, int *width, int *height) = nullptr;
    void (*setPictureCrop)(CPV2_Image *, int width, int height) = nullptr;
    // A bitmap of a shipped resource ("module::name") or of an XBM file found by the image
    // name search, null when none.
    Bitmap *(*loadBitmap)(const char *name) = nullptr;
    void (*bitmapSize)(const Bitmap *, int *width, int *height) = nullptr;
    void (*deletePicture)(CPV2_Image *) = nullptr;
    void (*deleteShadow)(ObjectShadow *) = nullptr;
    void (*rebuildShadow)(ObjectShadow *) = nullptr;
    ObjectShadow *(*cloneShadow)(const ObjectShadow *) = nullptr;
    void (*releaseTexture)(CTextureObject *) = nullptr;
    CTextureObject *(*cloneTexture)(const CTextureObject *) = nullptr;
    // The image of a tile fill, null for other fills.
    const char *(*tileImageName)(const CTextureObject *) = nullptr;
    // A gradient fill's two colours and number; false for other fills.
    bool (*gradientOf)(const CTextureObject *, ColorRef *, ColorRef *, unsigned *) = nullptr;
    // Paints the fill into the rectangle (device pixels) at the scale factors, within the
    // context's clip.
    void (*paintTexture)(CTextureObject *, DrawContext *, const EdgeRect &, double scale_x,
                         double scale_y) = nullptr;
    // The picture's rotation in degrees.
    int (*pictureRotation)(const CPV2_Image *) = nullptr;
};
ObjectImagingHooks &ImagingHooks();
// Fills the empty entries with their reporting defaults.
void CompleteHooks(ObjectImagingHooks &hooks);
