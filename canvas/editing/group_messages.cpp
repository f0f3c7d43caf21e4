// The messages scripts send a group: membership by name, selection, moving, resizing and
// aligning it; any other message goes to every member as an object message.
#include "canvas/editing/groups.h"

#include "app/windows/cpr_win.h"
#include "canvas/definition_attributes.h"
#include "canvas/editing/selection.h"
#include "canvas/editing_seams.h"
#include "canvas/graphic_types.h"
#include "records/gpk_records.h"

#include "platform/gui/input_state.h"
#include "platform/gui/message_ids.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Runs of blanks give no empty names: "b1  b2" yields b1 and b2.
std::vector<std::string> names_of(const char *text) {
    std::vector<std::string> names;
    std::string rest(text);
    std::size_t from = 0;
    // The last name ends at the text's size, which sets from one past it and ends the loop; an
    // empty text passes once and adds nothing.
    while (from <= rest.size()) {
        std::size_t blank = rest.find(' ', from);
        if (blank == std::string::npos) blank = rest.size();
        if (blank > from) names.push_back(rest.substr(from, blank - from));
        from = blank + 1;
    }
    return names;
}

int member_count(const GpkGroup *group) {
    int n = 0;
    for (const GpkMember *m = group->members; m; m = m->next)
        ++n;
    return n;
}

// Compares pointers only and does not read the group, which may already be freed.
bool still_listed(CPR_WIN *window, const GpkGroup *group) {
    for (GpkGroup *g = window->gpkList->groups; g; g = g->next)
        if (g == group) return true;
    return false;
}

void move_members(CPR_WIN *window, GpkGroup *group, int dx, int dy) {
    // The members are copied first, so that the walk does not depend on the group's list while
    // objects are being moved.
    std::vector<GpkObject *> members;
    for (GpkMember *m = group->members; m; m = m->next)
        members.push_back(m->object);
    for (GpkObject *o : members)
        MoveCanvasObject(window, o, dx, dy);
}

// Two decimal integers separated by a blank.
bool read_pair(const char *text, int *a, int *b) {
    char tail = 0;
    // The extra character catches anything after the second number: "10 20" converts two items and
    // passes, "10 20x" converts three and fails, and so does a trailing blank.
    return std::sscanf(text, "%d %d%c", a, b, &tail) == 2;
}

int remove_names(CPR_WIN *window, GpkGroup *group, const char *names) {
    // Comes first, while the members that are about to leave still count towards the rectangle.
    InvalidateGroup(window, group);
    for (const std::string &name : names_of(names)) {
        RemoveNamedFromGroup(window, group, name.c_str());
        // RemoveNamedFromGroup frees a group it has emptied; the pointer must not be used after
        // that.
        if (!still_listed(window, group)) return 1;
    }
    if (member_count(group) < 2) DissolveGroup(window, group);
    return 1;
}

// Takes the new width and height in unscaled units. Text that is not two numbers, or a size below
// 1, changes nothing and returns 0.
int resize_to(CPR_WIN *window, GpkGroup *group, const char *size) {
    int w = 0, h = 0;
    if (!read_pair(size, &w, &h) || w < 1 || h < 1) return 0;
    std::int32_t before[4], r[4];
    GetGroupRect(window, group, before, GROUP_RECT_ALL);
    std::memcpy(r, before, sizeof r);
    window->ScaleRect(r);
    InvalidateGroup(window, group);
    // Handle 1 is the bottom right corner, so the top left stays put. With left 100, right 200 and
    // a width that scales to 50, the edge goes from 200 to 151 and the members scale by 51/100.
    ResizeGroup(window, group, 1, r[0] + window->ScaleX(w) + 1, r[1] + window->ScaleY(h) + 1, r[2],
                r[3]);
    // The high bit tells that Alt is down. The rectangle handed on is the unscaled one from before
    // the resize, as ScaleGroupFonts compares it with GetGroupRect.
    if (GetKeyState(VK_MENU) & 0x8000) ScaleGroupFonts(window, group, before);
    return 1;
}

