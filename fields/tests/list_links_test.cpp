/*
 * Checks the links between items of two list boxes, each held in three places: a slot on the
 * source's object, a record in both lists and a line object on the canvas. The ListFieldLinks
 * fixture sets up two filled lists side by side, and the tests add, delete, scroll and reload
 * links, then compare the three places. Slots are the lasting form, since records and lines can be
 * rebuilt from them. The last test paints the lines over a picture of the form and looks for ink
 * at the expected pixels.
 */
#include "field_control_support.h"

#include "fields/canvas_fields.h"
#include "fields/field_controls_setup.h"
#include "fields/list_box.h"

#include "canvas/drawing_style.h"
#include "canvas/editing/hit_tests.h"
#include "canvas/editing_seams.h"
#include "canvas/gpk_objects.h"
#include "canvas/graphic_types.h"
#include "fields/object_painter.h"
#include "platform/gui/bitmap.h"
#include "platform/gui/draw_context.h"
#include "records/gpk_records.h"

#include "engine/kelgen.h"
#include "platform/gui/controls.h"
#include "platform/gui/message_ids.h"

#include <QImage>
#include <QListWidget>
#include <QPainter>
#include <QScrollBar>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// Many more rows than a list 120 pixels high can show, so that the scrolling tests can move a
// linked item above the visible area.
constexpr int ROWS = 30;

class ListFieldLinks : public FieldControlTest {
protected:
    void SetUp() override {
        FieldControlTest::SetUp();
        window->kind = WINDOW_CANVAS;
        if (!window->gpkList) InitGpkList(window);
        InstallFieldControls();
        // The source spans x 20 to 120 and the target starts at 240. The gap of 120 pixels has
        // room for both 20-pixel stubs, and lines from source to target run to the right.
        source = list_at("src", 20, 40);
        target = list_at("dst", 240, 60);
    }
    void TearDown() override {
        // The lists let go of their lines before the objects go.
        for (auto &field : fields)
            if (field->control) field->DestroyControl();
        // The canvas objects and the drawing style hang on the window, so they are released while
        // the base fixture still keeps it.
        FreeGpkList(window);
        FreeCurrentStyle(window);
        FieldControlTest::TearDown();
    }
    CPR_FIELD *list_at(const char *stem, int x, int y) {
        CPR_FIELD *field = new_field(FIELD_LIST, "", x, y, 100, 120);
        field->object = fresh_object(stem);
        field->objectNumber = field->object->number;
        field->CreateControlOfType(form.get(), x, y, 100, 0);
        std::string lines;
        for (int i = 0; i < ROWS; ++i)
            lines += std::string(stem) + std::to_string(i) + "\r\n";
        Symbol *text = make_text(lines.c_str());
        ListBoxOf(field)->HandleMessage(text);
        free_value(text);
        return field;
    }
    CList_Box *src() const { return ListBoxOf(source); }
    CList_Box *dst() const { return ListBoxOf(target); }
    long link_slots(CPR_FIELD *field) const { return count_slots(field->object, "link*"); }
    // Walks the canvas's drawing order and skips objects that are not live, so a deleted line that
    // still sits in the chain is not counted.
    int live_lines() const {
        int n = 0;
        for (GpkObject *o = window->gpkList->first; o; o = o->z_next)
            if (o->subtype == SUBTYPE_LINK_LINE && o->state == OBJECT_LIVE) ++n;
        return n;
    }
    // The row middle of an item in the form's pixels.
    static QPoint row_middle(CPR_FIELD *field, int row) {
        auto *list = qobject_cast<QListWidget *>(field->control);
        QRect r = list->visualItemRect(list->item(row));
        // The height comes from the list box message and is halved as a whole number, so the
        // result is rounded the same way in each comparison. Callers use only the y of the
        // returned point.
        const int height = int(SendMessage(handle_of(list), LB_GETITEMHEIGHT, 0, 0));
        return list->viewport()->mapTo(list->window(), QPoint(0, r.top() + height / 2));
    }

