// The parts of the image object messages, one file per group of verbs, and what they share:
// the message being handled and the slot writes of design mode.
#pragma once

#include <cstdint>

struct CPR_WIN;
struct GpkObject;
struct Symbol;
class CPV2_Image;

struct ImageMessage;
using ImageVerbAction = int (*)(const ImageMessage &);

// One row of the dispatch: the verb, whether the whole text must equal it, and a detail the
// action reads (which effect, which setter).
struct ImageVerbRow {
    const char *verb;
    bool exact;
    ImageVerbAction apply;
    int detail;
};

struct ImageMessage {
    CPR_WIN *window;
    GpkObject *object;
    const char *text;
    const char *argument; // after the verb
    int write_back;
    const ImageVerbRow *row;
    // Write-back is asked for, the window is in design mode and the object has a definition.
    bool writes() const;
    // The verb without its trailing blank: the slot it writes.
    const char *slot(char (&buffer)[32]) const;
};

// The object's picture when it has one that is no media clip, else null.
CPV2_Image *UsablePicture(const GpkObject *object);
// The crop into CROP00001 and CROP00002, each left out where it is the whole picture's.
void WriteImageCrop(Symbol *definition, const CPV2_Image *picture);
// A yes-or-other argument.
bool IsOnArgument(const char *argument);
// The slot of a switch: absent, added when on; holding yes, removed when off; holding another
// value, replaced by yes when on. Answers whether it held yes before.
bool ToggleYesSlot(Symbol *definition, const char *slot, bool on);
// The value (certification yes) added after the first value is removed; no add for null.
void RenewImageSlot(Symbol *definition, const char *slot, Symbol *value);
Symbol *ImageIntConstant(std::int32_t n);
Symbol *ImageCharConstant(const char *text);

int ApplyImageLoadingVerb(const ImageMessage &m);
int ApplyImageEffectVerb(const ImageMessage &m);
int ApplyImageGeometryVerb(const ImageMessage &m);
int ApplyImageAnimationVerb(const ImageMessage &m);

// Details of the loading rows.
enum : int {
    IMAGE_VERB_CLEAR,
    IMAGE_VERB_THUMBNAIL,
    IMAGE_VERB_CONTAINER,
    IMAGE_VERB_IMAGE,
    IMAGE_VERB_MASK,
    IMAGE_VERB_RESTORE,
};
// Details of the effect rows.
enum : int {
    IMAGE_VERB_BLUR,
    IMAGE_VERB_ADJUST_RGB,
    IMAGE_VERB_ADJUST_HSI,
    IMAGE_VERB_SHARPEN,
    IMAGE_VERB_EDGE,
    IMAGE_VERB_EMBOSS,
    IMAGE_VERB_AUTO_CONTRAST,
    IMAGE_VERB_DESPECKLE,
    IMAGE_VERB_ENHANCE,
    IMAGE_VERB_EQUALISE,
    IMAGE_VERB_NORMALISE,
    IMAGE_VERB_COLOR_DEPTH,
    IMAGE_VERB_BRIGHTNESS,
    IMAGE_VERB_CONTRAST,
    IMAGE_VERB_GAMMA,
    IMAGE_VERB_GAMMA_CORRECTION,
    IMAGE_VERB_COLOR_CORRECTION,
    IMAGE_VERB_COMPENSATION,
    IMAGE_VERB_INVERT,
    IMAGE_VERB_GRAYSCALE,
};
// Details of the geometry rows.
enum : int {
    IMAGE_VERB_ROTATE,
    IMAGE_VERB_MIRROR,
    IMAGE_VERB_SCALE,
    IMAGE_VERB_ANTIALIAS,
    IMAGE_VERB_EDGEALIAS,
    IMAGE_VERB_TRANSLUCENCE,
    IMAGE_VERB_CROP,
};
// Details of the animation rows.
enum : int {
    IMAGE_VERB_JUMP,
    IMAGE_VERB_PLAY,
    IMAGE_VERB_STOP,
    IMAGE_VERB_CONTINUE,
    IMAGE_VERB_PAUSE,
    IMAGE_VERB_HAS_ANIMATION,
};
