/*
 * Opens MDI child frames from window records through the canvas and text templates and checks how
 * frame, view, record and script procedures act on each other. Tests drive the frames with key
 * clicks, Qt calls, window messages or script commands, then read the effect from the record, the
 * installed menu or script variables. SetUp defines small procedures, and a test puts the name of
 * one into a record field such as closeProc to choose the answer the frame gets. The children and
 * documents lists grow together in opening order, so index 0 is the first window a test opened.
 */
#include "window_test_support.h"

#include "app/canvas_view.h"
#include "app/edit_view.h"
#include "app/mdi_child_frame.h"
#include "app/mdi_frame.h"
#include "app/merownd_doc.h"
#include "app/merownd_template.h"
#include "app/windows/window_commands.h"
#include "app/windows/window_menu.h"
#include "app/windows/window_messages.h"
#include "engine/script_values.h"
#include "records/layout_box.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include <memory>

namespace {

class ChildFrames : public WindowListTest {
protected:
    void SetUp() override {
        main_record = script_window("cf_main", WINDOW_FRAME);
        // The menu is filled and attached to the main record before the MDI frame is constructed
        // from that record.
        main_menu.nativeMenu = new CMeroMenu(&main_menu, Menu::Kind::bar);
        build_menu(*main_menu.nativeMenu,
                   {MenuEntry::popup("&Main", {MenuEntry::command("One", 1600)})});
        main_record->menuBar = &main_menu;
        frame = new CMeroMDIFrame(main_record);
        frame->resize(640, 480);
        frame->show();
        define_procedure("cf_no", "return no");
        define_procedure("cf_yes", "return yes");
        // Counts its calls in cf_edits, which is created as an integer variable below so that the
        // first addition has something to add to.
        define_procedure("cf_edit", "begin\ncf_edits = cf_edits + 1\nreturn yes\nend");
        // Copies the event name and its two numbers into variables of their own, where a test can
        // read them after the call.
        define_procedure("cf_change", "begin\ncf_event = v\ncf_x = x\ncf_y = y\nreturn yes\nend");
        set_variable("cf_edits", TYPE_INT, 0, 0, nullptr);
    }
    void TearDown() override {
        // The frame goes while the records and documents its children work with still exist. The
        // menuBar pointers are cleared before the base TearDown because they refer to menus that
        // belong to the fixture or to a test, not to the records.
        delete frame;
        main_record->menuBar = nullptr;
        for (CPR_WIN *record : children)
            record->menuBar = nullptr;
        WindowListTest::TearDown();
        documents.clear();
    }
    // A window of the kind opened through its template.
    CMeroMDIChildFrame *open(const char *name, int kind, int subtype = 0, bool border = true) {
        CPR_WIN *record = script_window(name, kind);
        record->subtype = subtype;
        record->frameRelation = FRAME_RELATION_IN_PARENT;
        record->windowFlags = border ? 0x10000 : 0;
        children.push_back(record);
        documents.push_back(std::make_unique<CMerowndDoc>());
        // CreateWindowFrame is handed only the document and the parent, so the record has to be
        // attached to the document before the call. Any kind other than WINDOW_CANVAS goes through
        // the text template.
        documents.back()->record = record;
        const CMeroTemplate &t = kind == WINDOW_CANVAS ? CanvasTemplate() : TextTemplate();
        return t.CreateWindowFrame(documents.back().get(), frame);
    }

