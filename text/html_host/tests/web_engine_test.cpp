// The edit view on the real engine: loading, page scripts that never run, links that go
// nowhere, nothing remote while offline, typing, and a handle dragged on a selected image.
#include "html_view_fixture.h"

#include "platform/html/web_html_engine.h"

#include <QHostAddress>
#include <QMouseEvent>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QWebEnginePage>

#include <cstdlib>

namespace {

// Pictures for looking at, when a folder is named.
void keep_picture(QWidget *widget, const char *name) {
    // Without the variable nothing is written, so a normal run leaves no files behind.
    if (const char *folder = std::getenv("TESSARY_TEST_PICTURES"))
        widget->grab().save(QString::fromLocal8Bit(folder) + "/" + name + ".png");
}

// Waits until the condition holds or five seconds pass.
template <typename Condition> bool eventually(Condition condition) {
    // Waits through the event loop and not by sleeping, since the engine's answers arrive as
    // events and would otherwise never be delivered.
    for (int i = 0; i < 100 && !condition(); ++i)
        QTest::qWait(50);
    // Asks once more after the last wait. The condition therefore runs again after it has held, so
    // it must bear being repeated.
    return condition();
}

// The buttons are those held after the event, as Qt defines them: the left one for a press or a
// drag, none for a release. A move names no button of its own.
void send_mouse(QWidget *target, QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
    QMouseEvent e(type, at, target->mapToGlobal(at),
                  type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, {});
    QCoreApplication::sendEvent(target, &e);
}

} // namespace

class WebEditView : public HtmlViewTest {
protected:
    void SetUp() override {
        // Set before the base SetUp, because the view created there takes its engine from this
        // provider.
        SetHtmlEngineProvider(WebHtmlEngineProvider());
        HtmlViewTest::SetUp();
        // The cast gives null if the view runs on another engine, and the assertion then stops the
        // test before the pointer is used.
        engine = qobject_cast<WebHtmlEngine *>(view->engine());
        ASSERT_TRUE(engine);
        ASSERT_TRUE(view->WaitForReadyState(4));
    }
    void TearDown() override {
        HtmlViewTest::TearDown();
        SetHtmlEngineProvider(nullptr);
    }

    // A failed ASSERT leaves only this helper, not the test that called it: the test goes on with
    // whatever document is there.
    void load(const char *html) {
        ASSERT_TRUE(view->LoadHtmlText(html));
        ASSERT_TRUE(view->WaitForReadyState(4));
        // The glue reports itself once its channel stands.
        ASSERT_TRUE(eventually([this] { return view->readyState() == 4; }));
        QTest::qWait(100);
    }
    QString body() const {
        QString html;
        // EXPECT and not ASSERT, which cannot be used in a function that returns a value.
        EXPECT_TRUE(engine->bodyHtml(&html));
        return html;
    }
    // Mouse and key events have to go to the widget's focus proxy, which takes the input for it.
    // It may be null, so each test that uses it checks it first.
    QWidget *input() const { return engine->widget()->focusProxy(); }

    WebHtmlEngine *engine = nullptr;
};

TEST_F(WebEditView, LoadsTextAndMeasuresItsContent) {
    EXPECT_TRUE(nko::OieMsHtmlCore::IsEditorAvailable());
    load("<p style='width:500px;height:700px'>Hello</p>");
    EXPECT_EQ(view->url(), QString("about:memo"));
    // The text comes back as the engine writes its own document, so the single quotes of the
    // source have become double ones.
    EXPECT_EQ(body(), QString("<p style=\"width:500px;height:700px\">Hello</p>"));
    const QSize size = view->GetContentSize(false);
    EXPECT_GE(size.width(), 300);
    // The view is only 200 high, so 700 can come only from the content. These are lower bounds,
    // because margins may add to them.
    EXPECT_GE(size.height(), 700);
    EXPECT_EQ(view->SendHostMessage(EM_CANUNDO), 0);
}

TEST_F(WebEditView, PageScriptsRunInNeitherModeWhileTheGlueWorks) {
    // Two ways to run code: a script element, and the error handler of an image that cannot load.
    // Either would replace the word "quiet".
    const char *page = "<p id=p>quiet</p><script>document.getElementById('p').textContent="
                       "'script ran'</script><img src=\"data:,x\" onerror=\"document."
                       "getElementById('p').textContent='handler ran'\">";
    for (bool editing : {false, true}) {
        load(page);
        ASSERT_TRUE(view->SetEditing(editing)) << editing;
        // Gives a late script or image error time to act; without the wait the unchanged text
        // would prove little.
        QTest::qWait(300);
        EXPECT_TRUE(body().contains(">quiet</p>")) << body().toStdString();
        EXPECT_FALSE(body().contains("ran</p>")) << body().toStdString();
    }
    // The glue answers in edit mode: a command goes through.
    ASSERT_TRUE(view->hrEditCommand(5.0f, 31, nullptr, nullptr, false) == S_OK);
}

