// The common verbs of object messages, tried in the order of one table; the first verb that
// matches decides. A refused text leaves object and definition as they were.
#include "canvas/object_messages.h"

#include "app/windows/color_text.h"
#include "app/windows/cpr_win.h"
#include "app/windows/font_cache.h"
#include "app/windows/int_range.h"
#include "canvas/definition_attributes.h"
#include "canvas/definition_slots.h"
#include "canvas/editing_seams.h"
#include "canvas/fill_messages.h"
#include "canvas/gpk_objects.h"
#include "canvas/graphic_types.h"
#include "canvas/image_messages.h"
#include "canvas/image_object_seams.h"
#include "canvas/kinds/object_kind.h"
#include "canvas/object_geometry.h"
#include "canvas/object_imaging_hooks.h"
#include "canvas/object_index.h"
#include "canvas/object_reload.h"
#include "canvas/text_element.h"
#include "canvas/texture_fills.h"
#include "platform/gui/input_state.h"
#include "platform/gui/message_ids.h"
#include "records/gpk_records.h"

#include "engine/kelgen.h"
#include "engine/script_values.h"

#include <QWidget>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr std::uint32_t BORDER_SET_BY_NAME = 0x20000;
// The shapes split three ways in resize: these get a new lower right corner, those in the next
// mask have their points scaled, and text takes a new corner and can also scale its font.
constexpr std::uint32_t RESIZED_AS_RECTANGLE = G_BOX | G_CIRCLE | G_IMAGE | G_FIELD;
constexpr std::uint32_t RESIZED_BY_POINTS = G_LINE | G_POLYLINE | G_CURVE;
constexpr int SHADOW_OFFSET_X = 10, SHADOW_OFFSET_Y = 5, SHADOW_INTENSITY = 100;

// HTML text is left out, so the two colour setters treat it like any other object that has a
// texture.
bool plain_text_message_target(const GpkObject *o) {
    return (shape_of(o->type) & G_TEXT) && o->text_kind != TEXT_KIND_HTML;
}

bool text_or_field(const GpkObject *o) {
    return (shape_of(o->type) & G_TEXT) || IsFieldType(o->type);
}

// A window without an object list counts as not editing, so callers need no null check of their
// own.
bool editing_text(const CPR_WIN *window) {
    return window->gpkList && window->gpkList->edit_object;
}

// The two numbers of "move ", "relative move " and "resize ": the first up to the first blank,
// the second the rest; both must be there.
bool two_numbers(const char *argument, int *a, int *b) {
    // Example: "10 20" gives 10 and 20. "10 " fails because nothing follows the blank, and " 10
    // 20" fails because the blank stands at the very start. On failure neither output is written.
    const char *blank = argument;
    int first = 0;
    // What the first number's reading passed holds no blank: the search goes on from there.
    if (*argument != ' ' && (*argument < '\t' || *argument > '\r'))
        first = LeadingNumber(argument, &blank);
    else
        first = LeadingNumber(argument);
    while (*blank && *blank != ' ')
        ++blank;
    if (!*blank || blank == argument || !blank[1]) return false;
    *a = first;
    *b = LeadingNumber(blank + 1);
    return true;
}

Symbol *char_constant(const char *text) {
    return make_constant(TYPE_CHAR, 0, 0, text);
}

void replace_colour_slot(CPR_WIN *window, GpkObject *o, int write_back, const char *slot,
                         const char *text) {
    // The slot keeps the colour text exactly as it was sent, not the colour parsed from it.
    if (WritesBack(window, o, write_back))
        ReplaceSlot(o->definition, slot, char_constant(text), YESSYM, MUSYM);
}

// True when the definition has at least one of the three fill slots. The colour setters ask this
// to choose between recolouring a texture and dropping it; an object without a proper definition
// counts as having no fill.
bool names_a_fill(Symbol *definition) {
    if (!is_definition(definition)) return false;
    for (const char *key : {"background", "tile", "gradient"})
        if (LookedUp(definition, key, false).present()) return true;
    return false;
}