    CPR_FIELD *source = nullptr;
    CPR_FIELD *target = nullptr;
};

TEST_F(ListFieldLinks, AddingTwiceMakesOneSlotAndOneLine) {
    EXPECT_EQ(src()->AddLink("src2", dst(), "dst5"), 1);
    // The repeated call also answers 1: a link that already exists counts as success and adds no
    // second slot, record or line.
    EXPECT_EQ(src()->AddLink("src2", dst(), "dst5"), 1);
    EXPECT_EQ(link_slots(source), 1);
    EXPECT_EQ(live_lines(), 1);
    EXPECT_EQ(src()->outgoingLinks().size(), 1u);
    EXPECT_EQ(dst()->incomingLinks().size(), 1u);
    // Both lists must point to the same line object, because deleting it has to clear the record
    // on either side.
    EXPECT_EQ(src()->outgoingLinks()[0]->line, dst()->incomingLinks()[0]->line);
    SlotPacket *slot = get_nth_slot_packet(source->object, "link*", 1);
    ASSERT_NE(slot, nil_slot_packet());
    EXPECT_STREQ(slot->name, "link001");
    // The slot holds all that is needed to rebuild the link: the value is the source item's text,
    // the justification the target item's text, and the certification the target's object.
    EXPECT_STREQ(value_text(slot->value), "src2");
    EXPECT_STREQ(value_text(slot->justification), "dst5");
    EXPECT_STREQ(slot->certification->name, target->object->name);

    EXPECT_EQ(src()->AddLink("nothing", dst(), "dst5"), 0);
    EXPECT_EQ(src()->AddLink("src1", dst(), "nothing"), 0);
    EXPECT_EQ(link_slots(source), 1) << "no slot for a link whose items are missing";
}

TEST_F(ListFieldLinks, SlotNumbersFollowTheLastSlot) {
    // Numbers 1 to 6 are free, yet the next slot is link008: numbering goes on from the last slot
    // and does not fill gaps.
    put_slot(source->object, "link007", make_char("src9"), target->object);
    EXPECT_EQ(src()->AddLink("src1", dst(), "dst1"), 1);
    EXPECT_NE(get_nth_slot_packet(source->object, "link008", 1), nil_slot_packet());
    EXPECT_EQ(link_slots(source), 2);
}

TEST_F(ListFieldLinks, LineLeavesTheSourceRightEdgeWithItsStubs) {
    ASSERT_EQ(src()->AddLink("src3", dst(), "dst4"), 1);
    const GpkObject *line = src()->outgoingLinks()[0]->line;
    ASSERT_EQ(line->count, 4);
    // QRect::right() is the last pixel inside the rectangle, so the outer edge is one further.
    // With a control from x 20 and 100 wide, right() is 119 and the line starts at 120; its first
    // stub then ends at 140.
    const QPoint a(source->control->geometry().right() + 1, row_middle(source, 3).y());
    const QPoint b(target->control->geometry().left(), row_middle(target, 4).y());
    const std::vector<int> expected = {a.x(),      a.y(), a.x() + 20, a.y(),
                                       b.x() - 20, b.y(), b.x(),      b.y()};
    EXPECT_EQ(std::vector<int>(line->points, line->points + 8), expected);

    // With the target to the left the line leaves the source's left edge.
    std::int32_t points[8];
    // The record is built by hand with the two lists exchanged and no line object. ComputeLinkLine
    // writes into the caller's array, so the geometry can be checked without adding a link.
    CLinkItem backwards{dst(), "dst4", 4, src(), "src3", 3, nullptr};
    dst()->ComputeLinkLine(backwards, points);
    EXPECT_EQ(points[0], target->control->geometry().left());
    EXPECT_EQ(points[2], points[0] - 20);
    EXPECT_EQ(points[6], source->control->geometry().right() + 1);
    EXPECT_EQ(points[4], points[6] + 20);
}

