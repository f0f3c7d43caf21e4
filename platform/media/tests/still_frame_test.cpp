// The picture of a paused seek: one frame decoded on its own, and a view that holds it
// against the frames a player still delivers.
#include "platform/media/still_frame.h"
#include "platform/media/video_frame_view.h"

#include "testing/media_fixture.h"
#include "testing/temp_folder.h"

#include <QImage>
#include <QVideoFrame>
#include <QVideoFrameFormat>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <map>

namespace {

using testing_support::TempFolder;

double mean_still_difference(const QImage &a, const QImage &b) {
    const QImage x = a.convertToFormat(QImage::Format_RGB888);
    const QImage y = b.convertToFormat(QImage::Format_RGB888);
    if (x.isNull() || x.size() != y.size()) return 255;
    double sum = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int i = 0; i < x.width() * 3; ++i)
            sum += std::abs(int(x.constScanLine(row)[i]) - int(y.constScanLine(row)[i]));
    return sum / (double(x.width()) * x.height() * 3);
}

QImage reference_still(TempFolder &folder, const std::string &clip, int index) {
    const std::string png = folder.file("frame" + std::to_string(index) + ".png");
    if (!testing_support::DecodeClipFrame(clip, index, png)) return QImage();
    return QImage(QString::fromStdString(png));
}

// A frame as a player gives one, of the picture's pixels.
QVideoFrame player_frame(const QImage &picture) {
    QVideoFrame frame(QVideoFrameFormat(picture.size(), QVideoFrameFormat::Format_BGRX8888));
    if (!frame.map(QVideoFrame::WriteOnly)) return frame;
    for (int row = 0; row < picture.height(); ++row)
        std::memcpy(frame.bits(0) + row * frame.bytesPerLine(0), picture.constScanLine(row),
                    std::size_t(picture.width()) * 4);
    frame.unmap();
    return frame;
}

void still_frames_of(TempFolder &folder, const std::string &clip) {
    ASSERT_TRUE(testing_support::MakeTestClip(clip, 20, 10, 160, 120));
    // Neighbouring frames differ little, and the two decoders convert colours a little
    // apart: a still must be nearer its own frame than any other.
    const int frames[] = {0, 9, 10, 11, 18, 19};
    std::map<int, QImage> reference;
    for (int f : frames) {
        reference[f] = reference_still(folder, clip, f);
        ASSERT_FALSE(reference[f].isNull()) << f;
    }
    struct Case {
        std::int64_t frame;
        int shows;
    } cases[] = {{0, 0}, {9, 9}, {10, 10}, {11, 11}, {19, 19}, {20, 19}, {500, 19}};
    for (const Case &c : cases) {
        const QImage still = DecodeStillFrame(clip, c.frame, 10);
        ASSERT_EQ(still.size(), QSize(160, 120)) << c.frame;
        const double own = mean_still_difference(still, reference[c.shows]);
        EXPECT_LT(own, 4) << c.frame;
        for (int f : frames) {
            if (f == c.shows) continue;
            EXPECT_LT(own, mean_still_difference(still, reference[f]))
                << c.frame << " is nearer frame " << f;
        }
    }
}

TEST(StillFrame, TheFrameAskedForAndTheLastOnePastTheEnd) {
    TempFolder folder("tessary-still");
    // Frames counted in the container's own time base (AVI) and in a finer one (QuickTime).
    for (const char *name : {"clip.avi", "clip.mov"}) {
        SCOPED_TRACE(name);
        still_frames_of(folder, folder.file(name));
    }
    const std::string clip = folder.file("clip.avi");
    EXPECT_TRUE(DecodeStillFrame(clip, -1, 10).isNull());
    EXPECT_TRUE(DecodeStillFrame(clip, 3, 0).isNull());
    const std::string tone = folder.file("tone.wav");
    ASSERT_TRUE(testing_support::MakeToneWav(tone, 1));
    EXPECT_TRUE(DecodeStillFrame(tone, 0, 10).isNull()) << "no picture stream";
    EXPECT_TRUE(DecodeStillFrame(folder.file("missing.avi"), 0, 10).isNull());
}

TEST(StillFrame, AHeldPictureStaysUntilReleased) {
    VideoFrameView view(nullptr);
    QImage red(8, 8, QImage::Format_RGB32);
    red.fill(Qt::red);
    QImage blue(8, 8, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    view.HoldStill(red);
    view.Sink()->setVideoFrame(player_frame(blue));
    EXPECT_EQ(view.Frame().pixel(0, 0), red.pixel(0, 0)) << "a late frame of the player";
    view.ReleaseStill();
    view.Sink()->setVideoFrame(player_frame(blue));
    EXPECT_EQ(view.Frame().pixel(0, 0), blue.pixel(0, 0));
}

} // namespace
