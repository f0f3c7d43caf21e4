// The image verbs, tried in the order of one table; the first verb that matches decides.
#include "canvas/image_messages.h"

#include "canvas/definition_slots.h"
#include "canvas/graphic_types.h"
#include "canvas/image_verbs.h"
#include "canvas/object_messages.h"
#include "canvas/picture_calls.h"
#include "records/gpk_records.h"

#include "engine/kelgen.h"
#include "engine/script_values.h"

#include <cstring>
#include <iterator>

namespace {

// Prefix verbs end in a blank or stand for their first letters ("mask", "PLAY").
const ImageVerbRow image_verb_rows[] = {
    {"thumbnail ", false, ApplyImageLoadingVerb, IMAGE_VERB_THUMBNAIL},
    {"ImageContainer ", false, ApplyImageLoadingVerb, IMAGE_VERB_CONTAINER},
    {"image ", false, ApplyImageLoadingVerb, IMAGE_VERB_IMAGE},
    {"mask", false, ApplyImageLoadingVerb, IMAGE_VERB_MASK},
    {"blur ", false, ApplyImageEffectVerb, IMAGE_VERB_BLUR},
    {"adjust rgb ", false, ApplyImageEffectVerb, IMAGE_VERB_ADJUST_RGB},
    {"adjust hsi ", false, ApplyImageEffectVerb, IMAGE_VERB_ADJUST_HSI},
    {"sharpen ", false, ApplyImageEffectVerb, IMAGE_VERB_SHARPEN},
    {"edge ", false, ApplyImageEffectVerb, IMAGE_VERB_EDGE},
    {"emboss ", false, ApplyImageEffectVerb, IMAGE_VERB_EMBOSS},
    {"auto contrast ", false, ApplyImageEffectVerb, IMAGE_VERB_AUTO_CONTRAST},
    {"despeckle ", false, ApplyImageEffectVerb, IMAGE_VERB_DESPECKLE},
    {"enhance ", false, ApplyImageEffectVerb, IMAGE_VERB_ENHANCE},
    {"equalise ", false, ApplyImageEffectVerb, IMAGE_VERB_EQUALISE},
    {"normalise ", false, ApplyImageEffectVerb, IMAGE_VERB_NORMALISE},
    {"color depth ", false, ApplyImageEffectVerb, IMAGE_VERB_COLOR_DEPTH},
    {"brightness ", false, ApplyImageEffectVerb, IMAGE_VERB_BRIGHTNESS},
    {"contrast ", false, ApplyImageEffectVerb, IMAGE_VERB_CONTRAST},
    {"gamma ", false, ApplyImageEffectVerb, IMAGE_VERB_GAMMA},
    {"gamma_correction ", false, ApplyImageEffectVerb, IMAGE_VERB_GAMMA_CORRECTION},
    {"color_correction ", false, ApplyImageEffectVerb, IMAGE_VERB_COLOR_CORRECTION},
    {"compensation ", false, ApplyImageEffectVerb, IMAGE_VERB_COMPENSATION},
    {"rotate ", false, ApplyImageGeometryVerb, IMAGE_VERB_ROTATE},
    {"mirror ", false, ApplyImageGeometryVerb, IMAGE_VERB_MIRROR},
    {"invert ", false, ApplyImageEffectVerb, IMAGE_VERB_INVERT},
    {"grayscale ", false, ApplyImageEffectVerb, IMAGE_VERB_GRAYSCALE},
    {"restore", true, ApplyImageLoadingVerb, IMAGE_VERB_RESTORE},
    {"scale ", false, ApplyImageGeometryVerb, IMAGE_VERB_SCALE},
    {"antialias ", false, ApplyImageGeometryVerb, IMAGE_VERB_ANTIALIAS},
    {"edgealias ", false, ApplyImageGeometryVerb, IMAGE_VERB_EDGEALIAS},
    {"JUMP ", false, ApplyImageAnimationVerb, IMAGE_VERB_JUMP},
    {"PLAY", false, ApplyImageAnimationVerb, IMAGE_VERB_PLAY},
    {"STOP", false, ApplyImageAnimationVerb, IMAGE_VERB_STOP},
    {"CONTINUE", false, ApplyImageAnimationVerb, IMAGE_VERB_CONTINUE},
    {"PAUSE", false, ApplyImageAnimationVerb, IMAGE_VERB_PAUSE},
    {"hasanimation", false, ApplyImageAnimationVerb, IMAGE_VERB_HAS_ANIMATION},
    {"clear", true, ApplyImageLoadingVerb, IMAGE_VERB_CLEAR},
    {"translucence ", false, ApplyImageGeometryVerb, IMAGE_VERB_TRANSLUCENCE},
    {"crop ", false, ApplyImageGeometryVerb, IMAGE_VERB_CROP},
};

// The row for a null or empty text, which HandleImageMessage picks without searching the table.
// Its detail is that of the "clear" row, so both texts reach the same action.
const ImageVerbRow clear_row = {"", true, ApplyImageLoadingVerb, IMAGE_VERB_CLEAR};

// The comparison is case-sensitive, so "PLAY" matches and "play" does not.
bool row_matches(const ImageVerbRow &row, const char *text) {
    // Most rows differ in their first letter; the replay of a definition sends many texts.
    if (text[0] != row.verb[0]) return false;
    // An exact verb takes no argument: "restore" matches, while "restore 1" matches no row and the
    // message goes unhandled.
    if (row.exact) return std::strcmp(text, row.verb) == 0;
    // The blank at the end of a verb is compared too. It keeps "edge " from taking "edgealias
    // yes", which stands later in the table, and it makes a bare "edge" no match. Verbs without
    // the blank, such as "mask", also match when nothing follows them.
    return std::strncmp(text, row.verb, std::strlen(row.verb)) == 0;
}

} // namespace

