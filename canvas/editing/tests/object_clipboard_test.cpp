// The object clipboard through the real clipboard of the offscreen toolkit: the block's
// layout, pastes into the same and another window, groups, repeated pastes, cuts and the
// blocks a paste refuses.
#include "canvas_fixture.h"

#include "app/mdi_frame.h"
#include "app/windows/int_range.h"
#include "canvas/definition_slots.h"
#include "canvas/definition_writers.h"
#include "canvas/editing/focused_edit.h"
#include "canvas/editing/groups.h"
#include "canvas/editing/mouse_handler.h"
#include "canvas/editing/object_clipboard.h"
#include "canvas/editing/selection.h"
#include "canvas/editing_seams.h"
#include "canvas/graphic_types.h"
#include "canvas/object_creators.h"
#include "canvas/object_imaging_hooks.h"
#include "canvas/text_element.h"
#include "canvas/undo_records.h"
#include "records/field_type_codes.h"

#include "engine/kelgen.h"
#include "testing/hook_swap.h"

#include <QClipboard>
#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QMimeData>
#include <QSize>
#include <QTest>
#include <QWidget>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Reads four bytes in the machine's own byte order. The copy avoids an unaligned read, and the
// caller must keep at + 4 within the block, as nothing is checked here.
std::uint32_t word_at(const QByteArray &block, std::size_t at) {
    std::uint32_t v = 0;
    std::memcpy(&v, block.constData() + at, 4);
    return v;
}

// Fixture with undo on, the select tool, and a grid of 10 that sets how far a paste steps aside.
// The helpers create objects together with their definition slots, because a block names
// definitions and a paste has to find them again.
class ObjectClipboard : public CanvasTest {
protected:
    ObjectClipboard() {
        InstallCanvasEditing();
        window.view = window.activeView = &view;
        window.gpkList->undo_enabled = 1;
        window.gridOn = 1;
        window.gridStepX = window.gridStepY = 10;
        window.tool = CANVAS_TOOL_SELECT;
    }
    // The clipboard belongs to the whole application, so a block left behind would be seen by the
    // next test.
    ~ObjectClipboard() override { QGuiApplication::clipboard()->clear(); }

    // The far corner is inclusive, so the object's w is one more than the width passed: 30 gives
    // 31. The creator appends the object, which is why it is picked up as the list's last.
    GpkObject *box_at(CPR_WIN *w, int x, int y, int width = 30, int height = 20) {
        NewBoxObject(w, 0, x, y, x + width, y + height, nullptr);
        GpkObject *o = w->gpkList->last;
        WriteBoxObjectSlots(o, w);
        return o;
    }
    GpkObject *text_at(int x, int y, const char *text) {
        NewTextObject(&window, 0, text, x, y, x + 80, y + 20, nullptr);
        GpkObject *o = window.gpkList->last;
        WriteTextObjectSlots(o, &window);
        return o;
    }
    // Walks the canvas from bottom to top. Deleted objects stay in the list so that undo can bring
    // them back, hence the test of the state.
    std::vector<GpkObject *> live(CPR_WIN *w) const {
        std::vector<GpkObject *> out;
        for (GpkObject *o = w->gpkList->first; o; o = o->z_next)
            if (o->state == OBJECT_LIVE) out.push_back(o);
        return out;
    }
    // A second design canvas with its view, closed by the test.
    static void open_design_canvas(CPR_WIN &other, QWidget &other_view) {
        // The test that opens this canvas also has to call FreeGpkList and FreeCurrentStyle on it.
        other.kind = WINDOW_CANVAS;
        other.mode = MODE_DESIGN;
        InitGpkList(&other);
        other.view = other.activeView = &other_view;
    }
    const QMimeData *clipboard() const { return QGuiApplication::clipboard()->mimeData(); }
    // Empty when the clipboard holds no private type, so tests check a size or a count before they
    // rely on its bytes.
    QByteArray block() const {
        return clipboard()->data(QString::fromLatin1(PRIVATE_CLIPBOARD_MIME));
    }

    QWidget view;
};

