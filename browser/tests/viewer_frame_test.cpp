// The image viewer's window: its place and settings under its registry key, the reuse of the
// one window, the keys it takes, and closing.
#include "grey_tiff.h"
#include "viewer_fixture.h"

#include "browser/document/browser_settings.h"
#include "browser/viewer/img_frame.h"
#include "browser/viewer/tools_dialog_bar.h"
#include "browser/viewer/viewer_decoders.h"
#include "browser/viewer/viewer_geometry.h"
#include "browser/views/img_viewer_iterator.h"
#include "platform/base/registry.h"
#include "platform/gui/message_box.h"
#include "testing/kept_picture.h"

#include <QDrag>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QWindow>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>

namespace {

// Stands in for the list of files: it notes each step, 1 for forward and -1 for back, and shows
// nothing, so the viewer keeps its file while a test reads what was asked.
class NoSteps : public CImgViewerIterator {
public:
    bool ShowAdjacentImage(bool forward) override {
        taken.push_back(forward ? 1 : -1);
        return true;
    }
    void ShowImageProperties() override {}
    std::vector<int> taken;
};

// The fixture base is built before the members and torn down after them, so the registry is
// redirected for the whole life of the viewer window.
class ViewerFrame : public ::testing::Test, public ViewerFixture {
protected:
    // The viewer writes its settings as it closes, so it is closed here, while the registry still
    // lies in the temporary folder. The settings and the shared step list are put back afterwards,
    // or they would leak into the next test.
    ~ViewerFrame() override {
        CImgFrame::CloseViewer();
        QTest::qWait(0); // the closed window is deleted later
        theBrowserApp().m_viewerPosition = saved_position;
        theBrowserApp().m_viewerStartPlaying = saved_start_playing;
        steps.taken.clear();
    }
    std::string Png(const std::string &name) {
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        const std::string path = folder.file(name);
        EXPECT_TRUE(image.save(QString::fromStdString(path), "PNG"));
        return path;
    }
    // Shows the file in the one viewer window and waits, five seconds at most, until the view is
    // idle. The result is null when no window came up, which callers check before using it. Do not
    // use it for a file whose failure closes the window: the wait keeps a raw pointer to the
    // frame.
    static CImgFrame *Open(const std::string &path) {
        EXPECT_TRUE(CImgFrame::ShowImage(&steps, QString::fromStdString(path)));
        CImgFrame *frame = CImgFrame::Viewer();
        EXPECT_NE(frame, nullptr);
        if (frame) {
            EXPECT_TRUE(QTest::qWaitFor([frame] { return frame->View()->IsIdle(); }));
        }
        return frame;
    }
    // A missing value fails the test under its name and reads as 0. The cast back to int restores
    // negative coordinates, which the registry holds as unsigned numbers.
    static int Value(const char *name) {
        std::uint32_t value = 0;
        EXPECT_TRUE(
            registry_read_dword(RegistryRoot::current_user, CImgFrame::kRegistryKey, name, value))
            << name;
        return int(value);
    }
    // Must come before the window is opened if the window is to start from the value. -1, for
    // example, is stored as 0xFFFFFFFF.
    static void Write(const char *name, int value) {
        registry_write_dword(RegistryRoot::current_user, CImgFrame::kRegistryKey, name,
                             std::uint32_t(value));
    }
    // The key goes to the view, not to the frame, so keys the frame acts on are tested along the
    // way they take from the view. The event is delivered before the call returns and needs no
    // keyboard focus.
    static void Press(CImgFrame *frame, Qt::Key key) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(frame->View(), &event);
    }
    // An animation whose second frame stays five seconds, so that it is still playing.
    std::string SlowAnimation() {
        const std::string path = folder.file("slow.gif");
        // The first frame is red over the whole canvas for 2 hundredths of a second; the second
        // paints columns 10 to 19 blue and stays for 500. A test therefore has about five seconds
        // in which the player is waiting inside a frame.
        WriteAnimatedGif(path, 20, 10, {qRgb(255, 0, 0), qRgb(0, 0, 255)},
                         {{QRect(0, 0, 20, 10), 0, 2}, {QRect(10, 0, 10, 10), 1, 500}});
        return path;
    }
    // The viewer playing that animation as soon as it shows it.
    CImgFrame *Playing() {
        theBrowserApp().m_viewerPosition = 0;
        // Set before the file is opened, since playing starts with the showing. The destructor
        // puts both settings back.
        theBrowserApp().m_viewerStartPlaying = 1;
        CImgFrame *frame = Open(SlowAnimation());
        if (frame) {
            EXPECT_TRUE(QTest::qWaitFor([frame] { return frame->View()->IsPlaying(); }));
        }
        return frame;
    }
    // Static, because Open is static and because the viewer is handed its address: it outlives any
    // window, even one deleted late.
    static inline NoSteps steps;
    // Read before the test body runs, so these are the values from before the test's own changes.
    int saved_position = theBrowserApp().m_viewerPosition;
    int saved_start_playing = theBrowserApp().m_viewerStartPlaying;
};