void release_fill(GpkObject *o) {
    ImagingHooks().releaseTexture(o->texture);
    // Callers test this pointer to see whether a fill exists, so it must not outlive the released
    // texture.
    o->texture = nullptr;
}

int set_background_colour(CPR_WIN *window, GpkObject *o, const char *argument, int write_back) {
    // This has to be compared before bgc is overwritten. With bgc and bdc both white, "bgc red"
    // turns both red; a border of a different colour stays as it is.
    bool border_followed = o->bdc == o->bgc;
    o->bgc = ColorFromText(argument);
    if (border_followed) o->bdc = o->bgc;
    if (!plain_text_message_target(o) && o->texture) {
        // A texture with no fill slot behind it is dropped, while one the definition names is kept
        // and told the new colour. Plain text skips this block and keeps its texture untouched.
        if (!names_a_fill(o->definition))
            release_fill(o);
        else
            o->texture->SetBackgroundColor(o->bgc);
    }
    RefreshObject(window, o);
    replace_colour_slot(window, o, write_back, "bgc", argument);
    return 1;
}

// Serves both "fgc " and "txc ". Objects other than plain text pass the colour to their texture
// only if the type is filled; plain text drops a texture that no fill slot names and recolours one
// that is named.
int set_foreground_colour(CPR_WIN *window, GpkObject *o, const char *argument, int write_back) {
    o->fgc = ColorFromText(argument);
    if (o->texture) {
        if (!plain_text_message_target(o)) {
            if (o->type & G_FILLED) o->texture->SetForegroundColor(o->fgc);
        } else if (!names_a_fill(o->definition)) {
            release_fill(o);
        } else {
            o->texture->SetForegroundColor(o->fgc);
        }
    }
    RefreshObject(window, o);
    replace_colour_slot(window, o, write_back, "fgc", argument);
    return 1;
}

// Bounds in device pixels, normalised.
void device_bounds(CPR_WIN *window, const GpkObject *o, int *l, int *t, int *r, int *b) {
    GetObjectBounds(window, o, l, t, r, b);
    if (*l > *r) std::swap(*l, *r);
    if (*t > *b) std::swap(*t, *b);
}

// Refuses a width or height below 1 before anything changes. After that the object loses its owner
// and the result is 1, even for a shape that none of the branches handles.
int resize(CPR_WIN *window, GpkObject *o, int w, int h) {
    if (w <= 0 || h <= 0) return 0;
    o->owner = nullptr;
    std::uint32_t shape = shape_of(o->type);
    if (shape & RESIZED_AS_RECTANGLE) {
        // Corners are inclusive, hence the minus one: x 10 with width 5 ends at 14.
        ResizeCanvasObject(window, o, 1, o->x + w - 1, o->y + h - 1);
    } else if (shape & G_TEXT) {
        int l, t, r, b;
        // The old bounds must be read before the resize, because the font factor below compares
        // the new width with them.
        device_bounds(window, o, &l, &t, &r, &b);
        ResizeCanvasObject(window, o, 1, o->x + w - 1, o->y + h - 1);
        // With Alt held the font scales with the width: an old device width of 100 and a new one
        // of 150 give a factor of 1.5. A zero old width is left out to avoid dividing by it.
        if ((GetKeyState(VK_MENU) & 0x8000) && r > l)
            ApplyObjectFont(window, o, double(window->ScaleX(w)) / (r - l));
    } else if (shape & RESIZED_BY_POINTS) {
        int l, t, r, b;
        device_bounds(window, o, &l, &t, &r, &b);
        int width = window->UnscaleX(r - l), height = window->UnscaleY(b - t);
        double sx = width > 0 ? double(w) / width : 1.0;
        double sy = height > 0 ? double(h) / height : 1.0;
        // Invalidated both before and after the edit, so that the area the points leave is
        // repainted as well as the one they reach.
        InvalidateObject(window, o);
        EditObjectGeometry(window, o, 0, window->UnscaleX(l), window->UnscaleY(t), sx, sy,
                           GEOMETRY_SCALE);
        InvalidateObject(window, o);
        ResolveObjectOwner(window, o);
    }
    return 1;
}