TEST_F(ObjectClipboard, OneTextObjectGoesAsOneRecordItsNameAndItsText) {
    GpkObject *t = text_at(20, 20, "hello");
    AddToSelection(&window, t, 0);
    CopySelection(&window);
    const QByteArray b = block();
    // The first word of a block is its number of records.
    ASSERT_EQ(word_at(b, 0), 1u);
    const std::string name = get_symbol_name(t->definition);
    // A header of 8 bytes, one record of 272, then the definition's name with its closing zero.
    ASSERT_EQ(std::size_t(b.size()), 8 + 272 + name.size() + 1);
    EXPECT_EQ(std::string(b.constData() + 8 + 272), name);
    // A group key of -1 marks an object that belongs to no group.
    EXPECT_EQ(std::int32_t(word_at(b, 8 + RECORD_GROUP_KEY_AT)), -1);
    EXPECT_EQ(clipboard()->text(), "hello");

    GpkObject *other = box_at(&window, 200, 20);
    // Extending keeps the text object selected, so the next copy holds two.
    AddToSelection(&window, other, SELECT_EXTEND_SHIFT);
    CopySelection(&window);
    EXPECT_EQ(word_at(block(), 0), 2u);
    EXPECT_FALSE(clipboard()->hasText()) << "two objects: only the private type";
}

TEST_F(ObjectClipboard, AContainerGoesFirstWithItsObjectsAndGroupMembersShareAKey) {
    GpkObject *container = box_at(&window, 0, 0, 200, 200);
    // Made as a box and turned into a container field by hand, as the block writer goes by the
    // type fields.
    container->type = G_FIELD;
    container->field_type = FIELD_CONTAINER;
    GpkObject *a = box_at(&window, 20, 20), *b = box_at(&window, 60, 60);
    a->owner = b->owner = container;
    // One object is selected, yet three records are expected: the container brings the two it
    // owns.
    AddToSelection(&window, container, SELECT_FORCED_ALONE);
    const QByteArray one = WriteObjectBlock(&window);
    ASSERT_EQ(word_at(one, 0), 3u);
    EXPECT_EQ(word_at(one, 8 + 20), G_FIELD) << "the container first";
    int names = 0;
    // The names follow the three records, from byte 8 + 3 * 272 = 824, and each ends in a zero, so
    // counting zeros counts names.
    for (int i = 8 + 3 * 272; i < one.size(); ++i)
        names += one[i] == '\0';
    EXPECT_EQ(names, 3);

    ClearSelection(&window);
    GpkObject *c = box_at(&window, 300, 20), *d = box_at(&window, 300, 80);
    AddToSelection(&window, c, SELECT_EXTEND_SHIFT);
    AddToSelection(&window, d, SELECT_EXTEND_SHIFT);
    GroupSelection(&window);
    GpkObject *single = box_at(&window, 400, 20);
    AddToSelection(&window, single, SELECT_EXTEND_SHIFT);
    const QByteArray two = WriteObjectBlock(&window);
    ASSERT_EQ(word_at(two, 0), 3u);
    // Reads the group key of record i, 260 bytes into it; for the third record that is byte 8 +
    // 544 + 260 = 812.
    const auto key = [&](int i) { return std::int32_t(word_at(two, 8 + 272 * i + 260)); };
    // The two grouped objects share a key of 0 or more, and the ungrouped one after them has -1.
    EXPECT_GE(key(0), 0);
    EXPECT_EQ(key(0), key(1));
    EXPECT_EQ(key(2), -1);
    // Pointer words (selection and z-order links, points, name, text, image) are 0.
    for (int i = 0; i < 3; ++i)
        for (int at :
             {4, 8, 16, 60, 64, 80, 84, 124, 128, 132, 136, 140, 144, 148, 164, 200, 232, 236, 252})
            EXPECT_EQ(word_at(two, 8 + 272 * i + at), 0u) << i << " at " << at;
}

// The hook is a plain function, so the pictures it is handed are kept in a static list that the
// test clears first.
std::vector<const CPV2_Image *> &pictures_copied() {
    static std::vector<const CPV2_Image *> copied;
    return copied;
}

// As the imaging library does: the picture replaces what the clipboard held.
bool copy_red_picture(const CPV2_Image *picture) {
    pictures_copied().push_back(picture);
    // An uneven 4 by 3 size, so swapped sides would be noticed; its last pixel is 3, 2.
    QImage red(4, 3, QImage::Format_RGB32);
    red.fill(QColor(255, 0, 0));
    QGuiApplication::clipboard()->setImage(red);
    return true;
}

