// The browser frame's watch on the system: the mount table read from mountinfo text, mounts
// that come and go with "MonitorDrives" on or off, and the layout after a setting change.
#include "browser/document/browser_profile.h"
#include "browser/document/browser_settings.h"
#include "browser/frame/browser_window.h"
#include "browser/frame/mount_watch.h"
#include "details_fixture.h"

#include "platform/base/registry.h"
#include "testing/temp_folder.h"

#include <QFont>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// Both a real widget, which the frame can hold as a child, and the fake view, whose recorded calls
// the tests read back.
class MountViewPane : public QWidget, public FakeThumbnailView {
public:
    using QWidget::QWidget;
};

class FrameDevices : public testing::Test {
protected:
    void SetUp() override {
        saved_registry = platform_registry_folder();
        // The temporary folder is set before the frame is built, so what the frame and the tests
        // read and write as settings stays out of the user's own.
        platform_set_registry_folder(registry.path().string());
        bar = std::make_unique<QWidget>();
        // Only a plain pointer is kept here: the frame is a child of bar and goes with it in
        // TearDown.
        frame = new CBrowserWindow(bar.get());
        ASSERT_EQ(frame->OnCreate(), 0);
        CBrowserWindow::PaneMakers makers;
        for (TreeViewMaker &tree : makers.trees)
            tree.make = [](QWidget *parent) { return new QTreeWidget(parent); };
        makers.thumbnails = [](QWidget *parent) { return new MountViewPane(parent); };
        ASSERT_TRUE(frame->OnCreateClient(makers));
        view = dynamic_cast<MountViewPane *>(frame->GetThumbnailView());
        ASSERT_TRUE(view);
    }
    void TearDown() override {
        // The widgets go while the temporary registry folder is still set; the saved folder comes
        // back only after them.
        bar.reset();
        platform_set_registry_folder(saved_registry);
    }

    testing_support::TempFolder registry{"frame-devices"};
    std::string saved_registry;
    std::unique_ptr<QWidget> bar;
    CBrowserWindow *frame = nullptr;
    MountViewPane *view = nullptr;
};

TEST(MountInfo, TheFifthFieldOfEachLineIsAMountPointWithItsEscapesDecoded) {
    // Counting from one, the fifth field of the first line is /proc. Three octal digits after a
    // backslash are one character: \040 is 32, a space, and \134 is 92, a backslash. "short line"
    // has too few fields and adds nothing, while \04 has only two digits and stays as written. The
    // last line also shows that a missing final newline does no harm.
    const std::string text = "26 32 0:24 / /proc rw,relatime - proc proc rw\n"
                             "40 32 8:17 / /media/My\\040Disc rw - vfat /dev/sdb1 rw\n"
                             "41 32 8:18 / /mnt/back\\134slash rw - ext4 /dev/sdb2 rw\n"
                             "short line\n"
                             "42 32 8:19 / /mnt/odd\\04 rw - ext4 /dev/sdb3 rw";
    EXPECT_EQ(
        MountPointsOfMountInfo(text),
        (std::set<std::string>{"/proc", "/media/My Disc", "/mnt/back\\slash", "/mnt/odd\\04"}));
    EXPECT_TRUE(MountPointsOfMountInfo("").empty());
}

TEST(MountInfo, AWatchTellsTheMountPointsAddedAndRemovedSinceItsLastReading) {
    testing_support::TempFolder folder{"mountinfo"};
    const std::string path = folder.file("mountinfo");
    std::ofstream(path) << "1 0 0:1 / / rw - ext4 a rw\n2 1 0:2 / /media/a rw - vfat b rw\n";
    std::vector<std::pair<std::set<std::string>, std::set<std::string>>> told;
    MountWatch watch(
        [&](const auto &added, const auto &removed) { told.emplace_back(added, removed); }, path);
    // The table is already read when the watch is made, so the first Check compares with these two
    // mounts and has nothing to tell.
    EXPECT_EQ(watch.Mounts(), (std::set<std::string>{"/", "/media/a"}));
    watch.Check();
    EXPECT_TRUE(told.empty()) << "nothing changed";
    // The unnamed stream truncates the file and closes it at the end of the statement, so Check
    // sees the whole new table. "/" is in both readings and is not told; the two changes arrive in
    // a single call.
    std::ofstream(path) << "1 0 0:1 / / rw - ext4 a rw\n3 1 0:3 / /media/b rw - vfat c rw\n";
    watch.Check();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].first, std::set<std::string>{"/media/b"});
    EXPECT_EQ(told[0].second, std::set<std::string>{"/media/a"});

    // A table that cannot be read stays empty and silent.
    MountWatch none([&](const auto &, const auto &) { told.emplace_back(); },
                    folder.file("missing"));
    none.Check();
    EXPECT_TRUE(none.Mounts().empty());
    EXPECT_EQ(told.size(), 1u);
}

TEST_F(FrameDevices, MountsChangeTheViewOnlyWithMonitorDrivesOn) {
    // The folder shown lies on /media/disc, and the setting has not been written yet, so even the
    // loss of that mount leaves the view alone.
    view->folderPath = "/media/disc/photos";
    frame->OnMountsChanged({"/media/new"}, {"/media/disc"});
    EXPECT_TRUE(view->refreshes.empty());
    EXPECT_TRUE(view->opened.empty());

    WriteBrowserInt(BROWSER_SECTION, "MonitorDrives", 1);
    frame->OnMountsChanged({"/media/new"}, {});
    EXPECT_EQ(view->refreshes, std::vector<int>{0x04});
    // Mounts that do not hold the folder shown, one of them only a name's beginning.
    frame->OnMountsChanged({}, {"/media/other", "/media/dis", "/"});
    // The match goes by whole path parts: /media/dis begins the text /media/disc/photos but is no
    // parent of it. "/" is a parent, yet its removal opens nothing either.
    EXPECT_TRUE(view->opened.empty());
    // Losing the mount that holds the folder sends the view to the mount point itself, without
    // another refresh: the count stays at the one from the added mount.
    frame->OnMountsChanged({}, {"/media/disc"});
    EXPECT_EQ(view->opened, std::vector<std::string>{"/media/disc"});
    EXPECT_EQ(view->refreshes.size(), 1u);
}

TEST_F(FrameDevices, AChangedFontArmsTheLayoutTimerForHalfASecond) {
    EXPECT_FALSE(frame->IsSettingChangePending());
    QFont bigger = frame->font();
    bigger.setPointSize(bigger.pointSize() + 3);
    frame->setFont(bigger);
    EXPECT_TRUE(frame->IsSettingChangePending());
    // qWaitFor keeps the event loop running, which the timer needs to fire, and returns as soon as
    // the change is no longer pending.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !frame->IsSettingChangePending(); }, 3000));
}

} // namespace
