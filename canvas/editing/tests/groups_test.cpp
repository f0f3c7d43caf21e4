// Groups on a listed canvas window: made from the selection, ungrouped, saved in and read from
// the page definition, edited by messages, hit by the pointer and reached by the built-ins.
#include "app/tests/windows/window_test_support.h"

#include "app/windows/cpr_win.h"
#include "app/windows/window_list.h"
#include "canvas/definition_attributes.h"
#include "canvas/drawing_style.h"
#include "canvas/editing/group_builtins.h"
#include "canvas/editing/groups.h"
#include "canvas/editing/object_handles.h"
#include "canvas/editing/selection.h"
#include "canvas/editing_seams.h"
#include "canvas/gpk_objects.h"
#include "canvas/graphic_types.h"
#include "canvas/object_imaging_hooks.h"
#include "records/gpk_records.h"

#include "engine/kelgen.h"
#include "engine/script_values.h"
#include "testing/hook_swap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace {

// Fixture for groups on a script window in design mode, without a view. Objects get real
// definitions because groups record their members as "object" slots holding those definitions, and
// messages name members by them.
class Groups : public WindowListTest {
protected:
    // The serial number gives each test a window name of its own, so it doesn't meet the script
    // object of an earlier test's window.
    void SetUp() override {
        w = script_window(("gt_window_" + std::to_string(++serial)).c_str(), WINDOW_CANVAS);
        w->mode = MODE_DESIGN;
        InitGpkList(w);
    }
    // The order matters. The message handler is global and is cleared first; the groups hang off
    // the object list, so they must go before it; the base class comes last because all these
    // calls still need the window.
    void TearDown() override {
        SetObjectMessageHandler(nullptr);
        FreeAllGroups(w);
        FreeGpkList(w);
        FreeCurrentStyle(w);
        WindowListTest::TearDown();
    }

    // A live box with a definition of its own, on top of the z-order.
    GpkObject *box(int x, int y, int width = 20, int height = 20, std::uint32_t type = G_BOX) {
        GpkObject *o = NewGpkObject(w, type);
        o->x = o->dev_x = x;
        o->y = o->dev_y = y;
        o->w = o->dev_w = width;
        o->h = o->dev_h = height;
        o->count = 2;
        o->points = NewPointArray(2);
        o->dev_points = NewPointArray(2);
        // The second corner is inclusive: a box at 40 with width 20 ends at 59. The group
        // rectangles expected below follow from this.
        const std::int32_t corners[] = {x, y, x + width - 1, y + height - 1};
        for (int i = 0; i < 4; ++i)
            o->points[i] = o->dev_points[i] = corners[i];
        o->definition = fresh_object("gt_box");
        AppendObject(w, o);
        return o;
    }
    // Entries are untyped because a selection holds objects and groups alike; a group is passed
    // through the same object pointer. The forced extend mode adds each entry to those before it.
    void select(std::initializer_list<void *> entries) {
        ClearSelection(w);
        for (void *e : entries)
            AddToSelection(w, static_cast<GpkObject *>(e), SELECT_FORCED_EXTEND);
    }
    std::vector<void *> selected() const {
        std::vector<void *> list;
        for (void *s = w->gpkList->selection; s; s = NextSelectionEntry(s))
            list.push_back(s);
        return list;
    }
    // Counts list nodes whatever the state of the objects they point to.
    static int members(const GpkGroup *g) {
        int n = 0;
        for (const GpkMember *m = g->members; m; m = m->next)
            ++n;
        return n;
    }
    // Counts groups still linked in the list, including dissolved ones marked removed that await
    // purging.
    int group_count() const {
        int n = 0;
        for (GpkGroup *g = w->gpkList->groups; g; g = g->next)
            ++n;
        return n;
    }
    // Builds a group without the selection, so it isn't held to the minimum of two entries and can
    // take objects that are already in other groups.
    GpkGroup *group_of(std::initializer_list<GpkObject *> objects) {
        GpkGroup *g = NewGroup(w);
        for (GpkObject *o : objects)
            AddMemberToGroup(w, g, o);
        return g;
    }
    // Copies into std::array because EXPECT_EQ on plain arrays would compare addresses instead of
    // the four values.
    static std::array<int, 4> rect(CPR_WIN *window, const GpkGroup *g) {
        std::int32_t r[4];
        GetGroupRect(window, g, r, GROUP_RECT_ALL);
        return {r[0], r[1], r[2], r[3]};
    }
    std::string name_of(const GpkObject *o) const { return get_symbol_name(o->definition); }