TEST_F(ObjectClipboard, OnePictureGoesAsAnImageBesideItsBlockWhichStillPastesBack) {
    // ImagingHooks() gives out a shared table, so the replacement below must not outlive this
    // test.
    const HookSwap<ObjectImagingHooks> saved(ImagingHooks());
    ImagingHooks().copyPictureToClipboard = copy_red_picture;
    pictures_copied().clear();
    GpkObject *picture = box_at(&window, 40, 50);
    picture->type = G_IMAGE;
    int stand_in = 0;
    picture->image = reinterpret_cast<CPV2_Image *>(&stand_in); // only handed to the hook
    AddToSelection(&window, picture, 0);
    CopySelection(&window);
    ASSERT_EQ(pictures_copied(), std::vector<const CPV2_Image *>{picture->image});
    ASSERT_TRUE(clipboard()->hasImage());
    const QImage shown = QGuiApplication::clipboard()->image();
    EXPECT_EQ(shown.size(), QSize(4, 3));
    EXPECT_EQ(shown.pixel(3, 2), qRgb(255, 0, 0));
    // The hook has replaced the clipboard's contents with its image, so the copy has to put the
    // block beside the image after the hook ran. Setting the block first would lose it.
    EXPECT_EQ(word_at(block(), 0), 1u) << "the picture leaves the block in place";
    EXPECT_FALSE(clipboard()->hasText());

    PasteSelection(&window);
    std::vector<GpkObject *> now = live(&window);
    ASSERT_EQ(now.size(), 2u);
    EXPECT_EQ(now[1]->type, G_IMAGE);
    // The source is at 40, 50 and the grid step is 10 both ways.
    EXPECT_EQ(QPoint(now[1]->x, now[1]->y), QPoint(50, 60));

    // Two objects, or a picture the library cannot copy: no image.
    AddToSelection(&window, picture, SELECT_EXTEND_SHIFT);
    CopySelection(&window);
    // Still the one call from the first copy: with two objects selected the hook is not asked. The
    // second selected object is the one just pasted, which the paste left selected.
    EXPECT_EQ(pictures_copied().size(), 1u);
    EXPECT_FALSE(clipboard()->hasImage());
    EXPECT_EQ(word_at(block(), 0), 2u);
    // A hook that fails leaves the copy with its block alone.
    ImagingHooks().copyPictureToClipboard = [](const CPV2_Image *) { return false; };
    ClearSelection(&window);
    AddToSelection(&window, picture, 0);
    CopySelection(&window);
    EXPECT_FALSE(clipboard()->hasImage());
    EXPECT_EQ(word_at(block(), 0), 1u);
    // The pointer leads to a local integer, so it is cleared before teardown could treat it as a
    // picture.
    picture->image = nullptr;
}

TEST_F(ObjectClipboard, PastesStepAsideFromTwinsOrLandAtTheOriginOfAnotherWindow) {
    GpkObject *a = box_at(&window, 40, 50);
    AddToSelection(&window, a, 0);
    CopySelection(&window);
    PasteSelection(&window);
    std::vector<GpkObject *> now = live(&window);
    ASSERT_EQ(now.size(), 2u);
    EXPECT_EQ(QPoint(now[1]->x, now[1]->y), QPoint(50, 60)) << "one grid step right and down";
    // The first paste now sits at 50, 60, so the second one goes a further step to 60, 70 instead
    // of covering it.
    PasteSelection(&window);
    now = live(&window);
    ASSERT_EQ(now.size(), 3u);
    EXPECT_EQ(QPoint(now[2]->x, now[2]->y), QPoint(60, 70));
    EXPECT_EQ(IsObjectSelected(&window, now[2]), 1);

    CPR_WIN other;
    QWidget other_view;
    open_design_canvas(other, other_view);
    // No twin of the object is on this canvas, and the copy lands at the origin instead of at 40,
    // 50.
    PasteSelection(&other);
    ASSERT_EQ(live(&other).size(), 1u);
    EXPECT_EQ(QPoint(live(&other)[0]->x, live(&other)[0]->y), QPoint(0, 0));
    // The second canvas is a local, so its list and style are given up here while the view it
    // points to still exists.
    FreeGpkList(&other);
    FreeCurrentStyle(&other);
}

