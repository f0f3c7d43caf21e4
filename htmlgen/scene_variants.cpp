// File names in scene slots are read against the site's source folder: the process's current
// folder is never changed.
#include "htmlgen/scene_variants.h"

#include "htmlgen/attributes.h"
#include "htmlgen/build_modes.h"
#include "htmlgen/canonical_url.h"
#include "htmlgen/element_chain.h"
#include "htmlgen/element_output.h"
#include "htmlgen/element_style.h"
#include "htmlgen/host_exports.h"
#include "htmlgen/image_element.h"
#include "htmlgen/page_context.h"
#include "htmlgen/positioned_elements.h"
#include "htmlgen/save_state.h"
#include "htmlgen/site_files.h"
#include "htmlgen/text_classes.h"

#include "app/windows/cpr_win.h"
#include "canvas/text_element.h"
#include "records/gpk_records.h"

#include <cstdio>
#include <new>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int SCENE_SLOT_BASE = 1000;
constexpr unsigned SCENE_SOUND_COPY = 32;
// Places 0 to 4 of a record's members hold the rectangle and a flag; the objects follow.
// WriteTextElementPositioned fills the list in this order, so the two must change together.
constexpr std::size_t MEMBER_OBJECTS = 5;

// Falls back to scene 1's slot when the scene has none. `own` tells the two cases apart, since a
// fallback value must not mark the scene as having content of its own.
std::optional<std::string> own_or_first(Symbol *object, const char *base, int scene, bool *own) {
    if (auto value = GetHtmlAttribute(object, nullptr, scene_slot(base, scene), ACCEPT_TEXT)) {
        if (own) *own = true;
        return value;
    }
    if (own) *own = false;
    return GetHtmlAttribute(object, nullptr, scene_slot(base, 1), ACCEPT_TEXT);
}

// A colon rules a name out, be it from a drive letter or a URL scheme.
bool relative_file(const std::string &name) {
    return !name.empty() && name[0] != '/' && name.find(':') == std::string::npos;
}

std::string source_file(const std::string &name) {
    const std::string &folder = save_state().source_folder;
    return relative_file(name) && !folder.empty() ? folder + name : name;
}

// A "background <file>" command names its file against the source folder.
std::string with_source_file(const std::string &command) {
    // With "/site/" as source folder, "background sky.gif" becomes "background /site/sky.gif";
    // other commands, such as a gradient, pass unchanged.
    static constexpr std::string_view verb = "background ";
    if (command.compare(0, verb.size(), verb) != 0) return command;
    return std::string(verb) + source_file(command.substr(verb.size()));
}

bool window_command(CPR_WIN *window, const std::string &command) {
    return KelCommandParser(window, command.c_str()) == 1;
}

bool object_message(CPR_WIN *window, GpkObject *o, const std::string &message) {
    return SendGpkMess(window, o, message.c_str(), 0) == 1;
}

std::uint16_t apply_page_background(DhtmlPageContext &context, int scene) {
    std::uint16_t changed = 0;
    bool own = false;
    auto value = own_or_first(page_object(save_state().current_page), "page bgd", scene, &own);
    // The flag is set before the comparison, so a scene with its own slot gets its background
    // registered even when nothing on the window changes.
    if (own) changed |= SCENE_OWN_BACKGROUND;
    if (!value || value->empty() || *value == context.page_background_command) return changed;
    // The old background and gradient are cleared before the new one is set. The slot's text is
    // remembered as written, without the source folder, because the next scene's slot is compared
    // in that form.
    window_command(context.window, "page background ");
    window_command(context.window, "page gradient ");
    if (window_command(context.window, "page " + with_source_file(*value))) {
        context.page_background_command = *value;
        changed |= SCENE_BACKGROUND_REPLACED;
    }
    return changed;
}

void apply_page_sound(DhtmlPageContext &context, int scene) {
    Symbol *page = page_object(save_state().current_page);
    // There is no fallback to scene 1: a scene without its own slot gets no sound entry.
    // scene_sound is set before the copy and holds even when the copy yields no name.
    auto sound = GetHtmlAttribute(page, nullptr, scene_slot("page audio", scene), ACCEPT_TEXT);
    if (!sound || sound->empty()) return;
    context.scene_sound = true;
    try {
        std::string name = CopyFileToSite(source_file(*sound), SCENE_SOUND_COPY);
        if (!name.empty()) context.scene_sounds[scene] = name;
    } catch (const std::bad_alloc &) {
        // The scene goes without its own sound.
    }
}

