// The launcher's window on the real web engine: placement, the page interface and who may use
// it, language texts and direction, navigation, links, drags, menus and drops.
#include "launchers/frontdoor/frontdoor_app.h"
#include "launchers/frontdoor/frontdoor_page.h"

#include "launchers/frontdoor/tests/utf16_file.h"
#include "testing/temp_folder.h"

#include <QApplication>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QMimeData>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QWebEngineView>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// Creates missing parent folders first, so a test can write "lang/english.ini" without any set-up,
// and stores the bytes unchanged, which the UTF-16 texts need.
void write(const fs::path &path, const std::string &bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// Catches the pages the desktop's browser would be asked to open.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public Q_SLOTS:
    // QDesktopServices calls this slot by its name, "open", so the name and the QUrl argument must
    // stay as they are.
    void open(const QUrl &url) { urls.append(url); }
};

// Has no title and no style, so windows made from it show the defaults. The language files it
// names need not exist unless a test looks at their texts.
const char *kIni = "[Startup]\nw=400\nh=300\nhome=start.htm\n"
                   "[Languages]\nroot=lang\nENU=english.ini\nFRA=french.ini\nHEB=hebrew.ini\n";

// Each test has its own folder, which serves both as the place of the program and as the current
// folder passed to InitInstance.
class LauncherWindow : public ::testing::Test {
protected:
    // The program's folder holds the INI file and the pages; the test runs from it.
    std::unique_ptr<CMainView> start(const std::string &ini = kIni) {
        // The INI file is named after the program path given to InitInstance, "frontdoor". Pages
        // must be written before this call, because Run() loads the home page.
        write(folder.path() / "frontdoor.ini", ini);
        auto view = InitInstance(folder.file("frontdoor"), folder.path().string());
        if (view) {
            view->Run();
            EXPECT_TRUE(shown(*view));
        }
        return view;
    }
    // The spy sees only signals sent after this call, so call it straight after the step that
    // starts a load, before any events are processed. It waits up to 20 seconds for the signal and
    // then also requires the page to be visible.
    static bool shown(CMainView &view) {
        QSignalSpy spy(&view, &CMainView::pageShown);
        return spy.wait(20000) && view.PageHost()->isVisible();
    }
    // The engine runs scripts in another process and hands the result to the callback from the
    // event loop, so this turns the call into a waiting one. A script without an answer in 10
    // seconds gives an invalid QVariant, which reads as an empty string or false.
    static QVariant js(CMainView &view, const QString &code) {
        QVariant result;
        bool done = false;
        view.Page()->runJavaScript(code, [&](const QVariant &v) { result = v, done = true; });
        QElapsedTimer clock;
        clock.start();
        while (!done && clock.elapsed() < 10000)
            QTest::qWait(10);
        return result;
    }
    testing_support::TempFolder folder{"frontdoor"};
};

} // namespace

TEST_F(LauncherWindow, ClientAreaIsExactAndCentred) {
    write(folder.path() / "start.htm", "<p>start</p>");
    auto view = start();
    ASSERT_TRUE(view);
    // The w and h of the settings are the page area without the frame, so the frame plays no part
    // in this size.
    EXPECT_EQ(view->size(), QSize(400, 300));
    EXPECT_EQ(view->PageHost()->geometry(), QRect(0, 0, 400, 300));
    // The frame, not the page area, is centred: with a work area 800 wide and a frame of 400, x is
    // (800 - 400) / 2 = 200.
    const QRect work = view->screen()->availableGeometry();
    EXPECT_EQ(view->frameGeometry().topLeft(),
              QPoint((work.width() - view->frameGeometry().width()) / 2,
                     (work.height() - view->frameGeometry().height()) / 2));
    EXPECT_EQ(view->windowTitle(), QString());

    // Centring a window wider than the screen would give a negative x, for example (800 - 5000) /
    // 2 = -2100. It is placed at 0 instead, so its left edge stays reachable.
    auto wide = start("[Startup]\nw=5000\nh=100\nhome=start.htm\ntitle=Start here\nstyle=CF0000\n"
                      "[Languages]\nroot=lang\n");
    ASSERT_TRUE(wide);
    EXPECT_EQ(wide->frameGeometry().x(), 0);
    EXPECT_EQ(wide->windowTitle(), QString("Start here"));
}