TEST_F(ObjectClipboard, ClosingOrClearingTheAreaToolsCanvasForgetsItAndPastesFindNoStaleWindow) {
    // The area tool marks an area on another canvas, whose objects are copied from there.
    CPR_WIN other;
    QWidget other_view;
    open_design_canvas(other, other_view);
    GpkObject *a = box_at(&other, 40, 50);
    // Marking an area makes this canvas the one AreaWindow() returns; the copy that follows does
    // not change that.
    SetRubberBandRect(&other, 30, 40, 80, 80);
    AddToSelection(&other, a, 0);
    CopySelection(&other);
    ASSERT_EQ(AreaWindow(), &other);

    // Closed, it is forgotten, and its block pastes into another window at that one's origin.
    FreeGpkList(&other);
    FreeCurrentStyle(&other);
    // The canvas is a local variable; if the pointer to it were kept, the next paste would compare
    // against a closed window.
    EXPECT_EQ(AreaWindow(), nullptr);
    // The block outlives the canvas it came from, because it holds copied records and names and no
    // pointers into that canvas.
    PasteSelection(&window);
    ASSERT_EQ(live(&window).size(), 1u);
    EXPECT_EQ(QPoint(live(&window)[0]->x, live(&window)[0]->y), QPoint(0, 0));
    EXPECT_EQ(AreaWindow(), nullptr) << "a paste marks no area";

    // Clearing a canvas forgets it too.
    SetRubberBandRect(&window, 0, 0, 20, 20);
    ASSERT_EQ(AreaWindow(), &window);
    // The window itself stays open here; emptying it is enough to drop the area.
    ClearCanvas(&window);
    EXPECT_EQ(AreaWindow(), nullptr);
    EXPECT_TRUE(live(&window).empty());
}

TEST_F(ObjectClipboard, TwoGroupsPasteAsTwoNewGroupsAndACutIsOneUndo) {
    GpkObject *o[4];
    // Four boxes at x = 20, 80, 140 and 200; the loop below groups the first two and then the last
    // two.
    for (int i = 0; i < 4; ++i)
        o[i] = box_at(&window, 20 + 60 * i, 20);
    for (int g = 0; g < 2; ++g) {
        ClearSelection(&window);
        AddToSelection(&window, o[2 * g], SELECT_EXTEND_SHIFT);
        AddToSelection(&window, o[2 * g + 1], SELECT_EXTEND_SHIFT);
        ASSERT_EQ(GroupSelection(&window), 1);
    }
    ClearSelection(&window);
    // One member from each group is added, and the group rule selects the whole group with it. The
    // copy therefore holds four objects and the paste brings the canvas to eight.
    AddToSelection(&window, o[0], SELECT_EXTEND_SHIFT);
    AddToSelection(&window, o[2], SELECT_EXTEND_SHIFT);
    CopySelection(&window);
    PasteSelection(&window);
    ASSERT_EQ(live(&window).size(), 8u);
    int selected_groups = 0;
    for (void *s = window.gpkList->selection; s; s = NextSelectionEntry(s)) {
        // A selection entry can be an object or a group, and its first 16 bits say which. The
        // check has to come before the cast to GpkGroup, and it is an assertion so that a wrong
        // entry ends the test instead of being misread.
        ASSERT_EQ(*static_cast<std::uint16_t *>(s), RECORD_GROUP);
        int members = 0;
        for (GpkMember *m = static_cast<GpkGroup *>(s)->members; m; m = m->next) {
            ++members;
            for (GpkObject *source : o)
                EXPECT_NE(m->object, source) << "a new group holds only pasted objects";
        }
        // Two members in each of the two groups: the paste kept the sources' groups apart instead
        // of joining them into one.
        EXPECT_EQ(members, 2);
        ++selected_groups;
    }
    EXPECT_EQ(selected_groups, 2);

    ClearSelection(&window);
    std::vector<GpkObject *> three = {box_at(&window, 20, 200), box_at(&window, 80, 200),
                                      box_at(&window, 140, 200)};
    for (GpkObject *t : three)
        AddToSelection(&window, t, SELECT_EXTEND_SHIFT);
    // The block is written as by a copy and the three objects are marked deleted, yet they stay in
    // memory, so the pointers can still be read below.
    CutSelection(&window);
    EXPECT_EQ(word_at(block(), 0), 3u);
    for (GpkObject *t : three)
        EXPECT_EQ(t->state, OBJECT_DELETED);
    // A single replay brings back the three, so the cut was recorded as one step.
    EXPECT_EQ(ReplayUndo(&window), 1);
    for (GpkObject *t : three)
        EXPECT_EQ(t->state, OBJECT_LIVE);
}

