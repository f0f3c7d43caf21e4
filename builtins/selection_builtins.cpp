#include "builtins/selection_builtins.h"

#include "app/windows/cpr_win.h"
#include "app/windows/window_list.h"
#include "builtins/builtin_arguments.h"
#include "builtins/canvas_object_seams.h"
#include "builtins/canvas_restack.h"
#include "canvas/definition_attributes.h"
#include "canvas/definition_slots.h"
#include "canvas/definition_writers.h"
#include "canvas/editing/groups.h"
#include "canvas/editing/script_events.h"
#include "canvas/editing/selection.h"
#include "canvas/editing_hooks.h"
#include "canvas/editing_seams.h"
#include "canvas/set_commands.h"
#include "canvas/text_element.h"
#include "platform/gui/input_state.h"
#include "platform/gui/message_ids.h"
#include "records/gpk_records.h"

#include "engine/kelgen.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

constexpr char STYLECLASS_PREFIX[] = "styleclass ";
constexpr int STYLECLASS_PREFIX_LENGTH = 11;

bool is_group_entry(const void *entry) {
    return *static_cast<const std::uint16_t *>(entry) == RECORD_GROUP;
}

// The objects that count as selected: the selection list's objects and the members of its
// groups, gathered once for a command.
class SelectedObjects {
public:
    explicit SelectedObjects(const CPR_WIN *w) {
        for (void *s = w->gpkList->selection; s; s = NextSelectionEntry(s)) {
            if (!is_group_entry(s)) {
                objects_.push_back(static_cast<GpkObject *>(s));
                continue;
            }
            for (GpkMember *m = static_cast<GpkGroup *>(s)->members; m; m = m->next)
                objects_.push_back(m->object);
        }
        std::sort(objects_.begin(), objects_.end());
    }
    bool contains(const GpkObject *o) const {
        return std::binary_search(objects_.begin(), objects_.end(), o);
    }

private:
    std::vector<const GpkObject *> objects_; // sorted by address
};

// The objects a z-order move relinks, repainted once it is done.
struct ZOrderMove {
    CPR_WIN *w;
    std::vector<GpkObject *> moved;

    void above(GpkObject *o, GpkObject *below) {
        LinkObjectAbove(w->gpkList, o, below);
        moved.push_back(o);
    }
    void below(GpkObject *o, GpkObject *anchor) { above(o, anchor->z_prev); }
    ~ZOrderMove() { FinishRestacking(w, moved); }
};

void raise_top(CPR_WIN *w) {
    const SelectedObjects selected(w);
    ZOrderMove move{w, {}};
    GpkObject *anchor = w->gpkList->last;
    for (GpkObject *o = w->gpkList->last, *next = nullptr; o && anchor; o = next) {
        next = o->z_prev;
        if (!selected.contains(o)) continue;
        if (o == anchor)
            anchor = o->z_prev;
        else
            move.above(o, anchor);
    }
}

void raise_level(CPR_WIN *w) {
    const SelectedObjects selected(w);
    ZOrderMove move{w, {}};
    for (GpkObject *o = w->gpkList->last, *next = nullptr; o; o = next) {
        next = o->z_prev;
        GpkObject *upper = o->z_next;
        if (upper && selected.contains(o) && !selected.contains(upper)) move.above(o, upper);
    }
}

void lower_bottom(CPR_WIN *w) {
    const SelectedObjects selected(w);
    ZOrderMove move{w, {}};
    GpkObject *anchor = w->gpkList->first;
    for (GpkObject *o = w->gpkList->first, *next = nullptr; o && anchor; o = next) {
        next = o->z_next;
        if (!selected.contains(o)) continue;
        if (o == anchor)
            anchor = o->z_next;
        else
            move.below(o, anchor);
    }
}

void lower_level(CPR_WIN *w) {
    const SelectedObjects selected(w);
    ZOrderMove move{w, {}};
    for (GpkObject *o = w->gpkList->first, *next = nullptr; o; o = next) {
        next = o->z_next;
        GpkObject *lower = o->z_prev;
        if (lower && selected.contains(o) && !selected.contains(lower)) move.below(o, lower);
    }
}

// 1 when the command was a z-order move.
int move_in_z_order(CPR_WIN *w, const char *command) {
    void (*move)(CPR_WIN *) = nullptr;
    if (std::strcmp(command, "raise top") == 0) move = raise_top;
    if (std::strcmp(command, "raise level") == 0) move = raise_level;
    if (std::strcmp(command, "lower bottom") == 0) move = lower_bottom;
    if (std::strcmp(command, "lower level") == 0) move = lower_level;
    if (!move) return 0;
    SendEditEvent(w, "order");
    move(w);
    return 1;
}

bool may_hide(const GpkObject *o) {
    return o->state == OBJECT_LIVE && o->lock != LOCK_FAKE && !o->hidden;
}

void hide_object(CPR_WIN *w, GpkObject *o) {
    o->hidden = 1;
    if (is_definition(o->definition)) set_char_slot(o->definition, "status", "hide");
    InvalidateObject(w, o);
}