void undelete(CPR_WIN *window, GpkObject *o, int write_back) {
    if (o->state == OBJECT_LIVE) return;
    // Set before the loop below, because the nested "undelete" calls return at once for an object
    // that is already live; containers inside containers therefore end.
    o->state = OBJECT_LIVE;
    if (IsFieldType(o->type) && o->field_type == FIELD_TYPE_CONTAINER) {
        // One pass over the z-order does two jobs. Deleted objects owned by this container are
        // restored wherever they stand in the list, and the others that come after the container
        // have their owner worked out again, since the container is back.
        bool after = false;
        for (GpkObject *p = window->gpkList->first; p; p = p->z_next) {
            if (p == o) after = true;
            if (p->state != OBJECT_LIVE && p->owner == o)
                HandleObjectMessage(window, p, "undelete", write_back);
            else if (after && p != o)
                ResolveObjectOwner(window, p);
        }
    }
    RefreshObject(window, o);
}

void refresh_now(CPR_WIN *window, GpkObject *o) {
    RefreshObject(window, o);
    // RefreshObject only marks the area; repaint() makes Qt paint the widget before returning. A
    // dialog window uses its dialog, others their view, or the frame if there is no view.
    QWidget *target = window->kind == WINDOW_DIALOG ? window->dialog
                      : window->view                ? window->view
                                                    : window->frame;
    if (target) target->repaint();
}

int set_line_width(CPR_WIN *window, GpkObject *o, const char *argument, int write_back) {
    if (o->lock == LOCK_FAKE || !*argument) return 0;
    int n = LeadingNumber(argument);
    // Filled types may have width 0, which leaves no outline; everything else needs at least 1.
    if (n < ((o->type & G_FILLED) ? 0 : 1)) return 0;
    // When the line gets thinner, the old wider area must be marked while the old width is still
    // set. Going from 8 to 2, the later refresh would cover only the thinner object.
    if (n < o->line_width) InvalidateObject(window, o);
    o->line_width = n;
    ReindexObject(o);
    RefreshObject(window, o);
    if (WritesBack(window, o, write_back)) set_int_slot(o->definition, "line width", n);
    return 1;
}

int set_line_style(CPR_WIN *window, GpkObject *o, const char *argument, int write_back) {
    if (o->lock == LOCK_FAKE) return 0;
    int code = LineStyleFromName(window, argument);
    // An unknown style name is refused before the object or its definition is touched.
    if (code < 0) return 0;
    o->line_style = code;
    RefreshObject(window, o);
    if (WritesBack(window, o, write_back)) set_char_slot(o->definition, "line style", argument);
    return 1;
}

int set_font(CPR_WIN *window, GpkObject *o, const char *argument, int write_back) {
    if (!text_or_field(o) || std::strlen(argument) > FONT_SPEC_LIMIT) return 0;
    SetObjectFontFromSpec(window, o, argument);
    if (o->type == G_TEXT) {
        // The box of a plain G_TEXT object grows to hold one line but never shrinks: font height
        // 20 with padding 3 needs 26, so a height of 24 becomes 26 and one of 40 stays.
        int needed = GetFontHeight(window, o->font_spec) + 2 * o->padding;
        if (o->h < needed) {
            o->h = needed;
            // Element 3 is the y of the second point, the inclusive bottom: y 100 with height 26
            // gives 125. The height, the points and their device copies must change together, and
            // the index is renewed after them.
            if (o->points && o->count >= 2) o->points[3] = o->y + o->h - 1;
            o->dev_h = window->ScaleY(o->h);
            if (o->dev_points && o->count >= 2) o->dev_points[3] = window->ScaleY(o->y + o->h - 1);
            ReindexObject(o);
        }
    }
    RefreshObject(window, o);
    if (WritesBack(window, o, write_back)) set_char_slot(o->definition, "font", argument);
    return 1;
}

