// The effect parameters of a CPV2_Image: setters clamp, store and mark the image dirty on the
// image and every later frame; the next rendering applies them all again from the source
// through the effects library, in one fixed order.
#include "image/cpv2_image.h"

#include "bitmap_header.h"
#include "colour/colour_tune.h"
#include "image/display_palette.h"
#include "image/effect_calls.h"
#include "imaging/imaging_calls.h"

#include <algorithm>

namespace {

constexpr int CORRECTION_CODES[12] = {11, 12, 13, 21, 22, 23, 31, 32, 33, 41, 42, 43};
// Colour-correction codes that the strength-30 pass leaves to the two gamma passes.
constexpr int GAMMA_ONLY_CODES[6] = {11, 12, 13, 31, 32, 33};
constexpr int SPLIT_STRENGTH = 30, FINISHING_STRENGTH = 40;
constexpr std::int32_t GREY_PALETTE_CODE = 8;

int correction_code_of(int menu_index) {
    return menu_index >= 1 && menu_index <= 12 ? CORRECTION_CODES[menu_index - 1] : 0;
}

int strength_of(int index) {
    return index >= 1 && index <= 4 ? index * 10 : 0;
}

int kind_of(int index) {
    return index >= 1 && index <= 4 ? 329 + index : 0;
}

template <class T> bool store_changed(T &field, T value) {
    if (field == value) return false;
    field = value;
    return true;
}

} // namespace

int CPV2_Image::SetRotation(int angle) {
    if (nextFrame) nextFrame->SetRotation(angle);
    int turned = angle % 360;
    if (turned == effects.rotation) return 0;
    if (turned < 0) turned += 360;
    if (IsScalableImage()) DiscardRendering();
    const int change = (360 - (effects.rotation - turned)) % 360;
    dirty = 1;
    effects.rotation = turned;
    if (mask) mask->SetRotation(turned);
    return change;
}

int CPV2_Image::ToggleMirror(int vertical, int horizontal) {
    if (nextFrame) nextFrame->ToggleMirror(vertical, horizontal);
    if (mask && OwnsMask()) mask->ToggleMirror(vertical, horizontal);
    if (vertical) effects.mirrorVertical = !effects.mirrorVertical;
    if (horizontal) effects.mirrorHorizontal = !effects.mirrorHorizontal;
    if (!vertical && !horizontal) effects.mirrorVertical = effects.mirrorHorizontal = 0;
    dirty = 1;
    return 1;
}

int CPV2_Image::SetBrightness(int *value) {
    *value = std::clamp(*value, -255, 255);
    if (nextFrame) nextFrame->SetBrightness(value);
    if (store_changed(effects.brightness, *value)) dirty = 1;
    return 1;
}

int CPV2_Image::SetContrast(int *value) {
    *value = std::clamp(*value, -100, 100);
    if (nextFrame) nextFrame->SetContrast(value);
    if (store_changed(effects.contrast, *value)) dirty = 1;
    return 1;
}

int CPV2_Image::SetGamma(int *value) {
    *value = std::clamp(*value, 10, 50);
    if (nextFrame) nextFrame->SetGamma(value);
    if (store_changed(effects.gamma, *value)) dirty = 1;
    return 1;
}

void CPV2_Image::SetBlur(double *value) {
    *value = std::clamp(*value, 0.0, 100.0);
    if (nextFrame) nextFrame->SetBlur(value);
    if (store_changed(effects.blur, *value)) dirty = 1;
}

void CPV2_Image::SetEdge(double *value) {
    *value = std::clamp(*value, 0.0, 100.0);
    if (nextFrame) nextFrame->SetEdge(value);
    if (store_changed(effects.edge, *value)) dirty = 1;
}

void CPV2_Image::SetSharpen(double *value) {
    *value = std::clamp(*value, 0.0, 100.0);
    if (nextFrame) nextFrame->SetSharpen(value);
    if (store_changed(effects.sharpen, *value)) dirty = 1;
}

int CPV2_Image::SetInvert(int flag) {
    if (nextFrame) nextFrame->SetInvert(flag);
    if (store_changed(effects.invert, flag)) dirty = 1;
    return 1;
}

int CPV2_Image::SetGrayscale(int flag) {
    if (nextFrame) nextFrame->SetGrayscale(flag);
    if (store_changed(effects.grayscale, flag)) dirty = 1;
    return 1;
}

void CPV2_Image::SetEmboss(int flag) {
    if (nextFrame) nextFrame->SetEmboss(flag);
    if (store_changed(effects.emboss, flag)) dirty = 1;
}

void CPV2_Image::SetDespeckle(int flag) {
    if (nextFrame) nextFrame->SetDespeckle(flag);
    if (store_changed(effects.despeckle, flag)) dirty = 1;
}

void CPV2_Image::SetAutoContrast(int flag) {
    if (nextFrame) nextFrame->SetAutoContrast(flag);
    if (store_changed(effects.autoContrast, flag)) dirty = 1;
}

