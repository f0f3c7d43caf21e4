#include "image/effect_calls.h"

#include "imaging/ordinal_binding.h"

EffectCalls &Effects() {
    static EffectCalls calls = [] {
        EffectCalls c;
        CompleteEffectCalls(c);
        return c;
    }();
    return calls;
}

void CompleteEffectCalls(EffectCalls &c) {
    using ordinal_binding::fill_failing;
    fill_failing(c.rotate);
    fill_failing(c.brightness);
    fill_failing(c.mirror);
    fill_failing(c.gamma);
    fill_failing(c.invert);
    fill_failing(c.gammaCorrection);
    fill_failing(c.colorCorrection);
    fill_failing(c.blockRotate);
    fill_failing(c.contrast);
    fill_failing(c.blur);
    fill_failing(c.emboss);
    fill_failing(c.edge);
    fill_failing(c.sharpen);
    fill_failing(c.adjContrast);
    fill_failing(c.despeckle);
    fill_failing(c.enhance);
    fill_failing(c.equalise);
    fill_failing(c.adjustRGB);
    fill_failing(c.adjustHSI);
    fill_failing(c.normalise);
    fill_failing(c.opaque);
    fill_failing(c.copyAlpha);
    fill_failing(c.insertAlpha);
    fill_failing(c.diffuse);
    fill_failing(c.setAlphaColor);
    fill_failing(c.embossIcon);
}

bool BindEffectCalls(const std::function<void *(std::uint32_t)> &lookup) {

    EffectCalls c;
    int missing = 0;
    missing += !ordinal_binding::bind_entry(c.rotate, 40, lookup);
    missing += !ordinal_binding::bind_entry(c.brightness, 41, lookup);
    missing += !ordinal_binding::bind_entry(c.mirror, 42, lookup);
    missing += !ordinal_binding::bind_entry(c.gamma, 44, lookup);
    missing += !ordinal_binding::bind_entry(c.invert, 45, lookup);
    missing += !ordinal_binding::bind_entry(c.gammaCorrection, 49, lookup);
    missing += !ordinal_binding::bind_entry(c.colorCorrection, 50, lookup);
    missing += !ordinal_binding::bind_entry(c.blockRotate, 52, lookup);
    missing += !ordinal_binding::bind_entry(c.contrast, 122, lookup);
    missing += !ordinal_binding::bind_entry(c.blur, 130, lookup);
    missing += !ordinal_binding::bind_entry(c.emboss, 131, lookup);
    missing += !ordinal_binding::bind_entry(c.edge, 132, lookup);
    missing += !ordinal_binding::bind_entry(c.sharpen, 133, lookup);
    missing += !ordinal_binding::bind_entry(c.adjContrast, 134, lookup);
    missing += !ordinal_binding::bind_entry(c.despeckle, 136, lookup);
    missing += !ordinal_binding::bind_entry(c.enhance, 137, lookup);
    missing += !ordinal_binding::bind_entry(c.equalise, 138, lookup);
    missing += !ordinal_binding::bind_entry(c.adjustRGB, 139, lookup);
    missing += !ordinal_binding::bind_entry(c.adjustHSI, 140, lookup);
    missing += !ordinal_binding::bind_entry(c.normalise, 141, lookup);
    missing += !ordinal_binding::bind_entry(c.opaque, 167, lookup);
    missing += !ordinal_binding::bind_entry(c.copyAlpha, 168, lookup);
    missing += !ordinal_binding::bind_entry(c.insertAlpha, 169, lookup);
    missing += !ordinal_binding::bind_entry(c.diffuse, 173, lookup);
    missing += !ordinal_binding::bind_entry(c.setAlphaColor, 300, lookup);
    ordinal_binding::bind_entry(c.embossIcon, 302, lookup);
    if (missing) return false;
    CompleteEffectCalls(c);
    Effects() = c;
    return true;
}