TEST_F(LauncherWindow, NoWindowWithoutRequiredSettingsOrWithAChildStyle) {
    // The language root is missing here, and it is one of the required keys.
    write(folder.path() / "frontdoor.ini", "[Startup]\nw=400\nh=300\nhome=start.htm\n");
    EXPECT_FALSE(InitInstance(folder.file("frontdoor"), folder.path().string()));
    // All required keys are present this time. A style of 0 turns into one with the child bit set,
    // which no window without a parent can have.
    write(folder.path() / "frontdoor.ini",
          "[Startup]\nw=4\nh=3\nhome=s.htm\nstyle=0\n[Languages]\nroot=l\n");
    EXPECT_FALSE(InitInstance(folder.file("frontdoor"), folder.path().string()));
}

TEST_F(LauncherWindow, OnlyPagesUnderTheProgramsFolderSeeTheInterface) {
    write(folder.path() / "start.htm", "<p>start</p>");
    std::ofstream(folder.file("rec.sh")) << "#!/bin/sh\npwd > ran.txt\n";
    fs::permissions(folder.file("rec.sh"), fs::perms::owner_all);
    auto view = start();
    ASSERT_TRUE(view);
    // Nothing has chosen a language yet, so this is the default code.
    EXPECT_EQ(js(*view, "window.external.GetLangID()").toString(), QString("ENU"));
    // The script's value is that of its last expression, so this reads back what the page has just
    // set. The next check shows that the change also reached the window's own state.
    EXPECT_EQ(js(*view, "window.external.SetLangID('FRA'); window.external.GetLangID()").toString(),
              QString("FRA"));
    EXPECT_EQ(view->Language().code, "FRA");
    EXPECT_EQ(js(*view, "window.external.Execute('rec.sh', '', '', 1)").toBool(), true);
    EXPECT_EQ(js(*view, "window.external.Execute('none.sh', '', '', 1)").toBool(), false);
    // String() turns the missing value into the text "undefined", which tells it apart from the
    // false of a program that could not be started.
    EXPECT_EQ(js(*view, "String(window.external.Execute('rec.sh'))").toString(),
              QString("undefined")); // wrong arguments: no value
    // Execute returns once the program is started and does not wait for its end, so the file is
    // polled for up to 200 * 25 ms = 5 seconds.
    for (int i = 0; i < 200 && !fs::exists(folder.file("ran.txt")); ++i)
        QTest::qWait(25);
    EXPECT_TRUE(fs::exists(folder.file("ran.txt")));

    // A second temporary folder lies outside the program's folder, so its page is local but must
    // not get the interface.
    testing_support::TempFolder elsewhere{"frontdoor-elsewhere"};
    write(elsewhere.path() / "other.htm", "<p>other</p>");
    view->Navigate(QString::fromStdString(elsewhere.file("other.htm")));
    ASSERT_TRUE(shown(*view));
    EXPECT_EQ(js(*view, "typeof window.external").toString(), QString("undefined"));
    // Calling prompt directly with a message of this form gets null too, so the page gains nothing
    // by going around the missing object.
    EXPECT_EQ(js(*view, "String(window.prompt('\\u0001frontdoor\\u0001[102]'))").toString(),
              QString("null"));
}

