// The kind of a positioned element follows its object; a picture swallows the free shapes
// that lie wholly inside it below it in the z-order, and an element that may show what lies
// beneath it (a drop shadow, a key colour, a JPEG site) takes every object below it that it
// meets into its chain as a candidate, so that its picture paints them. Candidates become
// free again when the element is written; objects wholly inside it stay taken.
#include "htmlgen/positioned_elements.h"

#include "htmlgen/attributes.h"
#include "htmlgen/build_modes.h"
#include "htmlgen/element_chain.h"
#include "htmlgen/element_markup.h"
#include "htmlgen/element_output.h"
#include "htmlgen/form_writers.h"
#include "htmlgen/host_exports.h"
#include "htmlgen/html_rects.h"
#include "htmlgen/media_embeds.h"
#include "htmlgen/media_kinds.h"
#include "htmlgen/page_context.h"
#include "htmlgen/picture_records.h"
#include "htmlgen/save_state.h"

#include "app/windows/cpr_win.h"
#include "records/gpk_records.h"
#include "records/graphic_type_codes.h"

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr std::uint32_t POSITIONED_KEY_APPLIES = 0x80000000u;
constexpr std::uint32_t POSITIONED_SHADOW_BIT = 0x80000000u;
constexpr std::uint32_t POSITIONED_UNSET_KEY = 0xFF00;
constexpr int POSITIONED_SCENE_BASE = 1000;

std::optional<std::string> positioned_attribute(const GpkObject *o, const char *slot) {
    return o->definition ? GetHtmlAttribute(o->definition, nullptr, slot, ACCEPT_TEXT)
                         : std::nullopt;
}

bool positioned_animated(const GpkObject *o) {
    return positioned_attribute(o, "animate_style").has_value();
}

// A scene of a DHTML page gives the text another colour than a plain foreground one.
bool positioned_scene_coloured(const GpkObject *o) {
    const HtmlSaveState &s = save_state();
    if (!dhtml_build()) return false;
    for (int scene = 1; scene <= s.scene_count; ++scene) {
        char slot[16];
        std::snprintf(slot, sizeof slot, "fgd%4d", scene + POSITIONED_SCENE_BASE);
        auto value = positioned_attribute(o, slot);
        if (value && !value->starts_with("fgc ")) return true;
    }
    return false;
}

// The element being decided: its rectangle grows with what it merges, and its chain ends
// at `tail`.
struct PositionedElement {
    PositionedElement(PageContext &c, GpkObject *o) : context(c), object(o) {}
    PageContext &context;
    GpkObject *object;
    HtmlRect rect{};
    std::uint32_t kind = ELEMENT_IMAGE;
    bool collects = false;
    GpkObject *tail = nullptr;
    std::vector<GpkObject *> candidates;
};

bool positioned_takeable(const PositionedElement &e, const GpkObject *o) {
    return o && o != e.object && is_free_object(o) && is_writable_object(o);
}

void positioned_link(PositionedElement &e, GpkObject *o, std::uintptr_t mark) {
    o->sel_next = nullptr;
    e.tail->sel_next = o;
    set_chain_mark(o, mark);
    e.tail = o;
}

// A merged object holds the chain's previous object in its first link.
void positioned_merge(PositionedElement &e, GpkObject *o) {
    positioned_link(e, o, reinterpret_cast<std::uintptr_t>(e.tail));
}

// Shapes wholly inside leave the rectangle as it is, so one pass finds them all.
void positioned_merge_shapes_below(PositionedElement &e) {
    for (GpkObject *o = e.object->z_prev; o; o = o->z_prev) {
        HtmlRect r{};
        if (!positioned_takeable(e, o) || !is_shape_object(o) ||
            !positioned_element_rect(e.context, o, r) || !rect_within(r, e.rect))
            continue;
        positioned_merge(e, o);
    }
}

// A merged member can widen the rectangle into members passed over before: start again.
void positioned_merge_group(PositionedElement &e, const GpkGroup *group) {
    for (bool grown = true; grown;) {
        grown = false;
        for (const GpkMember *m = group->members; m && !grown; m = m->next) {
            GpkObject *o = m->object;
            HtmlRect r{};
            if (!positioned_takeable(e, o) || !positioned_element_rect(e.context, o, r) ||
                rect_is_empty(rect_intersection(r, e.rect)))
                continue;
            positioned_merge(e, o);
            HtmlRect before = e.rect;
            rect_add_to_union(e.rect, r);
            grown = !rect_equal(before, e.rect);
        }
    }
}

void positioned_collect_below(PositionedElement &e) {
    for (GpkObject *o = e.object->z_prev; o; o = o->z_prev) {
        HtmlRect r{};
        if (!positioned_takeable(e, o) || !positioned_element_rect(e.context, o, r) ||
            rect_is_empty(rect_intersection(r, e.rect)))
            continue;
        if (rect_within(r, e.rect)) {
            positioned_link(e, o, CHAIN_HEAD_MARK);
        } else {
            positioned_link(e, o, CHAIN_CANDIDATE);
            e.candidates.push_back(o);
        }
    }
}