TEST_F(ObjectClipboard, RepeatedPastesRunInARowAndBadBlocksPasteNothing) {
    // Inclusive corners make 49 a width of 50, which keeps the sums below simple.
    GpkObject *a = box_at(&window, 100, 20, 49, 20);
    ASSERT_EQ(a->w, 50);
    window.gridOn = 0;
    AddToSelection(&window, a, 0);
    CopySelection(&window);
    // Three copies in a horizontal row with a gap of 10. The pitch is the width plus the gap, 60,
    // so they start at 160, 220 and 280.
    PasteObjectCopies(&window, 3, 10, 1, 1);
    std::vector<GpkObject *> now = live(&window);
    ASSERT_EQ(now.size(), 4u);
    EXPECT_EQ(now[1]->x, 160);
    EXPECT_EQ(now[2]->x, 220);
    EXPECT_EQ(now[3]->x, 280);

    const QByteArray good = block();
    QByteArray short_block = good;
    short_block[0] = 2; // two records claimed, one there
    EXPECT_EQ(PasteObjectBlock(&window, short_block), 0);
    // A full block with one record needs at least 8 + 272 = 280 bytes before its name, so 100
    // bytes end inside the record.
    EXPECT_EQ(PasteObjectBlock(&window, good.left(100)), 0);
    QByteArray huge = good;
    // Sets the top byte of the count, giving 0x40000001 records. Times 272 in 32 bits this wraps
    // round to 272, the size of a single record, so a length check done in 32 bits would let the
    // block through.
    huge[3] = char(0x40);
    EXPECT_EQ(PasteObjectBlock(&window, huge), 0);
    EXPECT_EQ(live(&window).size(), 4u);

    // Another process's block: the same bytes without this process's token.
    auto *foreign = new QMimeData;
    // The bytes are the ones that pasted well above, so the token is the sole reason left for
    // refusing them.
    foreign->setData(QString::fromLatin1(PRIVATE_CLIPBOARD_MIME), good);
    foreign->setData(QString::fromLatin1(PROCESS_TOKEN_MIME), QByteArray(16, 'x'));
    // The clipboard takes ownership of the data, so it is not deleted here.
    QGuiApplication::clipboard()->setMimeData(foreign);
    PasteSelection(&window);
    PasteObjectCopies(&window, 2, 0, 0, 1);
    EXPECT_EQ(live(&window).size(), 4u);
}

TEST_F(ObjectClipboard, CopiesAtAHugeGapStopAtTheCoordinateLimit) {
    GpkObject *a = box_at(&window, 100, 20);
    window.gridOn = 0;
    AddToSelection(&window, a, 0);
    CopySelection(&window);
    // A gap at either end of the int range, in a row and in a column. Adding the box size to
    // INT_MAX would overflow, so the position has to be checked in a wider type or before the sum.
    // None of these calls may leave a copy.
    for (int horizontal : {1, 0}) {
        PasteObjectCopies(&window, 3, INT_MAX, horizontal, 1);
        PasteObjectCopies(&window, 3, INT_MIN, horizontal, 0);
    }
    // The box is 31 wide, so the pitch is half the limit plus 31. The first copy, from 100, fits;
    // the second would start about 162 beyond the limit and is dropped, which leaves the source
    // and one copy.
    PasteObjectCopies(&window, 2, COORDINATE_LIMIT / 2, 1, 0);
    std::vector<GpkObject *> now = live(&window);
    EXPECT_EQ(now.size(), 2u) << "the second copy lies past the limit";
    for (GpkObject *o : now) {
        EXPECT_LE(std::abs(o->x), COORDINATE_LIMIT);
        EXPECT_LE(std::abs(o->dev_x), COORDINATE_LIMIT);
        EXPECT_LE(std::abs(o->y), COORDINATE_LIMIT);
    }
}

TEST_F(ObjectClipboard, AHundredThousandCopiesPasteInOneRun) {
    // Each copy costs the same whatever the canvas holds, so this ends well inside the
    // test's time; a copy that walked the canvas would not.
    GpkObject *a = box_at(&window, 0, 0, 9, 9);
    window.gridOn = 0;
    AddToSelection(&window, a, 0);
    CopySelection(&window);
    // The variable can set another number of copies for timing by hand; the checks below are
    // written for the default of 100000.
    PasteObjectCopies(&window, std::getenv("H100R_N") ? std::atoi(std::getenv("H100R_N")) : 100000,
                      0, 1, 1);
    std::vector<GpkObject *> now = live(&window);
    ASSERT_EQ(now.size(), 100001u);
    // The last copy is 100000 steps of 10 from the source at 0.
    EXPECT_EQ(now.back()->x, 100000 * 10);
}

