// The edit view over the scripted engine: drops, keys, edit messages, script events, status
// panes and the element's document reactions.
#include "fake_engine_fixture.h"
#include "html_view_fixture.h"

#include "engine/kelgen.h"
#include "engine/script_values.h"
#include "records/gpk_records.h"
#include "text/html_host/drop_data.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QTest>
#include <QUrl>

namespace {

// Paths go through QUrl::fromLocalFile, so spaces, quotes and non-ASCII names arrive as the file
// URLs a file manager would offer.
std::unique_ptr<QMimeData> dropped_files(std::initializer_list<const char *> paths) {
    auto data = std::make_unique<QMimeData>();
    QList<QUrl> urls;
    for (const char *p : paths)
        urls << QUrl::fromLocalFile(QString::fromUtf8(p));
    data->setUrls(urls);
    return data;
}

} // namespace

class HtmlEditView : public HtmlViewTest {
protected:
    void SetUp() override {
        // Must precede the base SetUp, which creates the view: the provider has to be in place by
        // the time the view asks for its engine. Only afterwards is there a last fake engine to
        // pick up.
        SetHtmlEngineProvider(&fake_engine_provider);
        HtmlViewTest::SetUp();
        engine = last_fake_engine();
        ASSERT_TRUE(engine);
        ASSERT_TRUE(view->WaitForReadyState(4));
        // Delivers the events still queued from the start document before a test body begins to
        // record.
        QCoreApplication::processEvents();
    }
    void TearDown() override {
        // The base deletes the view first, so the provider is withdrawn only when no view is left
        // to use it.
        HtmlViewTest::TearDown();
        SetHtmlEngineProvider(nullptr);
    }

    // Drags the data in and drops it with the modifiers; true when the drop was accepted.
    bool drag_and_drop(QMimeData *data, Qt::KeyboardModifiers modifiers) {
        // Events are sent straight to the engine's widget, where a real drag would land, so
        // whatever the view does with them it does by intercepting them there.
        QWidget *surface = engine->widget();
        const QPointF at(40, 40);
        const Qt::DropActions actions = Qt::CopyAction | Qt::LinkAction | Qt::MoveAction;
        QDragEnterEvent enter(at.toPoint(), actions, data, Qt::LeftButton, modifiers);
        QCoreApplication::sendEvent(surface, &enter);
        // A refused enter ends the drag: neither move nor drop is sent, as Qt itself would do.
        if (!enter.isAccepted()) return false;
        QDragMoveEvent move(at.toPoint(), actions, data, Qt::LeftButton, modifiers);
        QCoreApplication::sendEvent(surface, &move);
        QDropEvent drop(at, actions, data, Qt::LeftButton, modifiers);
        QCoreApplication::sendEvent(surface, &drop);
        return drop.isAccepted();
    }
    bool engine_got(QEvent::Type type) const {
        // Compares whole log entries: "drag " and the number of the event type, with nothing after
        // it.
        return engine->inputLog.contains(QString("drag %1").arg(int(type)));
    }

    FakeHtmlEngine *engine = nullptr;
};

TEST_F(HtmlEditView, StartsBrowsingAndTellsTheElementOfItsDocuments) {
    EXPECT_EQ(view->mode(), unsigned(HOST_MODE_BROWSE));
    EXPECT_FALSE(view->options().editable);
    // The start document was not one of the element's.
    EXPECT_TRUE(element.commits.empty());
    ASSERT_TRUE(view->LoadHtmlText("<p>Hello</p>"));
    ASSERT_TRUE(view->WaitForReadyState(4));
    QCoreApplication::processEvents();
    // Ready states below complete, then the completion.
    EXPECT_EQ(element.commits, (std::vector<int>{0, 0, 0, 1}));
    // Each switch has to reach the engine's own design mode; the view's return value alone would
    // not show that.
    ASSERT_TRUE(view->SetEditing(true));
    EXPECT_TRUE(engine->designMode);
    ASSERT_TRUE(view->SetEditing(false));
    EXPECT_FALSE(engine->designMode);
}

