// Image objects from their definitions: the geometry and crop, the object made and its picture
// loaded, then every saved picture attribute replayed as an image message without write-back.
#include "app/windows/cpr_win.h"
#include "canvas/definition_attributes.h"
#include "canvas/definition_slots.h"
#include "canvas/image_messages.h"
#include "canvas/object_creators.h"
#include "canvas/picture_calls.h"
#include "records/gpk_records.h"

#include "engine/kelgen.h"
#include "engine/script_values.h"

#include <optional>
#include <string>

namespace {

// The first value of the definition's own slot, or null.
SlotPacket *own_packet(Symbol *d, const char *key) {
    // A null packet and the nil packet both count as absent, so callers need to test only one
    // pointer.
    SlotPacket *packet = get_nth_slot_packet(d, key, 1);
    return !packet || packet == nil_slot_packet() ? nullptr : packet;
}

// An int of the definition's own slot, or nothing.
std::optional<std::int32_t> own_image_int(Symbol *d, const char *slot) {
    // Goes through slot_value, so a slot whose value is no int gives nothing and the caller's
    // default stands.
    return int_of(slot_value(d, slot));
}

// The point slot's x and y, each taken when an int; a missing slot is added with (x, y).
void read_or_add_image_point(Symbol *d, const char *key, int &x, int &y) {
    // On a missing slot the incoming x and y are stored in the definition as well, so they must
    // already hold the defaults worked out from row, col, width and depth.
    SlotPacket *packet = own_packet(d, key);
    if (!packet) {
        def_slot(d, key, make_constant(TYPE_INT, x, 0, nullptr),
                 make_constant(TYPE_INT, y, 0, nullptr), MUSYM);
        return;
    }
    // The two halves are taken independently: a slot with an int value and some other
    // certification replaces x and leaves y at its default.
    if (std::optional<std::int32_t> v = int_of(packet->value)) x = *v;
    if (std::optional<std::int32_t> v = int_of(packet->certification)) y = *v;
}

// Unlike the point reader this adds no slot. The result says whether the slot exists, not whether
// it held ints: with neither half an int it is still true and x and y are unchanged.
bool read_crop_point(Symbol *d, const char *key, int &x, int &y) {
    SlotPacket *packet = own_packet(d, key);
    if (!packet) return false;
    if (std::optional<std::int32_t> v = int_of(packet->value)) x = *v;
    if (std::optional<std::int32_t> v = int_of(packet->certification)) y = *v;
    return true;
}

// Only the logical word yes counts; a missing slot or another value reads as false.
bool image_logical_yes(Symbol *d, const char *key) {
    LookedUp value(d, key, false);
    return is_logical_word(value.get(), "yes");
}

// Turns saved slots back into image messages for one object. Every message goes out with
// write-back 0, so the replay cannot rewrite the definition it is reading from. Both pointers are
// borrowed and must outlive the replay.
class ImageReplay {
public:
    ImageReplay(CPR_WIN *window, GpkObject *object) : window_(window), object_(object) {}
    void send(const std::string &message) {
        HandleImageMessage(window_, object_, message.c_str(), 0);
    }
    void yes(Symbol *d, const char *key, const char *message) {
        if (image_logical_yes(d, key)) send(message);
    }
    // The verb has to end in a space because the number is joined straight on: "blur " and 3 give
    // "blur 3". A slot without a number sends nothing.
    void number(Symbol *d, const char *key, const char *verb) {
        LookedUp value(d, key, false);
        if (std::optional<std::int32_t> n = value.number()) send(verb + std::to_string(*n));
    }
    // Empty text is skipped like a missing slot, so no verb is sent without its argument.
    void text(Symbol *d, const char *key, const char *verb, bool style_class = false) {
        LookedUp value(d, key, style_class);
        const char *t = value.text();
        if (t && *t) send(std::string(verb) + t);
    }

private:
    CPR_WIN *window_;
    GpkObject *object_;
};

// The level is the slot's value and the colour its certification, the layout the translucence verb
// writes. Level 40 with the text red sends "translucence 40 red"; a yes or another logical
// certification means no colour and sends "translucence 40". Without an int level nothing is sent.
void replay_translucence(ImageReplay &replay, Symbol *d) {
    SlotPacket *packet = own_packet(d, "translucence");
    if (!packet) return;
    std::optional<std::int32_t> level = int_of(packet->value);
    if (!level) return;
    std::string message = "translucence " + std::to_string(*level);
    Symbol *colour = packet->certification;
    const char *word = (colour && !(colour->flags & FLAG_LOGICAL) && colour != YESSYM)
                           ? char_or_text_of(colour)
                           : nullptr;
    if (word && *word) message += std::string(" ") + word;
    replay.send(message);
}

void replay_antialias(ImageReplay &replay, CPR_WIN *window, Symbol *d) {
    const int level = window->antialias;
    LookedUp slot(d, "antialias", false);
    // With no value of its own the image takes the window's level, and a window level of 0 needs
    // no message.
    if (slot.get() == MUSYM || is_no_value(slot.get())) {
        if (level != 0) replay.send("antialias " + std::to_string(level));
        return;
    }
    if (std::optional<std::int32_t> n = slot.number(); n && level >= 0 && level <= 100)
        replay.send("antialias " + std::to_string(*n));
}

// The angle and the mirror flags come from the caller, which reads them before the object exists;
// everything else is looked up here at its turn. The sequence below is the order in which the
// picture receives its attributes.
void replay_attributes(CPR_WIN *window, GpkObject *o, Symbol *d, int angle, bool vertical,
                       bool horizontal) {
    ImageReplay r(window, o);
    r.yes(d, "scale", "scale yes");
    if (angle) r.send("rotate " + std::to_string(angle));
    r.yes(d, "invert", "invert yes");
    // Each direction has its own slot and may be set alone, hence two separate messages.
    if (vertical) r.send("mirror vertical");
    if (horizontal) r.send("mirror horizontal");
    r.yes(d, "emboss", "emboss yes");
    r.yes(d, "enhance", "enhance yes");
    r.yes(d, "normalise", "normalise yes");
    r.yes(d, "equalise", "equalise yes");
    r.yes(d, "auto contrast", "auto contrast yes");
    r.yes(d, "despeckle", "despeckle yes");
    r.number(d, "blur", "blur ");
    r.number(d, "sharpen", "sharpen ");
    r.number(d, "edge", "edge ");
    r.text(d, "adjust hsi", "adjust hsi ");
    r.text(d, "adjust rgb", "adjust rgb ", true);
    r.number(d, "brightness", "brightness ");
    r.number(d, "contrast", "contrast ");
    r.number(d, "gamma", "gamma ");
    r.text(d, "gamma_correction", "gamma_correction ");
    r.text(d, "color_correction", "color_correction ");
    r.text(d, "compensation", "compensation ");
    r.number(d, "color depth", "color depth ");
    r.yes(d, "grayscale", "grayscale yes");
    r.text(d, "mask", "mask ");
    r.yes(d, "edgealias", "edgealias yes");
    replay_translucence(r, d);
    replay_antialias(r, window, d);
}

} // namespace