TEST_F(WebEditView, AClickedLinkLeavesTheDocumentWhereItIs) {
    // The link is a block of 200 by 60, large enough for the click at (30, 20) to hit it whatever
    // the font. The .invalid domain is reserved and never resolves.
    load("<a href='https://example.invalid/elsewhere' style='display:block;width:200px;"
         "height:60px'>away</a>");
    const QUrl before = engine->page()->url();
    ASSERT_TRUE(input());
    send_mouse(input(), QEvent::MouseButtonPress, QPoint(30, 20), Qt::LeftButton);
    send_mouse(input(), QEvent::MouseButtonRelease, QPoint(30, 20), Qt::NoButton);
    // Navigation would start only after the events are handled, so the addresses are compared
    // after a pause.
    QTest::qWait(500);
    EXPECT_EQ(view->url(), QString("about:memo"));
    EXPECT_EQ(engine->page()->url(), before);
    EXPECT_TRUE(body().contains("away</a>"));
}

TEST_F(WebEditView, OfflineNothingRemoteIsRequested) {
    // Counted from here, since the start document may have had requests refused already. The page
    // names two remote things, the image and the style sheet.
    const int before = engine->refusedRequests();
    load("<img src='http://example.invalid/a.png'><link rel=stylesheet "
         "href='https://example.invalid/s.css'><p>offline</p>");
    EXPECT_TRUE(eventually([&] { return engine->refusedRequests() >= before + 2; }));
}

TEST_F(WebEditView, OfflineNoConnectionIsOpenedToAnyServer) {
    // Every way a page names another server, each pointing at a listener that counts what it
    // accepts: offline, nothing may even connect.
    QTcpServer listener;
    // Listens on the loopback address with a port chosen by the system, so parallel runs do not
    // collide.
    ASSERT_TRUE(listener.listen(QHostAddress::LocalHost));
    int accepted = 0;
    QObject::connect(&listener, &QTcpServer::newConnection, [&] {
        // One signal can stand for several waiting connections, so the queue is emptied each time.
        while (QTcpSocket *socket = listener.nextPendingConnection()) {
            ++accepted;
            socket->close();
        }
    });
    const QString at = QStringLiteral("127.0.0.1:%1").arg(listener.serverPort());
    // A single arg() call fills every %1 with the listener's address and port, because QString
    // replaces all occurrences of the same marker.
    const QString html =
        QStringLiteral(
            "<link rel=preconnect href='http://%1/'><link rel=dns-prefetch href='//%1/'>"
            "<link rel=prefetch href='http://%1/next.htm'><link rel=preload as=style "
            "href='http://%1/p.css'><link rel=stylesheet href='http://%1/s.css'>"
            "<style>@import url('http://%1/i.css'); body{background:url('http://%1/b.png')}</style>"
            "<script src='http://%1/a.js'></script><iframe src='http://%1/f.htm'></iframe>"
            "<img src='http://%1/a.png'><img srcset='http://%1/s.png 2x'>"
            "<object data='http://%1/o.swf'></object><embed src='ws://%1/e'>"
            "<video src='http://%1/v.mp4' preload=auto></video><a href='http://%1/l.htm'>link</a>"
            "<img src='ftp://%1/f.png'><img src='qrc:/x.png'><link rel=icon "
            "href='http://%1/favicon.ico'>"
            "<link rel=manifest href='http://%1/m.json'><meta http-equiv=refresh "
            "content='0; url=http://%1/r.htm'><style>@font-face{font-family:x;src:url("
            "'http://%1/f.woff')} p{font-family:x}</style><p>offline</p>")
            .arg(at);
    const int before = engine->refusedRequests();
    load(html.toUtf8().constData());
    // Refusals show that the page did try to reach the server. Without them, zero accepted
    // connections could merely mean that the page had not loaded.
    EXPECT_TRUE(eventually([&] { return engine->refusedRequests() >= before + 4; }));
    // The count must stay at zero, so a slow connection gets another second; the wait also runs
    // the event loop that the listener depends on.
    QTest::qWait(1000);
    EXPECT_EQ(accepted, 0) << "in browse mode";
    ASSERT_TRUE(view->SetEditing(true));
    // A fresh starting count, so the refusals of browse mode cannot pass for those of edit mode.
    const int browsing = engine->refusedRequests();
    load(html.toUtf8().constData());
    EXPECT_TRUE(eventually([&] { return engine->refusedRequests() >= browsing + 4; }));
    QTest::qWait(1000);
    EXPECT_EQ(accepted, 0) << "in edit mode";
}

