// The editing layer over the scripted engine: modes, command states and labels, undo, and the
// tracking of an element resized by its handles.
#include "fake_engine_fixture.h"

#include "text/html_host/ambient_dispatch.h"
#include "text/html_host/oie_ms_html_edit.h"

#include <QTest>

#include <vector>

namespace {

// Records what the host tells its owner and which host messages reach it. Both hooks only listen
// in: messages still go on to the base, so the real handling takes place.
struct NotifyingHost : nko::OieMsHtmlEdit {
    std::vector<int> notified;
    std::vector<unsigned> messages;
    void NotifyOwner(int code) override { notified.push_back(code); }
    std::intptr_t DefWindowProc(unsigned m, std::uintptr_t w, std::intptr_t l) override {
        // Keeps other messages out of the list, so that tests can compare whole sequences.
        if (m >= 0x8015 && m <= 0x8022) messages.push_back(m);
        return nko::OieMsHtmlEdit::DefWindowProc(m, w, l);
    }
    // Lets a test run exactly one refresh, without going through an engine event.
    void refresh() { RefreshCommandStates(); }
};

// The pointer is always 4 right of and 6 below the element's corner, so the element's screen
// corner is the pointer less (4, 6). The element's own left and top, 10 and 20, are in other
// coordinates; a box built from them would miss the expected numbers.
HtmlEventState at_screen(int x, int y, const QString &component = {}) {
    HtmlEventState e;
    e.screenX = x, e.screenY = y;
    e.clientX = x - 100, e.clientY = y - 100;
    e.offsetX = 4, e.offsetY = 6;
    e.hasElement = true;
    e.elementLeft = 10, e.elementTop = 20, e.elementWidth = 64, e.elementHeight = 32;
    e.component = component;
    return e;
}

} // namespace

// The base class installs the fake provider before the host member is built and removes it after
// the host is destroyed, so the host has the provider for its whole life. Each test starts with a
// loaded document, because the start call waits for state 4.
class EditStateTest : public FakeEngineTest {
protected:
    FakeHtmlEngine *engine = nullptr;
    NotifyingHost host;
    void SetUp() override { engine = start(host); }
};

TEST_F(EditStateTest, ModesSwitchDesignModeOnlyBetweenEditingAndBrowsing) {
    QVariant userMode;
    engine->log.clear();
    ASSERT_TRUE(host.SetEditable(HOST_MODE_BROWSE));
    EXPECT_EQ(engine->log, QStringList({"exec 0 29"}));
    EXPECT_FALSE(host.options().editable);
    // A copy taken in plain browsing, compared later to show that the media mode changes the
    // policy the engine holds.
    const HtmlLoadPolicy before = engine->policy();

    engine->log.clear();
    ASSERT_TRUE(host.SetEditable(HOST_MODE_BROWSE_MEDIA));
    // An empty log means that design mode was not touched; the switch between two browsing modes
    // changes only options and policy.
    EXPECT_TRUE(engine->log.isEmpty()); // both browse
    EXPECT_TRUE(host.options().online);
    EXPECT_TRUE(host.options().mediaDownload);
    EXPECT_TRUE(host.options().noScripts);
    EXPECT_FALSE(host.options().silent);
    EXPECT_TRUE(engine->policy().online);
    EXPECT_NE(engine->policy().online, before.online);
    // Reads the options back through the ambient property, whose value must match the mode set
    // last.
    AmbientInvoke(&host, DISPID_AMBIENT_DLCONTROL, true, DISPATCH_PROPERTYGET, {}, &userMode,
                  nullptr);
    EXPECT_EQ(std::uint32_t(userMode.toInt()), 0x000000F0u);

    ASSERT_TRUE(host.SetEditable(HOST_MODE_EDIT));
    EXPECT_EQ(engine->log, QStringList({"exec 0 33"}));
    EXPECT_TRUE(engine->designMode);
    EXPECT_FALSE(engine->policy().online); // offline again
}

