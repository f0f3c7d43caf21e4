/*
 * Checks the arithmetic that fits frames, docked panels, status bars and field panels to their
 * contents. A made-up metric table goes through ComputeFrameCorrections, and the corrections go on
 * into CalcFrameSize, which must grow a rectangle and shrink it back without loss. The other tests
 * turn script values and field boxes into dock styles, pane widths and panel sizes. Several
 * records borrow locals of a test, so those pointers are cleared before the records are destroyed.
 */
#include "window_test_support.h"

#include "app/windows/int_range.h"
#include "app/windows/window_frames.h"
#include "records/layout_box.h"

#include "platform/gui/frames.h"
#include "platform/gui/system_tables.h"
#include "records/cpr_field.h"

#include <QMainWindow>

#include <cstdlib>
#include <memory>
#include <tuple>

namespace {

// Passed to ComputeFrameCorrections in place of the system's own metrics, so the expected
// corrections do not depend on the machine.
int shifted_metric(int index) {
    // Each metric one more than its reference value, the caption two more.
    switch (index) {
    case SM_CXFRAME:
    case SM_CYFRAME:
        return 5;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME:
        return 4;
    case SM_CXBORDER:
    case SM_CYBORDER:
        return 2;
    case SM_CYCAPTION:
        return 21;
    case SM_CYSMCAPTION:
        return 17;
    case SM_CYMENU:
        return 20;
    default:
        return 0;
    }
}

// A correction is reference minus metric. A frame metric of 5 against 4 gives -1, doubled to -2
// because a window has two such sides; the caption, 21 against 19, gives -2 undoubled, and the
// menu, 20 against 19, gives -1.
TEST(FrameCorrections, ReferenceLessMetricWithTheSideMetricsDoubled) {
    FrameCorrections c = ComputeFrameCorrections(shifted_metric);
    EXPECT_EQ(std::tie(c.frameX, c.frameY, c.dialogFrameX, c.dialogFrameY, c.borderX, c.borderY),
              std::make_tuple(-2, -2, -2, -2, -2, -2));
    EXPECT_EQ(std::tie(c.caption, c.smallCaption, c.menu), std::make_tuple(-2, -1, -1));
    // The system's table is the reference.
    FrameCorrections system = SystemFrameCorrections();
    EXPECT_EQ(std::tie(system.frameX, system.caption, system.menu), std::make_tuple(0, 0, 0));
}

TEST(FrameCorrections, GrowAndShrinkGiveTheRectangleBack) {
    // With every metric above its reference a window grows by the differences it is due.
    const FrameCorrections shifted = ComputeFrameCorrections(shifted_metric);
    struct Case {
        std::int32_t kind, subtype;
        bool label, menu;
        std::int32_t relation;
        int grow_x, grow_y;
    };
    // Kind 0 and the docked panel stay as they are, even with a label. The modal dialog gains 4
    // for its sides and 2 for its caption, so 6 in height; the unlabelled dialog gains 4, its menu
    // adding nothing. The frame of relation 1 gains 2 + 2 + 1 = 5 for sides, caption and menu,
    // while the canvas of relation 2 stops at 2 + 2 = 4.
    const Case cases[] = {
        {0, 0, true, true, 0, 0, 0},
        {WINDOW_DIALOG, SUBTYPE_DOCKED_PANEL, true, false, 0, 0, 0},
        {WINDOW_DIALOG, SUBTYPE_MODAL_DIALOG, true, false, 0, 4, 6},
        {WINDOW_DIALOG, SUBTYPE_DIALOG, false, true, 0, 4, 4},
        {WINDOW_CANVAS, SUBTYPE_EDIT, false, false, 0, 2, 2},
        {WINDOW_FRAME, SUBTYPE_EDIT, true, true, 1, 2, 5},
        {WINDOW_CANVAS, SUBTYPE_EDIT, true, true, 2, 2, 4},
    };
    char label[] = "Title";
    for (const Case &c : cases) {
        CPR_WIN w;
        w.kind = c.kind;
        w.subtype = c.subtype;
        w.frameRelation = c.relation;
        w.label = c.label ? label : nullptr;
        if (c.menu) w.windowFlags |= 1u << 23;
        std::int32_t rect[4] = {10, 20, 310, 220};
        EXPECT_EQ(w.CalcFrameSize(rect, 1, shifted), 1);
        EXPECT_EQ(std::make_tuple(rect[2], rect[3]),
                  std::make_tuple(310 + c.grow_x, 220 + c.grow_y))
            << c.kind << " " << c.subtype;
        EXPECT_EQ(w.CalcFrameSize(rect, -1, shifted), 1);
        EXPECT_EQ(std::make_tuple(rect[0], rect[1], rect[2], rect[3]),
                  std::make_tuple(10, 20, 310, 220));
        // On this system's metrics nothing changes.
        EXPECT_EQ(w.CalcFrameSize(rect, 1), 1);
        EXPECT_EQ(std::make_tuple(rect[2], rect[3]), std::make_tuple(310, 220));
        // The text is a local array of the test, so the record lets go of it before its destructor
        // runs.
        w.label = nullptr;
    }
}

TEST(DockedPanelStyle, SidesFromTheDockLocationText) {
    struct Case {
        Symbol *value;
        BarStyle style;
    };
    // Sides named together are joined with OR: left is 0x1400, right 0x4100, top 0x2800 and bottom
    // 0x8200. No value, or MUSYM, gives 0xF000, the highest bit of all four. A text with "none", a
    // text without a known side and a number give 0x40, which rules docking out.
    const Case cases[] = {
        {nullptr, 0xB2 | 0xF000},
        {MUSYM, 0xB2 | 0xF000},
        {make_char("left right"), 0xB2 | 0x1400 | 0x4100},
        {make_char("top"), 0xB2 | 0x2800},
        {make_char("bottom left"), 0xB2 | 0x8200 | 0x1400},
        {make_char("none left"), 0xB2 | 0x40},
        {make_char("middle"), 0xB2 | 0x40},
        {make_int(3), 0xB2 | 0x40},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(DockedPanelStyle(c.value), c.style)
            << (c.value && value_text(c.value) ? value_text(c.value) : "");
        bool dockable = dock_areas_of(c.style) != Qt::NoDockWidgetArea;
        EXPECT_EQ(dockable, !(c.style & 0x40));
        // MUSYM is a shared symbol and must not be freed; the other values were made for the
        // table.
        if (c.value && c.value != MUSYM) free_value(c.value);
    }
    EXPECT_EQ(dock_areas_of(DockedPanelStyle(nullptr)), Qt::AllDockWidgetAreas);
    EXPECT_EQ(AutoDockArea("top"), Qt::TopDockWidgetArea);
    EXPECT_EQ(AutoDockArea("bottom right"), Qt::RightDockWidgetArea);
    EXPECT_EQ(AutoDockArea("right left"), Qt::LeftDockWidgetArea);
    EXPECT_EQ(AutoDockArea("floating"), Qt::NoDockWidgetArea);
    EXPECT_EQ(AutoDockArea(nullptr), Qt::NoDockWidgetArea);
}

TEST(StatusBar, PanesUpToTheFirstMissingOrNegativeWidth) {
    Symbol *bar = script_object("sb_three");
    put_slot(bar, "width_1", make_int(100));
    put_slot(bar, "width_2", make_float(50.7));
    put_slot(bar, "width_3", make_int(-1));
    put_slot(bar, "width_4", make_int(80));
    // 50.7 is cut to 50, and the -1 ends the list, so the valid width_4 is not reached.
    EXPECT_EQ(StatusPaneWidths(bar), (std::vector<int>{100, 50}));
    // Widths no display shows are held to the size limit; a huge negative one still ends.
    Symbol *wide = script_object("sb_wide");
    put_slot(wide, "width_1", make_float(3e9));
    put_slot(wide, "width_2", make_int(INT32_MAX));
    put_slot(wide, "width_3", make_float(-3e9));
    EXPECT_EQ(StatusPaneWidths(wide), (std::vector<int>{EXTENT_LIMIT, EXTENT_LIMIT}));
    Symbol *gap = script_object("sb_gap");
    put_slot(gap, "width_2", make_int(80));
    EXPECT_TRUE(StatusPaneWidths(gap).empty());
    EXPECT_TRUE(StatusPaneWidths(MUSYM).empty());

    FrameWindow frame("TestStatusFrame");
    frame.resize(400, 200);
    CPR_WIN w;
    w.frame = &frame;
    EXPECT_EQ(w.CreateStatusBar(gap), 0);
    EXPECT_EQ(w.statusBar, nullptr);
    ASSERT_EQ(w.CreateStatusBar(bar), 1);
    auto *status = dynamic_cast<PaneStatusBar *>(w.statusBar);
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(frame.statusBar(), status);
    ASSERT_EQ(status->pane_count(), 2);
    // The first pane takes up the spare width, so its width is checked as at least 100 while the
    // second must be exactly 50.
    EXPECT_EQ(status->pane_style(0) & SBPS_STRETCH, SBPS_STRETCH);
    EXPECT_EQ(status->pane_style(1) & SBPS_STRETCH, 0u);
    frame.show();
    status->set_pane_text(1, "ready");
    if (const char *folder = std::getenv("TESSARY_TEST_PICTURES"))
        frame.grab().save(QString::fromLocal8Bit(folder) + "/status_bar_frame.png");
    EXPECT_EQ(status->pane_rect(1).width(), 50);
    EXPECT_GE(status->pane_rect(0).width(), 100);
    EXPECT_EQ(status->pane_text(1), "ready");
    w.ClearStatusBar();
    EXPECT_EQ(status->pane_text(1), "");
    // The frame is a local of the test and carries the status bar, so the record drops both
    // pointers before it is destroyed.
    w.frame = nullptr;
    w.statusBar = nullptr;
}

TEST(PanelSize, FromTheFieldsOnEachSide) {
    struct Case {
        int side;
        std::vector<std::array<int, 4>> rects;
        int size;
    };
    // Sides 0 and 3 measure downwards, sides 1 and 2 across. Side 0 starts from the largest
    // bottom, 40, and adds 6 when the smallest top is 0 but 22 when it is 10. Side 2 adds the left
    // gap to the right edge, 60 + 8 = 68. An unknown side gives 0.
    const Case cases[] = {
        {0, {{5, 0, 60, 30}, {70, 4, 90, 40}}, 46},
        {0, {{5, 10, 60, 30}, {70, 14, 90, 40}}, 62},
        {1, {{0, 3, 60, 30}}, 60},
        {2, {{8, 3, 60, 30}}, 68},
        {3, {{8, 0, 60, 30}}, 30},
        {3, {{8, 5, 60, 30}}, 37},
        {4, {{8, 5, 60, 30}}, 0},
        // rectangles at the ends of the int range give a size held to a panel's
        {0, {{0, INT32_MAX, 60, INT32_MAX}}, EXTENT_LIMIT},
        {2, {{INT32_MAX, 0, INT32_MAX, 30}}, EXTENT_LIMIT},
        {3, {{0, INT32_MAX, 60, INT32_MAX}}, EXTENT_LIMIT},
    };
    for (const Case &c : cases)
        EXPECT_EQ(PanelSizeForFields(c.side, c.rects), c.size) << c.side;

    // Only the fields on the panel side count.
    CPR_WIN window;
    CPR_FIELD on_panel, on_canvas;
    on_panel.canvasSide = 2;
    for (CPR_FIELD *f : {&on_panel, &on_canvas})
        f->box = std::make_unique<LayoutBox>(&window);
    on_panel.box->x = 5;
    on_panel.box->y = 10;
    on_panel.box->width = 55;
    on_panel.box->height = 20;
    on_canvas.box->width = 500;
    on_canvas.box->height = 400;
    on_panel.next = &on_canvas;
    window.firstField = &on_panel;
    EXPECT_EQ(ComputePanelSize(&window), 1);
    // The box ends at 10 + 20 = 30, and a top of 10 adds 22 as in the table; the 500 by 400 box
    // would give far more if it were counted.
    EXPECT_EQ(window.panelSize, 30 + 22);
    // The fields were declared after the window and are destroyed first, so the window must not
    // still point at them.
    window.firstField = nullptr;
}
} // namespace