    // Static because gtest creates a new fixture object for each test; an ordinary member would
    // start at 0 every time and repeat the name.
    static inline int serial = 0;
    CPR_WIN *w = nullptr;
};

// Follows one set of objects through grouping, grouping again with one more object, and
// ungrouping, to show that groups are flat and may overlap.
TEST_F(Groups, GroupingNeedsTwoEntriesAndNewGroupsAreFoundFirst) {
    GpkObject *a = box(0, 0), *b = box(30, 0), *c = box(60, 0), *d = box(90, 0);
    select({a});
    EXPECT_EQ(GroupSelection(w), 0) << "one object makes no group";
    EXPECT_EQ(group_count(), 0);

    select({a, b, c});
    ASSERT_EQ(GroupSelection(w), 1);
    GpkGroup *three = w->gpkList->groups;
    EXPECT_EQ(members(three), 3);
    EXPECT_EQ(count_slots(three->definition, "object"), 3);
    EXPECT_EQ(selected(), std::vector<void *>{three});
    // The three objects now count as one selection entry, their group, so a second call has too
    // little to work on and must not wrap the group in another.
    EXPECT_EQ(GroupSelection(w), 0) << "one selected group alone makes no group";
    EXPECT_EQ(group_count(), 1);

    // Grouping a group with an object takes in its members rather than nesting it: 3 + 1 = 4
    // members. The old group keeps its own three.
    select({three, d});
    ASSERT_EQ(GroupSelection(w), 1);
    GpkGroup *four = w->gpkList->groups;
    EXPECT_NE(four, three);
    EXPECT_EQ(members(four), 4);
    EXPECT_EQ(members(three), 3) << "the old group lives on";
    // The object is now in both groups, and the lookup returns the newer one, which is at the head
    // of the list.
    EXPECT_EQ(FindGroupOfObject(w, a), four);

    // Ungrouping selects each member, or the other group it is in.
    Symbol *four_definition = four->definition;
    select({four});
    EXPECT_EQ(UngroupSelection(w), 1);
    EXPECT_EQ(group_count(), 1);
    EXPECT_EQ(FindGroupOfObject(w, a), three);
    const std::vector<void *> now = selected();
    // Four members leave two entries: three of them lead to the same older group, which must be
    // selected once, and the fourth stands alone. The checks use a search so as not to depend on
    // the order.
    EXPECT_EQ(now.size(), 2u);
    EXPECT_NE(std::find(now.begin(), now.end(), static_cast<void *>(three)), now.end());
    EXPECT_NE(std::find(now.begin(), now.end(), static_cast<void *>(d)), now.end());
    // The definition outlives its group, which is why its pointer was taken before ungrouping.
    // Both slots have to be emptied, so that nothing can read it as a group later.
    EXPECT_TRUE(is_no_value(slot_value(four_definition, "object")));
    EXPECT_TRUE(is_no_value(slot_value(four_definition, "type")));
}