TEST_F(EditStateTest, RefreshesNotifyCommandChangesBeforeLabelsAndTheRedoLabelWins) {
    // Refreshing with nothing changed notifies nobody, however often it runs.
    host.refresh();
    host.refresh();
    EXPECT_TRUE(host.notified.empty());

    // Both labels change here, yet only one notice comes: 16 for the redo label, which wins over
    // 15 for the undo label. When only the undo text changes, as with "Paste" below, 15 is sent.
    engine->setUndoDescriptions("Typing", "Delete");
    host.refresh();
    EXPECT_EQ(host.notified, std::vector<int>{16});
    host.refresh();
    EXPECT_EQ(host.notified, std::vector<int>{16});

    engine->setUndoDescriptions("Paste", "Delete");
    host.refresh();
    EXPECT_EQ(host.notified, (std::vector<int>{16, 15}));

    // A command and both labels change together. The refresh reports the command with 21 and stops
    // there, so the new labels stay unread and come up as 16 on the next refresh.
    engine->setCommandStatus(HTML_GROUP_EDITOR, 52, HTML_COMMAND_SUPPORTED | HTML_COMMAND_ENABLED);
    engine->setUndoDescriptions("Bold", "");
    host.refresh();
    EXPECT_EQ(host.notified, (std::vector<int>{16, 15, 21}));
    // The labels were not read: they change now.
    host.refresh();
    EXPECT_EQ(host.notified.back(), 16);

    // With the cache emptied, command states count as changed although the engine's are the same,
    // so 21 is sent again.
    host.ResetCommandCache();
    host.notified.clear();
    host.refresh();
    EXPECT_EQ(host.notified, std::vector<int>{21});

    // The engine's command refresh reaches the same place; not while a button is down.
    host.notified.clear();
    engine->setCommandStatus(HTML_GROUP_EDITOR, 4, HTML_COMMAND_SUPPORTED);
    // A refresh asked for while a button is down is skipped without updating the cache. The
    // changed command is therefore still found, and reported once, when the button is up.
    host.setMousePressed(true);
    engine->sendCommandsChanged();
    EXPECT_TRUE(host.notified.empty());
    host.setMousePressed(false);
    engine->sendCommandsChanged();
    EXPECT_EQ(host.notified, std::vector<int>{21});
}

TEST_F(EditStateTest, UndoLabelsAndCommandsGoToTheirGroups) {
    // The old text shows that a successful call with nothing to undo clears the label. The first
    // argument picks the side: 1 reads the undo label, 0 the redo label.
    QString label = "stale";
    EXPECT_TRUE(host.undoLastLabel(1, &label));
    EXPECT_TRUE(label.isEmpty());
    engine->setUndoDescriptions("Typing", "Cut");
    EXPECT_TRUE(host.undoLastLabel(1, &label));
    EXPECT_EQ(label, QString("Typing"));
    EXPECT_TRUE(host.undoLastLabel(0, &label));
    EXPECT_EQ(label, QString("Cut"));
    EXPECT_TRUE(host.undoDiscardAt(0));
    // A unit stays open until it is closed by the matching call, and the open flag follows both
    // steps.
    EXPECT_TRUE(host.undoUnitBegin("Attribute"));
    EXPECT_TRUE(host.IsUndoUnitOpen());
    EXPECT_TRUE(host.undoUnitCease());
    EXPECT_FALSE(host.IsUndoUnitOpen());

    engine->log.clear();
    // The version argument picks the command group: 4.0f sends command 52 to group 0, 5.0f to
    // group 1. The last argument asks for the prompting form.
    EXPECT_EQ(host.hrEditCommand(4.0f, 52, nullptr, nullptr, false), S_OK);
    EXPECT_EQ(host.hrEditCommand(5.0f, 52, nullptr, nullptr, true), S_OK);
    EXPECT_EQ(engine->log, QStringList({"exec 0 52", "exec 1 52 prompt"}));
    engine->setCommandStatus(HTML_GROUP_DOCUMENT, 43,
                             HTML_COMMAND_SUPPORTED | HTML_COMMAND_ENABLED);
    // Starts at a value no status has, so a query that failed to write it would show. The result 3
    // is supported plus enabled. At 4.0f the query looks in another group, where nothing was set,
    // and still succeeds with 0.
    std::uint32_t flags = 99;
    EXPECT_EQ(host.hrCommandValue(5.0f, 43, &flags), S_OK);
    EXPECT_EQ(flags, 3u);
    EXPECT_EQ(host.hrCommandValue(4.0f, 43, &flags), S_OK);
    EXPECT_EQ(flags, 0u);
}