int set_padding(CPR_WIN *window, GpkObject *o, const char *argument, int write_back) {
    // A negative number counts as 0, and the slot also receives the 0.
    int n = std::max(0, LeadingNumber(argument));
    InvalidateObject(window, o);
    o->padding = std::uint8_t(n & 0xFF);
    RefreshObject(window, o);
    if (WritesBack(window, o, write_back)) set_int_slot(o->definition, "padding", n);
    return 1;
}

int set_lock(CPR_WIN *window, GpkObject *o, const char *argument, int write_back) {
    // The fake lock lives only in the object: this branch returns before the definition is
    // written. Several other verbs refuse an object locked this way.
    if (std::strcmp(argument, "fake") == 0) {
        o->lock = LOCK_FAKE;
        return 1;
    }
    // Only the exact word "yes" locks; any other word except "fake" unlocks. An unlocked object is
    // stored as a missing "lock" slot, not as a "no" value.
    o->lock = std::strcmp(argument, "yes") == 0 ? LOCK_LOCKED : LOCK_NONE;
    if (WritesBack(window, o, write_back)) {
        remove_first_value(o->definition, "lock");
        if (o->lock == LOCK_LOCKED) def_slot(o->definition, "lock", YESSYM, YESSYM, MUSYM);
    }
    return 1;
}

int set_transparent(CPR_WIN *window, GpkObject *o, const char *argument, int write_back) {
    if (!(shape_of(o->type) & MASK_TEXT_IMAGE_FIELD)) return 0;
    // The opposite default to "lock " and "track ": everything but "no" turns transparency on.
    o->transparent = std::strcmp(argument, "no") != 0;
    if (o->text) {
        const int one = 1;
        o->text->SetChanged(&one);
    }
    if (o->texture) o->texture->SetTransparent(o->transparent);
    InvalidateObject(window, o);
    if (WritesBack(window, o, write_back))
        set_slot(o->definition, "transparent", o->transparent ? YESSYM : NOSYM);
    return 1;
}

void delete_shadow(CPR_WIN *window, GpkObject *o) {
    if (!o->shadow) return;
    // Marked while the shadow is still attached, so that the area it covered is painted again once
    // it is gone.
    InvalidateObject(window, o);
    ImagingHooks().deleteShadow(o->shadow);
    o->shadow = nullptr;
    ReindexObject(o); // a shadow paints beyond the object
}

int shadow_yes(CPR_WIN *window, GpkObject *o, int write_back) {
    if (o->lock == LOCK_FAKE) return 0;
    // An existing shadow is deleted first, so sending "shadow yes" twice rebuilds it from the
    // current slots instead of leaving the old one behind.
    delete_shadow(window, o);
    // These defaults hold for each slot that is missing or not a number. A definition with only
    // shadow_offset_x 20 gives offsets 20 and 5, intensity 100 and diffusion 0.
    int offset_x = SHADOW_OFFSET_X, offset_y = SHADOW_OFFSET_Y, intensity = SHADOW_INTENSITY;
    int diffusion = 0;
    ColorRef colour = 0;
    bool coloured = false;
    if (is_definition(o->definition)) {
        for (auto [key, target] :
             {std::pair{"shadow_intensity", &intensity}, std::pair{"shadow_offset_x", &offset_x},
              std::pair{"shadow_offset_y", &offset_y}, std::pair{"shadow_diffuse", &diffusion}}) {
            LookedUp v(o->definition, key, false);
            if (std::optional<std::int32_t> n = v.number()) *target = *n;
        }
        LookedUp c(o->definition, "shadow_color", false);
        if (c.text()) colour = ColorFromText(c.text()), coloured = true;
    }
    // A null colour pointer tells makeShadow that no colour was named, which a plain value of 0
    // could not be told apart from.
    o->shadow = ImageHooks().makeShadow(window, o, offset_x, offset_y, intensity,
                                        coloured ? &colour : nullptr, diffusion);
    ReindexObject(o);
    RedrawObjectText(window, o);
    InvalidateObject(window, o);
    if (WritesBack(window, o, write_back)) set_slot(o->definition, "shadow", YESSYM);
    return 1;
}