// Covers saving to numbered page slots, reading with a gap and a stale member, and the dissolving
// of a group too small to keep.
TEST_F(Groups, SavedSlotsNumberTheNewestHighestAndReadingDropsWhatIsGone) {
    GpkObject *a = box(0, 0), *b = box(30, 0), *c = box(60, 0);
    GpkGroup *older = group_of({a, b});
    GpkGroup *newer = group_of({b, c});
    Symbol *page = fresh_object("gt_page");
    // The list runs newest first, but the numbering starts with the oldest, so the slot order is
    // the order of creation.
    WriteGroupSlots(w, page);
    EXPECT_EQ(slot_value(page, "GR00001"), older->definition);
    EXPECT_EQ(slot_value(page, "GR00002"), newer->definition);
    const std::string older_name = get_symbol_name(older->definition);
    // rfind with position 0 can only match at the start, which makes this a prefix test.
    EXPECT_EQ(older_name.rfind("GR", 0), 0u);
    EXPECT_EQ(older_name.size(), 8u) << "\"GR\" and the time as %H%M%S";
    EXPECT_NE(older->definition, newer->definition) << "a taken second moves on";

    // Read back: slot 3 without slot 2 is never reached; a dead member value is dropped.
    Symbol *group = older->definition;
    // The group structures are gone after this and must not be read again; the definition fetched
    // just before is a symbol and stays usable for slot 3.
    FreeAllGroups(w);
    Symbol *gone = fresh_object("gt_gone");
    Symbol *stored = fresh_object("gt_stored");
    // This value belongs to no object in the window, so reading should keep two of the three
    // members.
    put_slot(stored, "object", gone);
    put_slot(stored, "object", a->definition);
    put_slot(stored, "object", c->definition);
    Symbol *read_page = fresh_object("gt_read_page");
    put_slot(read_page, "GR00001", stored);
    put_slot(read_page, "GR00003", group);
    ReadGroupSlots(w, read_page);
    ASSERT_EQ(group_count(), 1);
    GpkGroup *read = w->gpkList->groups;
    EXPECT_EQ(members(read), 2);
    EXPECT_EQ(read->state, OBJECT_LIVE);
    // Reading also takes the dead value out of the definition itself, not only out of the member
    // list.
    EXPECT_EQ(count_slots(stored, "object"), 2);
    EXPECT_EQ(FindGroupOfObject(w, c), read);

    // A group of one is dissolved and its slot value removed.
    FreeAllGroups(w);
    Symbol *lonely = fresh_object("gt_lonely");
    put_slot(lonely, "object", a->definition);
    Symbol *small_page = fresh_object("gt_small_page");
    put_slot(small_page, "GR00001", lonely);
    ReadGroupSlots(w, small_page);
    // The undersized group stays linked but marked removed. Lookup by member skips it while lookup
    // by position still returns it, until the purge unlinks it.
    ASSERT_EQ(group_count(), 1);
    EXPECT_EQ(w->gpkList->groups->state, OBJECT_REMOVED);
    EXPECT_TRUE(is_no_value(slot_value(small_page, "GR00001")));
    EXPECT_EQ(FindGroupOfObject(w, a), nullptr);
    EXPECT_EQ(FindGroupAt(w, 5, 5, false), w->gpkList->groups) << "dissolved groups are hit";
    // Takes no window and returns the number of groups it freed.
    EXPECT_EQ(PurgeDeletedGroups(), 1);
    EXPECT_EQ(group_count(), 0);
}

// Sends text messages to groups and checks both the return value and the effect, since the two
// don't always agree.
TEST_F(Groups, MessagesMoveResizeAlignAndRemove) {
    GpkObject *a = box(40, 50), *b = box(100, 80), *c = box(200, 200);
    GpkGroup *g = group_of({a, b});
    // A zero width and a missing second number are both refused, and the group must be left as it
    // was: boxes (40, 50) to (59, 69) and (100, 80) to (119, 99).
    EXPECT_EQ(HandleGroupMessage(w, g, "resize 0 10"), 0);
    EXPECT_EQ(HandleGroupMessage(w, g, "move 10"), 0);
    EXPECT_EQ(rect(w, g), (std::array<int, 4>{40, 50, 119, 99})) << "nothing changed";

    // The numbers are the new top left corner, not an offset. Going from (40, 50) to (10, 20)
    // shifts everything by -30, so the right edge goes from 119 to 89 and the bottom from 99 to
    // 69.
    EXPECT_EQ(HandleGroupMessage(w, g, "move 10 20"), 1);
    EXPECT_EQ(rect(w, g), (std::array<int, 4>{10, 20, 89, 69}));

    ClearSelection(w);
    // A result of 0 doesn't mean that nothing happened: this call returns 0 and still moves the
    // top from 20 to 0. The "middle" call below also returns 0 and leaves the top alone.
    EXPECT_EQ(HandleGroupMessage(w, g, "align top"), 0);
    EXPECT_EQ(rect(w, g)[1], 0) << "an empty selection aligns to 0";
    EXPECT_EQ(rect(w, g)[0], 10);
    EXPECT_EQ(HandleGroupMessage(w, g, "align middle"), 0);
    EXPECT_EQ(rect(w, g)[1], 0);

    // Static, because the handler is a plain function pointer and its lambda can't capture a
    // local. It keeps its contents between runs of the test in one process, hence the clear.
    static std::vector<std::string> heard;
    heard.clear();
    SetObjectMessageHandler([](CPR_WIN *, GpkObject *, const char *text, int) {
        heard.emplace_back(text);
        return 1;
    });
    EXPECT_EQ(HandleGroupMessage(w, g, "blink twice"), 1);
    // A message the group doesn't handle itself goes on to its members, once for each of the two.
    EXPECT_EQ(heard, (std::vector<std::string>{"blink twice", "blink twice"}));

    GpkGroup *trio = group_of({a, b, c});
    const std::string remove = "remove " + name_of(a) + " " + name_of(b) + " " + name_of(c);
    // The text names all three members, but the group is deleted before the list is used up, so
    // the names left over must not reach it. Only the first group remains.
    EXPECT_EQ(HandleGroupMessage(w, trio, remove.c_str()), 1);
    EXPECT_EQ(group_count(), 1) << "the emptied group is deleted, the later names ignored";
    GpkGroup *pair = group_of({a, c});
    const std::string one = "remove " + name_of(a);
    // Taking one of two members out leaves a single one, which is too few for a group.
    EXPECT_EQ(HandleGroupMessage(w, pair, one.c_str()), 1);
    EXPECT_EQ(group_count(), 1) << "a group of one is deleted";
    EXPECT_EQ(HandleGroupMessage(w, nullptr, "select"), 0);

    // A selected group that a message dissolves leaves the selection with it.
    GpkGroup *selected_pair = group_of({b, c});
    EXPECT_EQ(HandleGroupMessage(w, selected_pair, "select"), 1);
    ASSERT_EQ(selected(), std::vector<void *>{selected_pair});
    EXPECT_EQ(HandleGroupMessage(w, selected_pair, "ungroup"), 1);
    // Unlike UngroupSelection, which selects the former members, this message leaves nothing
    // selected. An entry left behind would point to the deleted group.
    EXPECT_TRUE(selected().empty());
}

