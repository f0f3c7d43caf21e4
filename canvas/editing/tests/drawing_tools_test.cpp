// The drawing tools through the mouse handler: shapes in one stroke, arcs in two, polygons
// and curves click by click, typed text, new field definitions and chosen image files.
#include "canvas_fixture.h"
#include "fake_picture.h"

#include "canvas/drawing_style.h"
#include "canvas/editing/drawing_tools.h"
#include "canvas/editing/in_place_text.h"
#include "canvas/editing/mouse_handler.h"
#include "canvas/editing/selection.h"
#include "canvas/editing_hooks.h"
#include "canvas/editing_seams.h"
#include "canvas/graphic_types.h"
#include "canvas/text_element.h"
#include "fields/text_string.h"
#include "records/window_record.h"

#include "engine/kelgen.h"
#include "platform/base/code_page.h"
#include "platform/gui/common_dialogs.h"
#include "platform/gui/input_state.h"
#include "platform/gui/message_box.h"
#include "platform/gui/message_ids.h"
#include "records/layout_box.h"
#include "testing/temp_folder.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>
#include <QWidget>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Sends messages through the window's mouse handler, so window.tool decides which drawing tool
// receives them, and the tests read the result from the object list. The grid is on at 10, so
// clicked points land on multiples of 10 unless a test calls the collection functions directly.
class DrawingTools : public CanvasTest {
protected:
    DrawingTools() {
        InstallCanvasEditing();
        InstallInPlaceTextEditor();
        window.view = window.activeView = &view;
        // The first mouse binding is set to draw, so that the left button messages sent below
        // reach the drawing tools.
        window.mouseBindings[0].action = MOUSE_ACTION_DRAW;
        window.gridOn = 1;
        window.gridStepX = window.gridStepY = 10;
        view.resize(400, 300);
    }
    // Shift is recorded outside the window and would stay down for later tests; tracking is
    // cleared in case a test stopped in mid stroke.
    ~DrawingTools() override {
        record_key(VK_SHIFT, false);
        window.editState[EDIT_TRACKING] = 0;
    }
    void send(std::uint32_t message, QPoint p, std::uint32_t keys = 0) {
        WindowMouseHandler(&window, message, p, keys);
    }
    // For a character message the handler takes the key code from the point's x, so the code
    // travels there and not in the keys argument.
    void key(int code) {
        QPoint p(code, 0);
        WindowMouseHandler(&window, WM_CHAR, p, 0);
    }
    // Two moves before the release, the first halfway, so that a tool sees a drag in progress
    // before it sees the final point.
    void stroke(QPoint from, QPoint to) {
        send(WM_LBUTTONDOWN, from);
        send(WM_MOUSEMOVE, (from + to) / 2);
        send(WM_MOUSEMOVE, to);
        send(WM_LBUTTONUP, to);
    }
    // A press and release at one point, with no move between them.
    void click(QPoint p) {
        send(WM_LBUTTONDOWN, p);
        send(WM_LBUTTONUP, p);
    }
    // Lists the live objects in list order, so a newly drawn one comes last. The vector is built
    // anew on each call and does not follow later changes.
    std::vector<GpkObject *> objects() const {
        std::vector<GpkObject *> out;
        for (GpkObject *o = window.gpkList->first; o; o = o->z_next)
            if (o->state == OBJECT_LIVE) out.push_back(o);
        return out;
    }
    QRect bounds(const GpkObject *o) const { return QRect(o->x, o->y, o->w, o->h); }

    QWidget view;
};

TEST_F(DrawingTools, ShiftMakesSquaresAndStraightLinesAndFlatBoxesAreNotMade) {
    window.tool = 2;
    record_key(VK_SHIFT, true);
    // The stroke is 60 wide and 30 high, so equal sides can come from Shift alone.
    stroke(QPoint(20, 20), QPoint(80, 50));
    ASSERT_EQ(objects().size(), 1u);
    EXPECT_EQ(objects()[0]->w, objects()[0]->h) << "a square";
    EXPECT_EQ(IsObjectSelected(&window, objects()[0]), 1);

    window.tool = 1;
    // 60 across and 20 down is nearer the horizontal, so the two y values, at indexes 1 and 3,
    // must agree. The next stroke goes 10 across and 60 down, and there the two x values must
    // agree.
    stroke(QPoint(100, 100), QPoint(160, 120));
    ASSERT_EQ(objects().size(), 2u);
    GpkObject *line = objects()[1];
    EXPECT_EQ(line->points[1], line->points[3]) << "nearer the horizontal";
    stroke(QPoint(200, 100), QPoint(210, 160));
    ASSERT_EQ(objects().size(), 3u);
    EXPECT_EQ(objects()[2]->points[0], objects()[2]->points[2]) << "nearer the vertical";
    // Released before the flat strokes, so that nothing but their own points shapes them.
    record_key(VK_SHIFT, false);

    // Line and box get the same kind of stroke, 60 down and 0 across. The line still has length,
    // but the box would enclose nothing and is refused.
    stroke(QPoint(250, 20), QPoint(250, 80));
    EXPECT_EQ(objects().size(), 4u) << "a vertical line is made";
    window.tool = 2;
    stroke(QPoint(300, 20), QPoint(300, 80));
    EXPECT_EQ(objects().size(), 4u) << "a box without width is not";
}

