/*
 * Lines up the selected canvas entries on one side of the first entry, and moves a selection to
 * the top or bottom of the stacking order. An entry is an object or a group, told apart by its
 * leading record code. AlignSelection collects the entries, measures each in page units and shifts
 * it by its distance from the first. RaiseSelection and LowerSelection share one routine, which
 * breaks groups up into their members and restacks them one by one.
 */
#include "canvas/editing/alignment.h"

#include "app/windows/cpr_win.h"
#include "canvas/editing/groups.h"
#include "canvas/editing/script_events.h"
#include "canvas/editing/selection.h"
#include "canvas/editing/status_panes.h"
#include "canvas/editing_seams.h"
#include "canvas/undo_records.h"
#include "records/gpk_records.h"

#include <QWidget>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

enum AlignSide { ALIGN_NONE = 0, ALIGN_LEFT = 1, ALIGN_RIGHT = 2, ALIGN_TOP = 3, ALIGN_BOTTOM = 4 };

// The match is exact and case-sensitive. "Left", a null pointer or an unknown word gives
// ALIGN_NONE, and AlignSelection then returns 0 before it changes anything.
AlignSide side_of_word(const char *word) {
    if (!word) return ALIGN_NONE;
    if (std::strcmp(word, "left") == 0) return ALIGN_LEFT;
    if (std::strcmp(word, "right") == 0) return ALIGN_RIGHT;
    if (std::strcmp(word, "top") == 0) return ALIGN_TOP;
    if (std::strcmp(word, "bottom") == 0) return ALIGN_BOTTOM;
    return ALIGN_NONE;
}

// Entries are untyped pointers, and the 16-bit code at their start decides whether one may be cast
// to GpkGroup or to GpkObject. The casts below depend on this test.
bool is_group_entry(const void *entry) {
    return *static_cast<const std::uint16_t *>(entry) == RECORD_GROUP;
}

// Page units: an object's bounds normalised, a group's rectangle.
void entry_rect(CPR_WIN *window, void *entry, std::int32_t *r) {
    if (is_group_entry(entry)) {
        GetGroupRect(window, static_cast<GpkGroup *>(entry), r, GROUP_RECT_ALL);
        return;
    }
    int left, top, right, bottom;
    GetObjectBounds(window, static_cast<GpkObject *>(entry), &left, &top, &right, &bottom);
    // The corners are put in order so that r[0] and r[1] are the left and top whichever way round
    // the bounds came.
    r[0] = std::min(left, right), r[1] = std::min(top, bottom);
    r[2] = std::max(left, right), r[3] = std::max(top, bottom);
    window->UnscaleRect(r);
}

void move_entry(CPR_WIN *window, void *entry, int dx, int dy) {
    if (!is_group_entry(entry)) {
        MoveCanvasObject(window, static_cast<GpkObject *>(entry), dx, dy);
        return;
    }
    for (GpkMember *m = static_cast<GpkGroup *>(entry)->members; m; m = m->next)
        MoveCanvasObject(window, m->object, dx, dy);
}

// The selection's entries, or a group selected alone's members, in list order.
std::vector<void *> alignment_entries(CPR_WIN *window) {
    std::vector<void *> entries;
    void *head = window->gpkList->selection;
    // With one entry there is nothing to align it to, unless it is a group: then its members are
    // aligned among themselves. A single plain object gives an empty list, which AlignSelection
    // answers with 0.
    if (head && !NextSelectionEntry(head)) {
        if (!is_group_entry(head)) return entries;
        for (GpkMember *m = static_cast<GpkGroup *>(head)->members; m; m = m->next)
            entries.push_back(m->object);
        return entries;
    }
    for (void *s = head; s; s = NextSelectionEntry(s))
        entries.push_back(s);
    return entries;
}

// Each selected object and group member, in selection order.
std::vector<GpkObject *> restacked_objects(CPR_WIN *window) {
    std::vector<GpkObject *> objects;
    for (void *s = window->gpkList->selection; s; s = NextSelectionEntry(s)) {
        if (!is_group_entry(s)) {
            objects.push_back(static_cast<GpkObject *>(s));
            continue;
        }
        for (GpkMember *m = static_cast<GpkGroup *>(s)->members; m; m = m->next)
            objects.push_back(m->object);
    }
    return objects;
}

void restack(CPR_WIN *window, bool raise) {
    if (!window->gpkList) return;
    RepaintSelection(window);
    // The objects are gathered before the first is moved, so the walk does not depend on links
    // that restacking may change. Each goes to the very end in turn, so the last one of the
    // selection ends up outermost.
    for (GpkObject *o : restacked_objects(window)) {
        MarkCanvasChanged(window);
        if (raise)
            RaiseObjectToTop(window, o);
        else
            LowerObjectToBottom(window, o);
    }
    RepaintSelection(window);
    if (window->view) window->view->repaint();
}

} // namespace

int AlignSelection(CPR_WIN *window, const char *word) {
    if (!window->gpkList || !window->gpkList->selection) return 0;
    const AlignSide side = side_of_word(word);
    if (side == ALIGN_NONE) return 0;
    const std::vector<void *> entries = alignment_entries(window);
    if (entries.empty()) return 0;
    // Aligned places are exact, not on the grid.
    const int saved_snap = window->gridOn;
    // The early returns all come before this line, so the saved setting is put back on every
    // return that follows it.
    window->gridOn = 0;
    std::int32_t reference[4];
    // The first entry is measured once and never moved; the loop starts at index 1.
    entry_rect(window, entries.front(), reference);
    SendEditEvent(window, "align");
    for (std::size_t i = 1; i < entries.size(); ++i) {
        std::int32_t r[4];
        entry_rect(window, entries[i], r);
        int dx = 0, dy = 0;
        switch (side) {
        case ALIGN_LEFT:
            // With the reference's left side at 100 and this entry's at 140, dx is -40 and dy
            // stays 0.
            dx = reference[0] - r[0];
            break;
        case ALIGN_RIGHT:
            dx = reference[2] - r[2];
            break;
        case ALIGN_TOP:
            dy = reference[1] - r[1];
            break;
        case ALIGN_BOTTOM:
            dy = reference[3] - r[3];
            break;
        case ALIGN_NONE:
            break;
        }
        move_entry(window, entries[i], dx, dy);
    }
    window->gridOn = saved_snap;
    ShowSelectionStatus(window, nullptr);
    return 1;
}

void RaiseSelection(CPR_WIN *window) {
    restack(window, true);
}

void LowerSelection(CPR_WIN *window) {
    restack(window, false);
}