int shadow_no(CPR_WIN *window, GpkObject *o, int write_back) {
    delete_shadow(window, o);
    InvalidateObject(window, o);
    if (WritesBack(window, o, write_back)) {
        // The parameter slots go too, so a later "shadow yes" starts from the defaults and not
        // from the old settings.
        for (const char *key : {"shadow", "shadow_intensity", "shadow_offset_x", "shadow_offset_y",
                                "shadow_color", "shadow_diffuse"})
            remove_first_value(o->definition, key);
    }
    return 1;
}

// Changes one setting of a live shadow. Without a shadow the object gains none, but the value can
// still reach the definition, where the next "shadow yes" reads it.
int shadow_parameter(CPR_WIN *window, GpkObject *o, ShadowParameter which, const char *slot,
                     const char *argument, int write_back) {
    bool colour = which == ShadowParameter::colour;
    int value = colour ? int(ColorFromText(argument)) : LeadingNumber(argument);
    if (o->shadow) {
        InvalidateObject(window, o);
        ImageHooks().setShadowParameter(o->shadow, which, value);
    }
    InvalidateObject(window, o);
    if (WritesBack(window, o, write_back)) {
        // A colour is stored as text made from the parsed value, unlike the bgc, fgc and bdc
        // slots, which keep the sender's words.
        if (colour)
            set_char_slot(o->definition, slot, ColorToText(ColorRef(value)));
        else
            set_int_slot(o->definition, slot, value);
    }
    RedrawObjectText(window, o);
    InvalidateObject(window, o);
    return 1;
}

int set_border(CPR_WIN *window, GpkObject *o, const char *argument, int write_back) {
    // The old style bits go first, so an unknown name is not refused but resets the border to no
    // named style.
    o->border &= ~std::uint32_t(BORDER_STYLE_MASK);
    int bit = BorderStyleFromName(window, argument);
    if (bit >= 0) o->border |= std::uint32_t(bit) | BORDER_SET_BY_NAME;
    RefreshObject(window, o);
    if (WritesBack(window, o, write_back)) {
        // For an unknown name the slot gets the name of style 0, or "default" if that has none,
        // never the unrecognised text itself.
        const char *name = bit >= 0 ? argument : BorderStyleName(0);
        set_char_slot(o->definition, "border", name ? name : "default");
    }
    return 1;
}

// Only fields take these verbs here; for other types -1 lets the search go on, and the text may
// end up with the type's own handler. The setters receive the whole text, verb included.
int fill_verb(CPR_WIN *window, GpkObject *o, const char *text, int write_back) {
    if (!IsFieldType(o->type)) return -1;
    if (VerbArgument(text, "tile ")) return SetObjectTile(window, o, text, write_back);
    if (VerbArgument(text, "gradient ")) return SetObjectGradient(window, o, text, write_back);
    if (VerbArgument(text, "background ")) return SetObjectBackground(window, o, text, write_back);
    return -1;
}

// Verbs without an argument, which must match the whole text: "hide " with a trailing blank does
// not. As in the other verb functions, -1 means not my verb, 0 refused and 1 done.
int whole_verb(CPR_WIN *window, GpkObject *o, const char *text, int write_back) {
    auto is = [text](const char *verb) { return std::strcmp(text, verb) == 0; };
    if (is("hide")) {
        if (o->lock == LOCK_FAKE) return 0;
        // A hidden object gives up its owner, and "show" works the owner out again from where the
        // object then stands.
        o->owner = nullptr;
        SetObjectHidden(window, o, 1);
    } else if (is("show")) {
        SetObjectHidden(window, o, 0);
        ResolveObjectOwner(window, o);
    } else if (is("lower bottom")) {
        LowerObjectToBottom(window, o);
    } else if (is("lower level")) {
        LowerObjectOneLevel(window, o);
    } else if (is("raise top")) {
        RaiseObjectToTop(window, o);
    } else if (is("raise level")) {
        RaiseObjectOneLevel(window, o);
    } else if (is("refresh")) {
        RefreshObject(window, o);
    } else if (is("refresh now")) {
        refresh_now(window, o);
    } else if (is("delete")) {
        // Deleting an object that is already deleted does nothing but still counts as done.
        if (o->state == OBJECT_LIVE) DeleteCanvasObject(window, o);
    } else if (is("undelete")) {
        undelete(window, o, write_back);
    } else if (is("select")) {
        AddToSelection(window, o, 0);
    } else if (is("unselect")) {
        RemoveFromSelection(window, o);
    } else if (is("multiselect")) {
        AddToSelection(window, o, 4);
    } else if (is("settle")) {
        AddToSelection(window, o, -1);
    } else if (is("multisettle")) {
        AddToSelection(window, o, -4);
    } else if (is("reload")) {
        return ReloadObject(window, o);
    } else if (is("shadow yes")) {
        return shadow_yes(window, o, write_back);
    } else if (is("shadow no")) {
        return shadow_no(window, o, write_back);
    } else {
        return -1;
    }
    return 1;
}

