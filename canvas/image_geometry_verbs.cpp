// The geometry verbs of image objects: turning, mirroring, scaling to the rectangle,
// anti-aliasing, translucence and cropping.
#include "app/windows/color_text.h"
#include "canvas/definition_slots.h"
#include "canvas/editing_seams.h"
#include "canvas/image_messages.h"
#include "canvas/image_verbs.h"
#include "canvas/object_messages.h"
#include "canvas/picture_calls.h"
#include "records/gpk_records.h"

#include "engine/kelgen.h"
#include "engine/script_values.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>

namespace {

// The object's subtype while "scale yes" is in force; "scale no" puts it back to 0.
constexpr std::int32_t SCALED_TO_RECTANGLE = 4;
constexpr std::size_t COLOUR_WORD_LIMIT = 31;
// Set on every given colour, so that a colour whose value is 0 still differs from a mode of 0,
// which means no colour.
constexpr std::uint32_t TRANSLUCENCE_COLOUR = 0x80000000u;

int rotate_picture(const ImageMessage &m) {
    CPV2_Image *picture = UsablePicture(m.object);
    if (!picture || Pictures().isMultiFrame(picture)) return 0;
    // The remainder keeps the sign: 450 becomes 90, -90 stays -90, and 720 becomes 0, which stores
    // no constant.
    const int angle = LeadingNumber(m.argument) % 360;
    // Invalidated before turning as well as afterwards by the caller, because the turned picture
    // may cover a different area.
    InvalidateObject(m.window, m.object);
    const int changed = Pictures().setRotation(picture, angle);
    // An angle that the picture reports as no change leaves the slot as it is.
    if (changed && m.writes())
        RenewImageSlot(m.object->definition, "rotate", angle ? ImageIntConstant(angle) : nullptr);
    return 1;
}

// A held yes is removed and anything else becomes yes, so sending the same mirror message twice
// leaves the slot without its yes.
void toggle_mirror_slot(Symbol *definition, const char *slot) {
    Symbol *held = slot_value(definition, slot);
    if (held == YESSYM)
        remove_first_value(definition, slot);
    else
        RenewImageSlot(definition, slot, YESSYM);
}

int mirror_picture(const ImageMessage &m) {
    const char *word = m.argument;
    // The words are compared exactly and in lower case; "both" sets both flags. An unknown word is
    // refused before the picture is touched.
    const bool vertical = !std::strcmp(word, "vertical") || !std::strcmp(word, "both");
    const bool horizontal = !std::strcmp(word, "horizontal") || !std::strcmp(word, "both");
    const bool none = !std::strcmp(word, "none");
    if (!vertical && !horizontal && !none) return 0;
    CPV2_Image *picture = UsablePicture(m.object);
    if (!picture) return 0;
    Pictures().toggleMirror(picture, vertical, horizontal);
    if (m.writes()) {
        Symbol *d = m.object->definition;
        // Done after the toggle, so that the crop written belongs to the picture in its new state.
        WriteImageCrop(d, picture);
        if (none) {
            remove_first_value(d, "mirror vertical");
            remove_first_value(d, "mirror horizontal");
        }
        if (vertical) toggle_mirror_slot(d, "mirror vertical");
        if (horizontal) toggle_mirror_slot(d, "mirror horizontal");
    }
    return 1;
}

// Needs no picture, since only the object's subtype changes. Any other word, an empty argument
// included, changes nothing but still returns 1, so the object is redrawn.
int scale_to_rectangle(const ImageMessage &m) {
    GpkObject *o = m.object;
    if (!std::strcmp(m.argument, "yes")) {
        o->subtype = SCALED_TO_RECTANGLE;
        if (m.writes()) set_slot(o->definition, "scale", YESSYM);
    } else if (!std::strcmp(m.argument, "no")) {
        o->subtype = 0;
        if (m.writes()) remove_first_value(o->definition, "scale");
    }
    return 1;
}

int antialias_picture(const ImageMessage &m) {
    CPV2_Image *picture = UsablePicture(m.object);
    if (!picture) return 0;
    // Limited here and not by the picture, so the picture and the slot get the same number: 150
    // becomes 100 in both. Level 0 stores no constant.
    const int level = std::clamp(LeadingNumber(m.argument), 0, 100);
    Pictures().setAntialias(picture, level);
    if (m.writes())
        RenewImageSlot(m.object->definition, "antialias",
                       level ? ImageIntConstant(level) : nullptr);
    return 1;
}

int edge_alias_picture(const ImageMessage &m) {
    CPV2_Image *picture = UsablePicture(m.object);
    if (!picture) return 0;
    const bool on = IsOnArgument(m.argument);
    Pictures().setEdgeAlias(picture, on);
    if (m.writes()) ToggleYesSlot(m.object->definition, "edgealias", on);
    return 1;
}

// Takes a level and an optional colour word, as in "40 red". The caller lets an empty argument
// through for this verb, and it is refused here because no level can be read.
int translucent_picture(const ImageMessage &m) {
    std::istringstream words(m.argument);
    int level = 0;
    std::string colour;
    if (!(words >> level)) return 0;
    words >> colour;
    // Tested before the picture is changed, so an overlong word leaves picture and slot alone.
    if (colour.size() > COLOUR_WORD_LIMIT) return 0;
    CPV2_Image *picture = UsablePicture(m.object);
    if (!picture) return 0;
    const std::uint32_t mode =
        colour.empty() ? 0 : (ColorFromText(colour.c_str()) | TRANSLUCENCE_COLOUR);
    Pictures().setTranslucence(picture, level, mode);
    if (m.writes()) {
        Symbol *d = m.object->definition;
        // The old value goes first, so level 0 ends with that value gone and nothing added. Yes as
        // certification stands for no colour, which the replay from the definition recognises.
        remove_first_value(d, "translucence");
        if (level)
            def_slot(d, "translucence", ImageIntConstant(level),
                     colour.empty() ? YESSYM : ImageCharConstant(colour.c_str()), MUSYM);
    }
    return 1;
}

// The crop only shrinks: an edge moves only to a coordinate inside the object.
int crop_picture(const ImageMessage &m) {
    int l = 0, t = 0, r = 0, b = 0;
    // All four numbers are required; a partial list is refused without moving any edge.
    if (std::sscanf(m.argument, "%d %d %d %d", &l, &t, &r, &b) != 4) return 0;
    GpkObject *o = m.object;
    if (!UsablePicture(o) || !o->points || o->count < 2) return 0;
    // Read before the first crop, because CropImageByHandle stores new points. For an object from
    // 10,10 to 109,59 the argument "20 5 100 80" moves only left, to 20, and right, to 100: 5 is
    // not below the top edge and 80 not above the bottom one.
    const int x1 = o->points[0], y1 = o->points[1], x2 = o->points[2], y2 = o->points[3];
    const bool left = l > x1, top = t > y1, right = r < x2, bottom = b < y2;
    // The top edge alone also uses the corner handle. Passing x1 gives a horizontal move of 0, so
    // the left edge stays where it is.
    if (left && top)
        CropImageByHandle(m.window, o, CROP_HANDLE_TOP_LEFT, l, t);
    else if (left)
        CropImageByHandle(m.window, o, CROP_HANDLE_LEFT, l, t);
    else if (top)
        CropImageByHandle(m.window, o, CROP_HANDLE_TOP_LEFT, x1, t);
    // A separate chain, so a left or top crop can be followed by a right or bottom one in the same
    // message; each call moves at most one corner.
    if (right && bottom)
        CropImageByHandle(m.window, o, CROP_HANDLE_BOTTOM_RIGHT, r, b);
    else if (right)
        CropImageByHandle(m.window, o, CROP_HANDLE_RIGHT, r, b);
    else if (bottom)
        CropImageByHandle(m.window, o, CROP_HANDLE_BOTTOM, r, b);
    // A rectangle that moves no edge is accepted too.
    return 1;
}

int apply_geometry(const ImageMessage &m) {
    switch (m.row->detail) {
    case IMAGE_VERB_ROTATE:
        return rotate_picture(m);
    case IMAGE_VERB_MIRROR:
        return mirror_picture(m);
    case IMAGE_VERB_SCALE:
        return scale_to_rectangle(m);
    case IMAGE_VERB_ANTIALIAS:
        return antialias_picture(m);
    case IMAGE_VERB_EDGEALIAS:
        return edge_alias_picture(m);
    case IMAGE_VERB_TRANSLUCENCE:
        return translucent_picture(m);
    case IMAGE_VERB_CROP:
        return crop_picture(m);
    default:
        return 0;
    }
}

} // namespace

int ApplyImageGeometryVerb(const ImageMessage &m) {
    const int detail = m.row->detail;
    // Scale and translucence see empty arguments and deal with them on their own; for the other
    // verbs an empty argument ends here.
    if (!*m.argument && detail != IMAGE_VERB_SCALE && detail != IMAGE_VERB_TRANSLUCENCE) return 0;
    if (!apply_geometry(m)) return 0;
    InvalidateObject(m.window, m.object);
    return 1;
}