TEST_F(HtmlEditView, AnImageDroppedWithCtrlIsInsertedAsAnImageOfWidth128) {
    auto data = dropped_files({"/home/u/a b.png"});
    // False does not mean that nothing happened. The view gives the code to the element itself and
    // leaves the drop unaccepted, so the engine sees the drag enter but no drop.
    EXPECT_FALSE(drag_and_drop(data.get(), Qt::ControlModifier));
    ASSERT_EQ(element.verbs.size(), 1u);
    // The blank is percent-encoded in the address but stays a blank in the title, which shows the
    // plain file name.
    EXPECT_EQ(element.verbs[0], "insertCode <img src=\"file:///home/u/a%20b.png\" border=0 "
                                "width=128 title=\"a b.png\" alt=\"\">\r\n");
    EXPECT_TRUE(engine_got(QEvent::DragEnter));
    EXPECT_FALSE(engine_got(QEvent::Drop));
}

TEST_F(HtmlEditView, DroppedFilesBecomeLinksOrImagesWithEscapedNames) {
    // Shift makes a link even of a picture, no modifier gives an image without a width, and Ctrl
    // adds the width to images only: the .htm file still becomes a link. Two escapes apply to the
    // address: quotes and angle brackets are percent-encoded, while an ampersand stays in the URL
    // and is then written as &amp; for the attribute.
    const struct {
        const char *path;
        Qt::KeyboardModifiers modifiers;
        const char *code;
    } cases[] = {
        {"/home/u/notes.txt",
         {},
         "<a href=\"file:///home/u/notes.txt\" title=\"notes.txt\">notes.txt</a>\r\n"},
        {"/home/u/pic.gif", Qt::ShiftModifier,
         "<a href=\"file:///home/u/pic.gif\" title=\"pic.gif\">pic.gif</a>\r\n"},
        {"/home/u/pic.gif",
         {},
         "<img src=\"file:///home/u/pic.gif\" border=0 title=\"pic.gif\" alt=\"\">\r\n"},
        {"/home/u/x\".png", Qt::ControlModifier,
         "<img src=\"file:///home/u/x%22.png\" border=0 width=128 title=\"x&quot;.png\" "
         "alt=\"\">\r\n"},
        {"/home/u/<b>&.htm", Qt::ControlModifier,
         "<a href=\"file:///home/u/%3Cb%3E&amp;.htm\" "
         "title=\"&lt;b&gt;&amp;.htm\">&lt;b&gt;&amp;.htm</a>\r\n"},
    };
    for (const auto &c : cases) {
        // Both records are emptied for each case; otherwise the count of one verb and the missing
        // drop would speak of earlier files too.
        element.verbs.clear();
        engine->inputLog.clear();
        auto data = dropped_files({c.path});
        EXPECT_FALSE(drag_and_drop(data.get(), c.modifiers)) << c.path;
        ASSERT_EQ(element.verbs.size(), 1u) << c.path;
        EXPECT_EQ(element.verbs[0], std::string("insertCode ") + c.code);
        EXPECT_FALSE(engine_got(QEvent::Drop)) << c.path;
    }
}

TEST_F(HtmlEditView, OfficeFilesAndSeveralFilesAreRefused) {
    // One document by its extension, one drop of two pictures that would each be taken alone, and
    // one shortcut file.
    std::unique_ptr<QMimeData> refused[] = {dropped_files({"/home/u/letter.doc"}),
                                            dropped_files({"/home/u/a.png", "/home/u/b.png"}),
                                            dropped_files({"/home/u/a.lnk"})};
    for (auto &data : refused) {
        engine->inputLog.clear();
        EXPECT_FALSE(drag_and_drop(data.get(), Qt::ControlModifier));
        // A refused file drag is stopped at its enter event, so the engine logs nothing at all,
        // unlike an accepted one, whose enter it does see.
        EXPECT_TRUE(engine->inputLog.isEmpty()) << engine->inputLog.join("; ").toStdString();
    }
    EXPECT_TRUE(element.verbs.empty());
}