// The reference rectangle of the first selection entry, device units; all zero without one.
void reference_rect(CPR_WIN *window, std::int32_t *r) {
    r[0] = r[1] = r[2] = r[3] = 0;
    void *first = window->gpkList->selection;
    if (!first) return;
    // Selected objects and groups share one list, told apart by the record kind in their first 16
    // bits.
    if (*static_cast<std::uint16_t *>(first) == RECORD_GROUP) {
        GetGroupRect(window, static_cast<GpkGroup *>(first), r, GROUP_RECT_ALL);
        window->ScaleRect(r);
        return;
    }
    int left, top, right, bottom;
    GetObjectBounds(window, static_cast<GpkObject *>(first), &left, &top, &right, &bottom);
    r[0] = std::min(left, right), r[1] = std::min(top, bottom);
    r[2] = std::max(left, right), r[3] = std::max(top, bottom);
}

// Moves the group so that one edge meets the same edge of the first selected entry. The distance
// is taken in device units and converted back for the move; with nothing selected the reference is
// 0, and an unknown side moves nothing.
void align_to_selection(CPR_WIN *window, GpkGroup *group, const char *side) {
    std::int32_t ref[4], own[4];
    reference_rect(window, ref);
    GetGroupRect(window, group, own, GROUP_RECT_ALL);
    window->ScaleRect(own);
    int dx = 0, dy = 0;
    if (std::strcmp(side, "left") == 0)
        dx = window->UnscaleX(ref[0] - own[0]);
    else if (std::strcmp(side, "right") == 0)
        dx = window->UnscaleX(ref[2] - own[2]);
    else if (std::strcmp(side, "top") == 0)
        dy = window->UnscaleY(ref[1] - own[1]);
    else if (std::strcmp(side, "bottom") == 0)
        dy = window->UnscaleY(ref[3] - own[3]);
    else
        return;
    move_members(window, group, dx, dy);
}

} // namespace

// Commands with an argument match together with their blank, so a bare "move" is no command and is
// passed on to the members. Moves and resizes with unreadable numbers return 0 and leave the group
// as it was.
int HandleGroupMessage(CPR_WIN *window, GpkGroup *group, const char *text) {
    if (!group || !text || !window->gpkList) return 0;
    if (std::strncmp(text, "add ", 4) == 0) {
        for (const std::string &name : names_of(text + 4))
            AddNamedToGroup(window, group, name.c_str());
        InvalidateGroup(window, group);
        return 1;
    }
    if (std::strncmp(text, "remove ", 7) == 0) return remove_names(window, group, text + 7);
    if (std::strcmp(text, "ungroup") == 0) {
        // Must come before the group is dissolved, which frees the record.
        InvalidateGroup(window, group);
        DissolveGroup(window, group);
        return 1;
    }
    if (std::strcmp(text, "select") == 0) {
        // The group goes in under an object pointer; readers of the selection check the record
        // kind before they use it.
        AddToSelection(window, reinterpret_cast<GpkObject *>(group), 0);
        InvalidateGroup(window, group);
        return 1;
    }
    if (std::strcmp(text, "unselect") == 0) {
        UnselectGroup(window, group);
        InvalidateGroup(window, group);
        return 1;
    }
    if (std::strncmp(text, "move ", 5) == 0) {
        int x = 0, y = 0;
        if (!read_pair(text + 5, &x, &y)) return 0;
        std::int32_t r[4];
        GetGroupRect(window, group, r, GROUP_RECT_ALL);
        InvalidateGroup(window, group);
        // The numbers are the new top left corner, not a distance: a group at 30 told to go to 100
        // moves by 70.
        move_members(window, group, x - r[0], y - r[1]);
        return 1;
    }
    if (std::strncmp(text, "resize ", 7) == 0) return resize_to(window, group, text + 7);
    if (std::strncmp(text, "align ", 6) == 0) {
        align_to_selection(window, group, text + 6);
        return 0;
    }
    // Copied first, so that a message that changes the group does not disturb the walk.
    std::vector<GpkObject *> members;
    for (GpkMember *m = group->members; m; m = m->next)
        members.push_back(m->object);
    for (GpkObject *o : members)
        SendGpkMess(window, o, text, 1);
    return 1;
}