// Without an engine a command reports success and does nothing, while a query fails and sets its
// flags to 0. A caller cannot tell from S_OK that a command ran. The refused mode change leaves
// the old mode in place.
TEST(EditWithoutEngine, CommandsDoNothingAndQueriesFail) {
    SetHtmlEngineProvider(nullptr);
    nko::OieMsHtmlEdit host;
    std::uint32_t flags = 5;
    EXPECT_EQ(host.hrEditCommand(5.0f, 43, nullptr, nullptr, false), S_OK);
    EXPECT_EQ(host.hrCommandValue(5.0f, 43, &flags), E_FAIL);
    EXPECT_EQ(flags, 0u);
    QString label;
    EXPECT_FALSE(host.undoLastLabel(1, &label));
    EXPECT_FALSE(host.undoDiscardAt(0));
    EXPECT_FALSE(host.SetEditable(HOST_MODE_BROWSE));
    EXPECT_EQ(host.mode(), unsigned(HOST_MODE_EDIT));
}

// One text is reused for all cases, so the last one also shows that a type without a text form,
// here a double, clears the earlier result and still returns S_OK. The é case expects the Western
// code page.
TEST(VariantText, CommandValuesBecomeTheirTexts) {
    std::string text;
    const std::pair<QVariant, const char *> cases[] = {{QVariant::fromValue(nullptr), "null"},
                                                       {QVariant(42), "42"},
                                                       {QVariant(short(-3)), "-3"},
                                                       {QVariant(true), "true"},
                                                       {QVariant(false), "false"},
                                                       {QVariant(QString::fromUtf8("é")), "\xE9"},
                                                       {QVariant(2.5), ""}};
    for (const auto &[value, expected] : cases) {
        EXPECT_EQ(nko::OieMsHtmlEdit::VariantToText(value, &text), S_OK);
        EXPECT_EQ(text, expected);
    }
}

TEST_F(EditStateTest, AHandlePressReleasedUnmovedPostsButtonUpThenPressEnded) {
    // The release is at the same point as the press, so this counts as a click on the handle. It
    // ends with 0x801B and 0x8019, where a real drag ends with 0x8020 and 0x801F; 0x801A comes
    // first in both.
    engine->sendDocumentEvent(HTML_EVENT_MOUSEDOWN, at_screen(200, 150, "handleRight"));
    EXPECT_EQ(host.handleKind(), 11);
    engine->sendDocumentEvent(HTML_EVENT_MOUSEUP, at_screen(200, 150, "handleRight"));
    EXPECT_EQ(host.handleKind(), 0);
    // The pending message goes out with the next event.
    engine->sendDocumentEvent(HTML_EVENT_KEYUP, {});
    QCoreApplication::processEvents();
    EXPECT_EQ(host.messages, (std::vector<unsigned>{0x801A, 0x801B, 0x8019}));
}