TEST_F(ObjectClipboard, AForeignBlockWithExtremeGeometryIsHeldToTheCoordinateLimit) {
    GpkObject *a = box_at(&window, 20, 20);
    AddToSelection(&window, a, 0);
    QByteArray b = WriteObjectBlock(&window);
    // The geometry starts 28 bytes into the record, after the header of 8, and takes eight words
    // in a row.
    const std::size_t rect_at = 8 + 28;
    for (std::uint32_t extreme : {std::uint32_t(INT_MIN), std::uint32_t(INT_MAX)}) {
        QByteArray hostile = b;
        for (std::size_t i = 0; i < 8; ++i)
            std::memcpy(hostile.data() + rect_at + 4 * i, &extreme, 4);
        const std::uint32_t points = UINT32_MAX;
        // The word 68 bytes into the record is the number of points. With every bit set it asks
        // for far more than the block holds, and as a signed number it reads as -1.
        std::memcpy(hostile.data() + 8 + 68, &points, 4);
        ClearSelection(&window);
        // The result is not looked at: the block may be refused or its values pulled in. What
        // counts is that nothing on the canvas ends up beyond the limit.
        PasteObjectBlock(&window, hostile);
    }
    for (GpkObject *o : live(&window))
        for (std::int32_t v : {o->x, o->y, o->w, o->h, o->dev_x, o->dev_y, o->dev_w, o->dev_h}) {
            EXPECT_LE(v, COORDINATE_LIMIT);
            EXPECT_GE(v, -COORDINATE_LIMIT);
        }
}

TEST_F(ObjectClipboard, ARecordWhoseDefinitionIsGoneIsSkipped) {
    GpkObject *a = box_at(&window, 20, 20);
    AddToSelection(&window, a, 0);
    QByteArray b = WriteObjectBlock(&window);
    // The first byte of the name, right after the header and the one record.
    const int name_at = 8 + 272;
    // Picks Y when the letter is already Z, so the name is sure to change while the block keeps
    // its length and shape.
    b[name_at] = char(b[name_at] == 'Z' ? 'Y' : 'Z'); // the name no longer matches
    EXPECT_EQ(PasteObjectBlock(&window, b), 0);
}

TEST_F(ObjectClipboard, ClearInAFocusedEditTakesACarriageReturnWithItsLineFeed) {
    QLineEdit edit;
    edit.setText(QStringLiteral("ab\r\ncd"));
    // The cursor stands between "ab" and the carriage return, so one clear takes both line end
    // characters. The next clear has just "c" before it to take and removes a single character.
    edit.setCursorPosition(2);
    EditCommand(&edit, EDIT_COMMAND_CLEAR);
    EXPECT_EQ(edit.text(), QStringLiteral("abcd"));
    EditCommand(&edit, EDIT_COMMAND_CLEAR);
    EXPECT_EQ(edit.text(), QStringLiteral("abd"));
}

// The same DeleteSelection call has two outcomes. With the focus in an edit outside the canvas's
// view it deletes the selected objects; with the focus in an edit that is a child of the view it
// clears a character there.
TEST_F(ObjectClipboard, DeleteActsOnTheCanvasUnlessTheFocusedEditIsOneOfItsOwn) {
    view.resize(300, 200);
    view.show();
    GpkObject *box = box_at(&window, 10, 10);
    AddToSelection(&window, box, 0);
    QLineEdit console; // another window's edit, as the engine console's
    console.setText(QStringLiteral("set delete"));
    console.show();
    console.activateWindow();
    console.setFocus();
    // Focus settles only once the window is active, so the test waits for it; without the wait the
    // delete might see no focused edit at all.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&console));
    // At the start of the text a delete sent to the wrong place would take the "s" and show up in
    // the comparison.
    console.setCursorPosition(0);
    DeleteSelection(&window);
    EXPECT_TRUE(live(&window).empty()) << "the canvas named deletes its selection";
    EXPECT_EQ(console.text(), QStringLiteral("set delete"));

    GpkObject *kept = box_at(&window, 60, 10);
    AddToSelection(&window, kept, 0);
    // The view is the parent and deletes the edit, so the test does not.
    auto *field = new QLineEdit(&view); // a text field of the canvas
    field->setText(QStringLiteral("abc"));
    field->show();
    view.activateWindow();
    field->setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    field->setCursorPosition(0);
    DeleteSelection(&window);
    EXPECT_EQ(field->text(), QStringLiteral("bc")) << "the canvas's own edit takes the command";
    // The selected box is still live, so the command was carried out once, in the edit, and not on
    // the canvas as well.
    EXPECT_EQ(live(&window).size(), 1u);
}

} // namespace