void positioned_decide_picture(PositionedElement &e, const GpkGroup *group,
                               const std::optional<std::string> &link) {
    const GpkObject *o = e.object;
    std::uint32_t key = POSITIONED_UNSET_KEY;
    std::uint32_t property = o->image ? HtmlImageID(o->image, 0, &key) : 0;
    if (o->shadow) property |= POSITIONED_SHADOW_BIT;
    if (o->definition && !group) {
        if (property & IMAGE_PROPERTY_MEDIA_CLIP) e.kind = ELEMENT_FLASH;
        int file_kind = o->name ? ClassifyLinkedFile(o->name) : LINKED_OTHER;
        if (file_kind != LINKED_OTHER)
            e.kind = file_kind <= LINKED_FLASH ? ELEMENT_FLASH : ELEMENT_MEDIA;
        if (link && link->starts_with("embed ")) e.kind = ELEMENT_MEDIA;
        if (link && link->starts_with("image ")) e.kind = ELEMENT_LINKED_MEDIA;
    }
    if (e.kind == ELEMENT_IMAGE) {
        bool opaque = !(key & POSITIONED_KEY_APPLIES) || save_state().image_extension == ".PNG";
        if ((opaque && !(property & POSITIONED_SHADOW_BIT)) || positioned_animated(o))
            positioned_merge_shapes_below(e);
        else
            e.collects = true;
    } else if ((o->border & BORDER_STYLE_MASK) >= 2) {
        int w = o->line_width;
        e.rect = {e.rect.left + w, e.rect.top + w, e.rect.right - 2 * w - 2,
                  e.rect.bottom - 2 * w - 2};
    }
}

// True when the text goes on as a picture.
bool positioned_decide_text(PositionedElement &e, const std::optional<std::string> &link) {
    const GpkObject *o = e.object;
    bool css = css_build();
    bool html = o->text_kind == TEXT_KIND_HTML;
    if (css && !link && ((o->texture && !html) || o->shadow)) {
        e.kind = ELEMENT_TEXT_BLOCK;
        e.collects = !positioned_animated(o);
        return false;
    }
    if (text_styled_as_picture(o)) {
        e.collects = true;
        return true;
    }
    if (html) {
        e.kind = ELEMENT_TEXT;
        return false;
    }
    bool pictured = o->texture || o->scale_mode != 0 || positioned_scene_coloured(o) ||
                    (css && link && o->shadow);
    if (!pictured) e.kind = ELEMENT_TEXT;
    return pictured;
}

void positioned_decide(PositionedElement &e, const GpkGroup *group) {
    const GpkObject *o = e.object;
    std::optional<std::string> link = positioned_attribute(o, "link");
    switch (GeneratedElementOf(o->type)) {
    case GENERATES_SHAPE:
        // A filled box without a shadow is a coloured block of its own.
        if (o->type == G_BOXFILL && !o->shadow) break;
        e.collects = o->shadow || save_state().image_extension == ".JPG";
        positioned_merge_shapes_below(e);
        break;
    case GENERATES_TEXT:
        if (positioned_decide_text(e, link)) positioned_decide_picture(e, group, link);
        break;
    case GENERATES_PICTURE:
        positioned_decide_picture(e, group, link);
        break;
    case GENERATES_FORM_FIELD:
        e.kind = ELEMENT_FORM_FIELD;
        break;
    case GENERATES_NOTHING:
        break;
    }
}

ElementOutput *positioned_write(PositionedElement &e) {
    PageContext &c = e.context;
    switch (e.kind) {
    case ELEMENT_TEXT:
        return WriteTextElementPositioned(c, e.rect, e.object);
    case ELEMENT_TEXT_BLOCK:
        return WriteTextImageElement(c, e.rect, e.object);
    case ELEMENT_MEDIA:
    case ELEMENT_LINKED_MEDIA:
        return WriteMediaEmbed(c, e.rect, e.rect, e.object);
    case ELEMENT_FLASH:
        return WriteFlashEmbed(c, e.rect, e.rect, e.object);
    case ELEMENT_FORM_FIELD:
        return WriteFormField(c, e.rect, e.rect, e.object);
    default:
        return WritePictureRecord(c, e.rect, e.rect, e.object);
    }
}

} // namespace

bool positioned_element_rect(const PageContext &context, const GpkObject *object, HtmlRect &rect) {
    return GetElementRect(context, object, rect, !css_build());
}

void place_positioned_record(ElementOutput &record, GpkObject *object) {
    if (!css_build()) return;
    record.column = static_cast<std::uint16_t>(record.left & 0xFFFF);
    record.row = static_cast<std::uint16_t>(record.top & 0xFFFF);
    record.owner = record.kind == ELEMENT_FLASH ? object : object->owner;
}

ElementOutput *WriteElementPositioned(PageContext &context, GpkObject *object, GpkGroup *group) {
    if (!object || !context.window || !context.window->gpkList) return nullptr;
    GpkList *list = context.window->gpkList;
    if (!list->selection) start_element_chain(list, object, CHAIN_HEAD_MARK);
    PositionedElement e(context, object);
    if (!positioned_element_rect(context, object, e.rect)) return nullptr;
    for (e.tail = list->selection; e.tail->sel_next;)
        e.tail = e.tail->sel_next;

    positioned_decide(e, group);
    if (group && (e.kind == ELEMENT_IMAGE || e.kind == ELEMENT_TEXT_BLOCK)) {
        positioned_merge_group(e, group);
        e.kind = ELEMENT_IMAGE;
    }
    if (e.collects) positioned_collect_below(e);

    ElementOutput *record = positioned_write(e);
    if (record) place_positioned_record(*record, object);
    for (GpkObject *o : e.candidates)
        if (chain_mark(o) == CHAIN_CANDIDATE) set_chain_mark(o, 0);
    return record;
}
