#include "window_test_support.h"

#include "app/windows/draw_preparation.h"
#include "app/windows/int_range.h"
#include "app/windows/window_commands.h"
#include "app/windows/window_messages.h"
#include "engine/script_values.h"

#include "platform/gui/backing_image.h"
#include "platform/gui/draw_context.h"
#include "platform/gui/draw_lease.h"
#include "platform/gui/message_loop.h"
#include "platform/gui/window.h"

#include <QImage>
#include <QWidget>

#include <climits>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>

namespace {

TEST(WindowDrawContexts, NestedCallsShareOneContextUntilTheLastRelease) {
    CPR_WIN window;
    BackingImageView view;
    view.resize(40, 30);
    window.view = &view;
    window.inputView = &view;
    DrawContext *outer = window.GetDrawDC();
    ASSERT_NE(outer, nullptr);
    EXPECT_EQ(window.GetDrawDC(), outer);
    EXPECT_EQ(window.dcSlots[0].uses, 2);
    window.ReleaseDrawDC();
    EXPECT_EQ(window.dcSlots[0].context, outer);
    window.ReleaseDrawDC();
    EXPECT_EQ(window.dcSlots[0].context, nullptr);
    window.ReleaseDrawDC(); // one release too many changes nothing
    EXPECT_EQ(window.dcSlots[0].uses, 0);
}

TEST(WindowDrawContexts, DrawingThroughTheWindowReachesTheView) {
    CPR_WIN window;
    BackingImageView view;
    view.resize(60, 40);
    view.show(); // the backing image takes the view's size when the view is laid out
    window.view = &view;
    window.inputView = &view;
    {
        DrawContextLease dc(window);
        ASSERT_TRUE(dc);
        dc->fillRect(EdgeRect{10, 5, 30, 25}, solid_brush(make_color(255, 0, 0)));
    }
    QImage picture = view.grab().toImage();
    EXPECT_EQ(picture.pixelColor(10, 5), QColor(255, 0, 0));
    EXPECT_EQ(picture.pixelColor(29, 24), QColor(255, 0, 0));
    EXPECT_EQ(picture.pixelColor(30, 25), QColor(255, 255, 255))
        << "right and bottom edge left out";
    if (const char *folder = std::getenv("WINDOW_TEST_PICTURES"))
        picture.save(QString(folder) + "/window_draw.png");
}

// A scrolled view: its contexts start at the scroll origin.
class ScrolledView : public BackingImageView, public PreparesDrawContext {
public:
    void prepareDrawContext(DrawContext &context) override { context.setViewportOrg({-5, -7}); }
};

TEST(WindowDrawContexts, TheViewPreparesContextsExceptForDialogsAndOtherPanesInInputMode) {
    CPR_WIN window;
    ScrolledView input, pane;
    window.inputView = &input;
    for (auto [mode, view, prepared] :
         {std::tuple{MODE_INPUT, &input, true}, std::tuple{MODE_INPUT, &pane, false},
          std::tuple{MODE_DESIGN, &pane, true}}) {
        window.mode = mode;
        window.view = view;
        window.dialog = nullptr;
        DrawContext *dc = window.GetDrawDC();
        ASSERT_NE(dc, nullptr);
        EXPECT_EQ(dc->viewportOrg() == QPoint(-5, -7), prepared) << mode;
        window.ReleaseDrawDC();
    }
    window.mode = MODE_INPUT;
    window.view = window.dialog = window.inputView = &input;
    EXPECT_EQ(window.GetDrawDC()->viewportOrg(), QPoint(0, 0)) << "a dialog is not prepared";
    EXPECT_EQ(window.dcSlots[2].uses, 1);
    window.ReleaseDrawDC();
}

TEST(WindowDrawContexts, ReleaseGivesBackTheSlotOfTheGetEvenAfterTheViewChanged) {
    CPR_WIN window;
    BackingImageView input, pane;
    window.inputView = &input;
    window.view = &input;
    {
        DrawContextLease lease(window);
        ASSERT_TRUE(lease);
        window.view = &pane; // a drag moved the current view meanwhile
        {
            DrawContextLease inner(window);
            ASSERT_TRUE(inner);
            EXPECT_EQ(window.dcSlots[1].uses, 1);
        }
        EXPECT_EQ(window.dcSlots[1].context, nullptr);
        EXPECT_EQ(window.dcSlots[0].uses, 1);
    }
    EXPECT_EQ(window.dcSlots[0].uses, 0);
    EXPECT_EQ(window.dcSlots[0].context, nullptr);
    EXPECT_EQ(window.dcSlots[1].uses, 0);
}

TEST(WindowDrawContexts, PrintingHandsOutThePrinterContextWithoutCounting) {
    CPR_WIN window;
    BackingImageView view;
    window.view = &view;
    std::unique_ptr<DrawContext> printer = create_memory_context();
    printer->setPrinting(true);
    window.UseOutsideDC(printer.get(), nullptr);
    window.printing = 1;
    EXPECT_EQ(window.GetDrawDC(), printer.get());
    window.ReleaseDrawDC();
    for (const DrawDCSlot &slot : window.dcSlots)
        EXPECT_EQ(slot.uses, 0);
    window.printing = 0;
    window.ReturnOutsideDC(nullptr);
    EXPECT_EQ(window.printDC, nullptr);
}

TEST(WindowDrawContexts, LentContextServesTheSlotUntilReturned) {
    CPR_WIN window;
    BackingImageView view;
    window.view = &view;
    window.inputView = &view;
    std::unique_ptr<DrawContext> memory = create_memory_context();
    window.UseOutsideDC(memory.get(), &view);
    EXPECT_EQ(window.GetDrawDC(), memory.get());
    window.ReleaseDrawDC();
    window.ReturnOutsideDC(&view);
    EXPECT_EQ(window.dcSlots[0].context, nullptr);
    EXPECT_EQ(window.dcSlots[0].uses, 0);
}

TEST(WindowPageRect, ClientRectangleOrThePageInUnits) {
    CPR_WIN window;
    QWidget view;
    view.resize(320, 200);
    window.view = &view;
    std::int32_t rect[4];
    window.GetPageRect(rect, false);
    EXPECT_EQ(std::tie(rect[0], rect[1], rect[2], rect[3]), std::make_tuple(0, 0, 320, 200));
    window.pageUnitWidth = 800;
    window.pageUnitHeight = 600;
    window.pageWidth = 840;
    window.pageHeight = 640;
    window.marginX = window.marginY = 20;
    window.GetPageRect(rect, false);
    EXPECT_EQ(std::tie(rect[0], rect[1], rect[2], rect[3]), std::make_tuple(0, 0, 799, 599));
    window.GetPageRect(rect, true);
    EXPECT_EQ(std::tie(rect[0], rect[1], rect[2], rect[3]), std::make_tuple(20, 20, 819, 619));
}

struct ZoomCase {
    int zoom;
    int in;
    int scaled;
};

void PrintTo(const ZoomCase &c, std::ostream *out) {
    *out << c.in << " at " << c.zoom << " %";
}

class WindowZoom : public ::testing::TestWithParam<ZoomCase> {};

TEST_P(WindowZoom, ScaleRoundsHalfUpAndTruncatesTowardZero) {
    CPR_WIN window;
    window.zoomX = window.zoomY = GetParam().zoom;
    EXPECT_EQ(window.ScaleX(GetParam().in), GetParam().scaled);
    EXPECT_EQ(window.ScaleY(GetParam().in), GetParam().scaled);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WindowZoom,
    ::testing::Values(ZoomCase{150, -3, -4}, ZoomCase{150, 3, 5}, ZoomCase{50, 3, 2},
                      ZoomCase{200, 8000000, 16000000},
                      // beyond what a display shows: held to the coordinate limit
                      ZoomCase{100, INT_MAX, COORDINATE_LIMIT},
                      ZoomCase{100, INT_MIN, -COORDINATE_LIMIT},
                      ZoomCase{400, 500000000, COORDINATE_LIMIT},
                      ZoomCase{200, INT_MAX, COORDINATE_LIMIT},
                      ZoomCase{200, INT_MIN, -COORDINATE_LIMIT}),
    [](const ::testing::TestParamInfo<ZoomCase> &info) {
        const ZoomCase &c = info.param;
        return "zoom" + std::to_string(c.zoom) + (c.in < 0 ? "_minus" : "_") +
               std::to_string(c.in < 0 ? -(long long)c.in : c.in);
    });

TEST(WindowZoomRoundTrip, UnscaleUndoesScale) {
    CPR_WIN window;
    window.zoomX = 50;
    EXPECT_EQ(window.UnscaleX(2), 4);
    EXPECT_EQ(window.UnscaleX(window.ScaleX(3)), 4);
    window.zoomX = 1;
    EXPECT_EQ(window.UnscaleX(INT_MAX), COORDINATE_LIMIT);
    EXPECT_EQ(window.UnscaleX(INT_MIN), -COORDINATE_LIMIT);
    window.zoomX = 200;
    for (int x = 0; x <= 10000; ++x)
        ASSERT_EQ(window.UnscaleX(window.ScaleX(x)), x) << x;
    std::int32_t rect[4] = {1, 2, 3, 4};
    window.zoomY = 50;
    window.ScaleRect(rect);
    EXPECT_EQ(std::tie(rect[0], rect[1], rect[2], rect[3]), std::make_tuple(2, 1, 6, 2));
}

// A window whose procedure counts the test message.
int delivered = 0;
constexpr MessageId WM_TEST_COUNT = WM_USER + 77;

LResult counting_proc(WindowHandle window, MessageId message, WParam wparam, LParam lparam) {
    if (message == WM_TEST_COUNT) {
        ++delivered;
        if (wparam == 1) WindowListHead->record->editWait = 0; // the edit has ended
        return 0;
    }
    return DefWindowProc(window, message, wparam, lparam);
}

class WindowWaits : public WindowListTest {
protected:
    void SetUp() override {
        static bool registered = RegisterWindowClass("window_wait_test", counting_proc);
        ASSERT_TRUE(registered);
        widget = std::make_unique<QWidget>();
        handle = attach_window(widget.get(), "window_wait_test");
        ASSERT_NE(handle, 0u);
        record = CreateWindowRecord(script_object("ww_window"));
        record->kind = WINDOW_CANVAS;
        record->frame = widget.get();
        delivered = 0;
    }
    void TearDown() override {
        pump_pending_messages();
        record->frame = nullptr;
        WindowListTest::TearDown();
    }
    std::unique_ptr<QWidget> widget;
    WindowHandle handle = 0;
    CPR_WIN *record = nullptr;
};

TEST_F(WindowWaits, WaitsThatNeedNotWaitTakeNoMessage) {
    ASSERT_TRUE(PostMessage(handle, WM_TEST_COUNT, 0, 0));
    EXPECT_EQ(record->Wait("close"), 1);
    EXPECT_EQ(record->Wait("open"), 1);
    record->TimedPump(0);
    record->shown = 1;
    EXPECT_EQ(record->Wait("show"), 1);
    record->shown = 0;
    EXPECT_EQ(record->Wait("hide"), 1);
    EXPECT_EQ(delivered, 0);
    record->closed = 1;
    EXPECT_EQ(record->Wait("show"), 0);
}

TEST_F(WindowWaits, WaitEndsAfterTheMessageThatChangedTheState) {
    record->editWait = 1;
    PostMessage(handle, WM_TEST_COUNT, 0, 0);
    PostMessage(handle, WM_TEST_COUNT, 1, 0);
    PostMessage(handle, WM_TEST_COUNT, 0, 0);
    EXPECT_EQ(record->Wait("edit"), 1);
    EXPECT_EQ(delivered, 2);
}

TEST_F(WindowWaits, TimedPumpKeepsDeliveringWithoutADialog) {
    ASSERT_EQ(record->dialog, nullptr);
    PostMessage(handle, WM_TEST_COUNT, 0, 0);
    EXPECT_EQ(KelCommandParser(record, "wait 30"), 1);
    EXPECT_EQ(delivered, 1);
    EXPECT_EQ(KelCommandParser(record, "wait soon"), 0);
}

TEST_F(WindowWaits, ShowAndHideChangeTheFlagOnlyWhenTheProcedureAgrees) {
    define_procedure("ww_refuse", "return no");
    record->mapProc = engine_text_copy("ww_refuse");
    EXPECT_EQ(record->Show(), 0);
    EXPECT_EQ(record->shown, 0);
    EXPECT_FALSE(widget->isVisible());
    engine_free(record->mapProc);
    record->mapProc = nullptr;
    EXPECT_EQ(record->Show(), 1);
    EXPECT_EQ(record->shown, 1);
    EXPECT_TRUE(widget->isVisible());
    EXPECT_EQ(record->Move(30, 40), 1);
    EXPECT_EQ(widget->pos(), QPoint(30, 40));
    record->unmapProc = engine_text_copy("ww_refuse");
    EXPECT_EQ(record->Hide(), 0);
    EXPECT_EQ(record->shown, 1);
    EXPECT_TRUE(widget->isVisible());
}

} // namespace