TEST_F(EditStateTest, AMouseUpWithoutAPressIsIgnored) {
    engine->sendDocumentEvent(HTML_EVENT_MOUSEUP, at_screen(200, 150));
    // The extra key event would bring out a pending message, so the empty list shows that none was
    // left waiting.
    engine->sendDocumentEvent(HTML_EVENT_KEYUP, {});
    QCoreApplication::processEvents();
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(EditStateTest, DraggingAHandleMovesItsEdgesOfTheTrackedBox) {
    // The four numbers are the expected shifts of left, top, right and bottom for a pointer move
    // of (-5, -3). A side handle moves one edge, a corner handle two, and the other edges must
    // stay at 0.
    const struct {
        const char *handle;
        int kind;
        int dl, dt, dr, db;
    } cases[] = {{"handleTopLeft", 13, -5, -3, 0, 0},  {"handleTop", 12, 0, -3, 0, 0},
                 {"handleTopRight", 14, 0, -3, -5, 0}, {"handleLeft", 10, -5, 0, 0, 0},
                 {"handleRight", 11, 0, 0, -5, 0},     {"handleBottomLeft", 16, -5, 0, 0, -3},
                 {"handleBottom", 15, 0, 0, 0, -3},    {"handleBottomRight", 17, 0, 0, -5, -3}};
    for (const auto &c : cases) {
        // All handles run on the same host, so the records are cleared for each one. The kind must
        // also be back at 0 at the end of a pass, before the next press.
        host.messages.clear();
        host.notified.clear();
        engine->sendDocumentEvent(HTML_EVENT_MOUSEDOWN, at_screen(200, 150, c.handle));
        ASSERT_EQ(host.handleKind(), c.kind) << c.handle;
        // The box is in screen coordinates: 200 - 4 = 196 and 150 - 6 = 144, with the element's 64
        // by 32 added for right and bottom.
        const EdgeRect pressed = host.trackBox();
        EXPECT_EQ(pressed.left, 196);
        EXPECT_EQ(pressed.top, 144);
        EXPECT_EQ(pressed.right, 196 + 64);
        EXPECT_EQ(pressed.bottom, 144 + 32);
        engine->sendDocumentEvent(HTML_EVENT_MOUSEMOVE, at_screen(195, 147, c.handle));
        const EdgeRect moved = host.trackBox();
        EXPECT_EQ(moved.left - pressed.left, c.dl) << c.handle;
        EXPECT_EQ(moved.top - pressed.top, c.dt) << c.handle;
        EXPECT_EQ(moved.right - pressed.right, c.dr) << c.handle;
        EXPECT_EQ(moved.bottom - pressed.bottom, c.db) << c.handle;
        engine->sendDocumentEvent(HTML_EVENT_MOUSEUP, at_screen(195, 147, c.handle));
        // Any later event brings out the message still pending after the release; then the event
        // loop delivers what was posted.
        engine->sendDocumentEvent(HTML_EVENT_KEYUP, {});
        QCoreApplication::processEvents();
        EXPECT_EQ(host.messages, (std::vector<unsigned>{0x801A, 0x8020, 0x801F})) << c.handle;
        EXPECT_EQ(host.notified, std::vector<int>{10}) << c.handle;
        EXPECT_EQ(host.handleKind(), 0);
    }
}

TEST_F(EditStateTest, AHandleDraggedPastTheOppositeEdgeLeavesANormalBox) {
    engine->sendDocumentEvent(HTML_EVENT_MOUSEDOWN, at_screen(200, 150, "handleLeft"));
    engine->sendDocumentEvent(HTML_EVENT_MOUSEMOVE, at_screen(300, 150, "handleLeft"));
    // The left edge moves by 100 from 196 to 296 and so passes the right edge at 260. The two are
    // swapped, which keeps left at or below right.
    const EdgeRect box = host.trackBox();
    EXPECT_EQ(box.left, 196 + 64);
    EXPECT_EQ(box.right, 196 + 100);
}

TEST_F(EditStateTest, KeysTheEngineMustNotSeeAreKeptFromIt) {
    engine->log.clear();
    QWidget *surface = engine->widget();
    // The modifier decides as well as the key: M is held back with Control, while K and B with
    // Control go through.
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool reaches;
    } cases[] = {{Qt::Key_F5, {}, false},
                 {Qt::Key_F8, {}, false},
                 {Qt::Key_F1, {}, true},
                 {Qt::Key_M, Qt::ControlModifier, false},
                 {Qt::Key_K, Qt::ControlModifier, true},
                 {Qt::Key_B, Qt::ControlModifier, true},
                 {Qt::Key_A, {}, true}};
    for (const auto &c : cases) {
        // Cleared for each key, because the check below counts lines. The space after the key code
        // in its pattern keeps a code from matching the beginning of a longer one.
        engine->inputLog.clear();
        QTest::keyPress(surface, c.key, c.modifiers);
        // The modifier's own press goes before; only the key itself counts.
        const bool reached =
            engine->inputLog.filter(QString("key %1 ").arg(int(c.key))).size() == 1;
        EXPECT_EQ(reached, c.reaches) << c.key;
    }
    engine->inputLog.clear();
    QTest::mouseDClick(surface, Qt::RightButton, {}, QPoint(5, 5));
    // A double click also sends ordinary presses and releases, so only lines of the double click
    // type are ruled out, not an empty log expected.
    for (const QString &line : engine->inputLog)
        EXPECT_FALSE(line.startsWith(QString("mouse %1").arg(int(QEvent::MouseButtonDblClick))));
}