    CPR_WIN *main_record = nullptr;
    WindowMenu main_menu;
    CMeroMDIFrame *frame = nullptr;
    std::vector<CPR_WIN *> children;
    std::vector<std::unique_ptr<CMerowndDoc>> documents;
};

TEST_F(ChildFrames, TheCanvasTemplateMakesACanvasViewAndTheTextTemplateATextView) {
    EXPECT_EQ(CanvasTemplate().ResourceId(), 1000);
    EXPECT_EQ(TextTemplate().ResourceId(), 1001);
    CMeroMDIChildFrame *canvas = open("cf_canvas", WINDOW_CANVAS);
    ASSERT_NE(canvas, nullptr);
    EXPECT_NE(dynamic_cast<CMeroCanvasView *>(canvas->widget()), nullptr);
    EXPECT_EQ(children[0]->view, canvas->widget());
    EXPECT_EQ(children[0]->frame, canvas);
    EXPECT_EQ(GetDlgCtrlID(handle_of(canvas->widget())), FIRST_PANE_ID);
    // A window without a page size has a page that follows the view's client area.
    canvas->widget()->resize(300, 200);
    // The extent is one less than the client size in each direction: 300 by 200 gives 299 by 199.
    EXPECT_EQ(documents[0]->GetExtent(), QSize(299, 199));
    EXPECT_EQ(documents[0]->GetFirstView(), canvas->widget());

    CMeroMDIChildFrame *text = open("cf_text", WINDOW_TEXT);
    auto *view = dynamic_cast<CMeroEditView *>(text->widget());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(children[1]->view, view);
    EXPECT_FALSE(view->isReadOnly());
    // Opening a second window also makes it the active child, without a separate activate call.
    EXPECT_EQ(frame->active_child(), text);
    EXPECT_EQ(frame->client()->subWindowList().size(), 2);
}

// The two windows differ only in the border argument, so the record flag it sets is what decides
// the fixed-size hint.
TEST_F(ChildFrames, AWindowWithoutABorderGetsAFrameOfFixedSize) {
    CMeroMDIChildFrame *sizable = open("cf_bordered", WINDOW_CANVAS);
    EXPECT_FALSE(sizable->windowFlags().testFlag(Qt::MSWindowsFixedSizeDialogHint));
    CMeroMDIChildFrame *fixed = open("cf_borderless", WINDOW_CANVAS, 0, false);
    EXPECT_TRUE(fixed->windowFlags().testFlag(Qt::MSWindowsFixedSizeDialogHint));
}

TEST_F(ChildFrames, AReadOnlyTextViewRefusesEdits) {
    // Subtype 24 is the only difference from the windows opened with subtype 0, whose text view
    // accepts typing.
    auto *view = static_cast<CMeroEditView *>(open("cf_output", WINDOW_TEXT, 24)->widget());
    EXPECT_TRUE(view->isReadOnly());
    view->setFocus();
    // Typing shows that the refusal holds for real key events and not just in the flag.
    QTest::keyClicks(view, "typed");
    EXPECT_EQ(view->toPlainText(), "");
}

TEST_F(ChildFrames, TheFirstChangeOnlyIsReportedToFuncEdit) {
    CMeroMDIChildFrame *child = open("cf_typed", WINDOW_TEXT);
    // Set after the window is open, so the procedure is looked up when the edit happens. The name
    // is an engine copy because the record's procedure fields are released with engine_free.
    children[0]->editProc = engine_text_copy("cf_edit");
    auto *view = static_cast<CMeroEditView *>(child->widget());
    view->setFocus();
    QTest::keyClicks(view, "ab");
    // Two keys were typed but the count is 1. Two more keys leave it there, while all four letters
    // still reach the text.
    EXPECT_EQ(value_int(find_variable("cf_edits")), 1);
    QTest::keyClicks(view, "cd");
    EXPECT_EQ(value_int(find_variable("cf_edits")), 1);
    EXPECT_EQ(view->toPlainText(), "abcd");
}

TEST_F(ChildFrames, AnActivationAnsweredNoKeepsTheMainMenu) {
    WindowMenu own_menu;
    own_menu.nativeMenu = new CMeroMenu(&own_menu, Menu::Kind::bar);
    build_menu(*own_menu.nativeMenu,
               {MenuEntry::popup("&Text", {MenuEntry::command("Two", 1601)})});

    CMeroMDIChildFrame *agreeing = open("cf_agreeing", WINDOW_TEXT);
    EXPECT_EQ(frame->InstalledMenu(), &main_menu) << "a window without a menu";
    // The window was already activated once without a menu of its own, which left the main menu
    // installed. The menu and procedure given now take effect at the next activation.
    children[0]->menuBar = &own_menu;
    children[0]->activateProc = engine_text_copy("cf_yes");

    CMeroMDIChildFrame *refusing = open("cf_refusing", WINDOW_TEXT);
    children[1]->menuBar = &own_menu;
    children[1]->activateProc = engine_text_copy("cf_no");

    frame->activate(agreeing);
    EXPECT_EQ(frame->InstalledMenu(), &own_menu);
    EXPECT_EQ(CurrentMessageWindow, children[0]);
    // This window has the same menu of its own as the other, so only the answer "no" can explain
    // why the main menu comes back.
    frame->activate(refusing);
    EXPECT_EQ(frame->InstalledMenu(), &main_menu);
    // While the lock is set, even the window whose menu was accepted a moment ago leaves the
    // installed menu as it is.
    frame->menu_update_lock = 1;
    frame->activate(agreeing);
    EXPECT_EQ(frame->InstalledMenu(), &main_menu) << "locked";
    frame->menu_update_lock = 0;
    // own_menu is local to this test while the frame lives until TearDown, so the frame is not
    // left with a menu installed.
    frame->InstallMenu(nullptr);
    children[0]->menuBar = nullptr;
}

TEST_F(ChildFrames, MinimisingSendsMinimizedWithoutChangingTheStoredSize) {
    CMeroMDIChildFrame *child = open("cf_sized", WINDOW_CANVAS);
    CPR_WIN *record = children[0];
    record->postMessageProc = engine_text_copy("cf_change");
    child->resize(300, 200);
    EXPECT_STREQ(value_text(find_variable("cf_event")), "resize");
    // The event carries the size of the view inside the frame, while the record stores the outer
    // size of the frame, 300 by 200.
    EXPECT_EQ(value_int(find_variable("cf_x")), child->widget()->width());
    EXPECT_EQ(value_int(find_variable("cf_y")), child->widget()->height());
    EXPECT_EQ(record->layoutBox->width, 300);
    EXPECT_EQ(record->layoutBox->height, 200);
    child->move(30, 40);
    EXPECT_EQ(record->layoutBox->x, 30);
    EXPECT_EQ(record->layoutBox->y, 40);

    child->showMinimized();
    // Gives the event loop time to deliver the state change before the variables are read.
    QTest::qWait(10);
    EXPECT_STREQ(value_text(find_variable("cf_event")), "minimized");
    // A minimised window reports -1 for both numbers. The stored 300 by 200 must survive, since
    // the size of the minimised frame says nothing about the window's normal size.
    EXPECT_EQ(value_int(find_variable("cf_x")), -1);
    EXPECT_EQ(value_int(find_variable("cf_y")), -1);
    EXPECT_EQ(record->layoutBox->width, 300);
    EXPECT_EQ(record->layoutBox->height, 200);
    child->showMaximized();
    QTest::qWait(10);
    EXPECT_STREQ(value_text(find_variable("cf_event")), "maximized");
}

TEST_F(ChildFrames, ACloseRefusedByFuncCloseKeepsTheWindowUnmarked) {
    CMeroMDIChildFrame *child = open("cf_closing", WINDOW_TEXT);
    CPR_WIN *record = children[0];
    record->closeProc = engine_text_copy("cf_no");
    WindowHandle window = child->handle();
    // SendMessage returns only after the message is handled, so the outcome can be checked at
    // once.
    SendMessage(window, WM_CLOSE, 0, 0);
    EXPECT_TRUE(IsWindow(window));
    EXPECT_EQ(record->closed, 0);
    // The record owns its procedure name, so the old copy is released before a new one replaces
    // it.
    engine_free(record->closeProc);
    record->closeProc = engine_text_copy("cf_yes");
    SendMessage(window, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(record->closed, 1);
    // The handle is already invalid, but the frame and view are Qt objects deleted later. Their
    // deletion is run here before the record's pointers are expected to be null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(record->frame, nullptr);
    EXPECT_EQ(record->view, nullptr);
}

} // namespace

namespace {

TEST_F(ChildFrames, TileChildrenPutsTheChildFramesSideBySide) {
    CMeroMDIChildFrame *left = open("cf_tile_a", WINDOW_TEXT);
    CMeroMDIChildFrame *right = open("cf_tile_b", WINDOW_TEXT);
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    // Lets the pending layout of the new frames finish, so that it cannot move them after they
    // have been tiled.
    QApplication::processEvents();
    EXPECT_EQ(KelCommandParser(children[0], "tile children"), 1);
    QApplication::processEvents();
    QMdiArea *area = frame->client();
    ASSERT_EQ(area->subWindowList().size(), 2);
    QRect a = area->subWindowList()[0]->geometry(), b = area->subWindowList()[1]->geometry();
    save_picture(frame, "tiled_children");
    EXPECT_FALSE(a.intersects(b));
    EXPECT_EQ(a.top(), b.top()) << "side by side, not one above the other";
    // Together with the equal tops and the missing overlap, this rules out frames squeezed to
    // almost nothing.
    EXPECT_GT(a.width(), 100);
    // Cascading the same two frames must make them overlap again, which shows that the positions
    // follow the command and not the order of opening.
    EXPECT_EQ(KelCommandParser(children[0], "cascade children"), 1);
    QApplication::processEvents();
    EXPECT_TRUE(
        area->subWindowList()[0]->geometry().intersects(area->subWindowList()[1]->geometry()));
}

} // namespace