GpkObject *hide_anchor(CPR_WIN *w) {
    void *first = w->gpkList->selection;
    if (!first || !is_group_entry(first)) return static_cast<GpkObject *>(first);
    GpkMember *m = static_cast<GpkGroup *>(first)->members;
    return m ? m->object : nullptr;
}

Symbol *hide_round_selection(CPR_WIN *w, const char *command) {
    const bool above = std::strcmp(command, "hide above") == 0;
    const bool below = std::strcmp(command, "hide below") == 0;
    GpkList *list = w->gpkList;
    if (!list->first) return YESSYM;
    if (!above && !below) {
        const SelectedObjects selected(w);
        for (GpkObject *o = list->first; o; o = o->z_next)
            if (may_hide(o) && !selected.contains(o)) hide_object(w, o);
        return YESSYM;
    }
    if (!list->selection) return NOSYM;
    GpkObject *anchor = hide_anchor(w);
    // An anchor that cannot be hidden against is no place to start or stop at.
    if (!anchor || anchor->state != OBJECT_LIVE || anchor->lock == LOCK_FAKE) return YESSYM;
    bool past_anchor = false;
    for (GpkObject *o = list->first, *next = nullptr; o; o = next) {
        next = o->z_next;
        if (o == anchor) {
            if (below) break;
            past_anchor = true;
            continue;
        }
        if (may_hide(o) && past_anchor == above) hide_object(w, o);
    }
    return YESSYM;
}

Symbol *apply_style_class(CPR_WIN *w, const char *rest) {
    bool shift = std::strncmp(rest, "shift", 5) == 0 && (rest[5] == ' ' || rest[5] == '\0');
    const char *name = shift ? rest + (rest[5] ? 6 : 5) : rest;
    if (GetKeyState(VK_SHIFT) & 0x8000) shift = !shift;
    const SelectedObjects selected(w);
    Symbol *style_class = nullptr;
    if (*name) {
        style_class = find_variable(name);
        if (!style_class || style_class == nil_symbol()) return NOSYM;
    }
    for (GpkObject *o = w->gpkList->first, *next = nullptr; o; o = next) {
        next = o->z_next;
        if (!selected.contains(o)) continue;
        if (style_class) {
            EditingHooks().applyStyleClass(w, o->definition, o, style_class, shift ? 1 : 0);
            continue;
        }
        if (!o->styleclass) continue;
        o->styleclass = nullptr;
        DeleteSlot(o->definition, "styleclass");
        if (shift)
            WriteObjectStyleSlots(w, o->definition, o);
        else
            ApplyDefinitionAttributes(w, o->definition, o);
        if (o->state == OBJECT_LIVE && !o->hidden) {
            MarkObjectTextChanged(o);
            InvalidateObject(w, o);
        }
    }
    return YESSYM;
}

Symbol *message_to_selection(CPR_WIN *w, const char *command) {
    GpkList *list = w->gpkList;
    void *entry = list->edit_object ? list->edit_object : list->selection;
    int last_answer = 1;
    while (entry) {
        void *next = NextSelectionEntry(entry);
        if (is_group_entry(entry))
            HandleGroupMessage(w, static_cast<GpkGroup *>(entry), command);
        else
            last_answer = SendGpkMess(w, static_cast<GpkObject *>(entry), command, 1);
        entry = next;
    }
    if (std::strcmp(command, "hide") == 0) ClearSelection(w);
    return logical_answer(last_answer == 1);
}

} // namespace

void MarkObjectTextChanged(GpkObject *o) {
    if (!o->text) return;
    const int changed = 1;
    o->text->SetChanged(&changed);
}

Symbol *bi_w_to_select(Symbol *command_value, Symbol *window) {
    CPR_WIN *w = FindWindowRecord(window);
    const char *command = text_argument(command_value);
    if (!w || !w->gpkList || !command) return NOSYM;
    if (ApplySetCommands(w, command)) return YESSYM;
    if (std::strncmp(command, "align ", 6) == 0) {
        EditingHooks().alignSelection(w, command + 6);
        return YESSYM;
    }
    if (std::strcmp(command, "ungroup") == 0) {
        EditingHooks().ungroupSelection(w);
        return YESSYM;
    }
    if (std::strcmp(command, "group") == 0) {
        EditingHooks().groupSelection(w);
        return YESSYM;
    }
    if (std::strcmp(command, "unselect") == 0) {
        ClearSelection(w);
        return YESSYM;
    }
    if (move_in_z_order(w, command)) return YESSYM;
    if (std::strncmp(command, "hide ", 5) == 0 &&
        (std::strcmp(command + 5, "above") == 0 || std::strcmp(command + 5, "below") == 0 ||
         std::strcmp(command + 5, "unselected") == 0))
        return hide_round_selection(w, command);
    if (std::strncmp(command, STYLECLASS_PREFIX, STYLECLASS_PREFIX_LENGTH) == 0)
        return apply_style_class(w, command + STYLECLASS_PREFIX_LENGTH);
    return message_to_selection(w, command);
}
