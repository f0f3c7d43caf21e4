// The image viewer's view hosted in a plain window: opening, panes, the load, fitting, the
// zoom band, panning, turning, transparency and colour sampling.
#include "viewer_fixture.h"

#include "browser/document/browser_profile.h"
#include "browser/document/browser_settings.h"
#include "browser/viewer/viewer_decoders.h"
#include "browser/viewer/viewer_geometry.h"
#include "testing/hook_swap.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

namespace {

// Combines GoogleTest's fixture with the helpers of ViewerFixture, so each test gets its own
// instance. The tests assign lambdas straight into ViewerDecoders(), and several of them capture
// test locals by reference, so such a hook must not be called after its test body has returned.
class ViewerView : public ::testing::Test, public ViewerFixture {
protected:
    // Writes a one-colour picture without alpha into the test's folder. A failed save is recorded
    // with EXPECT, so the path is returned anyway and the caller goes on with it.
    std::string Png(const std::string &name, int width, int height, QColor colour = Qt::blue) {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(colour);
        const std::string path = folder.file(name);
        EXPECT_TRUE(image.save(QString::fromStdString(path), "PNG"));
        return path;
    }
    HookSwap<ViewerDecoderHooks> saved_decoders{ViewerDecoders()};
};

TEST_F(ViewerView, PanesOfAnOpenedFile) {
    auto view = MakeView();
    const std::string path = Png("big.png", 30, 20);
    // 5LL << 30 is 5368709120 bytes, and divided by 1048576 that gives the 5120.0 MB expected
    // below. The LL suffix matters because 5 << 30 does not fit an int. The size also exceeds 32
    // bits: a length cut to 32 bits would show as 1024.0 MB.
    std::filesystem::resize_file(path, 5LL << 30); // sparse: the header is all that is read
    ASSERT_TRUE(OpenAndWait(*view, path));
    EXPECT_EQ(view->PaneText(2), "File Size: 5120.0 MB");
    EXPECT_TRUE(view->PaneText(1).startsWith("Width: 30 pixels  Height: 20 pixels  Colors: "));
    EXPECT_EQ(view->PaneText(3), "Zoom: 100.00%");
}

TEST_F(ViewerView, APictureWithAlphaOpens) {
    QImage image(40, 30, QImage::Format_ARGB32);
    // The colour is kept under an alpha of zero, and a single pixel is opaque, so the file holds
    // both extremes of alpha while all pixels share the same red, green and blue.
    image.fill(qRgba(0, 90, 160, 0));
    image.setPixel(3, 4, qRgba(0, 90, 160, 255));
    ASSERT_TRUE(image.save(QString::fromStdString(folder.file("alpha.png")), "PNG"));
    auto view = MakeView({200, 150});
    ASSERT_TRUE(OpenAndWait(*view, folder.file("alpha.png")));
    EXPECT_TRUE(Messages().empty());
    ASSERT_NE(view->Bitmap(), nullptr);
    EXPECT_EQ(view->Bitmap()->ShownWidth(), 40);
}

TEST_F(ViewerView, UnreadableFileShowsTheMessageAndFails) {
    auto view = MakeView();
    std::ofstream(folder.file("bad.png")) << "not a picture";
    EXPECT_EQ(view->OpenFile(QString::fromStdString(folder.file("bad.png"))), 0);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_NE(Messages()[0].find("Please check it is a valid supported image file."),
              std::string::npos);
    // There is no wait before this check: the failed open has to return 0 with the view already
    // idle, not leave a load running.
    EXPECT_TRUE(view->IsIdle());
}

TEST_F(ViewerView, CameraMakersTurnJpgAndTifIntoRawFiles) {
    std::string maker;
    int raw_decodes = 0;
    // The hook captures maker by reference, so the loop below changes the reported camera by
    // assigning the string, without installing the hook again.
    ViewerDecoders().cameraMaker = [&](const std::string &) { return maker; };
    ViewerDecoders().rawSize = [](const std::string &) { return QSize(40, 30); };
    // The fake raw picture is 40 by 30 while the real TIFF is 8 by 6, so the shown width alone
    // tells which decoder made the bitmap.
    ViewerDecoders().decodeRaw = [&](const std::string &, KitBitmap &bitmap,
                                     const ViewerDecoderHooks::Progress &) {
        ++raw_decodes;
        return ImagingKit::CreateBitmap(bitmap, 40, 30, 24) >= 1;
    };
    auto view = MakeView();
    QImage picture(8, 6, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(QString::fromStdString(folder.file("shot.tif")), "TIFF"));
    struct Case {
        const char *maker;
        bool raw;
    };
    // The accepted names differ in letter case and in where the make stands: "nikon corporation"
    // is lower case and has it first, "EASTMAN KODAK" has it last. An empty maker and one outside
    // the raw group must both leave the file an ordinary TIFF.
    for (const Case &c : {Case{"nikon corporation", true}, Case{"Canon", true},
                          Case{"EASTMAN KODAK", true}, Case{"", false}, Case{"Sony", false}}) {
        maker = c.maker;
        // Reset for each case so that the count below shows exactly one raw decode per open, or
        // none for an ordinary picture.
        raw_decodes = 0;
        ASSERT_TRUE(OpenAndWait(*view, folder.file("shot.tif"))) << c.maker;
        ASSERT_NE(view->FileType(), nullptr);
        EXPECT_EQ(view->FileType()->m_nHandler == CFileType::HANDLER_CAMERA_RAW, c.raw) << c.maker;
        EXPECT_EQ(raw_decodes, c.raw ? 1 : 0) << c.maker;
        ASSERT_NE(view->Bitmap(), nullptr) << c.maker;
        EXPECT_EQ(view->Bitmap()->ShownWidth(), c.raw ? 40 : 8) << c.maker;
    }
    // Other names are never asked about their camera.
    maker = "NIKON";
    // The maker hook would now answer with a raw camera's name, and the file name contains it too,
    // so only the PNG type keeps this file from the raw decoder.
    ASSERT_TRUE(OpenAndWait(*view, Png("nikon.png", 5, 5)));
    EXPECT_NE(view->FileType()->m_nHandler, CFileType::HANDLER_CAMERA_RAW);
}

TEST_F(ViewerView, LoadingTextOnlyForSlowLoadsAndASecondOpenWaits) {
    // Read by the decoder hook through a reference, so it has to be set before the raw file is
    // opened. The first load is a PNG and does not reach that hook.
    int wait_ms = 0;
    ViewerDecoders().cameraMaker = [](const std::string &) { return std::string("NIKON"); };
    ViewerDecoders().rawSize = [](const std::string &) { return QSize(4, 4); };
    ViewerDecoders().decodeRaw = [&](const std::string &, KitBitmap &bitmap,
                                     const ViewerDecoderHooks::Progress &go_on) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(wait_ms);
        // Stands in for a slow decode: it asks the progress callback about every 5 ms and gives up
        // with false as soon as the callback says not to go on.
        while (std::chrono::steady_clock::now() < until)
            if (!go_on(-1))
                return false;
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return ImagingKit::CreateBitmap(bitmap, 4, 4, 24) >= 1;
    };
    auto view = MakeView({200, 100});
    const std::string raw = folder.file("slow.JPG");
    // The content is no picture at all. The file can load because the hooks supply its maker, size
    // and pixels.
    std::ofstream(raw) << "raw";
    const std::string other = Png("other.png", 7, 7);

