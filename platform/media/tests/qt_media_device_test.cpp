/*
 * Opens, plays and closes real files through the media device functions, and checks the picture
 * shown, the call at the end and the refusal of bad files. Playing and painting advance in the Qt
 * event loop, so the tests wait with wait_for, which keeps that loop running until a condition
 * holds or time runs out. Pictures are judged by their mean difference from a reference frame
 * decoded separately, since two decoders need not agree to the last bit.
 */
#include "platform/media/media_devices.h"
#include "platform/media/media_probe.h"

#include "testing/media_fixture.h"
#include "testing/temp_folder.h"

#include <QElapsedTimer>
#include <QImage>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace {

using testing_support::TempFolder;

// The mean difference per channel of two pictures of one size.
double mean_difference(const QImage &a, const QImage &b) {
    QImage x = a.convertToFormat(QImage::Format_RGB888);
    QImage y = b.convertToFormat(QImage::Format_RGB888);
    // 255 is the largest difference a channel can have, so pictures of unequal size fail every
    // closeness check.
    if (x.size() != y.size()) return 255;
    double sum = 0;
    for (int row = 0; row < x.height(); ++row) {
        const uchar *p = x.constScanLine(row);
        const uchar *q = y.constScanLine(row);
        // Only the first width * 3 bytes of a row are pixels; QImage may pad the rest.
        for (int i = 0; i < x.width() * 3; ++i)
            sum += std::abs(int(p[i]) - int(q[i]));
    }
    return sum / (double(x.width()) * x.height() * 3);
}

// The condition is asked once more after the loop, so one that comes true during the last wait
// still counts. It therefore runs at least twice and must bear repeating.
bool wait_for(const std::function<bool()> &done, int milliseconds) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < milliseconds)
        QTest::qWait(20);
    return done();
}

class QtMedia : public testing::Test {
protected:
    void SetUp() override { SetMediaBackend(nullptr); }
    // googletest builds a new fixture object for each test, so no test sees another's files.
    TempFolder folder{"tessary-media"};
};

TEST_F(QtMedia, PausedClipShowsTheFrameItWasSoughtTo) {
    std::string clip = folder.file("clip.avi");
    ASSERT_TRUE(testing_support::MakeTestClip(clip, 20, 10, 160, 120));
    std::string error;
    MediaDeviceId id = OpenMediaDevice(clip, "clip", &error);
    ASSERT_NE(id, 0u) << error;
    MediaDevice *d = FindMediaDevice(id);
    EXPECT_EQ(d->Length(), 20);
    EXPECT_TRUE(d->HasPicture());
    QWidget view;
    view.resize(220, 180);
    view.show();
    ASSERT_TRUE(d->SetDisplay(&view, MediaRect{20, 30, 160, 120}));
    ASSERT_TRUE(d->Play(0));
    // 300 ms of play brings a clip of 10 frames a second to about frame 3, so the seek to 10 must
    // really change the picture.
    QTest::qWait(300);
    ASSERT_TRUE(d->Pause());
    ASSERT_TRUE(d->Seek(10));
    // Asked straight after the seek, with no wait between: the position must already be the new
    // one.
    EXPECT_EQ(d->Position(), 10);
    EXPECT_EQ(d->Mode(), MediaMode::paused);
    std::string expected_png = folder.file("frame10.png");
    ASSERT_TRUE(testing_support::DecodeClipFrame(clip, 10, expected_png));
    QImage expected(QString::fromStdString(expected_png));
    QImage shown;
    // The result is not checked here: the last grab stays in shown, and the comparison below
    // decides.
    wait_for(
        [&] {
            shown = d->Display()->grab().toImage();
            return mean_difference(shown, expected) < 8;
        },
        3000);
    if (const char *dir = std::getenv("TESSARY_TEST_PICTURES"))
        shown.save(QString("%1/qt_media_frame10.png").arg(dir));
    EXPECT_EQ(d->Display()->geometry(), QRect(20, 30, 160, 120));
    EXPECT_LT(mean_difference(shown, expected), 8);
    EXPECT_GT(mean_difference(shown, QImage(QString::fromStdString(expected_png)).mirrored()), 8)
        << "a picture that differs from frame 10 must not pass";
    EXPECT_TRUE(CloseMediaDevice(id));
}

TEST_F(QtMedia, ClipAndToneTellTheirListenerAtTheirEnd) {
    std::string clip = folder.file("clip.mov");
    std::string tone = folder.file("tone.wav");
    // 10 frames at 10 a second last one second, like the tone, which leaves two seconds to spare
    // in the 3000 ms limit.
    ASSERT_TRUE(testing_support::MakeTestClip(clip, 10, 10, 160, 120));
    ASSERT_TRUE(testing_support::MakeToneWav(tone, 1));
    for (const std::string &file : {clip, tone}) {
        std::string error;
        MediaDeviceId id = OpenMediaDevice(file, std::string(), &error);
        ASSERT_NE(id, 0u) << file << ": " << error;
        int ends = 0;
        CallOnEnd(id, [&ends] { ++ends; });
        QElapsedTimer clock;
        clock.start();
        ASSERT_TRUE(FindMediaDevice(id)->Play(0));
        EXPECT_TRUE(wait_for([&] { return ends > 0; }, 3000)) << file;
        EXPECT_LT(clock.elapsed(), 3000) << file;
        EXPECT_EQ(ends, 1) << file;
        // The callback holds a reference to ends, so the device is closed before that variable
        // goes out of scope.
        CloseMediaDevice(id);
    }
    EXPECT_NEAR(double(ProbeMedia(tone).duration_ms), 1000, 40);
}

TEST_F(QtMedia, FilesThatCannotPlayAreRefusedWithAReason) {
    std::string error;
    EXPECT_EQ(OpenMediaDevice(folder.file("none.wav"), std::string(), &error), 0u);
    // The reason must name the file that could not be opened.
    EXPECT_NE(error.find("none.wav"), std::string::npos) << error;
    std::string text = folder.file("words.avi");
    FILE *f = fopen(text.c_str(), "w");
    fputs("not a clip at all", f);
    fclose(f);
    error.clear();
    EXPECT_EQ(OpenMediaDevice(text, std::string(), &error), 0u);
    EXPECT_FALSE(error.empty());
}

} // namespace
