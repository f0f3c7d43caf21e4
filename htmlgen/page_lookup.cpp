/*
 * Finds pages and groups by walking lists from the front, answers a miss with null or 0, and cuts
 * single objects out of the selection chain.
 */
#include "htmlgen/page_lookup.h"

#include "htmlgen/attributes.h"
#include "htmlgen/host_exports.h"
#include "htmlgen/save_state.h"

#include "app/windows/cpr_win.h"
#include "records/gpk_records.h"

Symbol *GetPageObject(Symbol *object, int n) {
    if (!object) return nullptr;
    SlotPacket *packet = KelGetSlotPkt(object, "page???", n);
    // A missing slot can show as a null packet or as the nil packet, so both are ruled out before
    // the value is read.
    if (!packet || packet == nil_slot_packet() || !packet->value || packet->value == NOSYM)
        return nullptr;
    return packet->value;
}

int FindPageByTitle(std::string_view title) {
    const HtmlSaveState &s = save_state();
    for (int n = 1; n <= s.page_count; ++n) {
        Symbol *page = page_object(n);
        if (!page || (page->value.string && std::string_view(page->value.string) == "unknown"))
            continue;
        Symbol *value = KelGetAttr(page, "title");
        // A null string counts as empty here, so an empty title finds the first page whose title
        // is empty.
        if (value && value->type == TYPE_CHAR && !(value->flags & FLAG_LOGICAL) &&
            std::string_view(value->value.string ? value->value.string : "") == title)
            return n;
    }
    return 0;
}

GpkGroup *FindGroupContaining(const CPR_WIN *window, const GpkObject *member,
                              const GpkGroup *excluded) {
    if (!window || !window->gpkList) return nullptr;
    for (GpkGroup *g = window->gpkList->groups; g; g = g->next) {
        if (g->state != OBJECT_LIVE || g == excluded) continue;
        for (const GpkMember *m = g->members; m; m = m->next)
            if (m->object == member) return g;
    }
    return nullptr;
}

void UnlinkChainedObject(CPR_WIN *window, GpkObject *object) {
    if (!window || !window->gpkList || !window->gpkList->selection) return;
    // The walk holds the address of the link, so the head and later entries are cut alike: in A,
    // B, C, taking out B makes A's link point to C.
    GpkObject **link = &window->gpkList->selection;
    while (*link && *link != object)
        link = &(*link)->sel_next;
    if (*link) *link = object->sel_next;
    object->sel_next = nullptr;
}
