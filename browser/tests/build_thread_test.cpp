// The builder's body and hand-over with a fake folder: the builder makes pictures while a view
// on the GUI thread takes them over and repaints from them every millisecond.
#include "browser/document/browser_settings.h"
#include "browser/render/build_thread.h"
#include "browser/render/gui_hand_over.h"
#include "browser/render/thumbnail_hand_over.h"

#include "platform/base/stoppable_thread.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace {

StoppableThread builder;

// The GUI thread's side: the pictures of the current listing, painted into a backing image.
class FakeView : public ThumbnailResultSink {
public:
    std::uint64_t generation = 1;
    std::vector<ThumbnailResult> taken;
    QImage backing{256, 64, QImage::Format_RGB32};

    std::uint64_t CurrentGeneration() const override { return generation; }
    void TakeThumbnail(ThumbnailResult result) override { taken.push_back(std::move(result)); }
    void Repaint() {
        QPainter painter(&backing);
        int x = 0;
        for (const ThumbnailResult &r : taken) {
            painter.drawImage(x % 256, 0, r.picture.bitmap->image);
            x += 8;
        }
    }
};

// The builder's side: a folder of `items` pictures, each taking `pause` to make.
class FakeFolder : public ThumbnailBuildTarget {
public:
    FakeFolder(std::weak_ptr<ThumbnailResultSink> sink, std::uint64_t generation, int items,
               std::chrono::milliseconds pause)
        : sink_(std::move(sink)), generation_(generation), items_(items), pause_(pause) {}

    std::atomic<int> passes{0}, made{0};

    bool BuildThumbnails(int, const CBrowserSettings &) override {
        ++passes;
        for (int i = 0; i < items_; ++i) {
            std::this_thread::sleep_for(pause_);
            ThumbnailResult result;
            result.index = i;
            result.generation = generation_;
            result.made = true;
            result.picture.bitmap = std::make_unique<KitBitmap>();
            result.picture.bitmap->image = QImage(8, 8, QImage::Format_RGB32);
            result.picture.bitmap->image.fill(qRgb(i * 20 % 256, 40, 80));
            HandOverThumbnail(sink_, std::move(result));
            ++made;
            if (builder.IsStopRequested()) return false;
        }
        return true;
    }

private:
    std::weak_ptr<ThumbnailResultSink> sink_;
    std::uint64_t generation_;
    int items_;
    std::chrono::milliseconds pause_;
};

// Runs the GUI thread's loop, the view repainting every millisecond, until `done` or 10 s.
template <class Done> bool SpinUntil(FakeView &view, Done done) {
    QTimer repaint;
    QObject::connect(&repaint, &QTimer::timeout, [&] { view.Repaint(); });
    repaint.start(1);
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return done();
}

void StartBuilder(int workItem) {
    builder.Start([workItem] { BuildThread::Run(workItem, CBrowserSettings{}); });
}

class BuildThreadTest : public ::testing::Test {
protected:
    void TearDown() override {
        builder.Stop();
        BuildThread::SetBuildTarget(nullptr);
        BuildThread::SetRunningFlag(false);
    }
};

} // namespace

TEST_F(BuildThreadTest, WorkItemZeroBuildsTheFolderOnceAndLowersTheFlag) {
    auto view = std::make_shared<FakeView>();
    auto folder = std::make_shared<FakeFolder>(view, 1, 12, std::chrono::milliseconds(1));
    BuildThread::SetBuildTarget(folder);
    StartBuilder(0);
    ASSERT_TRUE(SpinUntil(*view, [&] { return view->taken.size() == 12 && !builder.IsRunning(); }));
    EXPECT_EQ(folder->passes, 1);
    EXPECT_FALSE(BuildThread::IsRunning());
    for (std::size_t i = 0; i < view->taken.size(); ++i)
        EXPECT_EQ(view->taken[i].index, int(i));
}

TEST_F(BuildThreadTest, OtherWorkItemsAndASecondBuilderBuildNothing) {
    auto view = std::make_shared<FakeView>();
    auto folder = std::make_shared<FakeFolder>(view, 1, 3, std::chrono::milliseconds(0));
    BuildThread::SetBuildTarget(folder);
    StartBuilder(5);
    ASSERT_TRUE(builder.Stop());
    EXPECT_EQ(folder->passes, 0);
    EXPECT_FALSE(BuildThread::IsRunning());
    // A builder refused while another runs leaves the flag raised.
    BuildThread::SetRunningFlag(true);
    StartBuilder(0);
    ASSERT_TRUE(builder.Stop());
    EXPECT_EQ(folder->passes, 0);
    EXPECT_TRUE(BuildThread::IsRunning());
}

TEST_F(BuildThreadTest, AFolderChangeStopsTheBuilderAfterItsItemAndDropsItsLateResults) {
    auto view = std::make_shared<FakeView>();
    auto old_folder = std::make_shared<FakeFolder>(view, 1, 100000, std::chrono::milliseconds(2));
    BuildThread::SetBuildTarget(old_folder);
    StartBuilder(0);
    ASSERT_TRUE(SpinUntil(*view, [&] { return view->taken.size() >= 5; }));
    // The folder changes: the builder stops after its item, the listing moves on, and what the
    // old builder handed over meanwhile is not taken.
    ASSERT_TRUE(builder.Stop());
    const int made_before_stop = old_folder->made;
    EXPECT_LT(made_before_stop, 100000);
    view->generation = 2;
    view->taken.clear();
    auto new_folder = std::make_shared<FakeFolder>(view, 2, 4, std::chrono::milliseconds(1));
    BuildThread::SetBuildTarget(new_folder);
    StartBuilder(0);
    ASSERT_TRUE(SpinUntil(*view, [&] { return view->taken.size() == 4 && !builder.IsRunning(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(view->taken.size(), 4u);
    for (const ThumbnailResult &r : view->taken)
        EXPECT_EQ(r.generation, 2u);
    EXPECT_EQ(old_folder->made, made_before_stop);
    EXPECT_EQ(new_folder->passes, 1);
}

TEST_F(BuildThreadTest, AResultOfAnotherListingOrForASinkThatIsGoneIsDropped) {
    ASSERT_TRUE(PrepareGuiHandOver());
    auto view = std::make_shared<FakeView>();
    const auto hand_over = [](const std::shared_ptr<FakeView> &to, std::uint64_t generation) {
        ThumbnailResult result;
        result.generation = generation;
        result.picture.bitmap = std::make_unique<KitBitmap>();
        result.picture.bitmap->image = QImage(8, 8, QImage::Format_RGB32);
        HandOverThumbnail(to, std::move(result));
    };
    hand_over(view, 1);
    hand_over(view, 7);
    hand_over(view, 1);
    ASSERT_TRUE(SpinUntil(*view, [&] { return view->taken.size() == 2; }));
    EXPECT_EQ(view->taken[0].generation + view->taken[1].generation, 2u);
    // Queued for a view that is then destroyed: the result finds nobody; the next view gets
    // only its own.
    hand_over(view, 1);
    view.reset();
    auto next = std::make_shared<FakeView>();
    hand_over(next, 1);
    ASSERT_TRUE(SpinUntil(*next, [&] { return next->taken.size() == 1; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(next->taken.size(), 1u);
}