bool ImageMessage::writes() const {
    return WritesBack(window, object, write_back);
}

// Only the last blank is dropped, so "blur " gives "blur" and "auto contrast " gives "auto
// contrast". The result is the caller's buffer and lasts no longer than it.
const char *ImageMessage::slot(char (&buffer)[32]) const {
    std::size_t n = std::strlen(row->verb);
    if (n && row->verb[n - 1] == ' ') --n;
    // One place is kept for the terminator, so a verb of more than 31 characters would be cut. The
    // longest in the table, "gamma_correction " and "color_correction ", have 17 with their blank.
    if (n >= sizeof buffer) n = sizeof buffer - 1;
    std::memcpy(buffer, row->verb, n);
    buffer[n] = '\0';
    return buffer;
}

// The object must not be null. Its picture is tested first, so the media clip call is never made
// with a null picture.
CPV2_Image *UsablePicture(const GpkObject *o) {
    return o->image && !Pictures().isMediaClip(o->image) ? o->image : nullptr;
}

Symbol *ImageIntConstant(std::int32_t n) {
    return make_constant(TYPE_INT, n, 0, nullptr);
}

Symbol *ImageCharConstant(const char *text) {
    return make_constant(TYPE_CHAR, 0, 0, text);
}

// Only the first value goes; further values of the slot stay. A null value therefore makes this a
// plain removal.
void RenewImageSlot(Symbol *definition, const char *slot, Symbol *value) {
    remove_first_value(definition, slot);
    if (value) def_slot(definition, slot, value, YESSYM, MUSYM);
}

// The two corners are judged separately, so a crop that only moves the right edge writes CROP00002
// alone. Removing the slot of an uncropped corner also clears what an earlier crop left there.
void WriteImageCrop(Symbol *definition, const CPV2_Image *picture) {
    const PictureCalls &p = Pictures();
    const PictureRect crop = p.cropRect(picture);
    char key[16];
    // One coordinate off zero is enough to write the corner: left 10 and top 0 are stored as the
    // point (10, 0).
    if (crop.left == 0 && crop.top == 0)
        remove_first_value(definition, crop_slot_name(1, key));
    else
        set_point_slot(definition, crop_slot_name(1, key), crop.left, crop.top);
    // Right and bottom are the last column and row inside the crop, hence the minus 1: for a 640 x
    // 480 source the whole picture ends at (639, 479).
    if (crop.right == p.sourceWidth(picture) - 1 && crop.bottom == p.sourceHeight(picture) - 1)
        remove_first_value(definition, crop_slot_name(2, key));
    else
        set_point_slot(definition, crop_slot_name(2, key), crop.right, crop.bottom);
}

// Only the first three letters count and case matters: "yes" and "yes 1" are on, "Yes" and an
// empty argument are off. The argument must not be null.
bool IsOnArgument(const char *argument) {
    return std::strncmp(argument, "yes", 3) == 0;
}

// The answer tells the state before the call, not the new one, so a caller can compare it with
// `on` to see whether the switch changed.
bool ToggleYesSlot(Symbol *definition, const char *slot, bool on) {
    Symbol *held = slot_value(definition, slot);
    if (is_no_value(held)) {
        if (on) def_slot(definition, slot, YESSYM, YESSYM, MUSYM);
        return false;
    }
    // This compares with the yes symbol itself, so any other symbol counts as another value,
    // whatever its text.
    if (held == YESSYM) {
        if (!on) remove_first_value(definition, slot);
        return true;
    }
    // Another value is left in place when the switch is turned off.
    if (on) RenewImageSlot(definition, slot, YESSYM);
    return false;
}

// Answers 0 when the object is null or no image, or when no verb matches; otherwise the answer is
// the action's own.
int HandleImageMessage(CPR_WIN *window, GpkObject *object, const char *text, int write_back) {
    if (!object || object->type != G_IMAGE) return 0;
    const ImageVerbRow *row = nullptr;
    if (!text || !*text) {
        row = &clear_row;
    } else {
        // A new row whose verb begins a later row's verb would hide that row, because the search
        // stops at the first match.
        for (const ImageVerbRow &r : image_verb_rows)
            if (row_matches(r, text)) {
                row = &r;
                break;
            }
    }
    if (!row) return 0;
    // The argument points into the caller's text: "blur 3" gives "3", five characters in.
    const char *argument = text ? text + std::strlen(row->verb) : "";
    if (row->exact) argument = "";
    // Actions get "" for a null text and need no test of their own. The message is a temporary of
    // this call, so an action must not keep its address.
    return row->apply({window, object, text ? text : "", argument, write_back, row});
}