TEST_F(LauncherWindow, LanguageTextsAreFilledAtEveryLoadAndTheCodeAtOnce) {
    // An id of "$$$.title" is looked up in the section "ENU.title". "$$$.none" has no section and
    // keeps its text; "other" lacks the prefix.
    write(folder.path() / "start.htm",
          "<div id='$$$.title'>title</div><p id='$$$.plain'>plain</p><p id='$$$.none'>none</p>"
          "<p id='other'>other</p>");
    // The data of "plain" brings in a new element with an id of its own, which has to be filled as
    // well.
    write(folder.path() / "lang/english.ini",
          "[ENU.title]\nFont=Arial\nPoint Size=12\nData=Hello\n"
          "[ENU.plain]\nData=<i id='$$$.inner'>x</i>\n[ENU.inner]\nData=inner text\n");
    // The French file is UTF-16 with a byte order mark while the English one is plain bytes, so
    // both encodings are read in this test.
    write(folder.path() / "lang/french.ini",
          utf16le_file(u"[FRA.title]\r\nData=Fran\u00e7ais\r\n"));
    write(folder.path() / "frontdoor.ini", kIni);
    auto view = InitInstance(folder.file("frontdoor"), folder.path().string());
    ASSERT_TRUE(view);
    // The language must be set before Run() loads the first page, which is why this test does not
    // use start().
    view->SetLangID("ENU");
    view->Run();
    ASSERT_TRUE(shown(*view));
    const QString title = "document.getElementById('$$$.title').innerHTML";
    EXPECT_EQ(js(*view, title).toString(),
              QString("<span style=\"font-family: 'Arial';font-size: 12pt;\">Hello</span>"));
    EXPECT_EQ(js(*view, "document.getElementById('$$$.inner').innerHTML").toString(),
              QString("inner text"));
    EXPECT_EQ(js(*view, "document.getElementById('$$$.none').innerHTML").toString(),
              QString("none"));

    // The new code counts at once, but the texts already on the page stay English until it is
    // loaded again.
    js(*view, "window.external.SetLangID('FRA')");
    EXPECT_EQ(js(*view, title).toString().left(5), QString("<span")); // until the next load
    view->Page()->triggerAction(QWebEnginePage::Reload);
    ASSERT_TRUE(shown(*view));
    EXPECT_EQ(js(*view, title).toString(), QString::fromUtf8("Français"));
}

TEST_F(LauncherWindow, RightToLeftSwapsTheFirstStyleSheet) {
    write(folder.path() / "start.htm", "<link rel=stylesheet href='css/site.css'><p>x</p>");
    write(folder.path() / "css/site.css", "p{}");
    write(folder.path() / "css/site.rtl.css", "p{}");
    write(folder.path() / "frontdoor.ini", kIni);
    // Codes are compared with their case: "HEB" turns the page right to left, while "heb" leaves
    // its direction and style sheet alone.
    for (const char *code : {"HEB", "heb"}) {
        auto view = InitInstance(folder.file("frontdoor"), folder.path().string());
        ASSERT_TRUE(view);
        view->SetLangID(code);
        view->Run();
        ASSERT_TRUE(shown(*view));
        const bool rtl = std::string(code) == "HEB";
        EXPECT_EQ(js(*view, "document.dir").toString(), QString(rtl ? "rtl" : ""));
        EXPECT_EQ(js(*view, "document.styleSheets[0].ownerNode.getAttribute('href')").toString(),
                  QString(rtl ? "site.rtl.css" : "css/site.css"));
    }
}

TEST_F(LauncherWindow, NavigationHidesThePageUntilLoadedButScriptLinksDoNot) {
    write(folder.path() / "start.htm",
          "<a id=js href='javascript:void(0)'>js</a><a id=next href='next.htm'>next</a>"
          "<a id=web href='https://example.invalid/x'>web</a>");
    write(folder.path() / "next.htm", "<p>next</p>");
    auto view = start();
    ASSERT_TRUE(view);
    bool hidden_while_navigating = false;
    // Visibility is noted at the moment of the signal, since the page is visible again by the time
    // shown() returns.
    QObject::connect(view->Page(), &FrontdoorPage::topLevelNavigation, view.get(),
                     [&] { hidden_while_navigating = !view->PageHost()->isVisible(); });
    // A javascript: link loads no page. Hiding the page for it would leave it hidden, as no
    // finished load would bring it back.
    js(*view, "document.getElementById('js').click()");
    QTest::qWait(300);
    EXPECT_TRUE(view->PageHost()->isVisible());

    UrlCatcher catcher;
    // Takes https addresses away from the desktop's browser for the time of the click, so the test
    // opens nothing outside itself.
    QDesktopServices::setUrlHandler("https", &catcher, "open");
    js(*view, "document.getElementById('web').click()");
    for (int i = 0; i < 100 && catcher.urls.isEmpty(); ++i)
        QTest::qWait(20);
    // Done before the ASSERT below can leave the test, because the handler points at a local
    // object.
    QDesktopServices::unsetUrlHandler("https");
    ASSERT_EQ(catcher.urls.size(), 1);
    EXPECT_EQ(catcher.urls[0], QUrl("https://example.invalid/x"));
    // The web link went to the desktop only; the launcher still shows its own page.
    EXPECT_TRUE(view->Page()->url().isLocalFile());

    js(*view, "document.getElementById('next').click()");
    ASSERT_TRUE(shown(*view));
    EXPECT_TRUE(hidden_while_navigating);
    EXPECT_TRUE(view->Page()->url().toLocalFile().endsWith("next.htm"));
}

