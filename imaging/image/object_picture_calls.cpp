// The picture operations the image object messages and the animation schedule call, over the
// image objects' CPV2_Image.
#include "imaging/image/object_picture_calls.h"

#include "canvas/picture_calls.h"
#include "canvas/schedule_commands.h"
#include "colour/colour_tune.h"
#include "image/cpv2_image.h"
#include "imaging/image/window_thumbnail.h"

#include <string>

namespace {

// Both rectangle types hold left, top, right and bottom in that order; the edges go over
// unchanged, so an inclusive edge stays inclusive.
PictureRect picture_rect_of(const ImgRect &r) {
    return {r.left, r.top, r.right, r.bottom};
}

// Gives a loaded picture that the caller then owns, or null. LoadImageObject returns an object
// even when loading failed, so that one is deleted here. The path must not be null, because a
// string is built from it.
CPV2_Image *load_plain_picture(const char *path) {
    std::string name = path;
    CPV2_Image *picture = LoadImageObject(name, 0, 1);
    if (picture->IsLoaded()) return picture;
    delete picture;
    return nullptr;
}

// The setters take 1 or 0 rather than a bool. A value without a case changes nothing.
void set_picture_switch(CPV2_Image *p, PictureSwitch which, bool on) {
    const int flag = on ? 1 : 0;
    switch (which) {
    case PictureSwitch::emboss:
        return p->SetEmboss(flag);
    case PictureSwitch::autoContrast:
        return p->SetAutoContrast(flag);
    case PictureSwitch::despeckle:
        return p->SetDespeckle(flag);
    case PictureSwitch::enhance:
        return p->SetEnhance(flag);
    case PictureSwitch::equalise:
        return p->SetEqualise(flag);
    case PictureSwitch::normalise:
        return p->SetNormalise(flag);
    case PictureSwitch::invert:
        p->SetInvert(flag);
        return;
    case PictureSwitch::grayscale:
        p->SetGrayscale(flag);
        return;
    }
}

// The pointer goes to the setter unread, so what a null value means is settled there and not here.
void set_picture_level(CPV2_Image *p, PictureLevel which, double *value) {
    if (which == PictureLevel::blur) p->SetBlur(value);
    if (which == PictureLevel::sharpen) p->SetSharpen(value);
    if (which == PictureLevel::edge) p->SetEdge(value);
}

void set_picture_number(CPV2_Image *p, PictureNumber which, int *value) {
    if (which == PictureNumber::brightness) p->SetBrightness(value);
    if (which == PictureNumber::contrast) p->SetContrast(value);
    if (which == PictureNumber::gamma) p->SetGamma(value);
}

// Colour correction needs the monitor's chromaticities; read them once when none are set.
void ready_colour_tuning() {
    // The three values are themselves the sign that settings were read: one nonzero value skips
    // the load, and a load that leaves all three at 0.0 is tried again on the next call.
    const auto &primaries = ColorTune().primaries;
    if (primaries[0] != 0.0 || primaries[1] != 0.0 || primaries[2] != 0.0) return;
    LoadColorTuneSettings(nullptr);
    ResetColorTuneDefaults();
}

// The meaning of a, b and c depends on the kind: both corrections take a and b and ignore c, and
// only compensation uses all three.
void set_picture_tuning(CPV2_Image *p, PictureTuning which, int a, int b, int c) {
    if (which == PictureTuning::gammaCorrection) {
        p->SetGammaCorrection(a, b);
        return;
    }
    // Gamma correction has already returned, so it never triggers the reading of the monitor
    // settings; the two kinds below need them in place before their setter runs.
    ready_colour_tuning();
    if (which == PictureTuning::colorCorrection)
        p->SetColorCorrection(a, b);
    else
        p->SetCompensation(a, b, c);
}

// The old mask is freed even when the new one is null, so passing null simply removes the mask.
void replace_picture_mask(CPV2_Image *p, CPV2_Image *mask) {
    p->FreeMask();
    if (mask) p->SetMask(mask);
}

void move_picture_frame(CPV2_Image *p, FrameMove move) {
    switch (move) {
    case FrameMove::first:
        return p->FirstFrame();
    case FrameMove::last:
        return p->LastFrame();
    case FrameMove::next:
        return p->NextFrame();
    case FrameMove::previous:
        return p->PreviousFrame();
    }
}

// Only the delay is asked for; it starts at 0 so that the answer is defined even if the call
// leaves it unwritten.
int picture_frame_delay(CPV2_Image *p) {
    int delay = 0;
    p->GetFrameInfo(nullptr, nullptr, &delay, nullptr, nullptr);
    return delay;
}

// Counts from 0 and walks from the first frame, so the result does not depend on the frame shown
// before. Frame 5 of a three-frame picture steps twice and stops on the last; 0 or a negative
// number stays on the first.
void select_picture_frame(CPV2_Image *p, int frame) {
    p->FirstFrame();
    for (int i = 0; i < frame && !p->IsLastFrame(); ++i)
        p->NextFrame();
}

} // namespace

