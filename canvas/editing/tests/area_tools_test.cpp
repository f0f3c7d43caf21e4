// The area tool's rubber band and the link tools on a canvas.
#include "shape_objects.h"

#include "canvas/editing/area_tools.h"
#include "canvas/editing/groups.h"
#include "canvas/editing/mouse_handler.h"
#include "canvas/editing/selection.h"
#include "canvas/editing_seams.h"
#include "canvas/graphic_types.h"
#include "canvas/object_creators.h"
#include "canvas/text_element.h"
#include "records/layout_box.h"
#include "records/window_record.h"

#include "engine/kelgen.h"
#include "platform/gui/message_ids.h"

#include <QWidget>

#include <vector>

namespace {

// A text element that is hit inside its rectangle, so that the link tools find it.
class HitTextElement : public TestTextElement {
public:
    using TestTextElement::TestTextElement;
    // The rectangle is read as left, top, right, bottom with all four edges inside. For 10, 10,
    // 80, 30 the point (20, 20) gives 1 and (81, 20) gives -1.
    int HitTest(int x, int y, const std::int32_t *r) override {
        return x >= r[0] && x <= r[2] && y >= r[1] && y <= r[3] ? 1 : -1;
    }
};

// Has the signature SetTextElementMaker takes, so the third argument is accepted and ignored. The
// element comes from a plain new and is handed over to the caller.
CElement *make_hit_text_element(GpkObject *owner, char *text, int) {
    return new HitTextElement(owner, text);
}

// Drives the handlers directly, not through the window's mouse dispatch: each test names the
// handler it sends to, and setting window.tool alone selects nothing here. The window comes from
// the base class and carries the tool, the edit state, the object list and the selection from one
// message to the next.
class AreaTools : public CanvasTest {
protected:
    // The text maker has to be in place before a test calls NewTextObject, because the link tools
    // find their ends through HitTest of the elements made there.
    AreaTools() {
        window.view = window.activeView = &view;
        window.tool = CANVAS_TOOL_AREA;
        SetTextElementMaker(make_hit_text_element);
    }
    // An assertion that fails in the middle of a stroke leaves the test with tracking still on, so
    // it is cleared before the base class takes the window down.
    ~AreaTools() override { window.editState[EDIT_TRACKING] = 0; }
    // The point is a copy, so a handler that changes the point it is given does not alter the
    // caller's.
    void send(CanvasToolHandler handler, std::uint32_t message, QPoint p) {
        handler(&window, message, p, 0);
    }
    // A full stroke: press, one move to the halfway point, one move to the end and the release
    // there. From (0, 0) to (100, 40) the first move is at (50, 20).
    void band(QPoint from, QPoint to) {
        send(AreaToolHandler, WM_LBUTTONDOWN, from);
        send(AreaToolHandler, WM_MOUSEMOVE, (from + to) / 2);
        send(AreaToolHandler, WM_MOUSEMOVE, to);
        send(AreaToolHandler, WM_LBUTTONUP, to);
    }
    // The side is 20, so a square at x 10 spans 10 to 30 and one at x 90 spans 90 to 110. The
    // bands below are chosen against these edges.
    GpkObject *square(int x, int y) {
        return append_shape(&window, G_BOXFILL, {x, y, x + 20, y + 20});
    }
    // Walks the selection chain by its entries, not by objects, so a selected group counts as one
    // however many members it has.
    int selected_entries() const {
        int n = 0;
        for (void *s = window.gpkList->selection; s; s = NextSelectionEntry(s))
            ++n;
        return n;
    }
    QWidget view;
};

TEST_F(AreaTools, ABandSelectsWhatItWhollyHoldsAndNothingLockedOrOnThePanel) {
    // The third square reaches from 90 to 110 and the band ends at 100, so it is cut and must stay
    // out.
    GpkObject *a = square(10, 10), *b = square(50, 10), *half = square(90, 10);
    band(QPoint(0, 0), QPoint(100, 40));
    EXPECT_EQ(IsObjectSelected(&window, a), 1);
    EXPECT_EQ(IsObjectSelected(&window, b), 1);
    EXPECT_EQ(IsObjectSelected(&window, half), 0);
    EXPECT_EQ(selected_entries(), 2);
    EXPECT_EQ(window.tool, CANVAS_TOOL_SELECT) << "an accepted band leaves the select tool";

    // The accepted band has changed the window's tool, so the area tool is put back before the
    // next one.
    window.tool = CANVAS_TOOL_AREA;
    // The second band ends at 200 and would hold all three squares whole. What keeps them out is
    // the lock state of the first two and the panel side of the third. A count of 0 also shows
    // that the two entries of the first band were dropped.
    a->lock = LOCK_LOCKED;
    b->lock = LOCK_FAKE;
    half->side = SIDE_PANEL;
    band(QPoint(0, 0), QPoint(200, 40));
    EXPECT_EQ(selected_entries(), 0);
}

TEST_F(AreaTools, AGroupMemberSelectsItsGroupAndAClickSelectsNothing) {
    GpkObject *a = square(10, 10), *b = square(50, 10);
    square(150, 10);
    AddToSelection(&window, a, SELECT_EXTEND_SHIFT);
    AddToSelection(&window, b, SELECT_EXTEND_SHIFT);
    ASSERT_EQ(GroupSelection(&window), 1);
    // Grouping needed a selection, so it is emptied here and what is counted later comes from the
    // band alone.
    ClearSelection(&window);
    // The band holds the first square, 10 to 30, but ends before the second at 50. One enclosed
    // member is enough to select the whole group.
    band(QPoint(0, 0), QPoint(40, 40));
    ASSERT_EQ(selected_entries(), 1);
    // A selection entry may be an object or a group, and its first 16 bits hold the record type.
    // They are read through a void pointer because the static type of the entry does not say which
    // it is.
    EXPECT_EQ(*static_cast<std::uint16_t *>(static_cast<void *>(window.gpkList->selection)),
              RECORD_GROUP);

    window.tool = CANVAS_TOOL_AREA;
    // A press and release at one point, with no move between, drops the group selected above and
    // leaves tracking off.
    send(AreaToolHandler, WM_LBUTTONDOWN, QPoint(0, 0));
    send(AreaToolHandler, WM_LBUTTONUP, QPoint(0, 0));
    EXPECT_EQ(selected_entries(), 0);
    EXPECT_EQ(window.editState[EDIT_TRACKING], 0);
}

TEST_F(AreaTools, ALinkDrawnBetweenTwoTextsIsOneSlotValueAndOneLineAndUnlinkTakesBoth) {
    window.tool = 39;
    NewTextObject(&window, 0, "lk_from", 10, 10, 80, 30, nullptr);
    NewTextObject(&window, 0, "lk_to", 200, 100, 280, 120, nullptr);
    // A removed object stays in the list with its state changed, as the unlink at the end shows,
    // so the count has to test the state and not just the chain.
    auto objects = [&] {
        int n = 0;
        for (GpkObject *o = window.gpkList->first; o; o = o->z_next)
            n += o->state == OBJECT_LIVE;
        return n;
    };
    ASSERT_EQ(objects(), 2);
    send(LinkToolHandler, WM_LBUTTONDOWN, QPoint(20, 20));
    send(LinkToolHandler, WM_LBUTTONUP, QPoint(20, 20));
    EXPECT_EQ(objects(), 2) << "a press and release without a move";

    // The stroke starts inside the first text and ends inside the second, passing over empty
    // canvas on the way.
    send(LinkToolHandler, WM_LBUTTONDOWN, QPoint(20, 20));
    send(LinkToolHandler, WM_MOUSEMOVE, QPoint(120, 60));
    send(LinkToolHandler, WM_MOUSEMOVE, QPoint(220, 110));
    send(LinkToolHandler, WM_LBUTTONUP, QPoint(220, 110));
    ASSERT_EQ(objects(), 3);
    // The link is stored on the variable of the text where the stroke began, and its value is the
    // name of the text where it ended. The direction of the stroke thus decides which of the two
    // gets the slot.
    Symbol *from = find_variable("lk_from");
    ASSERT_NE(from, nil_symbol());
    EXPECT_EQ(count_slots(from, LINK_SLOT_NAME), 1);
    EXPECT_STREQ(value_text(slot_value(from, LINK_SLOT_NAME)), "lk_to");
    // A new object goes to the end of the list, so the last one is the line just made.
    GpkObject *line = window.gpkList->last;
    ASSERT_EQ(shape_of(line->type), G_LINE);
    EXPECT_EQ(QPoint(line->points[0], line->points[1]), QPoint(20, 20));
    // The line starts at the press point but does not end at the release point (220, 110). Its end
    // is at the top of the target text, y 100, and 2 left of the text's left edge at 200.
    EXPECT_EQ(QPoint(line->points[2], line->points[3]), QPoint(198, 100));

    // Written to a frame-graph window, the link is one line from the start's label to the
    // end's, standing for the link's slot.
    {
        CPR_WIN graph;
        graph.kind = WINDOW_CANVAS;
        graph.subtype = SUBTYPE_NETWORK;
        graph.mode = 1;
        graph.graphStepX = 10;
        // The object list must exist before WriteValue runs, since the lines and labels are read
        // back from it.
        InitGpkList(&graph);
        graph.layoutBox->charWidth = 8;
        ASSERT_EQ(graph.WriteValue(from), 1);
        std::vector<GpkObject *> lines, labels;
        for (GpkObject *o = graph.gpkList->first; o; o = o->z_next) {
            if (shape_of(o->type) == G_LINE) lines.push_back(o);
            if (shape_of(o->type) == G_TEXT) labels.push_back(o);
        }
        ASSERT_EQ(lines.size(), 1u);
        ASSERT_NE(lines[0]->source_slot, nullptr);
        EXPECT_STREQ(lines[0]->source_slot->name, LINK_SLOT_NAME);
        // The labels are collected in list order, the start's first and the end's second, so index
        // 1 must be the target.
        ASSERT_EQ(labels.size(), 2u);
        EXPECT_STREQ(labels[1]->text->text, "lk_to");
        // This window record is local to the block, so its list and style are released by hand
        // before it goes out of scope.
        FreeGpkList(&graph);
        FreeCurrentStyle(&graph);
    }

    window.tool = 40;
    // Halfway between (20, 20) and (198, 100) is (109, 60), a point on the line and outside both
    // texts.
    const QPoint middle((line->points[0] + line->points[2]) / 2,
                        (line->points[1] + line->points[3]) / 2);
    // The press alone unlinks, with no release needed. It takes the slot value and marks the line
    // removed; the record itself can still be read through the old pointer.
    send(UnlinkToolHandler, WM_LBUTTONDOWN, middle);
    EXPECT_EQ(count_slots(from, LINK_SLOT_NAME), 0);
    EXPECT_EQ(line->state, OBJECT_REMOVED);
}

} // namespace