TEST_F(DrawingTools, ShapesDrawnOnAWhitePageShowInItsTextColour) {
    ASSERT_TRUE(window.layoutBox);
    window.layoutBox->text = RGB(0, 0, 128);
    window.layoutBox->background = RGB(255, 255, 255);
    // The style is reset after the page colours are set, so that it takes up the new white and not
    // the earlier background.
    ResetCurrentStyle(&window); // the style draws in the page's own white
    for (int tool : {1, 2, 3}) {
        window.tool = tool;
        // The strokes start at x 80, 140 and 200 and each is 50 wide. This leaves 10 between the
        // shapes, so no press lands on the one drawn before, which is still selected.
        stroke(QPoint(20 + 60 * tool, 20), QPoint(70 + 60 * tool, 50));
    }
    ASSERT_EQ(objects().size(), 3u);
    for (GpkObject *o : objects())
        EXPECT_EQ(o->bgc, RGB(0, 0, 128));
}

TEST_F(DrawingTools, EscMidDragMakesNothing) {
    window.tool = 2;
    send(WM_LBUTTONDOWN, QPoint(20, 20));
    send(WM_MOUSEMOVE, QPoint(60, 60));
    key(VK_ESCAPE);
    // The button is still down when Esc is pressed, so a release follows. It must not finish the
    // cancelled box.
    send(WM_LBUTTONUP, QPoint(60, 60));
    EXPECT_TRUE(objects().empty());
    EXPECT_EQ(window.gpkList->selection, nullptr);
    EXPECT_EQ(window.editState[EDIT_TRACKING], 0);
}

TEST_F(DrawingTools, AnArcPassesThroughItsThreeSnappedPoints) {
    window.tool = 6;
    // The first stroke gives the two ends, snapped from (21, 99) to (20, 100) and from (119, 102)
    // to (120, 100). No object is complete yet; the later click gives the bulge, snapped from (71,
    // 51) to (70, 50).
    stroke(QPoint(21, 99), QPoint(119, 102));
    send(WM_MOUSEMOVE, QPoint(71, 49));
    click(QPoint(71, 51));
    ASSERT_EQ(objects().size(), 1u);
    GpkObject *arc = objects()[0];
    ASSERT_EQ(shape_of(arc->type), G_ARC);
    ASSERT_GE(arc->count, 3);
    // An arc keeps its centre as the first point and its two ends after it.
    const QPoint centre(arc->points[0], arc->points[1]);
    auto distance = [&](QPoint p) { return std::hypot(p.x() - centre.x(), p.y() - centre.y()); };
    // The radius is taken from the snapped start, and the other two points are measured against
    // it. Here the centre should be near (70, 100) and the radius near 50; stored coordinates are
    // whole numbers, hence the tolerance of 1.
    const double radius = distance(QPoint(20, 100));
    EXPECT_NEAR(distance(QPoint(120, 100)), radius, 1.0);
    EXPECT_NEAR(distance(QPoint(70, 50)), radius, 1.0) << "through the snapped bulge";
    // Starts at 1 because the centre is computed and need not lie on the grid, while the ends
    // must.
    for (int i = 1; i < 3; ++i) {
        EXPECT_EQ(arc->points[2 * i] % 10, 0);
        EXPECT_EQ(arc->points[2 * i + 1] % 10, 0);
    }
}

