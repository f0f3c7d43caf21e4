// What image object messages ask of an object's picture, one table of the picture's own
// operations. The image objects install it; until then each entry reports and declines. The
// setters clamp as the picture does and give the clamped value back through their pointers.
#pragma once

#include <cstdint>

struct CPR_WIN;
class CPV2_Image;

// Inclusive edges.
struct PictureRect {
    std::int32_t left = 0, top = 0, right = 0, bottom = 0;
};

enum class PictureSwitch {
    emboss,
    autoContrast,
    despeckle,
    enhance,
    equalise,
    normalise,
    invert,
    grayscale
};
enum class PictureLevel { blur, sharpen, edge };
enum class PictureNumber { brightness, contrast, gamma };
enum class PictureTuning { gammaCorrection, colorCorrection, compensation };
enum class FrameMove { first, last, next, previous };

struct PictureCalls {
    // A plain picture of a resolved name, as masks are (objects' pictures load through
    // ObjectImagingHooks); null when it does not load.
    CPV2_Image *(*loadPlain)(const char *path) = nullptr;
    // A picture of the window rendered at the size, null when none could be made.
    CPV2_Image *(*renderThumbnail)(CPR_WIN *window, int width, int depth) = nullptr;
    bool (*isMediaClip)(const CPV2_Image *) = nullptr;
    // Drawn fitted to its rectangle: animated and multi-page pictures.
    bool (*isMultiFrame)(const CPV2_Image *) = nullptr;
    void (*loadAllPages)(CPV2_Image *, const char *path) = nullptr;
    int (*rotation)(const CPV2_Image *) = nullptr;
    // Nonzero when the angle changed.
    int (*setRotation)(CPV2_Image *, int angle) = nullptr;
    // Both false clears the mirroring.
    void (*toggleMirror)(CPV2_Image *, bool vertical, bool horizontal) = nullptr;
    void (*setSwitch)(CPV2_Image *, PictureSwitch, bool on) = nullptr;
    void (*setLevel)(CPV2_Image *, PictureLevel, double *value) = nullptr;
    void (*setNumber)(CPV2_Image *, PictureNumber, int *value) = nullptr;
    void (*setAdjustRgb)(CPV2_Image *, std::int16_t *, std::int16_t *, std::int16_t *) = nullptr;
    void (*setAdjustHsi)(CPV2_Image *, std::int16_t *, std::int16_t *, std::int16_t *) = nullptr;
    void (*setColorDepth)(CPV2_Image *, int bits) = nullptr;
    // Gamma correction (a, b), colour correction (a, b), compensation (a * 10 + b, c, d).
    void (*setTuning)(CPV2_Image *, PictureTuning, int first, int second, int third) = nullptr;
    // The anti-aliasing level, 0 to 100.
    void (*setAntialias)(CPV2_Image *, int level) = nullptr;
    void (*setEdgeAlias)(CPV2_Image *, bool on) = nullptr;
    // Mode 0, or a colour with bit 31; the picture keeps the level within 0..255.
    void (*setTranslucence)(CPV2_Image *, int level, std::uint32_t mode) = nullptr;
    // The mask replaced by this one (null: none); the picture takes it over.
    void (*replaceMask)(CPV2_Image *, CPV2_Image *mask) = nullptr;
    // The crop in source pixels; with `displayed` the rectangle is in displayed pixels.
    PictureRect (*cropRect)(const CPV2_Image *) = nullptr;
    void (*setCrop)(CPV2_Image *, PictureRect, int displayed) = nullptr;
    PictureRect (*mapCropToDisplay)(const CPV2_Image *, PictureRect, int whole) = nullptr;
    int (*scaledWidth)(const CPV2_Image *) = nullptr;
    int (*scaledHeight)(const CPV2_Image *) = nullptr;
    // Of the first page.
    int (*sourceWidth)(const CPV2_Image *) = nullptr;
    int (*sourceHeight)(const CPV2_Image *) = nullptr;
    int (*frameCount)(const CPV2_Image *) = nullptr;
    // 0 for the first frame.
    int (*currentFrame)(const CPV2_Image *) = nullptr;
    // Next and previous stop at the ends.
    void (*moveFrame)(CPV2_Image *, FrameMove) = nullptr;
};
PictureCalls &Pictures();
void CompletePictureCalls(PictureCalls &calls);