// Gives the fill as command text, a slot name and its value, so it can be compared with an "fgd"
// slot. The first slot present wins; the plain colour of a text is its bgc, that of another object
// its fgc.
std::string present_fill(const GpkObject *o) {
    const bool text = plain_object_type(o) == G_TEXT;
    for (const char *slot : {"background", "gradient", text ? "bgc" : "fgc"})
        if (auto value = GetHtmlAttribute(o->definition, nullptr, slot, ACCEPT_TEXT))
            return std::string(slot) + " " + *value;
    return {};
}

// `marks` tells which parts the scene's own slots define, `changed` which were really replaced on
// the window. They can differ: a scene whose own text equals the present one is marked, but no
// message is sent. A part without an own slot goes back to scene 1's value, which undoes the scene
// applied before.
std::uint16_t apply_object(DhtmlPageContext &context, GpkObject *o, int scene,
                           std::uint32_t &marks) {
    std::uint16_t changed = 0;
    const std::uint32_t type = plain_object_type(o);
    bool own = false;
    if (type == G_TEXT || type == G_IMAGE) {
        if (auto value = own_or_first(o->definition, "name", scene, &own)) {
            if (own) marks |= SCENE_OWN_NAME;
            const bool text = type == G_TEXT;
            const char *present = text ? (o->text ? o->text->text : nullptr) : o->name;
            const std::string wanted = text ? *value : source_file(*value);
            if (!present || wanted != present) {
                if (object_message(context.window, o, (text ? "text " : "image ") + wanted))
                    changed |= text ? SCENE_TEXT_REPLACED : SCENE_IMAGE_REPLACED;
            }
        }
    }
    if (type == G_TEXT || is_shape_object(o)) {
        auto value = own_or_first(o->definition, "fgd", scene, &own);
        if (own) marks |= SCENE_OWN_FILL;
        if (value && !value->empty() && *value != present_fill(o)) {
            object_message(context.window, o, "gradient ");
            object_message(context.window, o, "background ");
            if (object_message(context.window, o, with_source_file(*value)))
                changed |= SCENE_FILL_REPLACED;
        }
    }
    if (type != G_IMAGE) {
        auto value = own_or_first(o->definition, "font", scene, &own);
        if (own) marks |= SCENE_OWN_FONT;
        if (value && !value->empty() && (!o->font_spec || *value != o->font_spec))
            if (object_message(context.window, o, "font " + *value)) changed |= SCENE_FONT_REPLACED;
    }
    return changed;
}

std::uint32_t marks_of(const DhtmlPageContext &context, const GpkObject *o) {
    auto found = context.scene_marks.find(o);
    return found == context.scene_marks.end() ? 0 : found->second;
}

GpkObject *scene_member(const ElementOutput &e, std::size_t i) {
    return reinterpret_cast<GpkObject *>(e.members[i]);
}

// The record's rectangle and objects as the element writer stored them; the first object heads
// the window's element chain again.
bool restore_chain(DhtmlPageContext &context, const ElementOutput &e, HtmlRect &rect) {
    // A record without objects has nothing to redraw. The stored order is left, right, top,
    // bottom, so 10, 110, 20, 50 becomes the rectangle 10, 20, 110, 50. The links are rewritten
    // and the last object's is null, so the chain holds the record's objects and no others.
    if (e.members.size() <= MEMBER_OBJECTS) return false;
    rect = {static_cast<std::int32_t>(e.members[0]), static_cast<std::int32_t>(e.members[2]),
            static_cast<std::int32_t>(e.members[1]), static_cast<std::int32_t>(e.members[3])};
    GpkObject *previous = nullptr;
    for (std::size_t i = MEMBER_OBJECTS; i < e.members.size(); ++i) {
        GpkObject *o = scene_member(e, i);
        if (previous) previous->sel_next = o;
        o->sel_next = nullptr;
        previous = o;
    }
    context.window->gpkList->selection = scene_member(e, MEMBER_OBJECTS);
    return true;
}

void store_variant(ElementOutput &e, int scene, const std::string &content) {
    try {
        e.variants[scene] = content;
    } catch (const std::bad_alloc &) {
        // The scene shows the default content.
    }
}