TEST_F(DrawingTools, PolygonsAndCurvesTakeTheirClickedVertices) {
    window.tool = 8;
    for (QPoint p : {QPoint(10, 10), QPoint(100, 10), QPoint(100, 100), QPoint(50, 150)})
        click(p);
    // The messages of a real double click: press, release, double click, release. The press adds
    // the fifth vertex and the double click at the same place ends the polygon without adding a
    // sixth.
    send(WM_LBUTTONDOWN, QPoint(10, 100));
    send(WM_LBUTTONUP, QPoint(10, 100));
    send(WM_LBUTTONDBLCLK, QPoint(10, 100));
    send(WM_LBUTTONUP, QPoint(10, 100));
    ASSERT_EQ(objects().size(), 1u);
    EXPECT_EQ(objects()[0]->count, 5);
    EXPECT_EQ(IsObjectSelected(&window, objects()[0]), 1);

    // A new polygon is begun and dropped, so the count stays at the one finished above.
    click(QPoint(200, 10));
    click(QPoint(250, 10));
    key(VK_ESCAPE);
    EXPECT_EQ(objects().size(), 1u) << "Esc before the double click leaves nothing";

    window.tool = 10;
    // The curve gets the same two points as the polygon after it. Two points are too few for a
    // curve but enough for a polygon.
    click(QPoint(200, 10));
    send(WM_LBUTTONDOWN, QPoint(250, 60));
    send(WM_LBUTTONUP, QPoint(250, 60));
    send(WM_LBUTTONDBLCLK, QPoint(250, 60));
    EXPECT_EQ(objects().size(), 1u) << "a curve of two points";
    window.tool = 8;
    click(QPoint(200, 10));
    send(WM_LBUTTONDOWN, QPoint(250, 60));
    send(WM_LBUTTONUP, QPoint(250, 60));
    send(WM_LBUTTONDBLCLK, QPoint(250, 60));
    EXPECT_EQ(objects().size(), 2u) << "a polygon of two points";

    // Collects points without the mouse, so they are neither snapped nor limited to the view. The
    // last one, for i = 2999, is (199, 280000), which also shows that 3000 points keep their order
    // and their full values.
    StartPointCollection(&window);
    for (int i = 0; i < 3000; ++i)
        AddCollectedPoint(&window, QPoint(i % 400, i / 400 * 40000));
    EXPECT_EQ(CollectedPoints(&window).size(), 3000u);
    EXPECT_EQ(CollectedPoints(&window).back(), QPoint(2999 % 400, 7 * 40000))
        << "coordinates beyond 16 bits survive";
    FinishPointCollection(&window);
    // Finishing makes the object from the collected points with none lost or merged.
    EXPECT_EQ(objects().back()->count, 3000);
}

TEST_F(DrawingTools, TypedTextBecomesATextObjectAndAnEmptyEditNothing) {
    NewCurrentStyle(&window);
    // The style gets its font before the click, since the text is typed and made in the current
    // style.
    SetStyleFont(&window, window.currentStyle, "Arial,12");
    window.tool = CANVAS_TOOL_TEXT;
    view.show();
    click(QPoint(33, 47));
    ASSERT_NE(window.gpkList->edit_control, nullptr);
    auto *edit = qobject_cast<QPlainTextEdit *>(
        EditingHooks().textEditorWidget(window.gpkList->edit_control));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->parentWidget(), &view);
    QTest::keyClicks(edit, "abc");
    // Return ends the edit: the control is gone from the list and the text has become an object.
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(window.gpkList->edit_control, nullptr);
    ASSERT_EQ(objects().size(), 1u);
    GpkObject *text = objects()[0];
    ASSERT_NE(text->text, nullptr);
    EXPECT_STREQ(text->text->text, "abc");
    EXPECT_EQ(QPoint(text->x, text->y), QPoint(30, 50)) << "at the snapped point";

    click(QPoint(200, 200));
    ASSERT_NE(window.gpkList->edit_control, nullptr);
    // Ends the second edit with nothing typed. The object count must stay at the one made before.
    EndTextEditing(&window);
    EXPECT_EQ(objects().size(), 1u) << "an empty edit makes nothing";
    // Lets events left by the closed editors be handled while the view still exists.
    QApplication::processEvents();
}

TEST(InPlaceText, TheLeastEditWidthLeavesRoomForOneOrEightCharacters) {
    // The code page is shared by the whole program, so it is kept here and put back below.
    const CodePage kept = ansi_code_page();
    // One character of width 7 and a margin of 8 make 15. Under the Japanese code page the room is
    // for eight characters, 8 * 7 + 8 = 64.
    EXPECT_EQ(LeastEditWidth(7), 15);
    set_ansi_code_page(CP_JAPANESE);
    EXPECT_EQ(LeastEditWidth(7), 8 * 7 + 8);
    set_ansi_code_page(kept);
}