TEST_F(HtmlEditView, TextAndHtmlDropsAreLeftToTheEngine) {
    QMimeData text;
    text.setText("words");
    // The counterpart of the file drops: here the result is true because the engine gets the drop
    // and accepts it.
    EXPECT_TRUE(drag_and_drop(&text, {}));
    EXPECT_TRUE(engine_got(QEvent::Drop));
    EXPECT_TRUE(element.verbs.empty());
}

TEST_F(HtmlEditView, EscapeEndsTheWindowsTextEditing) {
    // Makes the view the window's current edit control, the state that Escape has to undo.
    window->gpkList->edit_control = view;
    window->gpkList->edit_kind = 2;
    QTest::keyClick(engine->widget(), Qt::Key_Escape);
    EXPECT_EQ(window->gpkList->edit_control, nullptr);
    // The blank after the number keeps a key code from matching a longer one that begins with the
    // same digits.
    EXPECT_FALSE(engine->inputLog.filter(QString("key %1 ").arg(int(Qt::Key_Escape))).size());
}

TEST_F(HtmlEditView, PrintAndSaveNeverReachTheEngineWhileLinksAndReplaceDo) {
    const struct {
        Qt::Key key;
        bool reaches;
    } cases[] = {{Qt::Key_P, false}, {Qt::Key_S, false}, {Qt::Key_N, false}, {Qt::Key_O, false},
                 {Qt::Key_K, true},  {Qt::Key_H, true},  {Qt::Key_F, true},  {Qt::Key_T, true}};
    // Ctrl is held for each key. A key that gets through must leave exactly one entry, so one
    // passed on twice would fail as well.
    for (const auto &c : cases) {
        engine->inputLog.clear();
        QTest::keyClick(engine->widget(), c.key, Qt::ControlModifier);
        const bool reached =
            engine->inputLog.filter(QString("key %1 ").arg(int(c.key))).size() == 1;
        EXPECT_EQ(reached, c.reaches) << char(c.key);
    }
}

TEST_F(HtmlEditView, StandardEditMessagesBecomeDocumentCommands) {
    EXPECT_EQ(view->SendHostMessage(EM_CANUNDO), 0);
    // The answer to EM_CANUNDO follows the engine's command status: it turns to 1 once undo is
    // supported and enabled, while redo, whose status was not set, still answers 0.
    engine->setCommandStatus(HTML_GROUP_DOCUMENT, IDM_UNDO,
                             HTML_COMMAND_SUPPORTED | HTML_COMMAND_ENABLED);
    EXPECT_EQ(view->SendHostMessage(EM_CANUNDO), 1);
    EXPECT_EQ(view->SendHostMessage(EM_CANREDO), 0);
    // Drops whatever the queries above logged, so the list below holds the seven commands alone.
    engine->log.clear();
    for (unsigned m : {WM_CUT, WM_COPY, WM_PASTE, WM_CLEAR, WM_UNDO, EM_UNDO, EM_REDO})
        EXPECT_EQ(view->SendHostMessage(m), 1);
    // In the order of the messages. WM_UNDO and EM_UNDO end in the same command, hence 43 twice.
    EXPECT_EQ(engine->log, QStringList({"exec 1 16", "exec 1 15", "exec 1 26", "exec 1 17",
                                        "exec 1 43", "exec 1 43", "exec 1 29"}));
}