TEST_F(LauncherWindow, DragsMenusAndDropsAreRefused) {
    write(folder.path() / "start.htm",
          "<p id=p>drag me</p><img id=i src='data:,x' width=50 height=50>");
    write(folder.path() / "dropped.htm", "<p>dropped</p>");
    auto view = start();
    ASSERT_TRUE(view);
    // The event must be cancelable for defaultPrevented to become true, and must bubble for a
    // listener higher up in the document to see it.
    EXPECT_TRUE(js(*view, "(function () { const e = new DragEvent('dragstart', {bubbles: true,"
                          " cancelable: true}); document.getElementById('i').dispatchEvent(e);"
                          " return e.defaultPrevented; })()")
                    .toBool());
    // Input goes to the widget the web view names as its focus proxy; events sent to the view
    // itself would not reach the engine.
    QWidget *input = view->PageHost()->focusProxy();
    ASSERT_TRUE(input);
    QTest::mouseClick(input, Qt::RightButton, {}, QPoint(20, 20));
    // A menu would open only after the engine has answered the click, so an immediate check would
    // prove nothing.
    QTest::qWait(300);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);

    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(QString::fromStdString(folder.file("dropped.htm")))});
    // A drop is preceded by an enter event, as in a real drag. sendEvent() delivers both before it
    // returns, so the events and their data can live on the stack.
    QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, &files, Qt::LeftButton, {});
    QCoreApplication::sendEvent(input, &enter);
    QDropEvent drop(QPointF(20, 20), Qt::CopyAction, &files, Qt::LeftButton, {});
    QCoreApplication::sendEvent(input, &drop);
    // Leaves time for a load of the dropped file to begin, which would change the address checked
    // next.
    QTest::qWait(500);
    EXPECT_TRUE(view->Page()->url().toLocalFile().endsWith("start.htm"));
}

TEST_F(LauncherWindow, AsAUserSeesItTheTitleShowsTheLanguageText) {
    write(folder.path() / "start.htm",
          "<body style='margin:0;background:#fff'><div id='$$$.title'>placeholder</div></body>");
    write(folder.path() / "lang/english.ini", "[ENU.title]\nFont=Liberation Sans\nPoint Size=36\n"
                                              "Data=<b style='color:#d00000'>Welcome</b>\n");
    write(folder.path() / "frontdoor.ini", kIni);
    auto view = InitInstance(folder.file("frontdoor"), folder.path().string());
    ASSERT_TRUE(view);
    view->SetLangID("ENU");
    view->Run();
    ASSERT_TRUE(shown(*view));
    QTest::qWait(300); // the compositor's first frame of the shown page
    const QImage picture = view->grab().toImage();
    // The picture is kept only when this variable names a folder; the checks below do not depend
    // on it.
    if (const char *keep = std::getenv("TESSARY_TEST_PICTURES"))
        picture.save(QString::fromLocal8Bit(keep) + "/frontdoor_start_page.png");
    int red = 0, right_most = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QColor c = picture.pixelColor(x, y);
            // The text colour #d00000 is red 208, green 0 and blue 0, which passes. The white
            // background fails on green and blue, and so do edge pixels blended half with white,
            // at about 127 each.
            if (c.red() > 150 && c.green() < 90 && c.blue() < 90)
                ++red, right_most = std::max(right_most, x);
        }
    EXPECT_GT(red, 300);        // the text is there, in its colour
    EXPECT_GT(right_most, 150); // and at 36 points "Welcome" is wide
}

#include "main_view_test.moc"
