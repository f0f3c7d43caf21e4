// Pages of multi-page files in the image viewer: the frame title, the page buttons and the tool
// bar's layouts, the composite frames of GIF animations, and playback on the player's timer.
#include "grey_tiff.h"
#include "viewer_fixture.h"

#include "browser/document/browser_settings.h"
#include "browser/viewer/tools_dialog_bar.h"
#include "testing/kept_picture.h"

#include <QFile>
#include <QMainWindow>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

const QString kBase = QStringLiteral("Fennrow Viewer - pages");
// The GIF palette. Frames name their colour by its index here: 0 red, 1 green, 2 blue.
const std::vector<QRgb> kColours = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255)};

class ViewerPages : public ::testing::Test, public ViewerFixture {
protected:
    // The settings are application-wide and are set before a test opens anything. The old values
    // are already in saved, because member initialisers run before this body. The window takes
    // ownership of the view and the bar, so nothing deletes them here. The exposure check is an
    // EXPECT because a fatal assertion cannot return from a constructor.
    ViewerPages() {
        CBrowserApp &app = theBrowserApp();
        app.m_viewerStartPlaying = 0;
        app.m_viewerLoop = 0;
        app.m_viewerComposite = 1;
        window.setCentralWidget(view);
        window.addToolBar(Qt::LeftToolBarArea, bar);
        view->SetToolsBar(bar);
        view->SetBaseTitle(kBase);
        window.resize(700, 600);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    // Puts the shared settings back for the tests that follow. This body runs before the members
    // go, so the window and its view are still alive at this point.
    ~ViewerPages() override {
        CBrowserApp &app = theBrowserApp();
        app.m_viewerStartPlaying = saved[0];
        app.m_viewerLoop = saved[1];
        app.m_viewerComposite = saved[2];
    }
    // Three grey pages of 6 by 4 pixels. The tests below find them at grey 0, 40 and 80, so a
    // single pixel tells which page is shown. The file object closes on return, before the caller
    // opens the path.
    std::string Tiff() {
        const std::string path = folder.file("three.tif");
        const std::vector<std::uint8_t> bytes = GreyTiff(6, 4, 3, 0);
        QFile file(QString::fromStdString(path));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(reinterpret_cast<const char *>(bytes.data()), qint64(bytes.size()));
        return path;
    }
    // Red over the whole canvas, then green over its middle third, then blue over its last.
    std::string Animation(int middle_delay = 2) {
        // Every call writes the same name, so a second call replaces the first animation. A frame
        // is given as its rectangle, palette index and delay in hundredths of a second: 2 is 20 ms
        // and 500 is five seconds.
        const std::string path = folder.file("stripes.gif");
        WriteAnimatedGif(path, 30, 10, kColours,
                         {{QRect(0, 0, 30, 10), 0, 2},
                          {QRect(10, 0, 10, 10), 1, middle_delay},
                          {QRect(20, 0, 10, 10), 2, 2}});
        return path;
    }
    std::string Png() {
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        const std::string path = folder.file("single.png");
        EXPECT_TRUE(image.save(QString::fromStdString(path), "PNG"));
        return path;
    }
    // Takes the page counted from 1, while GetPage and GoToPage count from 0.
    QString FrameTitle(int page, int count) const {
        return kBase + QStringLiteral("  [Frame %1 of %2]").arg(page).arg(count);
    }
    bool Enabled(int id) const { return bar->Button(id)->isEnabled(); }
    void Click(int id) { QTest::mouseClick(bar->Button(id), Qt::LeftButton); }
    // The grabbed pixel at (x, y) of the picture as the view shows it.
    QRgb Shown(int x, int y) {
        // Adds the display's corner, so (x, y) is a pixel of the picture only at 100 percent. The
        // mask drops the alpha byte, which lets results be compared with plain 0xRRGGBB values.
        return ViewerFixture::Grab(*view).pixel(view->DisplayRect().topLeft() + QPoint(x, y)) &
               0xFFFFFFu;
    }

    QMainWindow window;
    // Must stay declared before the bar, whose initialiser uses this pointer.
    CImgView *view = new CImgView;
    ToolsDialogBar *bar = new ToolsDialogBar(view);
    // Read while the fixture is being built, before the constructor body overwrites the settings.
    int saved[3] = {theBrowserApp().m_viewerStartPlaying, theBrowserApp().m_viewerLoop,
                    theBrowserApp().m_viewerComposite};
};

TEST_F(ViewerPages, ATiffShowsItsPagesOneAtATimeAndTheButtonsFollowThePage) {
    ASSERT_TRUE(OpenAndWait(*view, Tiff()));
    EXPECT_EQ(view->Title(), FrameTitle(1, 3));
    EXPECT_EQ(bar->DisplayMode(), ToolsDialogBar::MODE_PAGES);
    EXPECT_EQ(view->GetPageCount(), 3);
    EXPECT_EQ(Shown(2, 2), 0u); // page 1 is black
    EXPECT_FALSE(Enabled(ToolsDialogBar::ID_FIRST_PAGE));
    EXPECT_FALSE(Enabled(ToolsDialogBar::ID_PREVIOUS_PAGE));
    EXPECT_TRUE(Enabled(ToolsDialogBar::ID_NEXT_PAGE));
    EXPECT_TRUE(Enabled(ToolsDialogBar::ID_PLAY));
    EXPECT_FALSE(Enabled(ToolsDialogBar::ID_STOP));

    Click(ToolsDialogBar::ID_NEXT_PAGE);
    // No wait is needed after a click: the page, the title and the buttons have changed by the
    // time it returns.
    EXPECT_EQ(view->Title(), FrameTitle(2, 3));
    EXPECT_EQ(Shown(2, 2), 0x282828u); // page 2 is grey 40
    EXPECT_TRUE(Enabled(ToolsDialogBar::ID_PREVIOUS_PAGE));

    Click(ToolsDialogBar::ID_LAST_PAGE);
    EXPECT_EQ(view->Title(), FrameTitle(3, 3));
    // Grey 80, the third page.
    EXPECT_EQ(Shown(2, 2), 0x505050u);
    EXPECT_FALSE(Enabled(ToolsDialogBar::ID_NEXT_PAGE));
    EXPECT_FALSE(Enabled(ToolsDialogBar::ID_LAST_PAGE));

    Click(ToolsDialogBar::ID_FIRST_PAGE);
    EXPECT_EQ(view->Title(), FrameTitle(1, 3));
    EXPECT_EQ(Shown(2, 2), 0u);
}

TEST_F(ViewerPages, ASinglePictureAfterAnAnimationHidesThePlayAndPageRowsAndBackAgain) {
    ASSERT_TRUE(OpenAndWait(*view, Animation()));
    EXPECT_EQ(bar->DisplayMode(), ToolsDialogBar::MODE_ANIMATION);
    // A label of the read-outs below the button rows. Its height in the bar shows whether those
    // rows take up room.
    const QWidget *label_x = bar->Control(1018);
    const int animated_row = label_x->y();
    for (int id : {ToolsDialogBar::ID_PLAY, ToolsDialogBar::ID_STOP, ToolsDialogBar::ID_FIRST_PAGE,
                   ToolsDialogBar::ID_LAST_PAGE})
        EXPECT_FALSE(bar->Button(id)->isHidden()) << id;

    ASSERT_TRUE(OpenAndWait(*view, Png()));
    EXPECT_EQ(view->Title(), kBase);
    EXPECT_EQ(bar->DisplayMode(), ToolsDialogBar::MODE_SINGLE);
    for (int id : {ToolsDialogBar::ID_PLAY, ToolsDialogBar::ID_STOP, ToolsDialogBar::ID_FIRST_PAGE,
                   ToolsDialogBar::ID_LAST_PAGE})
        EXPECT_TRUE(bar->Button(id)->isHidden()) << id;
    // The rows give up their space as well as being hidden, so the label moves up.
    EXPECT_LT(label_x->y(), animated_row);
    EXPECT_FALSE(Enabled(ToolsDialogBar::ID_PLAY));

    ASSERT_TRUE(OpenAndWait(*view, Animation()));
    // Compared for equality: going to the short layout and back must not leave the label shifted
    // by even a pixel.
    EXPECT_EQ(label_x->y(), animated_row);
}

TEST_F(ViewerPages, CompositeFramesDrawThePagesBeforeThemAndPlainFramesStandAlone) {
    ASSERT_TRUE(OpenAndWait(*view, Animation()));
    Click(ToolsDialogBar::ID_FIT); // large enough to look at
    Click(ToolsDialogBar::ID_LAST_PAGE);
    testing_support::GrabKept(window, QStringLiteral("viewer_composite_page_3"));
    // Back to 100 percent after the kept picture, because the positions passed to Shown below are
    // picture pixels.
    view->ShowActualSize(true);
    EXPECT_EQ(view->Title(), FrameTitle(3, 3));
    // Page 3 itself is only 10 pixels wide; as a composite it covers the whole canvas.
    EXPECT_EQ(view->ImageRect(), QRect(0, 0, 30, 10));
    // The points 5, 15 and 25 lie inside the three stripes, which cover columns 0-9, 10-19 and
    // 20-29.
    EXPECT_EQ(Shown(5, 5), 0xFF0000u);
    EXPECT_EQ(Shown(15, 5), 0x00FF00u);
    EXPECT_EQ(Shown(25, 5), 0x0000FFu);
    // Back to page 2: the blue frame has not been drawn yet.
    Click(ToolsDialogBar::ID_PREVIOUS_PAGE);
    EXPECT_EQ(Shown(15, 5), 0x00FF00u);
    // The last stripe shows the red of page 1 again, so going back rebuilds the canvas up to page
    // 2 and does not leave the later frame on it.
    EXPECT_EQ(Shown(25, 5), 0xFF0000u);

    // The file is opened again after the change, so its frames are made under the new setting.
    theBrowserApp().m_viewerComposite = 0;
    ASSERT_TRUE(OpenAndWait(*view, Animation()));
    Click(ToolsDialogBar::ID_LAST_PAGE);
    // A plain frame has its own size and starts at the origin: the rectangle at x 20 becomes 0 to
    // 9, and the two corners checked next are both blue.
    EXPECT_EQ(view->ImageRect(), QRect(0, 0, 10, 10));
    EXPECT_EQ(Shown(0, 0), 0x0000FFu);
    EXPECT_EQ(Shown(9, 9), 0x0000FFu);
}

TEST_F(ViewerPages, PlayingWithoutLoopEndsAfterTheLastFrameBackOnTheFirst) {
    ASSERT_TRUE(OpenAndWait(*view, Animation()));
    // Leaves the first page, so that ending on page 0 shows that the player went back there.
    Click(ToolsDialogBar::ID_NEXT_PAGE);
    Click(ToolsDialogBar::ID_PLAY);
    // Play returns at once: the player runs on the window's own event loop.
    EXPECT_TRUE(view->IsPlaying());
    testing_support::GrabKept(window, QStringLiteral("viewer_playing"));
    EXPECT_EQ(view->Title(), kBase + QStringLiteral("  [Playing]"));
    EXPECT_FALSE(Enabled(ToolsDialogBar::ID_PLAY));
    EXPECT_TRUE(Enabled(ToolsDialogBar::ID_STOP));
    EXPECT_FALSE(Enabled(ToolsDialogBar::ID_NEXT_PAGE));
    EXPECT_FALSE(Enabled(ToolsDialogBar::ID_ROTATE_LEFT));
    // Page buttons do nothing meanwhile.
    view->GoToPage(0);
    // Had the call been obeyed, the title would name frame 1.
    EXPECT_EQ(view->Title(), kBase + QStringLiteral("  [Playing]"));

    // The wait runs the event loop that the player's timer depends on. The frames last about 60 ms
    // altogether, so five seconds is only a limit for a slow machine.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !view->IsPlaying(); }, 5000));
    EXPECT_EQ(view->GetPage(), 0);
    EXPECT_EQ(view->Title(), FrameTitle(1, 3));
    // The last stripe is red again, so the canvas was redrawn as page 1 and does not keep the
    // final composite.
    EXPECT_EQ(Shown(25, 5), 0xFF0000u);
    EXPECT_TRUE(Enabled(ToolsDialogBar::ID_PLAY));
    EXPECT_FALSE(Enabled(ToolsDialogBar::ID_STOP));
}

TEST_F(ViewerPages, PlayingWithLoopGoesRoundUntilStopWhichLeavesThePageReached) {
    theBrowserApp().m_viewerLoop = 1;
    // The middle frame stays five seconds: the player is on it when Stop comes.
    ASSERT_TRUE(OpenAndWait(*view, Animation(500)));
    Click(ToolsDialogBar::ID_PLAY);
    // The first frame ends after 20 ms and the second then holds for 5000 ms, so this wait ends
    // well inside the second.
    QTest::qWait(300);
    ASSERT_TRUE(view->IsPlaying());
    EXPECT_EQ(Shown(15, 5), 0x00FF00u); // the canvas as far as the player has drawn
    EXPECT_EQ(Shown(25, 5), 0xFF0000u);
    Click(ToolsDialogBar::ID_STOP);
    // The limit is shorter than what is left of the five-second frame: a stop that took effect
    // only at the frame's end would fail here.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !view->IsPlaying(); }, 2000));
    // Counted from 0, so this is the second frame, the one on show when Stop came.
    EXPECT_EQ(view->GetPage(), 1);
    EXPECT_EQ(view->Title(), FrameTitle(2, 3));
    EXPECT_EQ(Shown(15, 5), 0x00FF00u);

    // Frames of 20 ms: after half a second it has passed the end several times.
    ASSERT_TRUE(OpenAndWait(*view, Animation()));
    view->Play();
    QTest::qWait(600);
    EXPECT_TRUE(view->IsPlaying());
    // The key S stops the player just as the button does.
    QTest::keyClick(view, Qt::Key_S);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !view->IsPlaying(); }, 2000));
    // Which frame the stop meets depends on timing, so the expected title is made from the page
    // the view reports.
    EXPECT_EQ(view->Title(), FrameTitle(view->GetPage() + 1, 3));
}