    bool text_seen = false;
    QObject::connect(view.get(), &CImgView::loadFinished, [] {});
    ASSERT_EQ(view->OpenFile(QString::fromStdString(other)), 1);
    while (!view->IsIdle()) {
        // The flag gathers every poll, so a text that appears only briefly between two checks 5 ms
        // apart is the one thing this loop could miss.
        text_seen |= view->IsLoadingTextShown();
        QTest::qWait(5);
    }
    EXPECT_FALSE(text_seen);

    wait_ms = 900;
    ASSERT_EQ(view->OpenFile(QString::fromStdString(raw)), 1);
    EXPECT_EQ(view->OpenFile(QString::fromStdString(other)), 1); // ignored: a load runs
    // At 700 ms of a 900 ms decode the text must already be up while about 200 ms of loading
    // remain, which leaves time for the check and the grab.
    QTest::qWait(700);
    EXPECT_TRUE(view->IsLoadingTextShown());
    // Taken while the load still runs, because the text is gone once the view is idle. The pixels
    // are examined further down.
    const QImage during = Grab(*view);
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->IsIdle(); }, 5000));
    EXPECT_FALSE(view->IsLoadingTextShown());
    ASSERT_NE(view->Bitmap(), nullptr);
    EXPECT_EQ(view->Bitmap()->ShownWidth(), 4); // the raw file's, not the second file's
    EXPECT_EQ(view->FileType()->m_nHandler, CFileType::HANDLER_CAMERA_RAW);
    // The loading text drew button-text pixels somewhere in the middle of the window.
    int dark = 0;
    // Scans the single row y = 50, the middle of the 100 pixel high view, and counts pixels with a
    // grey value under 60. At least four are needed to count as text.
    for (int x = 0; x < during.width(); ++x)
        dark += qGray(during.pixel(x, 50)) < 60;
    EXPECT_GT(dark, 3);
    if (const char *dir = std::getenv("TESSARY_TEST_PICTURES"))
        during.save(QString("%1/loading.png").arg(dir));
}

