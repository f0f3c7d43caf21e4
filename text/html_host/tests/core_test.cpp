// The core view over the scripted engine: no engine, loading, ready states, input filtering
// and content measures.
#include "fake_engine_fixture.h"

#include "text/html_host/host_message.h"

#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

#include <memory>

class CoreTest : public FakeEngineTest {};

// Takes about five seconds to run, because a wait with no engine is not cut short but uses its
// whole time.
TEST(CoreWithoutEngine, AnswersTheDefaultSizeAndFailsEveryDocumentOperationQuietly) {
    SetHtmlEngineProvider(nullptr);
    EXPECT_FALSE(nko::OieMsHtmlCore::IsEditorAvailable());
    nko::OieMsHtmlCore host;
    host.show();
    host.OnInitialUpdate();
    EXPECT_FALSE(host.GetDocument());
    EXPECT_EQ(host.GetContentSize(false), QSize(800, 600));
    EXPECT_EQ(host.GetReadyState(), 0);
    EXPECT_FALSE(host.LoadHtmlText("<p>x</p>"));
    // The URL changes to the memo address even though the load just above it failed.
    EXPECT_EQ(host.url(), QString("about:memo"));
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(host.WaitForReadyState(4));
    EXPECT_GE(clock.elapsed(), 4900);
}

TEST_F(CoreTest, LoadsTheStartUrlAndPostsCompletion) {
    // Both overrides write to one list, so the test checks the order between state changes and
    // completion as well as their number.
    struct CompletionHost : nko::OieMsHtmlCore {
        QStringList seen;
        void OnDocumentComplete(const QString &url) override { seen << "complete " + url; }
        void OnReadyStateChange(int state) override { seen << QString("state %1").arg(state); }
    } host;
    host.SetStartUrl("about:blank");
    FakeHtmlEngine *engine = start(host);
    ASSERT_TRUE(engine);
    EXPECT_EQ(engine->log.value(0), QString("load about:blank"));
    // The notices are posted, so the event loop has to run before the list is compared. State 4 is
    // not reported as a state; the completion call stands in its place.
    QCoreApplication::processEvents();
    EXPECT_EQ(host.seen, QStringList({"state 1", "state 2", "state 3", "complete about:blank"}));
}

// The path starts with none of the known schemes, so it gets the file scheme put before it. The
// empty text also has its own load call and is not passed on as an empty URL.
TEST_F(CoreTest, FilePathsLoadAsFileUrlsAndAnEmptyUrlAsAnEmptyDocument) {
    nko::OieMsHtmlCore paths, empty;
    paths.SetStartUrl("/home/u/page.htm");
    EXPECT_EQ(start(paths)->log.value(0), QString("load file:///home/u/page.htm"));
    empty.SetStartUrl("");
    EXPECT_EQ(start(empty)->log.value(0), QString("load empty"));
}

TEST_F(CoreTest, ASecondQuickLoadStopsTheFirstDocumentBeforeWriting) {
    nko::OieMsHtmlCore host;
    FakeHtmlEngine *engine = start(host);
    // Drops the entries of the start document, so that the comparison below can name the whole
    // log.
    engine->log.clear();
    ASSERT_TRUE(host.LoadHtmlText("<p>one</p>"));
    ASSERT_TRUE(host.LoadHtmlText("<p>two</p>"));
    // The test runs no events between the two loads, so the first is still under way when the
    // second begins. The command between the two writes is the stop.
    EXPECT_EQ(engine->log, QStringList({"write <p>one</p>", "exec 1 2138", "write <p>two</p>"}));
    EXPECT_EQ(host.url(), QString("about:memo"));
}

TEST_F(CoreTest, TextInTheSystemCodePageIsWrittenAsItsCharacters) {
    nko::OieMsHtmlCore host;
    FakeHtmlEngine *engine = start(host);
    // The byte 0xE9 is é in the Western code page. The test sets no page itself, so it depends on
    // the one in force.
    ASSERT_TRUE(host.LoadHtmlText("caf\xE9"));
    EXPECT_EQ(engine->log.last(), QString::fromUtf8("write café"));
}

TEST_F(CoreTest, AnUnreachedReadyStateGivesUpAfterFiveSeconds) {
    nko::OieMsHtmlCore host;
    FakeHtmlEngine *engine = start(host);
    // The script ends at state 3, so a wait for 4 can end only by its time limit.
    engine->setReadyScript({1, 3});
    engine->loadUrl("about:blank");
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(host.WaitForReadyState(4));
    EXPECT_GE(clock.elapsed(), 4900);
    EXPECT_LT(clock.elapsed(), 6000);
    // The timeout leaves the document as it was: state 3 is still reached, and a wait for it
    // succeeds.
    EXPECT_TRUE(host.WaitForReadyState(3));
}