TEST_F(ViewerFrame, WithoutTheKeyItOpensAtTheDefaultsAndWritesThemAtClose) {
    theBrowserApp().m_viewerPosition = 0;
    CImgFrame *frame = Open(Png("first.png"));
    ASSERT_NE(frame, nullptr);
    // QRect built from two points includes both, so this is a window of 400 x 400 whose last
    // column and row are 499.
    EXPECT_EQ(frame->geometry(), QRect(QPoint(100, 100), QPoint(499, 499)));
    EXPECT_EQ(frame->View()->Tool(), TOOL_PAN);
    EXPECT_FALSE(frame->View()->IsFitChecked());
    EXPECT_FALSE(frame->isMaximized());
    EXPECT_TRUE(
        frame->windowTitle().endsWith(" - " + QString::fromStdString(folder.file("first.png"))));
    EXPECT_EQ(frame->PaneText(3), "Zoom: 100.00%");
    EXPECT_EQ(frame->ToolsBar()->geometry().left(), 0);
    testing_support::GrabKept(*frame, "viewer_frame");

    // A second file reuses the window.
    QPointer<CImgFrame> same = Open(Png("second.png"));
    // The same object, not merely a window that looks alike.
    EXPECT_EQ(same.data(), frame);
    EXPECT_TRUE(frame->windowTitle().endsWith(QString::fromStdString(folder.file("second.png"))));

    // The tool and the fit are changed from their defaults so that the values read after the close
    // prove that the current state was written.
    frame->ToolsBar()->Button(ToolsDialogBar::ID_ZOOM)->click();
    frame->ToolsBar()->Button(ToolsDialogBar::ID_FIT)->click();
    // After this `frame` points to a deleted window until it is assigned again below. `same` is a
    // QPointer and turns null when the window is gone, which takes the turn of the event loop that
    // follows.
    Press(frame, Qt::Key_Escape);
    QTest::qWait(0);
    EXPECT_TRUE(same.isNull());
    EXPECT_EQ(CImgFrame::Viewer(), nullptr);
    EXPECT_EQ(Value("Left"), 100);
    // The stored right and bottom edges lie one past the last pixel: 499 on the screen is 500 in
    // the registry, and 500 - 100 gives the width of 400.
    EXPECT_EQ(Value("Right"), 500);
    EXPECT_EQ(Value("Top"), 100);
    EXPECT_EQ(Value("Bottom"), 500);
    EXPECT_EQ(Value("Style"), TOOL_ZOOM);
    EXPECT_EQ(Value("Fitted"), 1);
    EXPECT_EQ(Value("Maximized"), 0);

    // The next window takes them back.
    frame = Open(Png("third.png"));
    EXPECT_EQ(frame->View()->Tool(), TOOL_ZOOM);
    EXPECT_TRUE(frame->View()->IsFitChecked());
    EXPECT_TRUE(frame->ToolsBar()->Button(ToolsDialogBar::ID_FIT)->isChecked());
}

TEST_F(ViewerFrame, ARectangleBelowTheWorkAreaMovesUpToItsBottom) {
    theBrowserApp().m_viewerPosition = 0;
    const QRect area = theBrowserApp().GetMonitorWorkArea();
    Write("Left", 50);
    Write("Right", 350);
    // QRect::bottom() is the last row inside the area. With a bottom of 1079 the stored rectangle
    // runs from 979 to 1280, 301 rows high, of which 200 lie below the area.
    Write("Top", area.bottom() - 100);
    Write("Bottom", area.bottom() + 201);
    CImgFrame *frame = Open(Png("low.png"));
    ASSERT_NE(frame, nullptr);
    // The size and the left edge are kept and only the top moves. In the example it becomes 1079 +
    // 1 - 301 = 779, so the last row is 779 + 300 = 1079.
    EXPECT_EQ(frame->geometry(), QRect(50, area.bottom() + 1 - 301, 300, 301));
}