// Kept apart from the other verb functions because it takes no write_back: moves and resizes are
// not written to the definition here. Malformed numbers give 0, which ends the search among the
// common verbs.
int geometry_verb(CPR_WIN *window, GpkObject *o, const char *text) {
    int a = 0, b = 0;
    // The target is absolute but MoveCanvasObject takes a distance: an object at 10, 15 sent "move
    // 30 40" moves by 20 and 25.
    if (const char *argument = VerbArgument(text, "move ")) {
        if (!two_numbers(argument, &a, &b)) return 0;
        o->owner = nullptr;
        // A far number less the position can pass an int's range; the move holds it to the range.
        MoveCanvasObject(window, o, held_to_int32(double(a) - o->x),
                         held_to_int32(double(b) - o->y));
        return 1;
    }
    if (const char *argument = VerbArgument(text, "relative move ")) {
        if (!two_numbers(argument, &a, &b)) return 0;
        o->owner = nullptr;
        MoveCanvasObject(window, o, a, b);
        return 1;
    }
    if (const char *argument = VerbArgument(text, "resize ")) {
        if (!two_numbers(argument, &a, &b)) return 0;
        return resize(window, o, a, b);
    }
    return -1;
}

int prefix_verb(CPR_WIN *window, GpkObject *o, const char *text, int write_back) {
    if (const char *name = VerbArgument(text, "place above ")) {
        PlaceObjectRelative(window, o, name, 1);
        return 1;
    }
    if (const char *name = VerbArgument(text, "place below ")) {
        PlaceObjectRelative(window, o, name, 0);
        return 1;
    }
    // A 0 from a fill verb is a refusal and is returned as such; only -1 goes on to the verbs
    // below.
    if (int done = fill_verb(window, o, text, write_back); done >= 0) return done;
    if (const char *a = VerbArgument(text, "bgc "))
        return set_background_colour(window, o, a, write_back);
    if (const char *a = VerbArgument(text, "fgc "))
        return set_foreground_colour(window, o, a, write_back);
    if (const char *a = VerbArgument(text, "txc ")) {
        // The same setter as "fgc ", but refused for anything that is neither text nor a field.
        if (!text_or_field(o)) return 0;
        return set_foreground_colour(window, o, a, write_back);
    }
    if (const char *a = VerbArgument(text, "bdc ")) {
        o->bdc = ColorFromText(a);
        RefreshObject(window, o);
        replace_colour_slot(window, o, write_back, "bdc", a);
        return 1;
    }
    if (const char *a = VerbArgument(text, "line width "))
        return set_line_width(window, o, a, write_back);
    if (const char *a = VerbArgument(text, "line style "))
        return set_line_style(window, o, a, write_back);
    if (const char *a = VerbArgument(text, "font ")) return set_font(window, o, a, write_back);
    if (const char *a = VerbArgument(text, "padding "))
        return set_padding(window, o, a, write_back);
    if (const char *a = VerbArgument(text, "track ")) {
        // Only "yes" turns tracking on, and this verb leaves the definition alone.
        o->track = std::strcmp(a, "yes") == 0;
        return 1;
    }
    if (const char *a = VerbArgument(text, "lock ")) return set_lock(window, o, a, write_back);
    if (const char *a = VerbArgument(text, "transparent "))
        return set_transparent(window, o, a, write_back);
    return -1;
}