TEST_F(HtmlEditView, ChangesCallTheEditProcedureOnlyInEditMode) {
    // The procedure counts its calls and copies its arguments to global variables, where the test
    // can read them after the call.
    define_procedure("hv_edit", "begin\nhv_calls = hv_calls + 1\nhv_event = a5\nhv_kind = o\n"
                                "hv_window = w\nhv_x = x\nend");
    set_variable("hv_calls", TYPE_INT, 0, 0, nullptr);
    // The name is a copy from the script engine's allocator, so it is released with engine_free,
    // and the field is nulled at the end of the test.
    window->editProc = engine_text_copy("hv_edit");
    for (int code : {10, 15, 16, 21, 11, 0})
        view->NotifyOwner(code);
    // With the element's edit mode at 0 not one of the six codes calls the procedure. In edit mode
    // the same six make four calls; two of them are not changes.
    EXPECT_EQ(value_int(find_variable("hv_calls")), 0);
    element.editMode = 1;
    for (int code : {10, 15, 16, 21, 11, 0})
        view->NotifyOwner(code);
    EXPECT_EQ(value_int(find_variable("hv_calls")), 4);
    EXPECT_STREQ(value_text(find_variable("hv_event")), "change");
    EXPECT_STREQ(value_text(find_variable("hv_kind")), "html");
    EXPECT_STREQ(value_text(find_variable("hv_window")), "hv_window");
    EXPECT_EQ(value_int(find_variable("hv_x")), 0);
    // A name that is no procedure is skipped.
    engine_free(window->editProc);
    // hv_calls exists, but as a variable: the name is looked up as a procedure, and the counter
    // stays at 4.
    window->editProc = engine_text_copy("hv_calls");
    view->NotifyOwner(10);
    EXPECT_EQ(value_int(find_variable("hv_calls")), 4);
    engine_free(window->editProc);
    window->editProc = nullptr;
}

TEST_F(HtmlEditView, ATrackedHandleShowsItsPositionAndSizeInThePanes) {
    HtmlEventState e;
    const QPoint origin = canvas->mapToGlobal(QPoint(0, 0));
    e.hasElement = true;
    // The pointer is at (70, 90) from the canvas corner and (10, 20) inside the element, so the
    // element's corner is (60, 70). Moving the bottom-right handle by (6, 4) leaves that corner
    // alone and turns 64x32 into 70x36.
    e.screenX = origin.x() + 70, e.screenY = origin.y() + 90;
    e.offsetX = 10, e.offsetY = 20;
    e.elementWidth = 64, e.elementHeight = 32;
    e.component = "handleBottomRight";
    engine->sendDocumentEvent(HTML_EVENT_MOUSEDOWN, e);
    e.screenX += 6, e.screenY += 4;
    engine->sendDocumentEvent(HTML_EVENT_MOUSEMOVE, e);
    EXPECT_EQ(bar->pane_text(1), QString("60,70"));
    EXPECT_EQ(bar->pane_text(2), QString("70x36"));
    // A proposed frame rectangle goes through the element's conversion.
    EdgeRect proposed{100, 50, 300, 150};
    // The element's conversion takes one off each side: left and top become 101 and 51, the width
    // 299 - 101 = 198 and the height 149 - 51 = 98.
    view->SendHostMessage(WM_SIZING, 0, reinterpret_cast<std::intptr_t>(&proposed));
    EXPECT_EQ(bar->pane_text(1), QString("101,51"));
    EXPECT_EQ(bar->pane_text(2), QString("198x98"));
}

TEST_F(HtmlEditView, InsertCodeMessagesGoToTheElement) {
    // Ownership of the string passes with the message: it is allocated here and not deleted here,
    // so the receiver has to free it.
    view->SendHostMessage(HOST_INSERT_CODE, 0,
                          reinterpret_cast<std::intptr_t>(new std::string("insertCode <br>")));
    ASSERT_EQ(element.verbs.size(), 1u);
    EXPECT_EQ(element.verbs[0], "insertCode <br>");
    view->element = nullptr;
    // Without an element the text is still freed.
    view->SendHostMessage(HOST_INSERT_CODE, 0,
                          reinterpret_cast<std::intptr_t>(new std::string("insertCode <hr>")));
    view->element = &element;
}

TEST_F(HtmlEditView, TheElementIsToldWhenItsViewGoes) {
    delete view;
    // Keeps TearDown from deleting the view a second time; deleting null does nothing.
    view = nullptr;
    EXPECT_TRUE(element.viewGone);
}