TEST_F(ViewerFrame, ViewerPositionAlwaysMaximizes) {
    theBrowserApp().m_viewerPosition = 1;
    // The stored value says not maximized, so a maximized window can come only from the
    // application's setting.
    Write("Maximized", 0);
    CImgFrame *frame = Open(Png("max.png"));
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->isMaximized());
}

TEST_F(ViewerFrame, F5ReloadsAndLettersReachTheToolBar) {
    theBrowserApp().m_viewerPosition = 0;
    const std::string path = Png("reload.png");
    CImgFrame *frame = Open(path);
    ASSERT_NE(frame, nullptr);
    // A reload shows the file again from its start: the zoom back at 100 percent.
    frame->View()->StepZoom(ZOOM_UP);
    // Without a zoom away from 100 the check after the reload would pass even if F5 did nothing.
    ASSERT_NE(frame->View()->Zoom(), 100.0);
    Press(frame, Qt::Key_F5);
    EXPECT_TRUE(QTest::qWaitFor([frame] { return frame->View()->IsIdle(); }));
    EXPECT_DOUBLE_EQ(frame->View()->Zoom(), 100.0);
    EXPECT_TRUE(frame->windowTitle().endsWith(QString::fromStdString(path)));
    // Built by hand rather than with Press, since this event carries its text and goes to the
    // frame itself.
    QKeyEvent z(QEvent::KeyPress, Qt::Key_Z, Qt::NoModifier, "z");
    QApplication::sendEvent(frame, &z);
    EXPECT_EQ(frame->View()->Tool(), TOOL_ZOOM);
    EXPECT_EQ(frame->PaneText(0), "Zoom: Left click to zoom in.  Right click to zoom out");
}

TEST_F(ViewerFrame, ADoubleClickOffThePictureClosesTheViewer) {
    theBrowserApp().m_viewerPosition = 0;
    // A QPointer, because the test has to see the window survive the first double click and vanish
    // after the second.
    QPointer<CImgFrame> frame = Open(Png("double.png"));
    ASSERT_FALSE(frame.isNull());
    QWidget *client = frame->View()->viewport();
    frame->ToolsBar()->Button(ToolsDialogBar::ID_ZOOM)->click();
    // On the picture in the zoom tool it is one more click, not a close.
    QTest::mouseDClick(client, Qt::LeftButton, {}, frame->View()->DisplayRect().center());
    QTest::qWait(0);
    // Stops here if the first double click closed the window, as `client` would then be gone too.
    ASSERT_FALSE(frame.isNull());
    // A point in the corner of the client area, beside the small picture in its middle.
    QTest::mouseDClick(client, Qt::LeftButton, {}, QPoint(2, 2));
    QTest::qWait(0);
    EXPECT_TRUE(frame.isNull());
    // Closing by the mouse stores the settings just as closing by Escape does.
    EXPECT_EQ(Value("Style"), TOOL_ZOOM);
}

TEST_F(ViewerFrame, InstalledTheBrowsersHooksOpenAndCloseTheViewer) {
    theBrowserApp().m_viewerPosition = 0;
    // Install changes a table shared by the whole process, so a copy is taken first and put back
    // at the end.
    const BrowserAppHooks saved = BrowserApplicationHooks();
    CImgFrame::Install();
    const std::string path = Png("hooked.png");
    // Called through the table and not on CImgFrame, which shows that Install filled in the entry.
    EXPECT_TRUE(BrowserApplicationHooks().showImage(&steps, path));
    QPointer<CImgFrame> frame = CImgFrame::Viewer();
    ASSERT_FALSE(frame.isNull());
    EXPECT_TRUE(frame->windowTitle().endsWith(QString::fromStdString(path)));
    BrowserApplicationHooks().closeViewer();
    // The window is deleted from the event loop, after the hook has returned.
    EXPECT_TRUE(QTest::qWaitFor([&frame] { return frame.isNull(); }));
    BrowserApplicationHooks() = saved;
}

// The user closes the viewer while it tells them that its file cannot be shown.
bool g_open_after_close = false;
// Runs in place of the message box, so the viewer's own code that reports the failure is still on
// the call stack. It asks for the close there and notes whether the window stayed visible. The
// answer goes into a global because a hook is a plain function; without a viewer the flag stays
// false and the test fails.
int CloseTheViewerMeanwhile(WindowHandle, const char *, const char *, std::uint32_t) {
    if (CImgFrame *frame = CImgFrame::Viewer()) {
        frame->close();
        g_open_after_close = frame->isVisible();
    }
    return 1;
}