int shadow_verb(CPR_WIN *window, GpkObject *o, const char *text, int write_back) {
    static constexpr std::pair<const char *, ShadowParameter> parameters[] = {
        {"shadow_intensity", ShadowParameter::intensity},
        {"shadow_offset_x", ShadowParameter::offset_x},
        {"shadow_offset_y", ShadowParameter::offset_y},
        {"shadow_color", ShadowParameter::colour},
        {"shadow_diffuse", ShadowParameter::diffusion},
    };
    for (auto [slot, which] : parameters) {
        const std::size_t length = std::strlen(slot);
        // The blank after the name is required. In "shadow_offset_x 4" the name is 15 characters
        // long, so the argument starts at index 16. Reading text[length] stays inside the string
        // because all characters before it have matched.
        if (std::strncmp(text, slot, length) == 0 && text[length] == ' ')
            return shadow_parameter(window, o, which, slot, text + length + 1, write_back);
    }
    if (const char *a = VerbArgument(text, "border ")) return set_border(window, o, a, write_back);
    return -1;
}

int type_message(CPR_WIN *window, GpkObject *o, const char *text, int write_back) {
    const ObjectKind *kind = FindObjectKind(o->type);
    // A type without a registered kind, or a kind without a message function, refuses the text
    // with 0.
    return kind && kind->message ? kind->message(window, o, text, write_back) : 0;
}

ObjectMessageHandler message_override = nullptr;

} // namespace

// The one gate for changing a definition: the caller asked for it, the window is in design mode
// and the object has a proper definition. Code behind it may therefore use o->definition without
// checking again.
bool WritesBack(const CPR_WIN *window, const GpkObject *o, int write_back) {
    return write_back && window->mode == MODE_DESIGN && is_definition(o->definition);
}

// The text element is told it has changed before the area is marked, so that the coming paint does
// not rely on its earlier layout.
void RefreshObject(CPR_WIN *window, GpkObject *o) {
    if (o->text) {
        const int one = 1;
        o->text->SetChanged(&one);
    }
    InvalidateObject(window, o);
}

// Runs the common verbs only, without the override or the type's own handler; undelete calls it
// for the objects in a container. While a text is being edited it refuses everything. The result 0
// covers both a refused verb and an unknown one.
int HandleObjectMessage(CPR_WIN *window, GpkObject *o, const char *text, int write_back) {
    if (editing_text(window)) return 0;
    if (int done = geometry_verb(window, o, text); done >= 0) return done;
    for (auto verbs : {whole_verb, prefix_verb, shadow_verb}) {
        if (int done = verbs(window, o, text, write_back); done >= 0) return done;
    }
    return 0;
}

// The handler takes over every message sent through SendGpkMess; passing null restores the normal
// path.
void SetObjectMessageHandler(ObjectMessageHandler handler) {
    message_override = handler;
}

int SendGpkMess(CPR_WIN *window, GpkObject *o, const char *text, int write_back) {
    if (!window || !o || !text) return 0;
    // The override comes before the editing check, so it also receives messages while a text is
    // being edited.
    if (message_override) return message_override(window, o, text, write_back);
    if (editing_text(window)) return 0;
    // Asked before the message is carried out. When the text replaces the object, o is not read
    // again after success, since it may no longer be the object on the canvas.
    const bool replaces = ReplacesObject(text);
    if (HandleObjectMessage(window, o, text, write_back)) {
        if (!replaces && o->shadow) RedrawObjectText(window, o);
        return 1;
    }
    // Reached when a common verb refused the text as well as when none matched, so the type's
    // handler gets a second try at both. An object with the fake lock stops here.
    if (o->lock == LOCK_FAKE) return 0;
    int result = type_message(window, o, text, write_back);
    // Only a result of exactly 1 redraws the text of an object with a shadow; any other value goes
    // back to the caller unchanged.
    if (result == 1 && !replaces && o->shadow) RedrawObjectText(window, o);
    return result;
}
