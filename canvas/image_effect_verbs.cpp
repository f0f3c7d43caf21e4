// The effect verbs of image objects: each sets one effect parameter of a usable picture, which
// clamps it, and in design mode writes the clamped value into the slot of the verb's name.
#include "canvas/definition_slots.h"
#include "canvas/editing_seams.h"
#include "canvas/image_verbs.h"
#include "canvas/object_messages.h"
#include "canvas/picture_calls.h"
#include "records/gpk_records.h"

#include "engine/kelgen.h"
#include "engine/script_values.h"

#include <cstdio>
#include <cstdlib>

namespace {

// The gamma value that leaves nothing to store; the other numeric effects use 0.
constexpr int NEUTRAL_GAMMA = 10;

// Null means there is no constant to store, which is how the callers tell RenewImageSlot that the
// effect is at its neutral value.
Symbol *int_unless(int n, int neutral) {
    return n == neutral ? nullptr : ImageIntConstant(n);
}

// The value is passed by address and read again afterwards, so the slot gets what the picture
// accepted. The slot holds whole numbers: 0.6 is truncated to 0, which counts as neutral. Text
// that is not a number is read as 0.
int level_effect(const ImageMessage &m, CPV2_Image *picture, PictureLevel which) {
    double value = std::strtod(m.argument, nullptr);
    Pictures().setLevel(picture, which, &value);
    char slot[32];
    if (m.writes()) RenewImageSlot(m.object->definition, m.slot(slot), int_unless(int(value), 0));
    return 1;
}

int number_effect(const ImageMessage &m, CPV2_Image *picture, PictureNumber which) {
    int value = LeadingNumber(m.argument);
    Pictures().setNumber(picture, which, &value);
    // A gamma of 10 therefore yields no constant, while a brightness of 10 is stored as 10.
    const int neutral = which == PictureNumber::gamma ? NEUTRAL_GAMMA : 0;
    char slot[32];
    if (m.writes()) RenewImageSlot(m.object->definition, m.slot(slot), int_unless(value, neutral));
    return 1;
}

// On is stored as yes and off as no constant, so a switch slot never holds an explicit no from
// here.
int switch_effect(const ImageMessage &m, CPV2_Image *picture, PictureSwitch which) {
    const bool on = IsOnArgument(m.argument);
    Pictures().setSwitch(picture, which, on);
    char slot[32];
    if (m.writes()) RenewImageSlot(m.object->definition, m.slot(slot), on ? YESSYM : nullptr);
    return 1;
}

int adjust_picture(const ImageMessage &m, CPV2_Image *picture, bool hsi) {
    // The rgb adjustment is refused for multi-frame pictures; the 0 also keeps the caller from
    // redrawing. The hsi adjustment has no such limit.
    if (!hsi && Pictures().isMultiFrame(picture)) return 0;
    std::int16_t a = 0, b = 0, c = 0;
    // Numbers that are not given stay 0: "20 -5" is applied as 20, -5, 0.
    std::sscanf(m.argument, "%hd %hd %hd", &a, &b, &c);
    (hsi ? Pictures().setAdjustHsi : Pictures().setAdjustRgb)(picture, &a, &b, &c);
    if (m.writes()) {
        char slot[32], text[40];
        // Built from the variables after the setter has had their addresses, so the text shows the
        // accepted values and not the argument. It is dropped only when all three are 0.
        std::snprintf(text, sizeof text, "%d %d %d", a, b, c);
        RenewImageSlot(m.object->definition, m.slot(slot),
                       a || b || c ? ImageCharConstant(text) : nullptr);
    }
    return 1;
}

// The slot keeps the argument text exactly as given, unlike the effects that store adjusted
// numbers, so a later replay sends the same words again.
int tune_picture(const ImageMessage &m, CPV2_Image *picture, PictureTuning which) {
    int a = 0, b = 0, c = 0, d = 0;
    bool kept = true;
    if (which == PictureTuning::compensation) {
        std::sscanf(m.argument, "%d %d %d %d", &a, &b, &c, &d);
        // The first two numbers are packed into one: "3 5 2 1" is passed on as 35, 2, 1.
        Pictures().setTuning(picture, which, a * 10 + b, c, d);
        // Compensation is stored only when both packed numbers are non-zero: "3 0 2 1" still sends
        // 30, 2, 1 to the picture but leaves no constant for the slot.
        kept = a && b;
    } else {
        std::sscanf(m.argument, "%d %d", &a, &b);
        Pictures().setTuning(picture, which, a, b, 0);
    }
    char slot[32];
    if (m.writes())
        RenewImageSlot(m.object->definition, m.slot(slot),
                       kept ? ImageCharConstant(m.argument) : nullptr);
    return 1;
}

// Flips the sign of a stored level, 25 becoming -25. A slot without a value is left alone, so none
// is created.
void negate_int_slot(Symbol *definition, const char *slot) {
    Symbol *held = slot_value(definition, slot);
    if (is_no_value(held)) return;
    RenewImageSlot(definition, slot, ImageIntConstant(-value_int(held)));
}

int invert_picture(const ImageMessage &m, CPV2_Image *picture) {
    const bool on = IsOnArgument(m.argument);
    Pictures().setSwitch(picture, PictureSwitch::invert, on);
    if (m.writes()) {
        Symbol *d = m.object->definition;
        // ToggleYesSlot updates the slot and reports what it held before. The levels are negated
        // only on a real change: with brightness 25, a first "invert yes" stores -25 and a second
        // one leaves it.
        const bool inverted_before = ToggleYesSlot(d, "invert", on);
        // The stored levels belong to the picture before inversion.
        if (on != inverted_before) {
            negate_int_slot(d, "brightness");
            negate_int_slot(d, "contrast");
        }
    }
    return 1;
}

int grayscale_picture(const ImageMessage &m, CPV2_Image *picture) {
    const bool on = IsOnArgument(m.argument);
    Pictures().setSwitch(picture, PictureSwitch::grayscale, on);
    // Without write-back the picture has changed already and the definition stays untouched.
    if (!m.writes()) return 1;
    Symbol *d = m.object->definition;
    Symbol *held = slot_value(d, "grayscale");
    // Nil and no value both count as absent, and then only switching on adds a slot. A present
    // slot is removed when switching off and becomes yes if it held something else; one that is
    // already yes is not rewritten.
    if (held == nil_symbol() || is_no_value(held)) {
        if (on) def_slot(d, "grayscale", YESSYM, YESSYM, MUSYM);
    } else if (!on) {
        remove_first_value(d, "grayscale");
    } else if (held != YESSYM) {
        RenewImageSlot(d, "grayscale", YESSYM);
    }
    return 1;
}

// Chooses the handler by the detail of the message's verb row. A result of 0 means the message was
// not accepted, which includes any detail without a case here.
int apply_effect(const ImageMessage &m, CPV2_Image *p) {
    switch (m.row->detail) {
    case IMAGE_VERB_BLUR:
        return level_effect(m, p, PictureLevel::blur);
    case IMAGE_VERB_SHARPEN:
        return level_effect(m, p, PictureLevel::sharpen);
    case IMAGE_VERB_EDGE:
        return level_effect(m, p, PictureLevel::edge);
    case IMAGE_VERB_ADJUST_RGB:
        return adjust_picture(m, p, false);
    case IMAGE_VERB_ADJUST_HSI:
        return adjust_picture(m, p, true);
    case IMAGE_VERB_EMBOSS:
        return switch_effect(m, p, PictureSwitch::emboss);
    case IMAGE_VERB_AUTO_CONTRAST:
        return switch_effect(m, p, PictureSwitch::autoContrast);
    case IMAGE_VERB_DESPECKLE:
        return switch_effect(m, p, PictureSwitch::despeckle);
    case IMAGE_VERB_ENHANCE:
        return switch_effect(m, p, PictureSwitch::enhance);
    case IMAGE_VERB_EQUALISE:
        return switch_effect(m, p, PictureSwitch::equalise);
    case IMAGE_VERB_NORMALISE:
        return switch_effect(m, p, PictureSwitch::normalise);
    case IMAGE_VERB_COLOR_DEPTH: {
        // The number is passed by value, so the slot receives it as given; 0 leaves no constant.
        const int bits = LeadingNumber(m.argument);
        Pictures().setColorDepth(p, bits);
        char slot[32];
        if (m.writes()) RenewImageSlot(m.object->definition, m.slot(slot), int_unless(bits, 0));
        return 1;
    }
    case IMAGE_VERB_BRIGHTNESS:
        return number_effect(m, p, PictureNumber::brightness);
    case IMAGE_VERB_CONTRAST:
        return number_effect(m, p, PictureNumber::contrast);
    case IMAGE_VERB_GAMMA:
        return number_effect(m, p, PictureNumber::gamma);
    case IMAGE_VERB_GAMMA_CORRECTION:
        return tune_picture(m, p, PictureTuning::gammaCorrection);
    case IMAGE_VERB_COLOR_CORRECTION:
        return tune_picture(m, p, PictureTuning::colorCorrection);
    case IMAGE_VERB_COMPENSATION:
        return tune_picture(m, p, PictureTuning::compensation);
    case IMAGE_VERB_INVERT:
        return invert_picture(m, p);
    case IMAGE_VERB_GRAYSCALE:
        return grayscale_picture(m, p);
    default:
        return 0;
    }
}

} // namespace

// Handlers rely on these checks: the argument is not empty and the picture is usable, so they test
// neither again. The object is invalidated once, here, and only after a handler has accepted the
// message.
int ApplyImageEffectVerb(const ImageMessage &m) {
    if (!*m.argument) return 0;
    CPV2_Image *picture = UsablePicture(m.object);
    if (!picture) return 0;
    if (!apply_effect(m, picture)) return 0;
    InvalidateObject(m.window, m.object);
    return 1;
}