TEST(InPlaceText, NewFieldDefinitionsOfOneSecondAreNamedASecondApart) {
    std::tm noon{};
    // tm_year counts from 1900 and tm_mon from 0, so this is noon on 1 January 2020. mktime reads
    // it as local time, which keeps the expected names the same in any time zone.
    noon.tm_year = 120, noon.tm_mon = 0, noon.tm_mday = 1, noon.tm_hour = 12;
    const std::time_t when = std::mktime(&noon);
    Symbol *first = NewFieldDefinitionAt(26, when);
    // The same moment is passed again. The name for 12:00:00 is taken by the first definition, so
    // the second moves on to 12:00:01.
    Symbol *second = NewFieldDefinitionAt(26, when);
    EXPECT_STREQ(get_symbol_name(first), "TRE120000");
    EXPECT_STREQ(get_symbol_name(second), "TRE120001");
    EXPECT_STREQ(FieldTypeName(26), "tree");
    // Type 99 is unknown, and both lookups fall back to a general answer instead of failing.
    EXPECT_STREQ(FieldDefinitionPrefix(99), "FLD");
    EXPECT_STREQ(FieldTypeName(99), "button");
}

TEST(DrawingImages, AFileInsideTheReferenceFolderIsStoredRelative) {
    struct Case {
        const char *path, *folder, *stored;
    };
    // A slash at the end of the folder makes no difference. "/site2" begins with the same letters
    // as "/site" but is another folder, so its file keeps the full path, and an empty folder
    // leaves every path as it is.
    const Case cases[] = {
        {"/site/pics/a.png", "/site", "pics/a.png"}, {"/site/pics/a.png", "/site/", "pics/a.png"},
        {"/site2/a.png", "/site", "/site2/a.png"},   {"/site/a.png", "", "/site/a.png"},
        {"/other/a.png", "/site", "/other/a.png"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(StoredImageName(c.path, c.folder), c.stored) << c.path << " in " << c.folder;
}

// The dialog hook is a plain function with no state of its own, so the request is left here for
// the test to read.
FileDialogRequest last_request;
// Returning false is the answer of a cancelled dialog, and the answer record stays unfilled.
bool cancelling_dialog(const FileDialogRequest &request, FileDialogAnswer &) {
    last_request = request;
    return false;
}

TEST_F(DrawingTools, TheImageToolAsksForAFileAndACancelMakesNothing) {
    FileDialogHook kept = set_file_dialog_hook(cancelling_dialog);
    window.tool = 13;
    click(QPoint(50, 50));
    // The earlier hook is put back as soon as the click is done, before the checks.
    set_file_dialog_hook(kept);
    EXPECT_EQ(last_request.title, QStringLiteral("Select File"));
    EXPECT_TRUE(objects().empty());
    window.tool = 14;
    click(QPoint(50, 50));
    EXPECT_TRUE(objects().empty()) << "the bitmap tool has nothing to make";
}

QString chosen_file;
// Answers as if the user had picked the one path in chosen_file, which the test sets before each
// click.
bool choosing_dialog(const FileDialogRequest &, FileDialogAnswer &answer) {
    answer.paths = {chosen_file};
    return true;
}
std::string box_text;
// Keeps the message text and returns 1 without showing a window, so the test does not wait for a
// user.
int recording_box(WindowHandle, const char *text, const char *, std::uint32_t) {
    box_text = text;
    return 1;
}

TEST_F(DrawingTools, AChosenPictureAnywhereLoadsAndOneThatIsNoImageMakesNothingAndSaysWhy) {
    FakePictureCalls pictures;
    testing_support::TempFolder home{"picture_tool"};
    const std::string good = home.file("photo.png"), bad = home.file("missing notes.png");
    // Each stream is a temporary that closes at the end of its statement, so both files are fully
    // written before a tool opens them.
    std::ofstream(good) << "x";
    std::ofstream(bad) << "x";
    FileDialogHook kept_dialog = set_file_dialog_hook(choosing_dialog);
    MessageBoxHook kept_box = set_message_box_hook(recording_box);
    window.tool = 13;
    chosen_file = QString::fromStdString(bad);
    click(QPoint(50, 50));
    EXPECT_TRUE(objects().empty()) << "a file that is no picture makes no object";
    EXPECT_NE(box_text.find(bad), std::string::npos) << box_text;
    EXPECT_NE(box_text.find("not an image"), std::string::npos) << box_text;
    // Cleared so that the check for an empty text at the end speaks of the second click alone.
    box_text.clear();
    chosen_file = QString::fromStdString(good);
    click(QPoint(50, 50));
    // Both hooks are put back before the next ASSERT, which leaves the test when it fails and
    // would skip anything after it.
    set_file_dialog_hook(kept_dialog);
    set_message_box_hook(kept_box);
    ASSERT_EQ(objects().size(), 1u);
    EXPECT_NE(objects()[0]->image, nullptr) << "an absolute path outside every folder loads";
    // The click at (50, 50) is already on the grid, so the picture's left edge is there unchanged.
    EXPECT_EQ(objects()[0]->x, 50);
    EXPECT_TRUE(box_text.empty()) << box_text;
}

} // namespace