// Fills two tables, the canvas's picture calls and the schedule's media hooks, by plain
// assignment, so running it again leaves the same entries. The entries use the picture without a
// null check, so callers must pass a real one.
void InstallObjectPictureCalls() {
    PictureCalls &c = Pictures();
    c.loadPlain = load_plain_picture;
    c.renderThumbnail = RenderWindowThumbnail;
    c.isMediaClip = [](const CPV2_Image *p) { return p->IsMediaClip(); };
    // Answers for the kind of picture, not its page count: a scalable picture with a single page
    // counts here, while the schedule's isAnimated below also wants more than one page.
    c.isMultiFrame = [](const CPV2_Image *p) { return p->IsScalableImage(); };
    c.loadAllPages = [](CPV2_Image *p, const char *path) { p->LoadAllPages(path); };
    c.rotation = [](const CPV2_Image *p) { return p->GetRotation(); };
    c.setRotation = [](CPV2_Image *p, int angle) { return p->SetRotation(angle); };
    c.toggleMirror = [](CPV2_Image *p, bool v, bool h) { p->ToggleMirror(v, h); };
    c.setSwitch = set_picture_switch;
    c.setLevel = set_picture_level;
    c.setNumber = set_picture_number;
    c.setAdjustRgb = [](CPV2_Image *p, std::int16_t *r, std::int16_t *g, std::int16_t *b) {
        p->SetAdjustRGB(r, g, b);
    };
    c.setAdjustHsi = [](CPV2_Image *p, std::int16_t *h, std::int16_t *s, std::int16_t *i) {
        p->SetAdjustHSI(h, s, i);
    };
    c.setColorDepth = [](CPV2_Image *p, int bits) { p->SetColorDepth(bits); };
    c.setTuning = set_picture_tuning;
    c.setAntialias = [](CPV2_Image *p, int level) { p->SetPackedLevel(level); };
    // Switching off has no setter of its own; it is done by freeing the alias mask.
    c.setEdgeAlias = [](CPV2_Image *p, bool on) { on ? p->SetEdgeAlias() : p->FreeAliasMask(); };
    c.setTranslucence = [](CPV2_Image *p, int level, std::uint32_t mode) {
        p->SetTranslucence(level, static_cast<std::int32_t>(mode));
    };
    c.replaceMask = replace_picture_mask;
    c.cropRect = [](const CPV2_Image *p) { return picture_rect_of(p->GetCropRect()); };
    c.setCrop = [](CPV2_Image *p, PictureRect r, int displayed) {
        p->SetCrop(r.left, r.top, r.right, r.bottom, displayed);
    };
    c.mapCropToDisplay = [](const CPV2_Image *p, PictureRect r, int whole) {
        return picture_rect_of(p->MapCropToDisplay({r.left, r.top, r.right, r.bottom}, whole));
    };
    c.scaledWidth = [](const CPV2_Image *p) { return p->GetScaledWidth(); };
    c.scaledHeight = [](const CPV2_Image *p) { return p->GetScaledHeight(); };
    c.sourceWidth = [](const CPV2_Image *p) { return p->GetSourceWidth(); };
    c.sourceHeight = [](const CPV2_Image *p) { return p->GetSourceHeight(); };
    c.frameCount = [](const CPV2_Image *p) { return int(p->pageCount); };
    c.currentFrame = [](const CPV2_Image *p) { return p->GetCurrentPage(); };
    c.moveFrame = move_picture_frame;

    ScheduleMediaHooks &media = MediaHooks();
    media.isAnimated = [](CPV2_Image *p) { return p->IsScalableImage() && p->pageCount > 1; };
    media.frameCount = [](CPV2_Image *p) { return int(p->pageCount); };
    // The schedule jumps to a frame by number, whereas the canvas's moveFrame above only steps or
    // goes to either end.
    media.setFrame = select_picture_frame;
    media.frameDelay = picture_frame_delay;
    media.loopCount = [](CPV2_Image *p) { return p->GetLoopCount(); };
}