TEST_F(ListFieldLinks, ScrollingMovesTheLineEnds) {
    ASSERT_EQ(src()->AddLink("src3", dst(), "dst20"), 1);
    GpkObject *line = src()->outgoingLinks()[0]->line;
    auto *list = qobject_cast<QListWidget *>(target->control);
    // No events are processed before the check, so the line has to be moved during the scroll
    // itself. Entry 7 is the y of the line's end and entry 5 that of the stub before it; they must
    // agree to keep the stub level.
    list->scrollToItem(list->item(20), QAbstractItemView::PositionAtTop);
    EXPECT_EQ(line->points[7], row_middle(target, 20).y()) << "the line follows its item";
    EXPECT_EQ(line->points[5], line->points[7]);

    list->scrollToItem(list->item(ROWS - 1), QAbstractItemView::PositionAtBottom);
    // Makes sure that item 20 really is above the first visible row; otherwise the next check
    // would measure an ordinary visible item.
    ASSERT_GT(int(SendMessage(handle_of(target->control), LB_GETTOPINDEX, 0, 0)), 20);
    const int height = int(SendMessage(handle_of(target->control), LB_GETITEMHEIGHT, 0, 0));
    const int client_top = list->viewport()->mapTo(form.get(), QPoint(0, 0)).y();
    // The item's true position is not used once it is scrolled away, which keeps the line near the
    // list. With a row height of 16 the end stays 8 pixels above the client area however far the
    // list scrolls.
    EXPECT_EQ(line->points[7], client_top - height / 2)
        << "an item above the top anchors half a row above the client area";
    EXPECT_EQ(line->y, std::min(line->points[1], line->points[7])) << "bounds from the points";
}

TEST_F(ListFieldLinks, DeletingTheLineDeletesTheLinkAndItsSlot) {
    ASSERT_EQ(src()->AddLink("src2", dst(), "dst5"), 1);
    ASSERT_EQ(src()->AddLink("src3", dst(), "dst6"), 1);
    GpkObject *line = src()->outgoingLinks()[0]->line;
    // The deletion starts from the canvas and not from the list, as when a user removes the line.
    // The link must vanish from both lists and from the slots, and the local pointer must not be
    // used after this call.
    DeleteCanvasObject(window, line);
    EXPECT_EQ(src()->outgoingLinks().size(), 1u);
    EXPECT_EQ(dst()->incomingLinks().size(), 1u);
    EXPECT_EQ(link_slots(source), 1);
    // The other link's slot has to be the survivor, so the deletion goes by the link and not
    // simply by the first or last slot.
    EXPECT_STREQ(value_text(get_nth_slot_value(source->object, "link*", 1)), "src3");
    EXPECT_EQ(src()->DeleteLink("src3", dst(), "dst6"), 1);
    EXPECT_EQ(src()->DeleteLink("src3", dst(), "dst6"), 0);
    EXPECT_EQ(link_slots(source), 0);
    EXPECT_EQ(live_lines(), 0);
}

TEST_F(ListFieldLinks, ADestroyedListLeavesNoRecordInItsPartner) {
    ASSERT_EQ(src()->AddLink("src2", dst(), "dst5"), 1);
    // The source's record points to the target list, so it has to go together with the target's
    // control, and the line with it.
    target->DestroyControl();
    EXPECT_TRUE(src()->outgoingLinks().empty());
    EXPECT_EQ(live_lines(), 0);
    EXPECT_EQ(link_slots(source), 1) << "the slot stays for the next load";
    EXPECT_EQ(src()->DeleteLinkOfItem(nullptr), 0);
}

TEST_F(ListFieldLinks, LoadingRebuildsLinksFromSlots) {
    put_slot(source->object, "link001", make_char("src4"), target->object);
    // The first call gives the slot a value and the target object; this one replaces it with a
    // slot that also carries the target item's text. Both parts are needed to find the two items
    // when loading.
    ReplaceSlot(source->object, "link001", make_constant(TYPE_CHAR, 0, 0, "src4"), target->object,
                make_constant(TYPE_CHAR, 0, 0, "dst8"));
    // The source is put on the canvas as a field object, since loading is given only the window
    // and has to reach the list from there.
    GpkObject *object = NewGpkObject(window, G_FIELD);
    object->control = source;
    AppendObject(window, object);
    LoadListLinks(window);
    ASSERT_EQ(src()->outgoingLinks().size(), 1u);
    EXPECT_EQ(src()->outgoingLinks()[0]->targetText, "dst8");
    // Loading works from the existing slot and must not write another, or the slots would grow
    // with each load.
    EXPECT_EQ(link_slots(source), 1);
}