void CPV2_Image::SetEnhance(int flag) {
    if (nextFrame) nextFrame->SetEnhance(flag);
    if (store_changed(effects.enhance, flag)) dirty = 1;
}

void CPV2_Image::SetEqualise(int flag) {
    if (nextFrame) nextFrame->SetEqualise(flag);
    if (store_changed(effects.equalise, flag)) dirty = 1;
}

void CPV2_Image::SetNormalise(int flag) {
    if (nextFrame) nextFrame->SetNormalise(flag);
    if (store_changed(effects.normalise, flag)) dirty = 1;
}

void CPV2_Image::SetAdjustRGB(std::int16_t *red, std::int16_t *green, std::int16_t *blue) {
    for (std::int16_t *v : {red, green, blue})
        *v = std::clamp<std::int16_t>(*v, -255, 255);
    if (nextFrame) nextFrame->SetAdjustRGB(red, green, blue);
    adjustRed = *red;
    adjustGreen = *green;
    adjustBlue = *blue;
    dirty = 1;
}

void CPV2_Image::SetAdjustHSI(std::int16_t *h, std::int16_t *s, std::int16_t *i) {
    *h = std::clamp<std::int16_t>(*h, -180, 180);
    *s = std::clamp<std::int16_t>(*s, -100, 100);
    *i = std::clamp<std::int16_t>(*i, -100, 100);
    if (nextFrame) nextFrame->SetAdjustHSI(h, s, i);
    hue = *h / 360.0;
    saturation = *s / 100.0;
    intensity = *i / 100.0;
    dirty = 1;
}

int CPV2_Image::SetGammaCorrection(int menu_index, int strength_index) {
    if (nextFrame) nextFrame->SetGammaCorrection(menu_index, strength_index);
    effects.gammaCorrection = correction_code_of(menu_index);
    effects.compensationStrength = strength_of(strength_index);
    dirty = 1;
    return 1;
}

int CPV2_Image::SetColorCorrection(int menu_index, int kind_index) {
    if (nextFrame) nextFrame->SetColorCorrection(menu_index, kind_index);
    effects.colorCorrection = correction_code_of(menu_index);
    effects.compensationKind = kind_of(kind_index);
    dirty = 1;
    return 1;
}

int CPV2_Image::SetCompensation(int code, int strength_index, int kind_index) {
    if (nextFrame) nextFrame->SetCompensation(code, strength_index, kind_index);
    effects.compensationStrength = strength_of(strength_index);
    effects.compensationKind = kind_of(kind_index);
    effects.gammaCorrection = effects.colorCorrection = code;
    dirty = 1;
    return 1;
}

void CPV2_Image::SetColorDepth(int bits) {
    if (nextFrame) nextFrame->SetColorDepth(bits);
    if (bits == effects.colorDepth) return;
    constexpr int KNOWN_DEPTHS[] = {1, 4, 8, 16, 24, 32};
    if (std::find(std::begin(KNOWN_DEPTHS), std::end(KNOWN_DEPTHS), bits) != std::end(KNOWN_DEPTHS))
        effects.colorDepth = bits;
    else if (sourceHeader)
        effects.colorDepth = image_header::bits(sourceHeader);
    dirty = 1;
}

int CPV2_Image::SetTranslucence(int level, std::int32_t colour) {
    level = std::clamp(level, 0, 255);
    if (nextFrame) nextFrame->SetTranslucence(level, colour);
    translucenceLevel = level;
    translucenceMode = colour;
    dirty = 1;
    return level;
}

void CPV2_Image::SetPackedLevel(int level) {
    if (nextFrame) nextFrame->SetPackedLevel(level);
    constexpr std::int32_t LEVEL_BITS = 0x3F8;
    const std::int32_t options = level * 8;
    if ((options & LEVEL_BITS) != (renderOptions & LEVEL_BITS)) dirty = 1;
    renderOptions = options;
}

void CPV2_Image::SetHandleState(int state) {
    if (nextFrame) nextFrame->SetHandleState(state);
    handleState = state;
    dirty = 1;
    if (mask) mask->SetHandleState(state);
}

int CPV2_Image::HasEffects() const {
    const CPV2_Image *c = Current();
    const ImageEffectParameters &e = c->effects;
    const bool any = e.brightness || e.gamma != 10 || e.contrast || e.rotation || e.blur != 0.0 ||
                     e.edge != 0.0 || e.sharpen != 0.0 || e.emboss || e.grayscale || e.invert ||
                     e.despeckle || e.autoContrast || e.mirrorHorizontal || e.equalise ||
                     e.enhance || e.mirrorVertical || e.normalise || c->adjustRed ||
                     c->adjustGreen || c->adjustBlue || c->hue != 0.0 || c->saturation != 0.0 ||
                     c->intensity != 0.0 || e.gammaCorrection || e.colorCorrection ||
                     c->translucenceLevel;
    return any ? 1 : 0;
}