TEST_F(ViewerFrame, AClosingAskedForWhileTheLoadCompletesIsIgnoredAndTheFailureClosesAfter) {
    theBrowserApp().m_viewerPosition = 0;
    // A camera's raw file whose size is read and whose decoding fails.
    const ViewerDecoderHooks saved = ViewerDecoders();
    // The file holds just the three letters "raw" and has no picture in it, so these three hooks
    // decide what the viewer learns: a maker's name, a size of 30 x 20, then a failed decoding.
    // They are process-wide and are restored before the test ends.
    ViewerDecoders().cameraMaker = [](const std::string &) { return std::string("Canon"); };
    ViewerDecoders().rawSize = [](const std::string &) { return QSize(30, 20); };
    ViewerDecoders().decodeRaw = [](const std::string &, KitBitmap &,
                                    const ViewerDecoderHooks::Progress &) { return false; };
    const std::string cut = folder.file("raw.jpg");
    std::ofstream(cut) << "raw";
    // Takes the place of the fixture's hook, so this message is not added to Messages(). The call
    // returns the fixture's hook, which is set again below.
    const MessageBoxHook fixture_hook = set_message_box_hook(CloseTheViewerMeanwhile);
    g_open_after_close = false;
    // Open is not used, because it would go on asking a window that this load closes.
    ASSERT_TRUE(CImgFrame::ShowImage(&steps, QString::fromStdString(cut)));
    QPointer<CImgFrame> frame = CImgFrame::Viewer();
    ASSERT_FALSE(frame.isNull());
    // The window goes away by itself once the failure has been handled; with the flag checked
    // below this shows both halves, the close refused during the box and carried out after it.
    EXPECT_TRUE(QTest::qWaitFor([&frame] { return frame.isNull(); }));
    set_message_box_hook(fixture_hook);
    ViewerDecoders() = saved;
    EXPECT_TRUE(g_open_after_close);
}

TEST_F(ViewerFrame, NextWhilePlayingStopsThePlayerThenStepsToTheNextFile) {
    CImgFrame *frame = Playing();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->windowTitle().endsWith("  [Playing]"));
    // The click is handled before this call returns, so the empty list on the next line shows that
    // the step was put off and not made at once.
    frame->ToolsBar()->Button(ToolsDialogBar::ID_NEXT)->click();
    EXPECT_TRUE(steps.taken.empty()); // not before the player has stopped
    // Two seconds is well short of the five that the second frame lasts, so success means that the
    // player was interrupted rather than left to finish its frame.
    ASSERT_TRUE(QTest::qWaitFor([] { return !steps.taken.empty(); }, 2000));
    EXPECT_FALSE(frame->View()->IsPlaying());
    // One step forward exactly: the delayed command is carried out once.
    EXPECT_EQ(steps.taken, std::vector<int>{1});
}

TEST_F(ViewerFrame, AFileAskedForWhilePlayingIsShownOnceThePlayerHasStopped) {
    CImgFrame *frame = Playing();
    ASSERT_NE(frame, nullptr);
    const std::string next = Png("next.png");
    // True although the file is not on the screen yet; the request is kept until the player has
    // stopped.
    EXPECT_TRUE(CImgFrame::ShowImage(&steps, QString::fromStdString(next)));
    ASSERT_TRUE(QTest::qWaitFor([frame] { return !frame->View()->IsPlaying(); }, 2000));
    // Idle alone could describe the moment between the two files, so the bitmap and the title are
    // checked too. The title must end with the path, which also rules out a "[Playing]" left
    // behind it.
    ASSERT_TRUE(QTest::qWaitFor([frame, &next] {
        return frame->View()->IsIdle() && frame->View()->Bitmap() &&
               frame->windowTitle().endsWith(" - " + QString::fromStdString(next));
    }));
    // The picture is 40 wide and the animation 20, so the width tells which one the view holds.
    EXPECT_EQ(frame->View()->Bitmap()->image.width(), 40);
    EXPECT_EQ(CImgFrame::Viewer(), frame);
}