TEST_F(CoreTest, AWaitEndsWhenTheHostIsDestroyedMeanwhile) {
    auto *host = new nko::OieMsHtmlCore;
    FakeHtmlEngine *engine = start(*host);
    engine->setReadyScript({1});
    engine->loadUrl("about:blank");
    // The timer and the deferred delete can run only if the wait itself processes events. The host
    // is gone when the wait returns, so after that only the guard may be looked at.
    QTimer::singleShot(50, host, [host] { host->deleteLater(); });
    QPointer<nko::OieMsHtmlCore> guard(host);
    EXPECT_FALSE(host->WaitForReadyState(4));
    EXPECT_TRUE(guard.isNull());
}

TEST_F(CoreTest, BelowInteractiveNoKeyOrMouseEventReachesTheEngine) {
    nko::OieMsHtmlCore host;
    FakeHtmlEngine *engine = start(host);
    engine->setReadyScript({1, 2});
    engine->loadUrl("about:blank");
    // Gives the scripted states time to play. The script stops at 2, so the document stays below
    // interactive during the first key and click.
    QTest::qWait(20);
    QWidget *surface = engine->widget();
    QTest::keyClick(surface, Qt::Key_A);
    QTest::mouseClick(surface, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_TRUE(engine->inputLog.isEmpty()) << engine->inputLog.join("; ").toStdString();

    // Raising the state on the same engine and widget shows that the filter follows the current
    // state and is not fixed at load time.
    engine->setReadyStateNow(4);
    QCoreApplication::processEvents();
    QTest::keyClick(surface, Qt::Key_A);
    QTest::mouseClick(surface, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseClick(surface, Qt::RightButton, {}, QPoint(10, 10));
    // The key's press and the left button's press and release; never the right button.
    EXPECT_EQ(engine->inputLog.size(), 3) << engine->inputLog.join("; ").toStdString();
    // Qt::RightButton has the value 2 and Qt::LeftButton the value 1, so a mouse line ending in "
    // 2" would be a right button event.
    for (const QString &line : engine->inputLog)
        EXPECT_FALSE(line.endsWith(" 2")) << line.toStdString();
}

TEST_F(CoreTest, TheEngineVersionChoosesHowTheContentIsMeasured) {
    // Only the major and minor numbers count, so "5.5.1" gives 5.5. A text without a number, empty
    // or not, counts as 4.0.
    EXPECT_FLOAT_EQ(nko::OieMsHtmlCore::ParseEngineVersion("5.5.1"), 5.5f);
    EXPECT_FLOAT_EQ(nko::OieMsHtmlCore::ParseEngineVersion(""), 4.0f);
    EXPECT_FLOAT_EQ(nko::OieMsHtmlCore::ParseEngineVersion("beta"), 4.0f);
    nko::OieMsHtmlCore host;
    FakeHtmlEngine *engine = start(host);
    // The body gets 300 by 200 and the document element 640 by 480, so the result shows which one
    // was measured. The body's largest scroll is scroll size less client size, 300 - 100 = 200 and
    // 200 - 50 = 150; adding the client size gives 300 by 200 again.
    engine->setScrollMetrics(false, {300, 200, 100, 50}, true);
    engine->setScrollMetrics(true, {640, 480, 640, 480}, true);
    const struct {
        const char *version;
        bool byScrolling;
        QSize size;
    } cases[] = {
        {"6.0", false, {640, 480}},           // the document element
        {"5.5", false, {300, 200}},           // the body's scroll size
        {"5.5", true, {100 + 200, 50 + 150}}, // client size plus the largest scroll
        {"", true, {300, 200}},               // 4.0: the body's text container
    };
    for (const auto &c : cases) {
        engine->setVersionText(c.version);
        EXPECT_EQ(host.GetContentSize(c.byScrolling), c.size) << c.version;
    }
    // Without metrics for the document element, version 6.0 falls back to the body. If the body
    // has none either, the size is 0 by 0, not the 800 by 600 given when there is no engine.
    engine->setVersionText("6.0");
    engine->setScrollMetrics(true, {}, false);
    EXPECT_EQ(host.GetContentSize(false), QSize(300, 200)); // the body then
    engine->setScrollMetrics(false, {}, false);
    EXPECT_EQ(host.GetContentSize(false), QSize(0, 0));
}

TEST_F(CoreTest, HostMessagesArePostedAsQueuedEvents) {
    struct MessageHost : nko::OieMsHtmlCore {
        std::vector<unsigned> got;
        // Records before handing on to the base, so the list keeps the order of arrival, including
        // messages the base does not handle.
        std::intptr_t DefWindowProc(unsigned m, std::uintptr_t w, std::intptr_t l) override {
            got.push_back(m);
            return nko::OieMsHtmlCore::DefWindowProc(m, w, l);
        }
    } host;
    // Posted first but delivered last: the two sent messages go straight through, while this one
    // waits for the event loop.
    host.PostHostMessage(0x8019);
    EXPECT_TRUE(host.got.empty());
    EXPECT_EQ(host.SendHostMessage(0x8021), 1);
    EXPECT_EQ(host.SendHostMessage(0x1234), 0); // not a host message
    QCoreApplication::processEvents();
    EXPECT_EQ(host.got, (std::vector<unsigned>{0x8021, 0x1234, 0x8019}));
}
