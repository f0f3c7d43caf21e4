// The viewer's load thread on real photographs: closed at random points of a large decode, and
// a fitted photo as the user sees it.
#include "viewer_fixture.h"

#include "browser/document/browser_settings.h"
#include "testing/jpeg_fixture.h"
#include "testing/photo_fixture.h"

#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <random>

namespace {

// Each test gets a fresh fixture and works only on JPEG files that it writes itself, so the pixel
// sizes below are known exactly.
class ViewerLoad : public ::testing::Test, public ViewerFixture {
protected:
    // The stream is a temporary: it is flushed and closed at the end of its statement, so the file
    // is complete before the path is returned.
    std::string Jpeg(const std::string &name, int width, int height) {
        testing_support::JpegFixture f;
        f.width = width;
        f.height = height;
        const auto bytes =
            testing_support::encode_jpeg(f, testing_support::photo_pixels(width, height, 3));
        const std::string path = folder.file(name);
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char *>(bytes.data()), std::streamsize(bytes.size()));
        return path;
    }
};

TEST_F(ViewerLoad, ClosingDuringALargeDecodeStopsQuietly) {
    const std::string path = Jpeg("large.jpg", 7500, 8000); // 60 million pixels
    // The fixed seed gives the same run of delays each time; with 20 rounds of at most 400 ms the
    // waits add up to 8 seconds at the most.
    std::mt19937 random(120);
    std::uniform_int_distribution<int> delay(0, 400);
    for (int round = 0; round < 20; ++round) {
        // The flag belongs to the application, not to the view, so it must be cleared before each
        // new load, and once more after the loop for later tests.
        theBrowserApp().m_viewerCancel = 0;
        auto view = MakeView({320, 240});
        ASSERT_EQ(view->OpenFile(QString::fromStdString(path)), 1);
        QTest::qWait(delay(random));
        view->StopLoad(); // the frame closing: the flag, then the join
        bool failed = false;
        // Connected only after the stop, so what counts is a failure delivered late. The lambda
        // refers to a local of this round, which is why the view is destroyed before the round
        // ends.
        QObject::connect(view.get(), &CImgView::loadFailed, [&] { failed = true; });
        // Runs the event loop briefly; a signal queued by the load thread would be delivered here.
        QTest::qWait(1);
        EXPECT_FALSE(failed) << round;
        view.reset();
    }
    EXPECT_TRUE(Messages().empty());
    theBrowserApp().m_viewerCancel = 0;
}

TEST_F(ViewerLoad, AFittedPhotoLooksLikeThePhotoScaled) {
    const std::string path = Jpeg("photo.jpg", 3000, 2000);
    auto view = MakeView({800, 600});
    view->SetFitChecked(true);
    ASSERT_TRUE(OpenAndWait(*view, path));
    // The width decides: 800/3000 is less than 600/2000. The height is 2000 * 800/3000 = 533, and
    // (600 - 533) / 2 leaves 33 rows above.
    ASSERT_EQ(view->DisplayRect(), QRect(0, 33, 800, 533));
    const QImage grab = Grab(*view);
    if (const char *dir = std::getenv("TESSARY_TEST_PICTURES"))
        grab.save(QString("%1/fitted.png").arg(dir));
    // The aspect ratio is ignored to get exactly 800 columns; keeping it would give 533 * 3000 /
    // 2000 = 799, and the loop below would read past the edge.
    const QImage expected = QImage(QString::fromStdString(path))
                                .convertToFormat(QImage::Format_RGB32)
                                .scaled(800, 533, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // The largest difference in a single channel of any pixel, so one bad pixel is enough to fail
    // and no average can hide it.
    int worst = 0;
    for (int y = 0; y < 533; ++y)
        for (int x = 0; x < 800; ++x) {
            const QRgb a = grab.pixel(x, y + 33), b = expected.pixel(x, y);
            worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                              std::abs(qBlue(a) - qBlue(b))});
        }
    EXPECT_LE(worst, 2);
    // Row 33 is the picture's first, so a picture drawn one row too high fails here.
    EXPECT_EQ(grab.pixel(400, 32), qRgb(0, 0, 0)); // the frame above the picture
}

} // namespace
