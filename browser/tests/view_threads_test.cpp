// The thumbnail view's threads: the builder hands its pictures over while the GUI thread
// redraws, scrolls and changes folder, and the results of a folder no longer shown are dropped.
// The thread sanitizer build runs this too.
#include "browser/document/browser_app_doc.h"
#include "browser/document/browser_profile.h"
#include "browser/document/browser_settings.h"
#include "browser/items/vt_image.h"
#include "browser/render/build_thread.h"
#include "browser/render/gui_hand_over.h"
#include "browser/render/kit_bitmap.h"
#include "browser/render/thumbnail_hand_over.h"
#include "browser/thumbview/browser_app_view.h"

#include "testing/temp_folder.h"
#include "view_fixture.h"

#include <QColor>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPoint>
#include <QThread>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace {

constexpr int PICTURES = 24;
// A bound for each wait, so that a lost result fails the test instead of hanging it.
constexpr int GIVE_UP_MS = 120000;

bool near(QRgb got, QRgb want) {
    return std::abs(qRed(got) - qRed(want)) + std::abs(qGreen(got) - qGreen(want)) +
               std::abs(qBlue(got) - qBlue(want)) <
           40;
}

// A folder of pictures of one colour.
struct PictureFolder {
    testing_support::TempFolder folder;
    QRgb colour;

    PictureFolder(const char *prefix, QRgb fill) : folder(prefix), colour(fill) {
        QImage picture(320, 240, QImage::Format_RGB32);
        picture.fill(colour);
        for (int i = 0; i < PICTURES; ++i) {
            const std::string name = "p" + std::to_string(10 + i) + ".jpg";
            EXPECT_TRUE(picture.save(QString::fromStdString(folder.file(name)), "JPEG", 90));
        }
    }
    std::string path() const { return folder.path().string(); }
};

// Counts what the hand-over brings on the GUI thread: every result is asked for its folder
// listing's generation once; only the current listing's are taken. Each picture taken must be
// of the colour of the folder shown.
class CountingDocument : public CBrowserAppDoc {
public:
    std::uint64_t CurrentGeneration() const override {
        ++asked;
        return CBrowserAppDoc::CurrentGeneration();
    }
    void TakeThumbnail(ThumbnailResult result) override {
        ++taken;
        if (result.made && !result.cached && result.picture.bitmap) {
            const QImage &image = result.picture.bitmap->image;
            const QRgb got = image.pixel(image.width() / 2, image.height() / 2);
            if (!near(got, shownColour)) ++wrongColour;
        }
        CBrowserAppDoc::TakeThumbnail(std::move(result));
    }

    mutable int asked = 0;
    int taken = 0;
    int wrongColour = 0;
    QRgb shownColour = 0;
};

class ViewThreads : public BrowserViewTest {
protected:
    void SetUp() override {
        BrowserViewTest::SetUp();
        WriteBrowserInt(BROWSER_SECTION, "ThumbnailSize", CELL_MEDIUM);
        view = std::make_unique<CBrowserAppView>(doc);
        // Four columns and two of the six rows: the rest is reached by scrolling.
        view->resize(4 * 104 + 20, 2 * 130);
        view->show();
        ASSERT_TRUE(PrepareGuiHandOver());
        BuildThread::Install();
    }
    // The view goes before the system image lists it draws from.
    void TearDown() override {
        theBrowserApp().StopBuildThread();
        view.reset();
        BrowserViewTest::TearDown();
    }

    void Show(const PictureFolder &folder) {
        view->LoadFolder(folder.path());
        doc->shownColour = folder.colour;
        ASSERT_EQ(view->GetItems().GetCount(), PICTURES);
    }

    int Pictures() {
        int count = 0;
        for (int i = 0; i < view->GetItems().GetCount(); ++i)
            count += view->GetItems().GetAt(i)->HasPictureFor(96, 72);
        return count;
    }

    // The cells redrawn, invalidated and scrolled to the end and back over and over while the
    // builder hands its pictures over, until `done`.
    void Flood(const std::function<bool()> &done) {
        QElapsedTimer timer;
        timer.start();
        for (int turn = 0; !done() && timer.elapsed() < GIVE_UP_MS; ++turn) {
            view->scrollToPosition(QPoint(0, turn % 2 ? 1 << 20 : 0), turn % 4 < 2);
            view->invalidate();
            view->repaint();
            view->update();
            QCoreApplication::processEvents();
        }
    }

    // Events only, until `done`.
    static void Wait(const std::function<bool()> &done) {
        QElapsedTimer timer;
        timer.start();
        while (!done() && timer.elapsed() < GIVE_UP_MS)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }

    std::shared_ptr<CountingDocument> doc = std::make_shared<CountingDocument>();
    std::unique_ptr<CBrowserAppView> view;
};

} // namespace

TEST_F(ViewThreads, RepaintsAndScrollsDuringTheBuildAreSafeAndTheOldFoldersResultsAreDropped) {
    const PictureFolder red("threads-red", qRgb(200, 30, 30));
    const PictureFolder green("threads-green", qRgb(30, 200, 30));
    const PictureFolder blue("threads-blue", qRgb(30, 30, 200));

    // The builder ends its pass over the red folder while the GUI thread does not look: what it
    // handed over since the first picture waits, and the folder changes under it.
    Show(red);
    view->StartBuilder();
    Flood([&] { return Pictures() > 0; });
    ASSERT_GT(Pictures(), 0);
    {
        QElapsedTimer timer;
        timer.start();
        while (BuildThread::IsRunning() && timer.elapsed() < GIVE_UP_MS)
            QThread::msleep(10);
        ASSERT_FALSE(BuildThread::IsRunning());
    }
    const int takenOfRed = doc->taken;
    Show(green);
    Wait([&] { return doc->asked == PICTURES; });
    ASSERT_EQ(doc->asked, PICTURES) << "a result of the red folder was lost";
    EXPECT_LT(takenOfRed, PICTURES) << "nothing was left over to drop";
    EXPECT_EQ(doc->taken, takenOfRed) << "a result of the red folder reached the green one";
    EXPECT_EQ(Pictures(), 0);

    // Over the green folder the builder is started anew at its first picture and stopped at
    // the next, and the blue folder takes its place at once; its own builder then fills every
    // cell.
    view->StartBuilder();
    Flood([&] { return Pictures() > 0; });
    const int firstOfGreen = Pictures();
    ASSERT_GT(firstOfGreen, 0);
    view->StartBuilder();
    Flood([&] { return Pictures() > firstOfGreen || Pictures() == PICTURES; });
    Show(blue);
    EXPECT_EQ(Pictures(), 0);
    view->StartBuilder();
    Flood([&] { return Pictures() == PICTURES; });
    theBrowserApp().StopBuildThread();
    BuildThread::SetBuildTarget(nullptr);
    EXPECT_EQ(Pictures(), PICTURES);
    EXPECT_EQ(doc->wrongColour, 0) << "a folder's cell took another folder's picture";

    view->scrollToPosition(QPoint(0, 0));
    QCoreApplication::processEvents();
    const QImage shot = view->grab().toImage();
    for (int i = 0; i < 8; ++i)
        EXPECT_TRUE(near(shot.pixel(view->GetGrid().GetThumbnailRect(i).center()), blue.colour))
            << i;
}
