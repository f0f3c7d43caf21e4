/*
 * Goes through a page's z-order twice, up to prepare the objects and down to write them. The way
 * up must be finished first, because it finds the topmost writable object and the container. On
 * the way down each accepted rectangle widens the content bounds in the save state, and each head
 * starts its own chain before it is written.
 */
#include "htmlgen/page_objects.h"

#include "htmlgen/element_chain.h"
#include "htmlgen/html_rects.h"
#include "htmlgen/page_context.h"
#include "htmlgen/page_lookup.h"
#include "htmlgen/positioned_elements.h"
#include "htmlgen/save_state.h"

#include "app/windows/cpr_win.h"
#include "records/gpk_records.h"
#include "records/graphic_type_codes.h"

#include <cstdint>

namespace {

bool is_page_container(const GpkObject *o) {
    return plain_object_type(o) == G_FIELD &&
           o->field_type == static_cast<std::int32_t>(FIELD_TYPE_CONTAINER);
}

// Fills rect as it tests, so rect can be used only after a true result.
bool takes_object(const PageContext &context, GpkObject *o, HtmlRect &rect) {
    return is_writable_object(o) && is_free_object(o) &&
           positioned_element_rect(context, o, rect) && !rect_is_empty(rect);
}

void write_head(PageContext &context, GpkObject *o, GpkGroup *group) {
    start_element_chain(context.window->gpkList, o, CHAIN_HEAD_MARK);
    WriteElementPositioned(context, o, group);
}

void write_member(PageContext &context, GpkObject *o) {
    HtmlRect rect{};
    if (!takes_object(context, o, rect)) return;
    rect_add_to_union(save_state().content_bounds, rect);
    write_head(context, o, nullptr);
}

// Every later member of the head's container, then the container itself.
void write_container_members(PageContext &context, GpkObject *head) {
    // The walk in WritePageObjects comes to these members again later, and takes_object is the
    // only test between them and a second element.
    GpkObject *owner = head->owner;
    if (!owner) return;
    for (GpkObject *m = head->z_prev; m; m = m->z_prev)
        if (m->owner == owner) write_member(context, m);
    write_member(context, owner);
}

} // namespace

int WritePageObjects(PageContext &context, ContainerMembers members) {
    HtmlPageSettings &p = page_settings();
    GpkList *list = context.window->gpkList;
    context.container = nullptr;
    GpkObject *top = nullptr;
    for (GpkObject *o = list->first; o; o = o->z_next) {
        if (is_writable_object(o)) {
            // With several containers the topmost one stays in the context, since this walk goes
            // upward.
            if (is_page_container(o)) context.container = o, p.form_flags |= FORM_FLAG_CONTAINER;
            top = o;
        }
        o->sel_prev = o->sel_next = nullptr;
    }
    for (GpkObject *o = top; o; o = o->z_prev) {
        HtmlRect rect{};
        if (!takes_object(context, o, rect)) continue;
        // The bounds grow before the preload script may take the head, so a picture taken that way
        // still counts.
        rect_add_to_union(save_state().content_bounds, rect);
        set_chain_mark(o, CHAIN_HEAD_MARK);
        GpkObject *head = o;
        GpkGroup *group = FindGroupContaining(context.window, o, nullptr);
        // A preloaded stack may take the head, leaving nothing more to write for it.
        if (group) p.scene_script += WriteImagePreloadScript(context, rect, group, head);
        if (!head) continue;
        write_head(context, head, group);
        if (members == ContainerMembers::WithHead) write_container_members(context, head);
    }
    // Drops the chain that the last written element left behind.
    list->selection = nullptr;
    return 0;
}