// Checks the limits of marker and body hits to the exact pixel, after a rectangle with extreme
// coordinates.
TEST_F(Groups, HandlesAreHitStrictlyWithinEightAndRectanglesMayLieLeftOfZero) {
    GpkObject *a = box(-50, 100), *b = box(100000, 200, 20, 20);
    GpkGroup *far = group_of({a, b});
    // The negative left edge and the right edge, which is too large for 16 bits, must both come
    // through unchanged.
    EXPECT_EQ(rect(w, far), (std::array<int, 4>{-50, 100, 100019, 219}));
    FreeAllGroups(w);

    GpkObject *c = box(40, 40, 61, 41), *d = box(20, 20);
    GpkGroup *g = group_of({c, d});
    select({g});
    // The rectangle is (20, 20) to (100, 80).
    int handle = -1;
    // The marker at (20, 20) is hit at a distance of 7 in both directions; at 8, in the call after
    // next, the point only counts as the body.
    EXPECT_EQ(GroupHandleAt(w, g, 27, 27, &handle), HANDLE_HIT);
    EXPECT_EQ(handle, 0);
    EXPECT_EQ(GroupHandleAt(w, g, 28, 20, &handle), HIT_BODY);
    // Index 1 is the bottom right corner, here 7 away from (100, 80). Index 5, below, is the
    // middle of the bottom edge, at x (20 + 100) / 2 = 60.
    EXPECT_EQ(GroupHandleAt(w, g, 93, 73, &handle), HANDLE_HIT);
    EXPECT_EQ(handle, 1);
    EXPECT_EQ(GroupHandleAt(w, g, 60, 80, &handle), HANDLE_HIT);
    EXPECT_EQ(handle, 5);
    int kind = 0;
    EXPECT_EQ(HitTestGroupHandle(w, 50, 50, true, &kind, &handle), g);
    EXPECT_EQ(kind, HIT_BODY);
    // A miss returns null but still sets the kind, so a caller can read it in either case.
    EXPECT_EQ(HitTestGroupHandle(w, 300, 300, true, &kind, &handle), nullptr);
    EXPECT_EQ(kind, HIT_BACKGROUND);
    EXPECT_EQ(FindGroupAt(w, 105, 85, true), g) << "5 beyond the edges";
    EXPECT_EQ(FindGroupAt(w, 106, 85, true), nullptr);
}