// Two linked lists on a shown form, their link lines painted by the object painter over the
// grab: each line leaves the source's right edge, runs its 20-pixel stubs and enters its
// item's row; after the target scrolls, the line follows the item.
TEST_F(ListFieldLinks, ALinkedCanvasShowsItsLines) {
    ASSERT_EQ(src()->AddLink("src1", dst(), "dst3"), 1);
    ASSERT_EQ(src()->AddLink("src4", dst(), "dst1"), 1);
    show_form();
    window->pageRect[2] = form->width();
    window->pageRect[3] = form->height();
    // The form's picture does not contain the lines, so they are painted on a white bitmap of the
    // same size and each pixel that is not white is copied over the picture. Painting is
    // redirected to the bitmap between UseOutsideDC and ReturnOutsideDC, which must stay paired,
    // and flush comes before the pixels are read.
    auto picture = [&](const char *name) {
        std::unique_ptr<DrawContext> dc = create_memory_context();
        std::shared_ptr<Bitmap> lines = create_color_bitmap(form->width(), form->height());
        dc->selectBitmap(lines);
        dc->fillRect({0, 0, form->width(), form->height()}, solid_brush(0xFFFFFF));
        window->UseOutsideDC(dc.get(), nullptr);
        for (const auto &link : src()->outgoingLinks())
            PaintObject(window, link->line);
        window->ReturnOutsideDC(nullptr);
        dc->flush();
        QImage shown = form->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage &ink = lines->image();
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                if ((ink.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) shown.setPixel(x, y, ink.pixel(x, y));
        // Pictures are saved only when the environment variable names a folder; the checks below
        // use the returned image and do not depend on it.
        if (const char *folder = std::getenv("TESSARY_TEST_PICTURES"))
            shown.save(QString::fromLocal8Bit(folder) + "/" + name + ".png");
        return shown;
    };
    auto is_ink = [](const QImage &image, QPoint p) { return qGray(image.pixel(p)) < 100; };
    const int source_right = source->control->geometry().right() + 1;
    const int target_left = target->control->geometry().left();
    QImage before = picture("list_links_before");
    // Ten pixels out is the middle of a 20-pixel stub, well away from the list's edge and from the
    // bend. At 30 pixels the line has left the row on its way to the target, so that spot must be
    // blank.
    EXPECT_TRUE(is_ink(before, {source_right + 10, row_middle(source, 1).y()})) << "first stub";
    EXPECT_TRUE(is_ink(before, {source_right + 10, row_middle(source, 4).y()})) << "second stub";
    EXPECT_TRUE(is_ink(before, {target_left - 10, row_middle(target, 3).y()})) << "into dst3";
    EXPECT_FALSE(is_ink(before, {source_right + 30, row_middle(source, 1).y()}))
        << "the stub ends after 20 pixels";
    // Scrolls the target by two rows. row_middle is called again afterwards and gives the new
    // place of dst3, so its old place is two row heights below that and must have lost its ink.
    qobject_cast<QListWidget *>(target->control)->verticalScrollBar()->setValue(2);
    QImage after = picture("list_links_after");
    EXPECT_TRUE(is_ink(after, {target_left - 10, row_middle(target, 3).y()}))
        << "the line follows the scrolled item";
    EXPECT_FALSE(is_ink(
        after, {target_left - 10,
                row_middle(target, 3).y() +
                    2 * int(SendMessage(handle_of(target->control), LB_GETITEMHEIGHT, 0, 0))}))
        << "and left its old row";
}
} // namespace
