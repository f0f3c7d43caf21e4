// The verbs of the window command language that act on a canvas window's objects: selecting,
// locking, hiding and showing them, the antialias level, the current drawing style and undo
// recording; and the one entry through which the window layer reaches every canvas verb.
#include "canvas/object_commands.h"

#include "app/windows/cpr_win.h"
#include "app/windows/window_commands.h"
#include "app/windows/window_verbs.h"
#include "canvas/canvas_hits.h"
#include "canvas/definition_attributes.h"
#include "canvas/definition_slots.h"
#include "canvas/drawing_style.h"
#include "canvas/editing_hooks.h"
#include "canvas/editing_seams.h"
#include "canvas/gpk_objects.h"
#include "canvas/graphic_types.h"
#include "canvas/page_commands.h"
#include "canvas/schedule_commands.h"
#include "canvas/set_commands.h"
#include "canvas/undo_records.h"
#include "records/gpk_records.h"

#include "engine/kelgen.h"

#include <QWidget>

#include <cstdlib>
#include <cstring>
#include <set>

namespace {

constexpr int TOOL_SELECT_CODE = 17;

// Select all and the four select words use this test. Inverting the selection has a looser one of
// its own: it also takes objects that are LOCK_LOCKED and refuses only LOCK_FAKE.
bool is_eligible(const GpkObject *o) {
    return o->state == OBJECT_LIVE && o->lock == LOCK_NONE && !o->hidden;
}

// The window's procedure hears "select" as after a selection made with the mouse.
void send_select_event(CPR_WIN *w, GpkObject *object) {
    // The hook runs while the window holds the select tool's code, and the tool in use is put back
    // afterwards, so a command never changes the user's tool.
    int tool = w->tool;
    w->tool = TOOL_SELECT_CODE;
    EditingHooks().sendToolEvent(w, object, 0, 0);
    w->tool = tool;
}

// Answers 0 only when the window has no object list; an empty list counts as done. With objects A,
// B and C and only B selected, A and C end up selected.
int select_invert(CPR_WIN *w) {
    GpkList *list = w->gpkList;
    if (!list) return 0;
    if (!list->first) return 1;
    // The old selection must be noted before ClearSelection, because the loop below can no longer
    // read it from the list. Only addresses are kept and compared.
    std::set<const void *> was;
    for (void *s = list->selection; s; s = NextSelected(s))
        was.insert(s);
    ClearSelection(w);
    for (GpkObject *o = list->first; o; o = o->z_next)
        if (!was.count(o) && o->state == OBJECT_LIVE && !o->hidden && o->lock != LOCK_FAKE)
            AddItemToSelection(w, o, true);
    send_select_event(w, nullptr);
    return 1;
}

// Selects within one level of ownership. If a raised container is the sole selected item, the
// objects it owns are taken; otherwise container stays null and only objects without an owner
// match.
int select_all(CPR_WIN *w) {
    GpkList *list = w->gpkList;
    if (!list) return 0;
    GpkObject *container = nullptr;
    // The head is read before the selection is cleared. NextSelected giving null proves that it is
    // the only item, and the record kind is tested before the fields that belong to objects alone.
    auto *head = list->selection;
    if (head && !NextSelected(head) && head->kind == RECORD_OBJECT &&
        head->field_type == FIELD_TYPE_CONTAINER && head->raised)
        container = head;
    ClearSelection(w);
    for (GpkObject *o = list->first; o; o = o->z_next) {
        if (o->owner != container || !is_eligible(o)) continue;
        // Once a group counts as selected, its remaining members are passed over, so a group of
        // three is not added three times.
        GpkGroup *group = FindGroupOfObject(w, o);
        if (group && IsObjectSelected2(w, group)) continue;
        AddItemToSelection(w, o, false);
    }
    send_select_event(w, nullptr);
    return 1;
}

// Selected items are either objects or groups, and both begin with a 16-bit kind word, which is
// read before the pointer is cast. A group without members gives null.
GpkObject *first_member_or_object(void *item) {
    if (*static_cast<std::uint16_t *>(item) == RECORD_OBJECT) return static_cast<GpkObject *>(item);
    GpkMember *m = static_cast<GpkGroup *>(item)->members;
    return m ? m->object : nullptr;
}

// The list runs from the bottom object at first to the top one at last. An unknown word, or no
// eligible object in the wanted direction, leaves found null: the answer is 0 and the selection
// stays as it was.
int select_word(CPR_WIN *w, const char *word) {
    GpkList *list = w->gpkList;
    if (!list || !list->first) return 0;
    GpkObject *found = nullptr;
    if (std::strcmp(word, "bottom") == 0) {
        for (GpkObject *o = list->first; o && !found; o = o->z_next)
            if (is_eligible(o)) found = o;
    } else if (std::strcmp(word, "top") == 0) {
        for (GpkObject *o = list->last; o && !found; o = o->z_prev)
            if (is_eligible(o)) found = o;
    } else if (std::strcmp(word, "below") == 0 || std::strcmp(word, "above") == 0) {
        if (!list->selection) return 0;
        GpkObject *start = first_member_or_object(list->selection);
        // The second letter tells the two words apart: "below" has an e there, "above" a b.
        bool down = word[1] == 'e';
        // The walk starts at the neighbour, so the selected object itself is never found, and it
        // steps over locked, hidden and dead objects until one is eligible.
        for (GpkObject *o = start ? (down ? start->z_prev : start->z_next) : nullptr; o && !found;
             o = down ? o->z_prev : o->z_next)
            if (is_eligible(o)) found = o;
    }
    if (!found) return 0;
    ClearSelection(w);
    AddItemToSelection(w, found, true);
    send_select_event(w, found);
    return 1;
}

void clear_lock_slot(GpkObject *o) {
    if (is_definition(o->definition)) remove_first_value(o->definition, "lock");
}

// The words "fake" and "containers" change only the lock field, so nothing of them reaches the
// definition. An unknown word changes nothing and still answers 1.
int lock_verb(CPR_WIN *w, const char *word) {
    GpkList *list = w->gpkList;
    if (!list) return 0;
    for (GpkObject *o = list->first; o; o = o->z_next) {
        if (o->state != OBJECT_LIVE) continue;
        if (std::strcmp(word, "fake") == 0) o->lock = LOCK_FAKE;
        if (std::strcmp(word, "containers") == 0 && o->field_type == FIELD_TYPE_CONTAINER)
            o->lock = LOCK_FAKE;
        // "lock all" locks: the lock word and the definition's "lock" slot say so.
        if (std::strcmp(word, "all") == 0 && o->lock != LOCK_FAKE) {
            o->lock = LOCK_LOCKED;
            if (is_definition(o->definition)) {
                remove_first_value(o->definition, "lock");
                set_char_slot(o->definition, "lock", "yes");
            }
        }
    }
    return 1;
}

// "all" frees ordinary locks and clears their slot but leaves LOCK_FAKE alone; only "fake", or
// "containers" for container fields, lifts that one.
int unlock_verb(CPR_WIN *w, const char *word) {
    GpkList *list = w->gpkList;
    if (!list) return 0;
    for (GpkObject *o = list->first; o; o = o->z_next) {
        if (o->state != OBJECT_LIVE) continue;
        if (std::strcmp(word, "all") == 0 && o->lock != LOCK_FAKE) {
            o->lock = LOCK_NONE;
            clear_lock_slot(o);
        }
        if (std::strcmp(word, "fake") == 0 && o->lock == LOCK_FAKE) o->lock = LOCK_NONE;
        if (std::strcmp(word, "containers") == 0 && o->field_type == FIELD_TYPE_CONTAINER &&
            o->lock == LOCK_FAKE)
            o->lock = LOCK_NONE;
    }
    return 1;
}

int show_all(CPR_WIN *w) {
    GpkList *list = w->gpkList;
    if (!list) return 0;
    for (GpkObject *o = list->first; o; o = o->z_next) {
        // Objects under a fake lock stay hidden, even though they are live.
        if (o->state != OBJECT_LIVE || !o->hidden || o->lock == LOCK_FAKE) continue;
        o->hidden = 0;
        // The "status" slot goes together with the flag, so the definition does not keep a value
        // that the shown object no longer has.
        if (is_definition(o->definition)) remove_first_value(o->definition, "status");
        InvalidateObject(w, o);
    }
    return 1;
}

// Finds the first object, from the bottom up, whose definition has this name. A name that matches
// nothing still answers 1; 0 means only that the window has no list.
int canvas_hide_or_show(CPR_WIN *w, const char *name, bool hide) {
    GpkList *list = w->gpkList;
    if (!list) return 0;
    GpkObject *found = nullptr;
    for (GpkObject *o = list->first; o && !found; o = o->z_next) {
        const char *own = is_definition(o->definition) ? get_symbol_name(o->definition) : nullptr;
        if (own && std::strcmp(own, name) == 0) found = o;
    }
    if (!found) return 1;
    ClearSelection(w);
    SetObjectHidden(w, found, hide);
    // After hiding, nothing is selected. After showing, a container is raised to the top instead
    // of being selected, while other objects become the selection.
    if (!hide) {
        if (found->field_type == FIELD_TYPE_CONTAINER)
            RaiseObjectToTop(w, found);
        else
            AddItemToSelection(w, found, true);
    }
    QWidget *design_view = found->side == SIDE_PANEL ? w->panelView : w->activeView;
    if (design_view) design_view->update();
    return 1;
}

int antialias_verb(CPR_WIN *w, const char *text, const char *number) {
    if (!w->gpkList) return 0;
    // The number is read with atoi, so text that is not a number sets the level to 0. Image
    // objects are then sent the whole command text.
    w->antialias = std::atoi(number);
    for (GpkObject *o = w->gpkList->first; o; o = o->z_next)
        if (shape_of(o->type) == G_IMAGE) SendGpkMess(w, o, text, 0);
    return 1;
}

int set_undo(CPR_WIN *w, const char *word) {
    GpkList *list = w->gpkList;
    if (!list) return 1;
    if (std::strcmp(word, "on") == 0) {
        list->undo_enabled = 1;
    } else {
        // Any word but "on" turns recording off. The records are cleared only if it was on, so a
        // second "off" finds nothing to do.
        if (list->undo_enabled) ClearUndoList(w);
        list->undo_enabled = 0;
    }
    return 1;
}

int line_style_name(CPR_WIN *w, const char *text) {
    int code = LineStyleFromName(w, text);
    // A negative code means an unknown style name; the 0 returned leaves the current style
    // untouched.
    if (code < 0) return 0;
    SetCurrentStyleAll(w, G_LINE_TYPE, nullptr, code, nullptr);
    return 1;
}

int line_distance(CPR_WIN *w, const char *number) {
    int n = 0;
    if (!ReadDecimal(number, n)) return 0;
    if (!w->gpkList) InitGpkList(w);
    // The distance is kept in one byte, so only the low eight bits survive: 300 is stored as 44.
    // The list is made first if needed, since the setting lives in it.
    w->gpkList->line_distance = std::uint8_t(n & 0xFF);
    return 1;
}

int style_color(CPR_WIN *w, const char *text, const char *colour) {
    // The first letter of the command decides: one that starts with t sets the text colour, others
    // the drawing colour.
    std::uint32_t item = text[0] == 't' ? G_TEXTCOLOR : G_COLOR;
    SetCurrentStyleAll(w, item, colour, 0, nullptr);
    return 1;
}

// Routes a parsed verb to its function; 1 means done and 0 means refused or not known here. Some
// verbs take the parsed argument, while others take the whole command text and read it themselves.
int canvas_layer_verb(CPR_WIN *w, LayerVerb verb, const char *text, const char *argument) {
    switch (verb) {
    case LayerVerb::SelectInvert:
        return select_invert(w);
    case LayerVerb::SelectAll:
        return select_all(w);
    case LayerVerb::SelectWord:
        return select_word(w, argument);
    case LayerVerb::Lock:
        return lock_verb(w, argument);
    case LayerVerb::Unlock:
        return unlock_verb(w, argument);
    case LayerVerb::ShowAll:
        return show_all(w);
    case LayerVerb::CanvasHide:
    case LayerVerb::CanvasShow:
        return canvas_hide_or_show(w, argument, verb == LayerVerb::CanvasHide);
    case LayerVerb::Antialias:
        return antialias_verb(w, text, argument);
    case LayerVerb::Align:
        return EditingHooks().alignSelection(w, argument);
    case LayerVerb::PageFgc:
    case LayerVerb::PageBgc:
    case LayerVerb::PageBackground:
    case LayerVerb::PageGradient:
    case LayerVerb::PageTile:
    case LayerVerb::StyleClass:
    case LayerVerb::UpdateStyle:
        return PageLayerCommand(w, verb, argument);
    case LayerVerb::SetUndo:
        return set_undo(w, argument);
    case LayerVerb::SetBlocks:
        return ApplySetCommands(w, text);
    case LayerVerb::LineStyleName:
        return line_style_name(w, text);
    case LayerVerb::SetGrid:
        return SetGridCommand(w, text);
    case LayerVerb::LineDistance:
        return line_distance(w, argument);
    case LayerVerb::StyleColor:
        return style_color(w, text, argument);
    case LayerVerb::Group:
        // The grouping hooks' outcome is not passed on, so these verbs answer 1 whatever the
        // selection held.
        EditingHooks().groupSelection(w);
        return 1;
    case LayerVerb::Ungroup:
        EditingHooks().ungroupSelection(w);
        return 1;
    case LayerVerb::EndTextEditing:
        EndTextEditing(w);
        return 1;
    case LayerVerb::Erase:
        return w->Erase();
    case LayerVerb::Reorder:
        return EditingHooks().parseSortOrder(w, text);
    case LayerVerb::ImageSchedule:
        return ScheduleImageCommand(w, text);
    case LayerVerb::AviSchedule:
        return ScheduleAviCommand(w, text);
    }
    return 0;
}

} // namespace

// Must run before the window layer sends its first canvas verb, since this hook is its way to the
// functions above, which are private to the file.
void InstallCanvasCommands() {
    CommandHooks().layerVerb = canvas_layer_verb;
}