std::uint32_t CPV2_Image::OnlyColorAdjusted() const {
    const CPV2_Image *c = Current();
    const ImageEffectParameters &e = c->effects;
    const bool other = e.brightness || e.contrast || e.gamma != 10 || e.rotation || e.blur != 0.0 ||
                       e.edge != 0.0 || e.sharpen != 0.0 || e.equalise || e.normalise ||
                       e.enhance || e.autoContrast || e.despeckle || e.emboss ||
                       e.mirrorHorizontal || e.mirrorVertical || e.invert || e.grayscale ||
                       c->hue != 0.0 || c->saturation != 0.0 || c->intensity != 0.0 ||
                       e.gammaCorrection || e.colorCorrection || c->translucenceLevel;
    if (other) return 0;
    return std::uint32_t(std::uint8_t(c->adjustRed)) |
           std::uint32_t(std::uint8_t(c->adjustGreen)) << 8 |
           std::uint32_t(std::uint8_t(c->adjustBlue)) << 16;
}

void CPV2_Image::ApplyEffects() {
    if (!rendered) return;
    const EffectCalls &fx = Effects();
    const ImagingCalls &img = Imaging();
    const ImageEffectParameters &e = effects;
    if (e.mirrorVertical || e.mirrorHorizontal)
        fx.mirror(rendered, e.mirrorVertical, e.mirrorHorizontal);
    if (e.rotation) {
        const ImageId turned = handleState == 0
                                   ? fx.rotate(rendered, e.rotation, 0)
                                   : fx.blockRotate(rendered, e.rotation, 0, handleState);
        if (turned) {
            FreeHandle(rendered);
            rendered = turned;
        }
    }
    if (handleState != 0) return;
    if (e.invert) fx.invert(rendered);
    if (e.brightness) fx.brightness(rendered, e.brightness);
    if (e.gamma != 10) fx.gamma(rendered, e.gamma);
    if (e.contrast) fx.contrast(rendered, e.contrast);
    if (e.autoContrast) fx.adjContrast(rendered, 1);
    if (e.despeckle) fx.despeckle(rendered);
    if (e.equalise) fx.equalise(rendered);
    if (e.edge != 0.0) {
        fx.edge(rendered, e.edge);
        fx.invert(rendered);
    }
    if (e.blur != 0.0) fx.blur(rendered, e.blur);
    if (e.sharpen != 0.0) fx.sharpen(rendered, e.sharpen);
    if (e.emboss) fx.emboss(rendered);
    if (e.enhance) fx.enhance(rendered);
    if (adjustRed || adjustGreen || adjustBlue)
        fx.adjustRGB(rendered, adjustRed, adjustGreen, adjustBlue);
    if (hue != 0.0 || saturation != 0.0 || intensity != 0.0)
        fx.adjustHSI(rendered, hue, saturation, intensity);
    if (e.normalise) fx.normalise(rendered);
    if (e.gammaCorrection || e.colorCorrection) {
        double calibration[6] = {GetMonitorRedX(),   GetMonitorRedY(),  GetMonitorGreenX(),
                                 GetMonitorGreenY(), GetMonitorBlueX(), GetMonitorBlueY()};
        if (e.compensationStrength == SPLIT_STRENGTH) {
            fx.gammaCorrection(rendered, e.gammaCorrection, SPLIT_STRENGTH);
            if (std::find(std::begin(GAMMA_ONLY_CODES), std::end(GAMMA_ONLY_CODES),
                          e.colorCorrection) == std::end(GAMMA_ONLY_CODES))
                fx.colorCorrection(rendered, e.colorCorrection, e.compensationKind, calibration);
            fx.gammaCorrection(rendered, e.gammaCorrection, FINISHING_STRENGTH);
        } else {
            fx.gammaCorrection(rendered, e.gammaCorrection, e.compensationStrength);
            fx.colorCorrection(rendered, e.colorCorrection, e.compensationKind, calibration);
        }
    }
    if (e.grayscale) {
        TakeRenderedHeader();
        std::uint32_t info = 0;
        const bool alpha = img.transparency(rendered, &info) && (info & TRANSPARENCY_ALPHA);
        ImageId kept = alpha ? img.convertDepth(rendered, 32, 0) : 0;
        ImageId grey =
            img.reduceColors(rendered, std::min(GetColorCount(), 256), GREY_PALETTE_CODE);
        if (grey) {
            const ImageId wide = img.convertDepth(grey, 32, 0);
            FreeHandle(grey);
            if (wide) {
                if (kept) Effects().copyAlpha(wide, kept);
                FreeHandle(rendered);
                rendered = wide;
            }
        }
        FreeHandle(kept);
        TakeRenderedHeader();
    }
    if (translucenceLevel) fx.opaque(rendered, translucenceLevel, std::uint32_t(translucenceMode));
}