// Calls the script built-ins directly; they report failure as NOSYM and success as YESSYM or the
// group's definition.
TEST_F(Groups, BuiltinsCreateAndQueryGroups) {
    GpkObject *image = box(10, 10, 30, 30, G_IMAGE);
    GpkObject *text = box(10, 10, 30, 30, G_TEXT);
    Symbol *window = w->scriptObject;
    Symbol *one = make_char(name_of(image).c_str());
    // One name isn't enough for a group, and the failed attempt must not leave a group with one
    // member in the window's list.
    EXPECT_EQ(bi_w_create_group(one, window), NOSYM);
    EXPECT_EQ(group_count(), 0) << "no group is left behind";
    const std::string both = name_of(image) + " " + name_of(text);
    Symbol *names = make_char(both.c_str());
    Symbol *group = bi_w_create_group(names, window);
    ASSERT_NE(group, NOSYM);
    EXPECT_EQ(bi_w_member_of(image->definition, window), group);
    // Asked about an object, the built-in returns its group. Asked about a group, it tells whether
    // the members cover the same rectangle.
    EXPECT_EQ(bi_w_member_of(group, window), YESSYM) << "they lie exactly on each other";
    // Only the width changes, from 30 to 31, and that one unit is enough to turn the answer.
    text->w = 31;
    EXPECT_EQ(bi_w_member_of(group, window), NOSYM);
    EXPECT_EQ(bi_w_child_of(image->definition, window), NOSYM);
    // A symbol that stands for no window gives NOSYM, even with valid names.
    EXPECT_EQ(bi_w_create_group(names, fresh_object("gt_no_window")), NOSYM);
    free_value(one);
    free_value(names);
}

} // namespace

namespace {

// At namespace scope so that a hook, a lambda without captures, can write it and the test can read
// it.
int turned_with_mode = -1;

// Replaces the imaging hooks with simple arithmetic so that the order of the two steps, shadow
// first and then turning, can be read from the resulting numbers.
TEST_F(Groups, APictureMemberTakesInItsShadowAndThenItsTurnedPicture) {
    // Keeps the replaced hooks from outliving this test, as the table is shared.
    const HookSwap<ObjectImagingHooks> saved(ImagingHooks());
    ImagingHooks().shadowBounds = [](const ObjectShadow *, std::int32_t *r) {
        r[2] += 6, r[3] += 4;
    };
    // Turned about its centre by a quarter: the widened rectangle's sides swap.
    ImagingHooks().rotatedPictureBounds = [](CPV2_Image *, std::int32_t *r, int mode) {
        turned_with_mode = mode;
        // The centre and half sizes are taken before r is overwritten. For (100, 100, 140, 120)
        // they are 120, 110, 20 and 10, giving (110, 90, 130, 130).
        const int cx = (r[0] + r[2]) / 2, cy = (r[1] + r[3]) / 2;
        const int half_w = (r[2] - r[0]) / 2, half_h = (r[3] - r[1]) / 2;
        r[0] = cx - half_h, r[2] = cx + half_h, r[1] = cy - half_w, r[3] = cy + half_w;
    };
    // Only the addresses matter: the hooks above never read what the pointers lead to.
    alignas(8) static char picture_stand_in[8], shadow_stand_in[8];
    GpkObject *plain = box(0, 0, 10, 10);
    GpkObject *picture = box(100, 100, 41, 21, G_IMAGE);
    GpkObject *shapely = box(200, 0, 10, 10);
    shapely->shadow = reinterpret_cast<ObjectShadow *>(shadow_stand_in);
    GpkGroup *g = group_of({plain, picture, shapely});
    // If the shape's shadow counted, the right edge would be 215 instead of 209.
    EXPECT_EQ(rect(w, g), (std::array<int, 4>{0, 0, 209, 120}))
        << "an image object without a picture, and a shadow only on a shape";
    picture->image = reinterpret_cast<CPV2_Image *>(picture_stand_in);
    EXPECT_EQ(rect(w, g), (std::array<int, 4>{0, 0, 209, 130}))
        << "(100, 100, 140, 120) turned about (120, 110)";
    EXPECT_EQ(turned_with_mode, GROUP_RECT_ALL);
    picture->shadow = reinterpret_cast<ObjectShadow *>(shadow_stand_in);
    // The bottom of 135 proves the order. The shadow widens the picture to half sizes 23 and 12
    // about (123, 112), and 112 + 23 = 135; adding the shadow after the turn would give 130 + 4 =
    // 134.
    EXPECT_EQ(rect(w, g), (std::array<int, 4>{0, 0, 209, 135}))
        << "(100, 100, 146, 124) turned about (123, 112)";
    std::int32_t r[4];
    // The member selection mode is handed on to the rotation hook unchanged.
    GetGroupRect(w, g, r, GROUP_RECT_UNLOCKED);
    EXPECT_EQ(turned_with_mode, GROUP_RECT_UNLOCKED);
    // These pointers lead to static arrays, so they are cleared before teardown frees the objects.
    picture->image = nullptr;
    picture->shadow = shapely->shadow = nullptr;
}

} // namespace
