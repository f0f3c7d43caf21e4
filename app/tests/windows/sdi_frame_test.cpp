/*
 * Tests a script window that has a frame of its own: the links between record, document and view,
 * the way menu commands and size changes reach script procedures, and what closing leaves behind.
 * The fixture joins a window record, a menu with one command and the frame, and the frame is built
 * last because it takes the record with its menu bar already set. Script procedures copy their
 * arguments into variables, which the tests then read.
 */
#include "window_test_support.h"

#include "app/edit_view.h"
#include "app/id_pools.h"
#include "app/merownd_app.h"
#include "app/merownd_doc.h"
#include "app/sdi_frame.h"
#include "app/windows/window_menu.h"
#include "engine/script_values.h"
#include "records/layout_box.h"

#include "platform/gui/menus.h"

#include <QMenu>
#include <QMenuBar>
#include <QTest>

namespace {

class ScriptSdiFrame : public WindowListTest {
protected:
    void SetUp() override {
        ResetIdPools();
        record = script_window("sf_window", WINDOW_TEXT);
        record->frameRelation = FRAME_RELATION_OWN_FRAME;
        define_procedure("sf_on_menu", "begin\nsf_v = v\nreturn yes\nend");
        menu.ownerWindow = record;
        menu.definition = script_object("sf_menu_definition");
        // The id joins both halves of the command: it is allocated for sf_on_menu and then given
        // to the native "&Print" entry, so triggering that entry runs the procedure.
        std::uint16_t id = AllocMenuCommandId(&menu, "sf_on_menu", 4);
        menu.nativeMenu = new CMeroMenu(&menu, Menu::Kind::bar);
        build_menu(*menu.nativeMenu,
                   {MenuEntry::popup("&Page", {MenuEntry::command("&Print", id)})});
        record->menuBar = &menu;
        frame = new CMeroSDIFrame(1, record);
        frame->resize(400, 300);
        frame->show();
    }
    void TearDown() override {
        // The frame goes first, while its record and menu still exist. The record then lets go of
        // the menu, which belongs to the fixture. After the closing test the frame is null and the
        // delete does nothing.
        delete frame;
        record->menuBar = nullptr;
        WindowListTest::TearDown();
        ResetIdPools();
    }

    CPR_WIN *record = nullptr;
    WindowMenu menu;
    CMeroSDIFrame *frame = nullptr;
};

TEST_F(ScriptSdiFrame, ATextViewClientLinkedToTheRecord) {
    // The record and the document point at each other, and both lead to the same view.
    EXPECT_EQ(record->frame, frame);
    EXPECT_EQ(record->document, frame->Document());
    EXPECT_EQ(frame->Document()->record, record);
    auto *view = dynamic_cast<CMeroEditView *>(frame->centralWidget());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(record->view, view);
    EXPECT_EQ(frame->Document()->GetFirstView(), view);
    EXPECT_EQ(GetDlgCtrlID(handle_of(view)), FIRST_PANE_ID);
}

TEST_F(ScriptSdiFrame, AMenuCommandPassesKind0AndNoMenuObject) {
    QAction *print = frame->menuBar()->actions().at(0)->menu()->actions().at(0);
    print->trigger();
    EXPECT_EQ(value_int(find_variable("sf_v")), 5);
    EXPECT_EQ(record->eventArgs[5], MUSYM) << "the object argument";
}

TEST_F(ScriptSdiFrame, SizeChangesGoToTheChangeProcedure) {
    define_procedure("sf_change", "begin\nsf_event = v\nsf_x = x\nreturn yes\nend");
    // Set after the fixture has sized and shown the frame, so only the changes below reach the
    // procedure.
    record->postMessageProc = engine_text_copy("sf_change");
    frame->resize(380, 260);
    EXPECT_STREQ(value_text(find_variable("sf_event")), "resize");
    // The procedure gets the width of the client widget, while the layout box keeps that of the
    // frame, 380. Minimizing reports its own event and leaves the kept width alone.
    EXPECT_EQ(value_int(find_variable("sf_x")), frame->centralWidget()->width());
    EXPECT_EQ(record->layoutBox->width, 380);
    frame->showMinimized();
    QTest::qWait(10);
    EXPECT_STREQ(value_text(find_variable("sf_event")), "minimized");
    EXPECT_EQ(record->layoutBox->width, 380);
}

TEST_F(ScriptSdiFrame, WithoutAMainWindowClosingTheFrameRequestsTheQuit) {
    QuitFlag = 0;
    // Kept beforehand, because the handle is still needed once the frame has closed.
    WindowHandle window = frame->handle();
    SendMessage(window, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(QuitFlag, 1);
    // Runs the pending deferred deletion now. The frame pointer is dangling after that and must be
    // nulled before TearDown deletes it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    frame = nullptr;
    EXPECT_EQ(record->frame, nullptr);
    EXPECT_EQ(record->view, nullptr);
    EXPECT_EQ(record->document, nullptr);
    QuitFlag = 0;
}

} // namespace