bool needs_new_picture(const DhtmlPageContext &context, const ElementOutput &e,
                       std::uint16_t changed) {
    // A picture is redrawn when one of its objects has a slot of its own in this scene, or when
    // the page background was replaced under a transparent image. Otherwise no variant is stored
    // for the scene.
    for (std::size_t i = MEMBER_OBJECTS; i < e.members.size(); ++i) {
        const GpkObject *o = scene_member(e, i);
        if (marks_of(context, o)) return true;
        if ((changed & SCENE_BACKGROUND_REPLACED) && plain_object_type(o) == G_IMAGE && o->image &&
            (HtmlImageID(o->image, 0, nullptr) & IMAGE_PROPERTY_TRANSPARENT))
            return true;
    }
    return false;
}

void scene_content_variant(DhtmlPageContext &context, ElementOutput &e, int scene,
                           std::uint16_t changed) {
    HtmlRect rect{};
    if (!restore_chain(context, e, rect)) return;
    if (e.kind == ELEMENT_TEXT) {
        // Live text needs new content only for new words; fill and font go through the classes in
        // scene_text_styles.
        bool own_name = false;
        for (std::size_t i = MEMBER_OBJECTS; i < e.members.size(); ++i)
            own_name |= (marks_of(context, scene_member(e, i)) & SCENE_OWN_NAME) == SCENE_OWN_NAME;
        if (!own_name) return;
        store_variant(e, scene, WritePositionedTextContent(context, rect, e.source));
        context.scene_content = true;
        return;
    }
    if (!needs_new_picture(context, e, changed)) return;
    int keep_full = 0;
    std::string name = WriteImageElement(context, rect, e.members[4] != 0, keep_full);
    if (name != "&nbsp;") CanonicalizeUrl(name, page_settings().base_flags & BASE_DATA);
    store_variant(e, scene, name);
    context.scene_content = true;
}

void scene_text_styles(DhtmlPageContext &context, ElementOutput &e, int scene) {
    const std::uint32_t marks = marks_of(context, e.source);
    const std::string serial = "e" + std::to_string(e.serial);
    // Scene 1 supplies the record's class. Another scene adds a rule just when it has its own fill
    // or font, and that rule is made for the record's serial, so the record needs the matching
    // identifier.
    if (scene == 1) {
        e.class_name = GetTextStyleClass(context, 1, e.source, 0, 0, 0);
    } else if (marks & (SCENE_OWN_FILL | SCENE_OWN_FONT)) {
        e.identifier = serial;
        GetTextStyleClass(context, scene, e.source, e.serial, 0, 0);
        context.scene_content = true;
    }
    if (!e.link.empty() && ((marks & SCENE_OWN_FILL) || scene == 1)) {
        GetLinkStyleClass(context, scene, e.source, e.serial);
        e.identifier = serial;
        if (scene != 1) context.scene_content = true;
    }
}

// What an object showed before the scenes were applied, for the parts the default scene has no
// slot to put back.
struct ObjectBefore {
    GpkObject *object;
    std::string text, name, font;
    ColorRef fgc, bgc;
};

std::string text_of(const char *text) {
    return text ? text : "";
}

std::vector<ObjectBefore> note_objects(const DhtmlPageContext &context) {
    // The strings are copied, because scene messages can replace what the objects point to. Has to
    // run before the first scene is applied.
    std::vector<ObjectBefore> before;
    for (GpkObject *o = context.window->gpkList->first; o; o = o->z_next)
        if (is_writable_object(o))
            before.push_back({o, text_of(o->text ? o->text->text : nullptr), text_of(o->name),
                              text_of(o->font_spec), o->fgc, o->bgc});
    return before;
}

void put_back(DhtmlPageContext &context, const ObjectBefore &b, int view) {
    GpkObject *o = b.object;
    CPR_WIN *w = context.window;
    const bool text = plain_object_type(o) == G_TEXT;
    // An empty result means that neither the default scene nor scene 1 has a slot for the part, so
    // applying the default scene could not restore it and the noted value is sent. With a slot,
    // the scene's value stands.
    if (!own_or_first(o->definition, "name", view, nullptr)) {
        if (text && o->text && b.text != text_of(o->text->text))
            object_message(w, o, "text " + b.text);
        if (plain_object_type(o) == G_IMAGE && b.name != text_of(o->name))
            object_message(w, o, "image " + b.name);
    }
    if (!own_or_first(o->definition, "fgd", view, nullptr) &&
        (o->fgc != b.fgc || o->bgc != b.bgc)) {
        object_message(w, o, "gradient ");
        object_message(w, o, "background ");
        object_message(w, o, "fgc " + FormatHtmlColor(b.fgc));
        object_message(w, o, "bgc " + FormatHtmlColor(b.bgc));
    }
    if (!own_or_first(o->definition, "font", view, nullptr) && b.font != text_of(o->font_spec))
        object_message(w, o, "font " + b.font);
}

