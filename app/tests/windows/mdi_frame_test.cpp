/*
 * Drives a CMeroMDIFrame through Qt events and window messages and checks what reaches the script
 * side. The fixture ties a window record, a menu with three commands and the frame together;
 * script procedures copy their arguments into mf_ variables, which the tests read back. From there
 * the tests follow menu commands and accelerator keys, status text, size changes, tool tips, the
 * docked browser bar, closing, and file or text drops. The record holds plain pointers to test
 * locals and to widgets of the frame, so tests clear them before those objects go.
 */
#include "window_test_support.h"

#include "app/browser_seam.h"
#include "app/frame_drop_target.h"
#include "app/id_pools.h"
#include "app/mdi_frame.h"
#include "app/vistrone_bar.h"
#include "app/windows/calc_grid_hooks.h"
#include "app/windows/window_menu.h"
#include "engine/script_values.h"
#include "records/cpr_field.h"
#include "records/field_type_codes.h"
#include "records/layout_box.h"

#include "platform/gui/control_bars.h"
#include "platform/gui/dialogs.h"
#include "testing/dialog_edit.h"
#include "testing/hook_swap.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QHelpEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenuBar>
#include <QMimeData>
#include <QTest>
#include <QToolTip>
#include <QUrl>

namespace {

// Builds one frame window whose menu has a live, a grayed and a script-text command, with an edit
// in the client area to receive keys.
class MdiFrameTest : public WindowListTest {
protected:
    // The order matters: the command ids must exist before the native menu and the accelerators
    // name them, and the record must hold the menu before the frame is built from it. The id pools
    // are reset first so that a test starts from fresh ones.
    void SetUp() override {
        ResetIdPools();
        record = script_window("mf_frame", WINDOW_FRAME);
        menu.ownerWindow = record;
        menu.definition = script_object("mf_menu_definition");
        define_procedure("mf_on_menu", "begin\nmf_v = v\nmf_o = o\nmf_calls = mf_calls + 1\n"
                                       "return yes\nend");
        set_variable("mf_calls", TYPE_INT, 0, 0, nullptr);
        // The last argument is the item's position, which the script later gets plus one: 2 here
        // arrives as 3.
        save = AllocMenuCommandId(&menu, "mf_on_menu", 2);
        quiet = AllocMenuCommandId(&menu, "mf_on_menu", 0);
        locker = AllocMenuCommandId(&menu, "label locked", 1);
        menu.nativeMenu = new CMeroMenu(&menu, Menu::Kind::bar);
        build_menu(*menu.nativeMenu,
                   {MenuEntry::popup("&File", {MenuEntry::command("&Save\tCtrl+S", save),
                                               MenuEntry::command("&Quiet", quiet, MF_GRAYED),
                                               MenuEntry::command("&Lock", locker)})});
        menu.AddAccelerator(FVIRTKEY | FCONTROL, 'S', save);
        menu.AddAccelerator(FVIRTKEY, 'Q', quiet);
        menu.AddAccelerator(FVIRTKEY, VK_DELETE, save);
        record->menuBar = &menu;
        frame = new CMeroMDIFrame(record);
        frame->resize(500, 400);
        frame->show();
        edit = new QLineEdit;
        frame->client()->addSubWindow(edit)->show();
        edit->setFocus();
    }
    // Deletes the frame while the record and the menu it uses still exist, then unhooks the menu,
    // a member of the fixture, before the base class deals with the record.
    void TearDown() override {
        delete frame;
        record->menuBar = nullptr;
        WindowListTest::TearDown();
        ResetIdPools();
    }
    int calls() { return value_int(find_variable("mf_calls")); }
    // Looks one level below the menu bar and matches the start of the text, because an item's text
    // may go on with its shortcut. Returns null when nothing matches.
    QAction *menu_action(const QString &text) {
        for (QAction *top : frame->menuBar()->actions())
            if (top->menu())
                for (QAction *item : top->menu()->actions())
                    if (item->text().startsWith(text)) return item;
        return nullptr;
    }