TEST_F(ViewerPages, AFrameThatWaitsForTheUserGoesOnAtAClick) {
    const std::string path = folder.file("waits.gif");
    // The first frame has no delay and its last field makes it wait for the user; the second is an
    // ordinary 20 ms frame.
    WriteAnimatedGif(path, 30, 10, kColours,
                     {{QRect(0, 0, 30, 10), 0, 0, true}, {QRect(10, 0, 10, 10), 1, 2}});
    ASSERT_TRUE(OpenAndWait(*view, path));
    view->Play();
    // Far longer than both frames would take, so only the wait for the user can keep the player
    // running. Looping is off, which lets it end after the click.
    QTest::qWait(400);
    ASSERT_TRUE(view->IsPlaying());
    EXPECT_EQ(Shown(15, 5), 0xFF0000u); // the second frame is not drawn yet
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->DisplayRect().center());
    EXPECT_TRUE(QTest::qWaitFor([this] { return !view->IsPlaying(); }, 2000));
}

TEST_F(ViewerPages, AnAnimationPlaysAsSoonAsItIsShownWhenTheSettingSaysSo) {
    theBrowserApp().m_viewerStartPlaying = 1;
    ASSERT_TRUE(OpenAndWait(*view, Tiff()));
    // Gives a player started from the event loop the time to appear before its absence is checked.
    QTest::qWait(50);
    EXPECT_FALSE(view->IsPlaying()); // pages of a TIFF are not an animation
    // The five-second middle frame keeps the animation running while the test looks for it, and
    // also while the next file is opened.
    ASSERT_TRUE(OpenAndWait(*view, Animation(500)));
    ASSERT_TRUE(QTest::qWaitFor([this] { return view->IsPlaying(); }, 2000));
    // Opening another file stops the player first.
    ASSERT_TRUE(OpenAndWait(*view, Png()));
    EXPECT_FALSE(view->IsPlaying());
    EXPECT_EQ(view->Title(), kBase);
}

} // namespace
