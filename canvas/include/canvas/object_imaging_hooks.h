// The release of the pictures, shadows and textures that the imaging code hangs on objects,
// and what the object records ask of it: loading, sizes, fills, bounds. The imaging layer
// installs the table.
#pragma once

#include "platform/gui/system_tables.h"

#include <cstdint>

class Bitmap;
class CPV2_Image;
class CTextureObject;
class DrawContext;
class ObjectShadow;
class QImage;
struct CPR_WIN;
struct EdgeRect;
struct GpkObject;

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
    // Frees what the picture can rebuild (a deleted object's, kept for undo).
    void (*releasePicture)(CPV2_Image *) = nullptr;
    void (*deleteShadow)(ObjectShadow *) = nullptr;
    void (*rebuildShadow)(ObjectShadow *) = nullptr;
    // While held the shadow is not drawn; let go, it is built again.
    void (*holdShadow)(ObjectShadow *, bool held) = nullptr;
    // After a zoom change: the shadow is built again at the new scale.
    void (*rebuildShadowAtNewScale)(ObjectShadow *) = nullptr;
    // The copy belongs to `copy`, an object of `window`.
    ObjectShadow *(*cloneShadow)(const ObjectShadow *, CPR_WIN *window, GpkObject *copy) = nullptr;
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
    // True for a picture that is a plain bitmap.
    bool (*isPlainBitmap)(const CPV2_Image *) = nullptr;
    // The picture's rotation in degrees.
    int (*pictureRotation)(const CPV2_Image *) = nullptr;
    // The rectangle (left, top, right, bottom) widened to cover the shadow, from its settings.
    void (*shadowBounds)(const ObjectShadow *, std::int32_t *rect) = nullptr;
    // The rectangle the picture covers turned about its centre; with_handle takes in the
    // rotation handle.
    void (*rotatedPictureBounds)(CPV2_Image *, std::int32_t *rect, int with_handle) = nullptr;
    // Puts the picture on the clipboard through the imaging library's copy of its base handle
    // (what the clipboard held is replaced); false when it cannot.
    bool (*copyPictureToClipboard)(const CPV2_Image *) = nullptr;
    // A gradient fill from the first colour to the second with its size word, and a tile fill
    // of a bitmap name in two colours; null when none can be made.
    CTextureObject *(*makeGradient)(ColorRef first, ColorRef second, unsigned size) = nullptr;
    CTextureObject *(*makeTile)(const char *bitmap_name, ColorRef background,
                                ColorRef foreground) = nullptr;
    // Writes a fill's picture as an image file of the format its name's extension names
    // (eight_bit: a compressed 8-bit file); non-zero when written.
    int (*writeFillPicture)(const char *file, const QImage &picture, bool eight_bit) = nullptr;
};
ObjectImagingHooks &ImagingHooks();
// Fills the empty entries with their reporting defaults.
void CompleteObjectImagingHooks(ObjectImagingHooks &hooks);