    CPR_WIN *record = nullptr;
    WindowMenu menu;
    std::uint16_t save = 0, quiet = 0, locker = 0;
    CMeroMDIFrame *frame = nullptr;
    QLineEdit *edit = nullptr;
};

TEST_F(MdiFrameTest, AMenuItemCallsItsProcedureWithPositionPlusOneAndTheMenuDefinition) {
    ASSERT_EQ(record->frame, frame);
    ASSERT_EQ(frame->InstalledMenu(), &menu);
    QAction *item = menu_action("&Save");
    ASSERT_NE(item, nullptr);
    item->trigger();
    EXPECT_EQ(calls(), 1);
    EXPECT_EQ(value_int(find_variable("mf_v")), 3);
    EXPECT_STREQ(value_text(find_variable("mf_o")), "mf_menu_definition");
    // A script text that names no function runs as a window command of the owner.
    menu_action("&Lock")->trigger();
    EXPECT_STREQ(record->label, "locked");
    EXPECT_EQ(calls(), 1);
}

TEST_F(MdiFrameTest, AMenuCommandEmptiesTheStatusText) {
    auto *status = new PaneStatusBar(frame);
    status->set_indicators(2);
    status->set_pane_text(0, "before");
    record->statusBar = status;
    menu_action("&Save")->trigger();
    EXPECT_EQ(status->pane_text(0), "");
    // The bar was made for the frame and goes with it, so the record must let go of it before
    // teardown.
    record->statusBar = nullptr;
}

TEST_F(MdiFrameTest, AMenuItemsTextObjectBecomesTheStatusText) {
    auto *status = new PaneStatusBar(frame);
    status->set_indicators(1);
    record->statusBar = status;
    Symbol *hint = make_char("Saves the page");
    menu.SetItemObject(save, nullptr, hint);
    // Three states are set up: save has a text, quiet has the unknown symbol and locker has no
    // object. They show the text, empty the pane and leave it alone.
    menu.SetItemObject(quiet, nullptr, MUSYM);
    SendMessage(frame->handle(), WM_MENUSELECT, MAKEWPARAM(save, 0), 0);
    EXPECT_EQ(status->pane_text(0), "Saves the page");
    SendMessage(frame->handle(), WM_MENUSELECT, MAKEWPARAM(locker, 0), 0);
    EXPECT_EQ(status->pane_text(0), "Saves the page") << "no object: left as it is";
    SendMessage(frame->handle(), WM_MENUSELECT, MAKEWPARAM(quiet, 0), 0);
    EXPECT_EQ(status->pane_text(0), "") << "unknown empties it";
    // The pane is already empty here, so it needs a text again for the next check to mean
    // something.
    status->set_pane_text(0, "again");
    SendMessage(frame->handle(), WM_MENUSELECT, MAKEWPARAM(0xFFFF, 0), 0);
    EXPECT_EQ(status->pane_text(0), "") << "the menu closed";
    free_value(hint);
    record->statusBar = nullptr;
}

TEST_F(MdiFrameTest, CtrlSMatchesWithShiftAlsoHeldAndAGrayedItemSwallowsItsKey) {
    QTest::keyClick(edit, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(calls(), 1);
    EXPECT_EQ(value_int(find_variable("mf_v")), 3);
    QTest::keyClick(edit, Qt::Key_S); // Control is required
    EXPECT_EQ(calls(), 1);
    EXPECT_EQ(edit->text(), "s");
    // Q stands in the table without a modifier and its item is grayed. The frame runs nothing but
    // still consumes the key, otherwise the edit would read "sq".
    QTest::keyClick(edit, Qt::Key_Q);
    EXPECT_EQ(calls(), 1) << "grayed: no command";
    EXPECT_EQ(edit->text(), "s") << "and the key is taken";
}

TEST_F(MdiFrameTest, DeleteInAnEditOfAModelessDialogBarIsNotTaken) {
    const testing_support::DialogEdit made =
        testing_support::make_focused_dialog_edit(frame->handle());
    ASSERT_NE(made.dialog, 0u);
    QLineEdit *field = made.field;
    ASSERT_NE(field, nullptr);
    // The accelerator table also holds Delete, but the focused edit in the dialog gets the key
    // itself and deletes a character; the table's command does not run.
    QTest::keyClick(field, Qt::Key_Delete);
    EXPECT_EQ(field->text(), "bc");
    EXPECT_EQ(calls(), 0);
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Delete);
    EXPECT_EQ(calls(), 1) << "elsewhere the table takes Delete";
    DestroyWindow(made.dialog);
}

TEST_F(MdiFrameTest, SizeChangesGoToTheChangeProcedure) {
    define_procedure("mf_change", "begin\nmf_event = v\nmf_x = x\nmf_y = y\nreturn yes\nend");
    record->postMessageProc = engine_text_copy("mf_change");
    frame->resize(420, 300);
    EXPECT_STREQ(value_text(find_variable("mf_event")), "resize");
    EXPECT_EQ(value_int(find_variable("mf_x")), 420);
    // The script gets the height without the menu bar, while the record's layout box keeps the
    // whole window's 300.
    EXPECT_EQ(value_int(find_variable("mf_y")), 300 - frame->menuBar()->height());
    EXPECT_EQ(record->layoutBox->width, 420);
    EXPECT_EQ(record->layoutBox->height, 300);
    frame->showMaximized();
    // The state change may reach the frame only once events run, hence the short wait. Maximized
    // and minimized carry -1 where a size would stand.
    QTest::qWait(10);
    EXPECT_STREQ(value_text(find_variable("mf_event")), "maximized");
    EXPECT_EQ(value_int(find_variable("mf_x")), -1);
    frame->showMinimized();
    QTest::qWait(10);
    EXPECT_STREQ(value_text(find_variable("mf_event")), "minimized");
    EXPECT_EQ(value_int(find_variable("mf_y")), -1);
}

TEST_F(MdiFrameTest, AToolTipIsTheFieldsTooltipCutTo79Characters) {
    CPR_FIELD field{.window = record, .object = script_object("mf_field"), .control = edit};
    record->firstField = &field;
    std::string long_tip(100, 'x');
    long_tip.replace(0, 5, "start");
    Symbol *tip = make_char(long_tip.c_str());
    def_slot(field.object, "tooltip", tip, YESSYM, MUSYM);
    free_value(tip);
    QString text = ToolTipTextOf(edit);
    EXPECT_EQ(text.size(), 79);
    EXPECT_TRUE(text.startsWith("startxx"));
    Symbol *short_tip = make_char("Save the page");
    Symbol *any = make_char("*");
    delete_slot_value(field.object, "tooltip", any);
    free_value(any);
    def_slot(field.object, "tooltip", short_tip, YESSYM, MUSYM);
    free_value(short_tip);
    EXPECT_EQ(ToolTipTextOf(edit), "Save the page");
    EXPECT_EQ(ToolTipTextOf(frame), "") << "no field, no tool tip";
    // Over a calc field's grid the grid's own cell tips show, not the field's.
    static QWidget *grid = nullptr;
    QWidget view(frame);
    grid = &view;
    // The lambda captures nothing and reads the static grid, so it converts to a plain function
    // pointer.
    SetCalcGridHooks({[](const CPR_FIELD *) { return grid; }, nullptr});
    // calc shares field's object, which does have a tooltip, so the empty answer comes from the
    // grid rule and not from a missing text.
    CPR_FIELD calc{.window = record, .object = field.object, .type = FIELD_CALC};
    field.next = &calc;
    EXPECT_EQ(FindFieldByControl(&view), &calc);
    EXPECT_EQ(ToolTipTextOf(&view), "");
    // calc and view are locals, so the list and the hooks let go of them before the test ends.
    field.next = nullptr;
    SetCalcGridHooks({});
    // The frame answers the control's tool-tip request with it.
    QHelpEvent request(QEvent::ToolTip, QPoint(2, 2), edit->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(edit, &request);
    EXPECT_EQ(QToolTip::text(), "Save the page");
    QToolTip::hideText();
    record->firstField = nullptr;
}

// Counts the tool-tip requests the application's own filters see.
class ToolTipRequests : public QObject {
public:
    bool eventFilter(QObject *, QEvent *e) override {
        if (e->type() == QEvent::ToolTip) ++seen;
        return false;
    }
    int seen = 0;
};

TEST_F(MdiFrameTest, TheFrameAnswersToolTipsOnItsOwnWidgetsNotOnTheApplication) {
    // A filter the application had before the frame still sees every request: the frame's
    // answer comes from its widgets, so it no longer stops events at the application.
    ToolTipRequests requests;
    qApp->installEventFilter(&requests);
    // Qt asks the filter installed last first. With the frame built anew after this filter, a
    // filter of the frame on the application would run earlier and could stop the request before
    // it is counted. The old edit goes with the old frame and is not used from here on.
    delete frame;
    frame = new CMeroMDIFrame(record);
    frame->show();
    auto *box = new QWidget;
    frame->client()->addSubWindow(box)->show();
    // later sits two levels below box, and box itself was added after the frame was built, so the
    // frame must also follow children that arrive afterwards.
    auto *later = new QLineEdit(new QWidget(box));
    later->show();
    CPR_FIELD field{.window = record, .object = script_object("mf_later"), .control = later};
    record->firstField = &field;
    Symbol *tip = make_char("Added after the frame");
    def_slot(field.object, "tooltip", tip, YESSYM, MUSYM);
    free_value(tip);
    QHelpEvent request(QEvent::ToolTip, QPoint(2, 2), later->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(later, &request);
    EXPECT_EQ(QToolTip::text(), "Added after the frame") << "a widget nested after the frame";
    EXPECT_EQ(requests.seen, 1);
    QToolTip::hideText();
    QWidget outside;
    QHelpEvent elsewhere(QEvent::ToolTip, QPoint(2, 2), QPoint(2, 2));
    QApplication::sendEvent(&outside, &elsewhere);
    EXPECT_EQ(requests.seen, 2);
    qApp->removeEventFilter(&requests);
    record->firstField = nullptr;
}

// The resource module of the test, and the one current while the browser window was made.
std::string current_module = "zarnres";
std::string module_at_creation;
// The creating hook as it was before the test put its own in place; window_noting_module passes
// the call on to it.
QWidget *(*empty_window)(QWidget *, const QString &, const QRect &) = nullptr;

// Notes which resource module is current at the moment of creation and then builds the window as
// before, so the bar still gets its window.
QWidget *window_noting_module(QWidget *bar, const QString &title, const QRect &rect) {
    module_at_creation = current_module;
    return empty_window(bar, title, rect);
}

TEST_F(MdiFrameTest, TheBrowserBarDocksBelowTakesItsHeightFromTheClientAndStaysDocked) {
    EXPECT_FALSE(frame->HasBrowserBar());
    // Hiding succeeds with 1 even without a bar but makes none; the action and the option have no
    // target yet and give 0.
    EXPECT_EQ(frame->ShowBrowserBar(false), 1);
    EXPECT_FALSE(frame->HasBrowserBar()) << "hiding makes no bar";
    EXPECT_EQ(frame->BrowserAction(1), 0);
    EXPECT_EQ(frame->SetBrowserOption(1), 0);
    ASSERT_NE(frame->MdiClient().Handle(), 0u);
    EXPECT_EQ(widget_of(frame->MdiClient().Handle()), frame->client());
    EXPECT_EQ(frame->MdiClient().record, record);

    QSize before = frame->ClientSize();
    {
        // The hooks are swapped for this block, and the bar is created inside it. The earlier
        // createWindow is kept for forwarding, and the module getter and setter work on
        // current_module, so a change made around the creation can be seen.
        const HookSwap<BrowserSeam> swap(BrowserHooks());
        empty_window = swap.saved().createWindow;
        BrowserHooks().createWindow = window_noting_module;
        BrowserHooks().resourceModule = [] { return current_module; };
        BrowserHooks().setResourceModule = [](const std::string &module) {
            current_module = module;
        };
        ASSERT_EQ(frame->ShowBrowserBar(true), 1);
    }
    QApplication::processEvents();
    ASSERT_TRUE(frame->HasBrowserBar());
    CVistroneBar *bar = frame->BrowserBar();
    EXPECT_EQ(module_at_creation, "tessary") << "the program's own resources while creating";
    EXPECT_EQ(current_module, "zarnres") << "and the caller's again after";
    EXPECT_EQ(bar->sizing_style(), SIZING_SHOW_EDGES | SIZING_SIZE_CHILD);
    ASSERT_NE(bar->BrowserWindow(), nullptr);
    EXPECT_EQ(bar->BrowserWindow()->windowTitle(), "File Browser");
    EXPECT_EQ(frame->SetBrowserOption(7), 1);
    EXPECT_EQ(EmptyBrowserOption(bar->BrowserWindow()), 7);
    EXPECT_EQ(frame->BrowserAction(3), 0) << "the empty frame takes no action";

    EXPECT_GT(bar->height(), 0);
    EXPECT_EQ(bar->GetVisibleHeight(), QSize(0, bar->height()));
    EXPECT_EQ(frame->ClientSize(), QSize(before.width(), before.height() - bar->height()));
    EXPECT_EQ(frame->dockWidgetArea(bar), Qt::BottomDockWidgetArea);
    // Its title area: a click, a double click or a drag leave it docked where it is.
    QPoint title(20, 6);
    QTest::mouseDClick(bar, Qt::LeftButton, {}, title);
    QTest::mousePress(bar, Qt::LeftButton, {}, title);
    QTest::mouseMove(bar, title + QPoint(0, -150));
    QTest::mouseRelease(bar, Qt::LeftButton, {}, title + QPoint(0, -150));
    QApplication::processEvents();
    EXPECT_FALSE(bar->isFloating());
    EXPECT_EQ(frame->dockWidgetArea(bar), Qt::BottomDockWidgetArea);
    save_picture(frame, "mdi_frame_with_browser_bar");

    EXPECT_EQ(frame->ShowBrowserBar(false), 1);
    EXPECT_EQ(bar->GetVisibleHeight(), QSize(0, 0));
    EXPECT_EQ(frame->ClientSize(), before);
    EXPECT_EQ(frame->ShowBrowserBar(true), 1);
    EXPECT_EQ(frame->BrowserBar(), bar) << "shown again, not made again";
}

TEST_F(MdiFrameTest, ThePrivateClipboardFormIsTheOnlyOneTakenOffTheClipboard) {
    QClipboard *clipboard = QGuiApplication::clipboard();
    auto *own = new QMimeData;
    own->setData(PRIVATE_CLIPBOARD_MIME, QByteArray("objects"));
    clipboard->setMimeData(own);
    RemovePrivateClipboardData();
    const QMimeData *left = clipboard->mimeData();
    EXPECT_TRUE(!left || !left->hasFormat(PRIVATE_CLIPBOARD_MIME));
    clipboard->setText("plain text");
    RemovePrivateClipboardData();
    EXPECT_EQ(clipboard->text(), "plain text");
    clipboard->clear();
}

TEST_F(MdiFrameTest, OnceTheFrameIsMarkedClosedEveryChildMustAgree) {
    define_procedure("mf_no", "return no");
    CPR_WIN *child_record = CreateWindowRecord(script_object("mf_child"));
    child_record->scriptObject = script_object("mf_child");
    auto *child = new ChildFrame(WINDOW_CLASS);
    frame->add_child(child);
    child_record->frame = child;
    child_record->closeProc = engine_text_copy("mf_no");
    // The first pass asks just the frame's own record and marks it closed, so the child's refusal
    // does not count yet. The second finds the mark and asks the child, which says no. The third,
    // with the child's procedure gone, gets its consent and marks it closed as well.
    EXPECT_EQ(frame->QueryCloseAll(), 1) << "not yet closed: the frame's own script decides";
    EXPECT_EQ(record->closed, 1);
    EXPECT_EQ(frame->QueryCloseAll(), 0) << "the child refuses";
    engine_free(child_record->closeProc);
    child_record->closeProc = nullptr;
    EXPECT_EQ(frame->QueryCloseAll(), 1);
    EXPECT_EQ(child_record->closed, 1);
    // child belongs to the frame and is deleted with it; its record must not refer to it by then.
    child_record->frame = nullptr;
    record->closed = 0;
}

TEST_F(MdiFrameTest, CloseIsRefusedByTheFramesScript) {
    define_procedure("mf_refuse", "return no");
    record->closeProc = engine_text_copy("mf_refuse");
    WindowHandle window = frame->handle();
    SendMessage(window, WM_CLOSE, 0, 0);
    EXPECT_TRUE(IsWindow(window));
    EXPECT_EQ(record->closed, 0);
}

// Adds a drop procedure to the frame's record and sends hand-made drag and drop events straight to
// the frame.
class FrameDrops : public MdiFrameTest {
protected:
    void SetUp() override {
        MdiFrameTest::SetUp();
        // The procedure returns the variable mf_answer, so a test changes the answer by setting
        // the variable and leaves the procedure as it is.
        define_procedure("mf_on_drop", "begin\nmf_drop = v\nmf_event = a5\nmf_x = x\nmf_y = y\n"
                                       "mf_calls = mf_calls + 1\nreturn mf_answer\nend");
        set_answer("yes");
        record->messageProc = engine_text_copy("mf_on_drop");
    }
    void set_answer(const char *answer) {
        ASSERT_EQ(RunScriptText((std::string("mf_answer = ") + answer).c_str(), 0), 1);
    }
    // Whether the frame took the drop.
    bool drop(QMimeData &data, QPoint at = {10, 20}) {
        // A drop goes to the widget that accepted the drag's entry.
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(frame, &enter);
        QDropEvent event(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        // The flag is cleared by hand, so a true result can only come from the handling of the
        // event.
        event.setAccepted(false);
        QApplication::sendEvent(frame, &event);
        return event.isAccepted();
    }
    static void set_files(QMimeData &data, const QStringList &names) {
        QList<QUrl> urls;
        for (const QString &name : names)
            urls.push_back(QUrl::fromLocalFile(name));
        data.setUrls(urls);
    }
    std::string dropped() {
        const char *text = value_text(find_variable("mf_drop"));
        return text ? text : "";
    }
};

TEST_F(FrameDrops, ThreeFilesArriveAsOneQuotedListWithTheEventDrag) {
    QMimeData data;
    set_files(data, {"/tmp/a", "/tmp/b b", "/tmp/c"});
    EXPECT_TRUE(drop(data, {12, 34}));
    EXPECT_EQ(calls(), 1);
    // A blank follows each quoted name, the last one included; the quotes keep a name such as
    // /tmp/b b in one piece.
    EXPECT_EQ(dropped(), "\"/tmp/a\" \"/tmp/b b\" \"/tmp/c\" ");
    EXPECT_STREQ(value_text(find_variable("mf_event")), "drag");
    EXPECT_EQ(value_int(find_variable("mf_x")), 12);
    EXPECT_EQ(value_int(find_variable("mf_y")), 34);
    EXPECT_EQ(record->view, frame);
}

TEST_F(FrameDrops, ANoAnswerRefusesAndWithoutAProcedureTheDropIsTaken) {
    QMimeData data;
    set_files(data, {"/tmp/a"});
    // Only a no refuses: the drop is delivered and turned down. An unknown counts as taken, as do
    // a missing procedure and a name that calls nothing, and these last two leave the count at 2.
    set_answer("no");
    EXPECT_FALSE(drop(data));
    EXPECT_EQ(calls(), 1);
    set_answer("unknown");
    EXPECT_TRUE(drop(data));
    engine_free(record->messageProc);
    record->messageProc = nullptr;
    EXPECT_TRUE(drop(data));
    record->messageProc = engine_text_copy("mf_no_such_procedure");
    EXPECT_TRUE(drop(data));
    EXPECT_EQ(calls(), 2);
}

TEST_F(FrameDrops, ANameHoldingADoubleQuoteRefusesTheWholeDrop) {
    QMimeData data;
    set_files(data, {"/tmp/a", "/tmp/say \"hi\" ", "/tmp/c"});
    // A quote inside a name would end its quoted entry early, so the list could not be taken apart
    // again. One such name refuses the whole set, and the procedure is not called.
    EXPECT_FALSE(drop(data));
    EXPECT_EQ(calls(), 0);
    QMimeData remote;
    remote.setUrls({QUrl("http://example.invalid/a")});
    EXPECT_FALSE(drop(remote)) << "only local files are files";
}

TEST_F(FrameDrops, ATextDropRecordTravelsInItsPrivateFormAndIsCheckedForLength) {
    QMimeData data;
    data.setData(DROP_RECORD_MIME, MakeDropRecord({7, -8}, "open the rest"));
    // The first word is cut off, so "open the rest" arrives as "the rest". The position comes from
    // the record, 7 and -8, and not from the drop event, which stands at 10, 20.
    EXPECT_TRUE(drop(data));
    EXPECT_EQ(dropped(), "the rest");
    EXPECT_EQ(value_int(find_variable("mf_x")), 7);
    EXPECT_EQ(value_int(find_variable("mf_y")), -8);
    // Shorter than the fixed part: nothing is read and nothing delivered.
    QMimeData cut;
    cut.setData(DROP_RECORD_MIME, MakeDropRecord({1, 2}, "").left(19));
    EXPECT_FALSE(drop(cut));
    EXPECT_EQ(calls(), 1);
    // The text ends at the block's end when no terminator comes, and is held to 1,023.
    QByteArray unterminated = MakeDropRecord({0, 0}, "x " + std::string(2000, 'y'));
    // Chopping the last byte removes the terminator. The text is x, a blank and 2,000 y; without
    // its first word 1,023 of the y remain, so the limit applies to what is delivered.
    unterminated.chop(1);
    QMimeData big;
    big.setData(DROP_RECORD_MIME, unterminated);
    EXPECT_TRUE(drop(big));
    EXPECT_EQ(dropped(), std::string(1023, 'y'));
}

TEST_F(FrameDrops, ADisabledFrameRefusesTheDragAndDataWithoutFilesIsRefused) {
    QMimeData data;
    set_files(data, {"/tmp/a"});
    QDragEnterEvent enter({5, 5}, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(frame, &enter);
    EXPECT_TRUE(enter.isAccepted());
    frame->setEnabled(false);
    QDragEnterEvent refused({5, 5}, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(frame, &refused);
    EXPECT_FALSE(refused.isAccepted());
    // Enabled again, so the next refusal is due to the data holding no files and not to the state
    // of the frame.
    frame->setEnabled(true);
    QMimeData text;
    text.setText("just text");
    EXPECT_FALSE(drop(text));
    EXPECT_EQ(calls(), 0);
}

} // namespace
