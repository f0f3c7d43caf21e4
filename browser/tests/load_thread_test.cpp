// The viewer's one-shot load: the outcome reaches the GUI thread through the hand-over that a
// thread checker sees, only while its owner holds the load.
#include "browser/render/gui_hand_over.h"
#include "browser/viewer/load_thread.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPainter>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

namespace {

bool SpinUntil(const std::function<bool()> &done) {
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > 20000) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// Decodes a picture of one colour.
LoadThread::Decode Paint(QRgb colour, bool succeeds = true) {
    return [colour, succeeds](KitBitmap &bitmap) {
        bitmap.image = QImage(640, 480, QImage::Format_RGB32);
        bitmap.image.fill(colour);
        return succeeds;
    };
}

} // namespace

TEST(LoadThread, TheOutcomeArrivesOnTheGuiThreadAndRepaintsFromIt) {
    ASSERT_TRUE(PrepareGuiHandOver());
    QImage backing(640, 480, QImage::Format_RGB32);
    std::unique_ptr<LoadThread> load;
    std::shared_ptr<LoadOutcome> shown;
    const std::thread::id gui = std::this_thread::get_id();
    bool on_gui = true;
    // One load after another while the GUI thread paints from the last picture.
    for (int i = 0; i < 20; ++i) {
        const QRgb colour = qRgb(10 * i, 0, 255 - 10 * i);
        bool arrived = false;
        load = std::make_unique<LoadThread>(
            Paint(colour), [] { return false; },
            [&](std::shared_ptr<LoadOutcome> outcome) {
                on_gui = on_gui && std::this_thread::get_id() == gui;
                load->Join();
                load.reset();
                shown = std::move(outcome);
                arrived = true;
            });
        ASSERT_TRUE(SpinUntil([&] {
            if (shown) QPainter(&backing).drawImage(0, 0, shown->bitmap.image);
            return arrived;
        }));
        ASSERT_TRUE(shown->decoded);
        EXPECT_FALSE(shown->closing);
        EXPECT_EQ(shown->bitmap.image.pixel(639, 479), colour);
    }
    EXPECT_TRUE(on_gui);
}

TEST(LoadThread, AFailureComesWithoutAPictureAndTheClosingFlagIsKept) {
    ASSERT_TRUE(PrepareGuiHandOver());
    std::shared_ptr<LoadOutcome> outcome;
    LoadThread failing(
        Paint(qRgb(1, 2, 3), false), [] { return true; },
        [&](std::shared_ptr<LoadOutcome> o) { outcome = std::move(o); });
    ASSERT_TRUE(SpinUntil([&] { return outcome != nullptr; }));
    EXPECT_FALSE(outcome->decoded);
    EXPECT_TRUE(outcome->closing);
    EXPECT_FALSE(outcome->bitmap.IsAllocated());
}

TEST(LoadThread, AnOwnerThatLetTheLoadGoHearsNothing) {
    ASSERT_TRUE(PrepareGuiHandOver());
    std::atomic<bool> decoded{false};
    bool called = false;
    auto load = std::make_unique<LoadThread>(
        [&](KitBitmap &bitmap) {
            bitmap.image = QImage(8, 8, QImage::Format_RGB32);
            decoded = true;
            return true;
        },
        [] { return false; }, [&](std::shared_ptr<LoadOutcome>) { called = true; });
    load->Join(); // the outcome now waits in the hand-over
    ASSERT_TRUE(decoded);
    load.reset();
    // A second load behind it shows that the first one's work has run.
    bool second = false;
    LoadThread next(
        Paint(qRgb(0, 0, 0)), [] { return false; },
        [&](std::shared_ptr<LoadOutcome>) { second = true; });
    ASSERT_TRUE(SpinUntil([&] { return second; }));
    EXPECT_FALSE(called);
}