TEST_F(ViewerView, FitSmallPicturesWithAndWithoutEnlarging) {
    auto view = MakeView({800, 600});
    const std::string path = Png("small.png", 10, 10);
    view->SetFitChecked(true);
    ASSERT_TRUE(OpenAndWait(*view, path));
    // 3000% turns 10 pixels into 300, although the 600 pixel high view has room for more. The
    // picture is centred: (800 - 300) / 2 = 250 and (600 - 300) / 2 = 150.
    EXPECT_DOUBLE_EQ(view->Zoom(), 3000.0);
    EXPECT_EQ(view->DisplayRect(), QRect(250, 150, 300, 300));
    // Fitting stays checked, but with this setting at 0 a small picture is no longer enlarged. The
    // file is opened again so the new setting takes effect, and 10 pixels are centred at (800 -
    // 10) / 2 = 395 and (600 - 10) / 2 = 295.
    theBrowserApp().m_viewerZoomSmall = 0;
    ASSERT_TRUE(OpenAndWait(*view, path));
    EXPECT_DOUBLE_EQ(view->Zoom(), 100.0);
    EXPECT_EQ(view->DisplayRect(), QRect(395, 295, 10, 10));
}

TEST_F(ViewerView, BandZoomsOnlyPastFivePixelsAndPanNeedsALargerPicture) {
    auto view = MakeView({400, 300});
    ASSERT_TRUE(OpenAndWait(*view, Png("wide.png", 300, 200)));
    view->SetTool(TOOL_ZOOM);
    QWidget *client = view->viewport();
    const auto drag = [&](QPoint from, QPoint to) {
        QTest::mousePress(client, Qt::LeftButton, {}, from);
        // A move event has no button of its own, hence NoButton, but the held buttons must include
        // the left one for the view to take the move as part of a drag.
        QMouseEvent move(QEvent::MouseMove, QPointF(to), client->mapToGlobal(QPointF(to)),
                         Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(client, &move);
        QTest::mouseRelease(client, Qt::LeftButton, {}, to);
    };
    const QPoint in(100, 100);
    drag(in, in + QPoint(5, 5));
    EXPECT_DOUBLE_EQ(view->Zoom(), 100.0);
    const QPoint elsewhere(150, 120); // not a double click
    // Six pixels across and one down is enough, so passing five in one direction makes a band,
    // whereas 5 by 5 above does not.
    drag(elsewhere, elsewhere + QPoint(6, 1));
    EXPECT_GT(view->Zoom(), 100.0);

    // Back at 100% the 300 by 200 picture fits the 400 by 300 view, so there is nothing to pan and
    // the 50 pixel drag must leave both scroll bars at 0.
    view->ShowActualSize(true);
    view->SetTool(TOOL_PAN);
    EXPECT_FALSE(view->CanPan());
    drag(QPoint(200, 150), QPoint(150, 100));
    EXPECT_EQ(view->horizontalScrollBar()->value(), 0);
    EXPECT_EQ(view->verticalScrollBar()->value(), 0);
}

TEST_F(ViewerView, QuarterTurns) {
    auto view = MakeView({400, 300});
    ASSERT_TRUE(OpenAndWait(*view, Png("turn.png", 30, 20)));
    for (int i = 0; i < 4; ++i)
        ASSERT_EQ(view->Rotate(true, false), 1);
    EXPECT_EQ(view->Rotation(), 0);
    EXPECT_EQ(view->Bitmap()->ShownWidth(), 30);
    // The angle is kept in hundredths of a degree and wraps below zero: 0 - 9000 becomes 27000.
    // Width and height change places, so 30 by 20 becomes 20 by 30.
    ASSERT_EQ(view->Rotate(false, false), 1);
    EXPECT_EQ(view->Rotation(), 27000);
    EXPECT_EQ(view->ImageRect(), QRect(0, 0, 20, 30));
    EXPECT_EQ(view->DisplayRect().size(), QSize(20, 30));
    // With the second argument true the angle goes back to 0. Another quarter turn the same way
    // would have given 18000.
    ASSERT_EQ(view->Rotate(false, true), 1);
    EXPECT_EQ(view->Rotation(), 0);
    EXPECT_EQ(view->ImageRect(), QRect(0, 0, 30, 20));
}

// The pixel at client (x, y) of a checkerboard whose squares start at content (0, 0).
QRgb square_at(int content_x, int content_y) {
    // Integer division gives the square's column and row, and an even sum is white: (0, 0) is
    // white, (10, 0) grey, (10, 10) white again. Coordinates must not be negative, since division
    // rounds towards zero and -5 would fall into the same column as 5.
    const bool white = (content_x / 10 + content_y / 10) % 2 == 0;
    return white ? qRgb(255, 255, 255) : qRgb(203, 203, 203);
}

TEST_F(ViewerView, TransparentPixelsShowTheSettingsBackground) {
    const std::vector<QRgb> palette{qRgb(255, 0, 0), qRgb(0, 128, 0)};
    std::vector<std::uint8_t> pixels(100 * 100, 0);
    for (int x = 0; x < 100; ++x)
        pixels[std::size_t(99 * 100 + x)] = 1; // last row opaque green
    const std::string gif = folder.file("clear.gif");
    // The last argument makes palette entry 0 the transparent one. Its red stays stored in the
    // file and is what mode 0 shows at the end.
    WriteIndexedGif(gif, 100, 100, palette, pixels, 0);
    auto view = MakeView({200, 150});

    theBrowserApp().m_viewerTransparency = 1;
    ASSERT_TRUE(OpenAndWait(*view, gif));
    QImage grab = Grab(*view);
    if (const char *dir = std::getenv("TESSARY_TEST_PICTURES"))
        grab.save(QString("%1/checker.png").arg(dir));
    const QRect shown = view->DisplayRect();
    ASSERT_EQ(shown, QRect(50, 25, 100, 100));
    // The 100 by 100 picture is centred at (50, 25), and squares begin at that corner. The corner
    // counts as pattern point (50, 20), so its square is grey: (52, 27) becomes (52, 22), 5 + 2 =
    // 7, odd. The point (63, 27) becomes (63, 22), 6 + 2 = 8, white.
    for (const QPoint p : {QPoint(52, 27), QPoint(63, 27), QPoint(52, 38), QPoint(75, 80)})
        EXPECT_EQ(grab.pixel(p), square_at(p.x() - 50 + 50, p.y() - 25 + 20))
            << p.x() << "," << p.y();
    // Client row 124 is 25 + 99, the picture's last row, whose opaque pixels must hide the board.
    EXPECT_EQ(grab.pixel(60, 124), qRgb(0, 128, 0));

    theBrowserApp().m_viewerTransparency = 2;
    // The picture is not opened again: a repaint alone has to pick up the changed setting.
    view->viewport()->repaint();
    grab = Grab(*view);
    EXPECT_EQ(grab.pixel(60, 60), qRgb(255, 255, 255)); // the window colour
    theBrowserApp().m_viewerTransparency = 0;
    view->viewport()->repaint();
    grab = Grab(*view);
    EXPECT_EQ(grab.pixel(60, 60), qRgb(255, 0, 0)); // the stored colour
}

TEST_F(ViewerView, CheckerboardSquaresStayTenScreenPixelsAndMoveWithThePicture) {
    std::vector<std::uint8_t> pixels(100 * 100, 0);
    const std::string gif = folder.file("zoomed.gif");
    WriteIndexedGif(gif, 100, 100, {qRgb(255, 0, 0)}, pixels, 0);
    auto view = MakeView({200, 150});
    ASSERT_TRUE(OpenAndWait(*view, gif));
    for (int i = 0; i < 3; ++i)
        view->StepZoom(ZOOM_UP);
    ASSERT_DOUBLE_EQ(view->Zoom(), 400.0);
    view->ZoomAtPoint({}, false, true, true);
    // Pins the picture's corner to the window's corner before scrolling, because the expected
    // colours below are counted from there.
    ASSERT_EQ(view->DisplayRect(), QRect(0, 0, 400, 400));
    // Offsets that are no multiples of ten tell a board that scrolls with the picture from one
    // fixed to the window. Client (3, 0) is content (10, 3) and must be grey, while a fixed board
    // would be white there.
    view->horizontalScrollBar()->setValue(7);
    view->verticalScrollBar()->setValue(3);
    const QImage grab = Grab(*view);
    if (const char *dir = std::getenv("TESSARY_TEST_PICTURES"))
        grab.save(QString("%1/checker_400.png").arg(dir));
    for (int y = 0; y < 150; y += 4)
        for (int x = 0; x < 200; x += 3)
            ASSERT_EQ(grab.pixel(x, y), square_at(x + 7, y + 3)) << x << "," << y;
}

TEST_F(ViewerView, SamplingReadsTheLastPixelsAndTheFirstPaletteMatch) {
    // Red twice in the palette: the first entry is reported.
    const std::vector<QRgb> palette{qRgb(0, 0, 255), qRgb(255, 0, 0), qRgb(255, 0, 0)};
    std::vector<std::uint8_t> pixels(12 * 8, 2);
    // The last byte is row 7, column 11, as 7 * 12 + 11 = 95. It is the only blue pixel, so
    // reading it back proves the far corner is reachable.
    pixels.back() = 0;
    const std::string gif = folder.file("palette.gif");
    WriteIndexedGif(gif, 12, 8, palette, pixels, -1);
    auto view = MakeView({200, 150});
    ASSERT_TRUE(OpenAndWait(*view, gif));
    const SampledColour red = view->SampleColor(0, 0);
    EXPECT_EQ(red.red, 255);
    EXPECT_EQ(red.green, 0);
    EXPECT_EQ(red.blue, 0);
    // The pixel is stored with index 2, yet 1 is reported: the index is found by looking up the
    // colour, not by reading the stored value.
    EXPECT_EQ(red.index, 1);
    const SampledColour corner = view->SampleColor(11, 7);
    EXPECT_EQ(corner.blue, 255);
    EXPECT_EQ(corner.index, 0);
    // One column past the right edge, one row past the bottom, and a negative column. Each gives
    // -1 in all four fields, which no real colour can.
    for (const QPoint beyond : {QPoint(12, 0), QPoint(0, 8), QPoint(-1, 3)}) {
        const SampledColour off = view->SampleColor(beyond.x(), beyond.y());
        EXPECT_EQ(off.red, -1);
        EXPECT_EQ(off.green, -1);
        EXPECT_EQ(off.blue, -1);
        EXPECT_EQ(off.index, -1);
    }
}

TEST_F(ViewerView, AMissingProfileIsReportedOnceAndTurnedOff) {
    CBrowserApp &app = theBrowserApp();
    app.m_useColorProfile = 1;
    app.m_colorProfileRGB = folder.file("missing-rgb.icm");
    app.m_colorProfileCMYK = folder.file("missing-cmyk.icm");
    // The stored setting is put at 1 alongside the one in memory, so that both can be seen to
    // change.
    WriteBrowserInt(BROWSER_SECTION, "UseColorProfile", 1);
    auto view = MakeView({200, 150});
    const std::string path = Png("p.png", 5, 5);
    ASSERT_TRUE(OpenAndWait(*view, path));
    // The second open must stay silent, because the first one has already turned the profiles off.
    ASSERT_TRUE(OpenAndWait(*view, path));
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].rfind("The ICM color profiles could not be loaded.", 0), 0u);
    EXPECT_EQ(app.m_useColorProfile, 0);
    // The default passed here is 1, so reading 0 proves that the value was written and not merely
    // absent.
    EXPECT_EQ(ReadBrowserInt(BROWSER_SECTION, "UseColorProfile", 1), 0);
    EXPECT_FALSE(view->Profiles().IsOpen());
}

} // namespace
