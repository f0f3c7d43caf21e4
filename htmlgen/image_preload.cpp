// A stack of grouped pictures at one rectangle is one element whose picture the page swaps
// (rollovers, picture sequences): the topmost member is written, the others at the same
// rectangle are rendered into the script array "Img<serial>", with the objects beneath the
// stack painted into each; other members of the group are written hidden and listed, for the
// script to show them with the stack.
#include "htmlgen/positioned_elements.h"

#include "htmlgen/canonical_url.h"
#include "htmlgen/element_chain.h"
#include "htmlgen/element_output.h"
#include "htmlgen/html_rects.h"
#include "htmlgen/image_element.h"
#include "htmlgen/page_context.h"
#include "htmlgen/page_lookup.h"
#include "htmlgen/picture_records.h"
#include "htmlgen/save_state.h"
#include "htmlgen/text_helpers.h"

#include "app/windows/cpr_win.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

bool preload_lists(const GpkGroup *group, const GpkObject *o) {
    for (const GpkMember *m = group->members; m; m = m->next)
        if (m->object == o) return true;
    return false;
}

bool preload_takeable(const GpkObject *o) {
    return is_free_object(o) && is_writable_object(o);
}

bool preload_stackable(const GpkObject *o) {
    std::uint32_t t = plain_object_type(o);
    return t == G_IMAGE || t == G_BOX || t == G_CIRCLE || t == G_TEXT;
}

// The other members at exactly the rectangle become candidates.
std::vector<GpkObject *> preload_candidates(const PageContext &context, const HtmlRect &rect,
                                            const GpkGroup *group, const GpkObject *first) {
    std::vector<GpkObject *> candidates;
    for (const GpkMember *m = group->members; m; m = m->next) {
        GpkObject *o = m->object;
        HtmlRect r{};
        if (!o || o == first || !preload_takeable(o) || !preload_stackable(o) ||
            !positioned_element_rect(context, o, r) || !rect_equal(r, rect))
            continue;
        set_chain_mark(o, CHAIN_CANDIDATE);
        candidates.push_back(o);
    }
    return candidates;
}

// The free objects beneath the stack that show through its pictures.
std::vector<GpkObject *> preload_overlay(const PageContext &context, const HtmlRect &rect,
                                         const GpkObject *first) {
    std::vector<GpkObject *> overlay;
    for (GpkObject *o = first->z_prev; o; o = o->z_prev) {
        HtmlRect r{};
        if (preload_takeable(o) && positioned_element_rect(context, o, r) &&
            !rect_is_empty(rect_intersection(r, rect)))
            overlay.push_back(o);
    }
    return overlay;
}

// The head alone, then the overlay; linked again for every picture, since the hidden members
// written between them head chains of their own.
void preload_head_chain(GpkList *list, GpkObject *head, std::uintptr_t mark,
                        const std::vector<GpkObject *> *overlay) {
    start_element_chain(list, head, mark);
    if (!overlay) return;
    GpkObject *previous = head;
    for (GpkObject *o : *overlay) {
        previous->sel_next = o;
        previous = o;
    }
    previous->sel_next = nullptr;
}

bool preload_overlay_attached(const GpkObject *first) {
    std::uint32_t t = plain_object_type(first);
    if (t == G_TEXT || save_state().image_extension != ".GIF") return true;
    if (t != G_IMAGE) return false;
    std::string name = first->name ? lower_ascii(first->name) : "";
    return !name.ends_with(".gif");
}

int preload_border_width(const GpkObject *o) {
    return plain_object_type(o) == G_IMAGE && (o->border & BORDER_STYLE_MASK) > 1 ? o->line_width
                                                                                  : 0;
}

std::string preload_canonical(std::string name) {
    CanonicalizeUrl(name, page_settings().base_flags & BASE_DATA);
    return name;
}

bool preload_shows_picture(const ElementOutput *record) {
    return record && (record->kind == ELEMENT_IMAGE || record->kind == ELEMENT_BITMAP) &&
           record->variants.count(save_state().scene_view);
}

} // namespace

std::string WriteImagePreloadScript(PageContext &context, const HtmlRect &rect, GpkGroup *group,
                                    GpkObject *&first) {
    if (!group || !first || !context.window || !context.window->gpkList) return {};
    GpkList *list = context.window->gpkList;
    std::vector<GpkObject *> candidates = preload_candidates(context, rect, group, first);
    if (candidates.empty()) return {};
    std::vector<GpkObject *> overlay = preload_overlay(context, rect, first);

    std::uintptr_t first_mark = chain_mark(first);
    preload_head_chain(list, first, CHAIN_PRELOAD_HEAD,
                       preload_overlay_attached(first) ? &overlay : nullptr);
    int w = preload_border_width(first);
    HtmlRect inner{rect.left + w, rect.top + w, rect.right - w, rect.bottom - w};
    ElementOutput *record = WritePictureRecord(context, inner, rect, first);
    if (!preload_shows_picture(record)) {
        // No array: the stack's members are written as elements of their own, the first one
        // by the caller.
        if (record && !context.elements.empty() && context.elements.back().get() == record)
            context.elements.pop_back();
        for (GpkObject *o : candidates)
            set_chain_mark(o, 0);
        start_element_chain(list, first, first_mark);
        return {};
    }

    place_positioned_record(*record, first);
    const std::string array = "Img" + std::to_string(record->serial);
    std::string declarations, group_text;
    int pictures = 0;
    for (GpkObject *o = first->z_prev; o; o = o->z_prev) {
        if (chain_mark(o) == CHAIN_CANDIDATE) {
            preload_head_chain(list, o, CHAIN_STACK_MEMBER, &overlay);
            int keep_full = 0;
            std::string name = WriteImageElement(context, rect, w == 0, keep_full);
            set_chain_mark(o, CHAIN_HEAD_MARK);
            if (name.empty() || name == "&nbsp;") continue;
            std::string index = std::to_string(pictures++);
            declarations += "\n\t" + array + "[" + index + "]=new Image();" + array + "[" + index +
                            "].src='" + preload_canonical(name) + "';";
        } else if (preload_takeable(o) && preload_lists(group, o)) {
            start_element_chain(list, o, CHAIN_HEAD_MARK);
            ElementOutput *hidden =
                WriteElementPositioned(context, o, FindGroupContaining(context.window, o, group));
            if (!hidden) continue;
            hidden->initially_hidden = true;
            if (!group_text.empty()) group_text += ',';
            group_text += std::to_string(hidden->serial);
        }
    }
    // Candidates above the first object were not visited: they are free again.
    for (GpkObject *o : candidates)
        if (chain_mark(o) == CHAIN_CANDIDATE) set_chain_mark(o, 0);
    start_element_chain(list, first, CHAIN_PRELOAD_HEAD);
    first = nullptr;

    std::string out =
        "\n\t" + array + "={max:" + std::to_string(std::max(pictures - 1, 0)) + ",pos:0";
    if (!group_text.empty()) out += ",grp:'" + group_text + "'";
    out += "};";
    out += declarations;
    return out;
}