// Works in a fixed order: rectangle and crop, name, object, crop on the picture, definition
// attributes, replay, shadow. A definition whose name has no text makes no object, although
// missing point slots have been added by then.
void CreateImageFromDefinition(CPR_WIN *window, Symbol *d, SlotPacket *slot) {
    if (!is_definition(d)) return;
    int x = 0, y = 0, x2 = 0, y2 = 0;
    if (std::optional<std::int32_t> v = own_image_int(d, "row")) y = *v;
    if (std::optional<std::int32_t> v = own_image_int(d, "col")) x = *v;
    // Width and depth count both end positions, hence the -1: col 10 and width 50 give x2 = 59.
    // These lines need x and y already read; without a width x2 stays 0.
    if (std::optional<std::int32_t> v = own_image_int(d, "width")) x2 = x + *v - 1;
    if (std::optional<std::int32_t> v = own_image_int(d, "depth")) y2 = y + *v - 1;
    char key[16];
    // Existing point slots override the values from row, col, width and depth. The key buffer is
    // shared, so each name must be used before the next one is made.
    read_or_add_image_point(d, point_slot_name(1, key), x, y);
    read_or_add_image_point(d, point_slot_name(2, key), x2, y2);
    PictureRect crop;
    bool cropped = read_crop_point(d, crop_slot_name(1, key), crop.left, crop.top);
    // The read stands left of the || so that it runs even when the first corner was found. One
    // corner is enough to count as cropped.
    cropped = read_crop_point(d, crop_slot_name(2, key), crop.right, crop.bottom) || cropped;

    LookedUp name(d, "name", false);
    if (!name.text()) return;
    // Copied, so the file name no longer depends on the lookup's text.
    const std::string file = name.text();
    LookedUp rotation(d, "rotate", false);
    const int angle = rotation.number().value_or(0);
    const bool vertical = image_logical_yes(d, "mirror vertical");
    const bool horizontal = image_logical_yes(d, "mirror horizontal");

    NewImageObject(window, d, file.c_str(), x, y, x2, y2, nullptr, slot);
    // The object is picked up as the last one in the window's list, so nothing may be added to the
    // list between its creation and this line.
    GpkObject *o = window->gpkList ? window->gpkList->last : nullptr;
    if (!o) return;
    // Without a crop slot the picture keeps the crop it was loaded with.
    if (cropped && o->image) Pictures().setCrop(o->image, crop, 0);
    // Has to be set before the replay: the mask message hands o->definition to the loader.
    o->definition = d;
    ApplyDefinitionAttributes(window, d, o);
    LookedUp detect(d, "detect transparency", false);
    // Detection is on by default; only an explicit no turns it off.
    o->detect_transparency = is_logical_word(detect.get(), "no") ? 0 : 1;
    replay_attributes(window, o, d, angle, vertical, horizontal);
    ApplyShadowFromDefinition(window, d, o);
}