TEST_F(WebEditView, TypingInEditModeShowsTheTypedText) {
    load("<p>Hello</p>");
    ASSERT_TRUE(view->SetEditing(true));
    ASSERT_TRUE(input());
    input()->setFocus();
    send_mouse(input(), QEvent::MouseButtonPress, QPoint(60, 16), Qt::LeftButton);
    send_mouse(input(), QEvent::MouseButtonRelease, QPoint(60, 16), Qt::NoButton);
    // The click only has to land in the line: End then moves the caret behind "Hello", so the
    // typed text is appended wherever the click fell.
    QTest::keyClick(input(), Qt::Key_End);
    QTest::keyClicks(input(), " world");
    ASSERT_TRUE(eventually([this] { return body() == "<p>Hello world</p>"; }))
        << body().toStdString();
    // Drawing follows the document with a delay: the body can hold the text before the widget
    // shows it.
    QTest::qWait(200);
    const QImage picture = view->grab().toImage();
    keep_picture(view, "html_view_hello_world");
    // The text is drawn: dark pixels across the width of two words.
    int left = picture.width(), right = -1;
    // Finds the outermost dark pixels in the top 40 rows. A blank picture leaves left at the width
    // and right at -1, so their difference is negative and the check fails.
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (qGray(picture.pixel(x, y)) < 100)
                left = std::min(left, x), right = std::max(right, x);
    EXPECT_GT(right - left, 60);
    // Typing made an undo step.
    EXPECT_TRUE(eventually([this] { return view->SendHostMessage(EM_CANUNDO) == 1; }));
}

TEST_F(WebEditView, DraggingAHandleOfASelectedImageShowsItsBoxInThePanes) {
    // The picture is part of the page, so it loads offline, and its attributes fix the size at 64
    // by 48 whatever the data holds.
    load("<p><img width=64 height=48 style='background:#36c' src='data:image/gif;base64,"
         "R0lGODlhAQABAIAAAAAAAP///yH5BAEAAAAALAAAAAABAAEAAAIBRAA7'></p>");
    ASSERT_TRUE(view->SetEditing(true));
    element.editMode = 1;
    QWidget *target = input();
    ASSERT_TRUE(target);
    // Select the image.
    send_mouse(target, QEvent::MouseButtonPress, QPoint(30, 30), Qt::LeftButton);
    send_mouse(target, QEvent::MouseButtonRelease, QPoint(30, 30), Qt::NoButton);
    QRect offset;
    QPoint absolute;
    // The selection is reported some time after the click. The polled call also fills offset and
    // absolute, which the rest of the test relies on.
    ASSERT_TRUE(eventually([&] { return engine->controlElement(&offset, &absolute); }));
    EXPECT_EQ(engine->selectionType(), QString("Control"));
    EXPECT_EQ(offset.size(), QSize(64, 48));
    QTest::qWait(200);
    keep_picture(view, "html_view_image_selected");
    // Drag the bottom-right handle by (10, 6).
    const QPoint handle = absolute + QPoint(64, 48);
    send_mouse(target, QEvent::MouseButtonPress, handle, Qt::LeftButton);
    QTest::qWait(200);
    EXPECT_EQ(view->handleKind(), 17);
    // Two moves of one drag, both measured from the press. The last, by (10, 6), decides the box:
    // 64 + 10 = 74 and 48 + 6 = 54.
    send_mouse(target, QEvent::MouseMove, handle + QPoint(5, 3), Qt::LeftButton);
    send_mouse(target, QEvent::MouseMove, handle + QPoint(10, 6), Qt::LeftButton);
    // The document lies inside the view's sizing frame.
    const QPoint topLeft = engine->widget()->mapTo(canvas.get(), absolute);
    const QString position = QString("%1,%2").arg(topLeft.x()).arg(topLeft.y());
    EXPECT_TRUE(eventually([&] { return bar->pane_text(2) == "74x54"; }))
        << bar->pane_text(2).toStdString();
    // Dragging the bottom-right handle leaves the top-left corner in place, so the position is
    // still that of the image before the drag.
    EXPECT_EQ(bar->pane_text(1), position);
    // The panes follow the moves, but the new width is looked for in the document only after the
    // release.
    send_mouse(target, QEvent::MouseButtonRelease, handle + QPoint(10, 6), Qt::NoButton);
    EXPECT_TRUE(eventually([&] { return body().contains("width=\"74\""); }))
        << body().toStdString();
    keep_picture(view, "html_view_image_resized");
}