// Puts the window back in the default scene, whichever way the renderer leaves, and the parts of
// objects that the default scene has no slot for as they were before.
struct DefaultSceneGuard {
    DhtmlPageContext &context;
    int applied;
    std::vector<ObjectBefore> before;
    ~DefaultSceneGuard() {
        // Runs on a normal return and while an exception unwinds. `applied` equal to the default
        // scene spares a second pass; put_back comes last, since it fills just what the default
        // scene leaves open.
        const int view = save_state().scene_view;
        try {
            if (applied != view) ApplySceneVariant(context, view);
            for (const ObjectBefore &b : before)
                put_back(context, b, view);
        } catch (const std::bad_alloc &) {
            // Out of memory the window keeps the scene it reached.
        }
    }
};

void note_present_background(DhtmlPageContext &context) {
    Symbol *page = page_object(save_state().current_page);
    for (const char *slot : {"page background", "page gradient", "page bgc"}) {
        if (auto value = GetHtmlAttribute(page, nullptr, slot, ACCEPT_TEXT)) {
            // slot + 5 skips "page ", so "page gradient" yields "gradient" and its value, the form
            // in which apply_page_background compares its slots.
            context.page_background_command = std::string(slot + 5) + " " + *value;
            return;
        }
    }
}

} // namespace

bool site_has_scenes() {
    const HtmlSaveState &s = save_state();
    return dhtml_build() && s.scene_count >= 2 && s.scene_file;
}

const char *scene_slot(const char *base, int scene) {
    // The buffer is shared by all calls, so a name must be used before the next call. Base "name"
    // with scene 2 gives "name1002".
    static char slot[64];
    std::snprintf(slot, sizeof slot, "%s%4d", base, SCENE_SLOT_BASE + scene);
    return slot;
}

std::uint16_t ApplySceneVariant(DhtmlPageContext &context, int scene) {
    std::uint16_t changed = apply_page_background(context, scene);
    apply_page_sound(context, scene);
    if (!context.window || !context.window->gpkList) return changed;
    for (GpkObject *o = context.window->gpkList->first; o; o = o->z_next) {
        if (!is_writable_object(o)) continue;
        std::uint32_t marks = 0;
        changed |= apply_object(context, o, scene, marks);
        // Marks of the previous scene must not linger, so an object without new ones is taken out
        // of the map.
        if (marks)
            context.scene_marks[o] = marks;
        else
            context.scene_marks.erase(o);
    }
    return changed;
}

int RenderSceneVariants(DhtmlPageContext &context) {
    const HtmlSaveState &s = save_state();
    if (!site_has_scenes()) return 0;
    note_present_background(context);
    const int last = s.scene_count, view = s.scene_view;
    // The objects are noted before a scene touches them; from here on the guard restores the
    // window on the way out.
    DefaultSceneGuard guard{context, view, note_objects(context)};
    for (int step = 1; step <= last; ++step) {
        // Starts after the default scene and ends with it: default 2 of 4 gives 3, 4, 1, 2. After
        // a full loop the guard finds the default scene already applied.
        const int scene = (view + step - 1) % last + 1;
        // While a scene is half applied no number fits, so -1 makes the guard apply the default
        // scene anew if an exception passes.
        guard.applied = -1;
        const std::uint16_t changed = ApplySceneVariant(context, scene);
        guard.applied = scene;
        if (scene != view && (changed & SCENE_OWN_BACKGROUND)) {
            RegisterPageBackground(context, scene);
            context.scene_content = true;
        }
        for (auto it = context.elements.rbegin(); it != context.elements.rend(); ++it) {
            ElementOutput &e = **it;
            // The default scene's content was stored when the element was written, so it is
            // skipped here. The text styles below run for it too, since it may be scene 1 or have
            // a fill or font of its own.
            if (scene != view &&
                (e.kind == ELEMENT_TEXT || e.kind == ELEMENT_IMAGE || e.kind == ELEMENT_BITMAP))
                scene_content_variant(context, e, scene, changed);
            if (e.kind == ELEMENT_TEXT && e.source) scene_text_styles(context, e, scene);
        }
    }
    return 0;
}