TEST_F(ViewerFrame, ClosingWhilePlayingStopsThePlayerThenCloses) {
    QPointer<CImgFrame> frame = Playing();
    ASSERT_FALSE(frame.isNull());
    // Returns with the window still alive, which the QPointer shows on the next line. As above,
    // the limit of two seconds is shorter than the frame being played.
    frame->close();
    EXPECT_FALSE(frame.isNull()); // the close waits for the player
    ASSERT_TRUE(QTest::qWaitFor([&frame] { return frame.isNull(); }, 2000));
    EXPECT_EQ(CImgFrame::Viewer(), nullptr);
}

TEST_F(ViewerFrame, AsTheUserSeesItATiffPageBesideTheToolBarAndADroppedPictureOpens) {
    theBrowserApp().m_viewerPosition = 0;
    const std::string tiff = folder.file("pages.tif");
    {
        const std::vector<std::uint8_t> bytes = GreyTiff(160, 120, 3, 1);
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before the viewer reads it.
        std::ofstream(tiff, std::ios::binary)
            .write(reinterpret_cast<const char *>(bytes.data()), std::streamsize(bytes.size()));
    }
    CImgFrame *frame = Open(tiff);
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->windowTitle().endsWith(QString::fromStdString(tiff) + "  [Frame 1 of 3]"));
    ToolsDialogBar *bar = frame->ToolsBar();
    // The bar's own buttons carry their command ids as names.
    int made = 0, shown = 0;
    for (const QToolButton *button : bar->findChildren<QToolButton *>()) {
        // Qt puts buttons of its own into a tool bar, such as the one for items that do not fit.
        // Their names are not numbers, so toInt() gives 0 and they are not counted.
        if (button->objectName().toInt() == 0) continue;
        ++made;
        shown += button->isVisible() ? 1 : 0;
    }
    EXPECT_EQ(made, ToolsDialogBar::kButtonCount);
    // Pages without an animation: no Play or Stop, the page buttons in their row.
    EXPECT_EQ(shown, ToolsDialogBar::kButtonCount - 2);
    EXPECT_TRUE(bar->Button(ToolsDialogBar::ID_NEXT_PAGE)->isVisible());
    EXPECT_LT(bar->geometry().right(), frame->View()->geometry().left());
    EXPECT_EQ(bar->geometry().left(), 0);
    const QImage picture = testing_support::GrabKept(*frame, QStringLiteral("viewer_tiff_frame"));
    // Takes the viewport's origin into the frame's coordinates, then adds the place of the picture
    // inside the viewport, because the grab covers the whole frame with its bars.
    const QPoint corner =
        frame->View()->viewport()->mapTo(frame, QPoint()) + frame->View()->DisplayRect().topLeft();
    // Page 1 is a ramp from black by one a pixel.
    EXPECT_EQ(picture.pixel(corner) & 0xFFFFFFu, 0u);
    // Pixel 100 of the ramp has the grey 100, which is 0x64 in each channel. The mask drops the
    // alpha byte. This holds while one picture pixel covers one screen pixel, as at 100 percent.
    EXPECT_EQ(picture.pixel(corner + QPoint(100, 0)) & 0xFFFFFFu, 0x646464u);

    // A picture dragged from a file manager is opened and stays where it was.
    QImage photo(64, 48, QImage::Format_RGB32);
    photo.fill(Qt::darkMagenta);
    const std::string jpeg = folder.file("dragged.jpg");
    ASSERT_TRUE(photo.save(QString::fromStdString(jpeg), "JPG"));
    // Lives on the stack: drop events refer to the data without owning it, so it has to outlast
    // all three events.
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(jpeg))});
    QWidget *client = frame->View()->viewport();
    const QPoint at(40, 40);
    // The events are sent straight to the viewport in the order Qt would send them, enter, move
    // and drop, so no window system takes part.
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton,
                          Qt::NoModifier);
    QApplication::sendEvent(client, &enter);
    QDragMoveEvent move(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(client, &move);
    // The source would allow a move as well; the view picks the copy.
    EXPECT_EQ(move.dropAction(), Qt::CopyAction);
    QDropEvent drop(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(client, &drop);
    // The drop starts a load that ends later, so both the idle view and the new title are waited
    // for.
    ASSERT_TRUE(QTest::qWaitFor([frame, &jpeg] {
        return frame->View()->IsIdle() &&
               frame->windowTitle().endsWith(" - " + QString::fromStdString(jpeg));
    }));
    // The three pages of the TIFF must not linger after the change of file.
    EXPECT_EQ(frame->View()->GetPageCount(), 1);
    EXPECT_TRUE(std::filesystem::exists(jpeg));
}

// A file manager's drag of one file onto the viewer's client area, its pointer moved and let
// go by the test: the actions the viewer offered while the pointer was over it, and the drag's
// outcome. Only a real window system carries a drag between windows.
struct DragOutcome {
    std::vector<Qt::DropAction> offered;
    Qt::DropAction result = Qt::IgnoreAction;
};
// QDrag::exec holds this function until the button is let go, so the pointer is driven by a timer
// that fires inside exec's own event loop.
DragOutcome DragFileOnto(QWidget *target, const std::string &path) {
    QWidget source;
    source.setWindowTitle(QStringLiteral("file manager"));
    // To the right of the viewer, which by default ends at column 499, so that the source does not
    // cover the target.
    source.setGeometry(700, 100, 120, 80);
    source.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&source));
    // The drag is a child of `source` and takes over the data given to it, so nothing is deleted
    // here.
    auto *drag = new QDrag(&source);
    auto *data = new QMimeData;
    data->setUrls({QUrl::fromLocalFile(QString::fromStdString(path))});
    drag->setMimeData(data);
    DragOutcome outcome;
    // The signal comes when the action changes, not at each move, so the list holds the changes in
    // order.
    QObject::connect(drag, &QDrag::actionChanged,
                     [&outcome](Qt::DropAction action) { outcome.offered.push_back(action); });
    const QPoint over = target->rect().center();
    QWindow *window = target->window()->windowHandle();
    // The mouse events are addressed to the top-level window, so the target's centre is converted
    // to that window's coordinates.
    const QPoint in_window = target->mapTo(target->window(), over);
    int step = 0;
    QTimer mover;
    // Ticks come 50 ms apart. Ticks 1 to 5 move the pointer a pixel further each time, up to (5,
    // 5), and tick 6 lets go there, about 300 ms after the start. Later ticks do nothing.
    QObject::connect(&mover, &QTimer::timeout, [&] {
        ++step;
        if (step < 6)
            QTest::mouseMove(window, in_window + QPoint(step, step));
        else if (step == 6)
            QTest::mouseRelease(window, Qt::LeftButton, {}, in_window + QPoint(5, 5));
    });
    mover.start(50);
    outcome.result = drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
    return outcome;
}

