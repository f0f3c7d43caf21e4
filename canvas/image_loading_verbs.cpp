// The verbs that replace an image object's picture: by file, by image container entry, by a
// rendering of another window; its mask; clearing and restoring. A new picture is made whole
// before the old one goes, so a failed load leaves the object as it was.
#include "app/windows/cpr_win.h"
#include "app/windows/window_list.h"
#include "canvas/definition_slots.h"
#include "canvas/editing_seams.h"
#include "canvas/image_messages.h"
#include "canvas/image_names.h"
#include "canvas/image_verbs.h"
#include "canvas/object_imaging_hooks.h"
#include "canvas/picture_calls.h"
#include "records/gpk_records.h"

#include "engine/kelgen.h"
#include "engine/script_values.h"

#include <sstream>
#include <string>

namespace {

// A longer window name is refused, not cut off.
constexpr std::size_t THUMBNAIL_NAME_LIMIT = 63;
// Counts the whole message with its "image " prefix of 6 characters, so names of up to 1034
// characters can be restored.
constexpr std::size_t RESTORE_TEXT_LIMIT = 1040;

// The slots a new picture leaves behind, in the order they go; a picture from a file keeps
// its rotation and mask.
constexpr const char *container_cleared_slots[] = {"rotate",
                                                   "invert",
                                                   "antialias",
                                                   "edgealias",
                                                   "mirror vertical",
                                                   "mirror horizontal",
                                                   "brightness",
                                                   "contrast",
                                                   "gamma",
                                                   "gamma_correction",
                                                   "color_correction",
                                                   "compensation",
                                                   "grayscale",
                                                   "color depth",
                                                   "emboss",
                                                   "sharpen",
                                                   "edge",
                                                   "enhance",
                                                   "equalise",
                                                   "adjust hsi",
                                                   "adjust rgb",
                                                   "auto contrast",
                                                   "despeckle",
                                                   "blur",
                                                   "normalise",
                                                   "mask",
                                                   "translucence"};
// Lacks "rotate" and "mask" because picture_of_file carries the rotation over to the new picture
// and loads the mask again from its slot. A new effect that saves a slot needs an entry in both
// lists, or the slot would outlive the picture it describes.
constexpr const char *file_cleared_slots[] = {
    "invert",        "antialias", "edgealias",   "mirror vertical",  "mirror horizontal",
    "brightness",    "contrast",  "gamma",       "gamma_correction", "color_correction",
    "compensation",  "grayscale", "color depth", "emboss",           "sharpen",
    "edge",          "enhance",   "equalise",    "adjust hsi",       "adjust rgb",
    "auto contrast", "despeckle", "blur",        "normalise",        "translucence"};

// The object takes over the new picture and the old one is deleted, so the argument must not be
// the picture already held. Null leaves the object without one.
void replace_picture(GpkObject *o, CPV2_Image *picture) {
    if (o->image) ImagingHooks().deletePicture(o->image);
    o->image = picture;
}

// The old text is freed before the new one is copied, so the argument must not point into o->name.
void replace_name(GpkObject *o, const char *name) {
    if (o->name) engine_free(o->name);
    o->name = name ? engine_text_copy(name) : nullptr;
}

template <std::size_t N> void remove_slots(Symbol *definition, const char *const (&slots)[N]) {
    for (const char *slot : slots)
        remove_first_value(definition, slot);
}

int clear_picture(const ImageMessage &m) {
    GpkObject *o = m.object;
    // The definition is not touched: its name and effect slots stay even though the object loses
    // both picture and name. An object without a picture is still redrawn and counts as handled.
    if (o->image) {
        replace_picture(o, nullptr);
        replace_name(o, nullptr);
    }
    InvalidateObject(m.window, o);
    return 1;
}

int thumbnail_picture(const ImageMessage &m) {
    std::istringstream words(m.argument);
    std::string name;
    // Sizes that are not given stay 0, and negative ones are raised to 0 below: a name followed by
    // 120 asks for width 120 and depth 0.
    int width = 0, depth = 0;
    words >> name >> width >> depth;
    if (name.empty() || name.size() > THUMBNAIL_NAME_LIMIT) return 0;
    // The window is found in two steps, the name giving a variable and the variable its window
    // record. Failing at either leaves the old picture in place.
    Symbol *variable = find_variable(name.c_str());
    if (variable == nil_symbol()) return 0;
    CPR_WIN *source = FindWindowRecord(variable);
    if (!source) return 0;
    CPV2_Image *picture =
        Pictures().renderThumbnail(source, width < 0 ? 0 : width, depth < 0 ? 0 : depth);
    if (!picture) return 0;
    // The object's name and slots stay as they are, so a later restore asks for the named picture
    // again and not for the rendering.
    replace_picture(m.object, picture);
    InvalidateObject(m.window, m.object);
    return 1;
}

int container_entry(const ImageMessage &m) {
    // The whole message text is the entry's name here, not the argument after a verb.
    CPV2_Image *picture = ImagingHooks().loadPicture(m.text);
    if (!picture) return 0;
    GpkObject *o = m.object;
    replace_picture(o, picture);
    // The name, too, changes only with write-back; otherwise the object keeps its earlier name,
    // which is the one a restore sends.
    if (m.writes()) {
        WriteImageCrop(o->definition, picture);
        set_char_slot(o->definition, "name", m.text);
        remove_slots(o->definition, container_cleared_slots);
        replace_name(o, m.text);
    }
    InvalidateObject(m.window, o);
    return 1;
}

// The mask the definition names, when it loads; the script is not asked here.
void mask_of_definition(GpkObject *o) {
    // Every failure simply leaves the picture without this mask. The caller must have set
    // o->image, which is used unchecked when the mask loads.
    if (!is_definition(o->definition)) return;
    const char *name = char_or_text_of(slot_value(o->definition, "mask"));
    if (!name || !*name) return;
    std::string path = ResolveImageFileName(name);
    CPV2_Image *mask = path.empty() ? nullptr : Pictures().loadPlain(path.c_str());
    if (mask) Pictures().replaceMask(o->image, mask);
}

int picture_of_file(const ImageMessage &m) {
    GpkObject *o = m.object;
    std::string path;
    CPV2_Image *picture = LoadObjectPicture(m.window, o->definition, m.argument, &path);
    if (!picture) return 0;
    const PictureCalls &p = Pictures();
    // Has to be read before replace_picture, which deletes the picture it comes from. An object
    // that had none starts at 0.
    const int rotation = o->image ? p.rotation(o->image) : 0;
    replace_picture(o, picture);
    p.setRotation(picture, rotation);
    if (p.isMultiFrame(picture)) p.loadAllPages(picture, path.c_str());
    // The path filled in by the loader is kept and not the argument, so a restore asks for the
    // file that was found.
    replace_name(o, path.c_str());
    if (m.writes()) {
        WriteImageCrop(o->definition, picture);
        set_char_slot(o->definition, "name", path.c_str());
        remove_slots(o->definition, file_cleared_slots);
    }
    // Works from the definition's slot, which the cleared list leaves in place, and needs the new
    // picture already in the object.
    mask_of_definition(o);
    InvalidateObject(m.window, o);
    return 1;
}

int load_mask(const ImageMessage &m) {
    GpkObject *o = m.object;
    CPV2_Image *loaded = nullptr;
    std::string path, given;
    // A space at index 4 means a name follows the four letters of the verb: "mask a.bmp" loads
    // "a.bmp". Without it nothing is loaded and the mask passed on is null.
    if (m.text[4] == ' ')
        loaded = LoadPictureAsking(m.window, o->definition, m.text + 5, "missing mask",
                                   Pictures().loadPlain, &path, &given);
    // Looked up only after the loading. Without a usable picture nobody takes the loaded mask, so
    // it is deleted here.
    CPV2_Image *picture = UsablePicture(o);
    if (!picture) {
        if (loaded) ImagingHooks().deletePicture(loaded);
        return 0;
    }
    Pictures().replaceMask(picture, loaded);
    if (m.writes()) {
        // The old slot goes in any case; a new one is written only for a mask that loaded, and it
        // holds the given name, not the path.
        remove_first_value(o->definition, "mask");
        if (loaded && !given.empty()) set_char_slot(o->definition, "mask", given.c_str());
    }
    InvalidateObject(m.window, o);
    return 1;
}

// Sends "image" with the object's own name through the normal message route, keeping the
// write-back setting, so with write-back the effect slots are cleared as for any new file. The
// message is built in its own string because o->name is freed on the way. Too long a message is
// not sent, yet the verb still counts as handled.
int restore_picture(const ImageMessage &m) {
    std::string text = std::string("image ") + (m.object->name ? m.object->name : "");
    if (text.size() <= RESTORE_TEXT_LIMIT)
        HandleImageMessage(m.window, m.object, text.c_str(), m.write_back);
    return 1;
}

} // namespace

// No argument or picture is checked here and nothing is redrawn: each handler makes its own checks
// and invalidates the object itself, except restore, which leaves that to the message it sends.
int ApplyImageLoadingVerb(const ImageMessage &m) {
    switch (m.row->detail) {
    case IMAGE_VERB_CLEAR:
        return clear_picture(m);
    case IMAGE_VERB_THUMBNAIL:
        return thumbnail_picture(m);
    case IMAGE_VERB_CONTAINER:
        return container_entry(m);
    case IMAGE_VERB_IMAGE:
        return picture_of_file(m);
    case IMAGE_VERB_MASK:
        return load_mask(m);
    case IMAGE_VERB_RESTORE:
        return restore_picture(m);
    default:
        return 0;
    }
}