// Run by viewer_frame_under_xvfb only: offscreen windows carry no drag between them.
TEST_F(ViewerFrame, DISABLED_UnderXAPictureDraggedFromAFileManagerOpensAndStays) {
    // Googletest skips names that begin with DISABLED_ unless told to run them; this stops a run
    // on another platform before it starts a drag that could not arrive.
    ASSERT_EQ(QGuiApplication::platformName(), QLatin1String("xcb"));
    theBrowserApp().m_viewerPosition = 0;
    CImgFrame *frame = Open(Png("shown.png"));
    ASSERT_NE(frame, nullptr);
    QImage photo(64, 48, QImage::Format_RGB32);
    photo.fill(Qt::darkMagenta);
    const std::string jpeg = folder.file("from the manager.jpg");
    ASSERT_TRUE(photo.save(QString::fromStdString(jpeg), "JPG"));
    // A text file: no drop is offered, so the cursor says no and nothing opens.
    const std::string text = folder.file("notes.txt");
    std::ofstream(text) << "words";
    const DragOutcome refused = DragFileOnto(frame->View()->viewport(), text);
    EXPECT_EQ(std::find(refused.offered.begin(), refused.offered.end(), Qt::CopyAction),
              refused.offered.end());
    EXPECT_EQ(refused.result, Qt::IgnoreAction);
    EXPECT_TRUE(
        frame->windowTitle().endsWith(" - " + QString::fromStdString(folder.file("shown.png"))));

    // Both drags end in IgnoreAction, so the result cannot tell them apart. What differs is the
    // copy offered on the way, and then the title.
    const DragOutcome dragged = DragFileOnto(frame->View()->viewport(), jpeg);
    EXPECT_NE(std::find(dragged.offered.begin(), dragged.offered.end(), Qt::CopyAction),
              dragged.offered.end());
    EXPECT_EQ(dragged.result, Qt::IgnoreAction);
    EXPECT_TRUE(QTest::qWaitFor([frame, &jpeg] {
        return frame->windowTitle().endsWith(" - " + QString::fromStdString(jpeg));
    }));
    EXPECT_TRUE(std::filesystem::exists(jpeg));
}

} // namespace
