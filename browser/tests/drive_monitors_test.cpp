// The drive monitors over mounts of the test's own folders: one notice per burst of folder
// changes once it settled, one thread per mount, the kinds of mounts watched, and the stop.
#include "browser/document/browser_app_doc.h"
#include "browser/document/browser_profile.h"
#include "browser/document/browser_settings.h"
#include "browser/thumbview/browser_app_view.h"
#include "browser/thumbview/drive_monitors.h"

#include "platform/base/registry.h"
#include "platform/shell/shell_drives.h"
#include "testing/scoped_home.h"
#include "testing/temp_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

namespace {

// The notices a monitor posts, with when they came.
class Notices {
public:
    DriveMonitors::Notice Recorder() {
        return [this](int drive) {
            std::lock_guard<std::mutex> lock(mutex_);
            drives_.push_back(drive);
            times_.push_back(Clock::now());
        };
    }
    std::vector<int> Drives() {
        std::lock_guard<std::mutex> lock(mutex_);
        return drives_;
    }
    std::vector<Clock::time_point> Times() {
        std::lock_guard<std::mutex> lock(mutex_);
        return times_;
    }

private:
    std::mutex mutex_;
    std::vector<int> drives_;
    std::vector<Clock::time_point> times_;
};

class DriveMonitorTest : public ::testing::Test {
protected:
    testing_support::TempFolder folder{"drive-monitors"};
    testing_support::ScopedHome home{folder.path().string()};
    std::vector<MountEntry> mounts;

    void SetUp() override {
        for (const char *made : {"fixed/shown", "stick", "disc", "nas"})
            fs::create_directories(path(made));
        mounts = {{path("fixed"), "ext4", "", false},
                  {path("stick"), "vfat", "STICK", true},
                  {path("disc"), "iso9660", "DISC", false},
                  {path("nas"), "cifs", "", false, "//nas/share"}};
        SetMountTable([this] { return mounts; });
    }
    void TearDown() override { SetMountTable({}); }
    std::string path(const std::string &relative) const {
        return (folder.path() / relative).string();
    }
    ShellDrive drive(const std::string &relative) const {
        ShellDrive found;
        EXPECT_TRUE(DriveOfPath(path(relative), found)) << relative;
        return found;
    }
    static void sleep_ms(int ms) { std::this_thread::sleep_for(milliseconds(ms)); }
};

} // namespace

TEST_F(DriveMonitorTest, TenFoldersInASecondGiveOneNoticeOnceTheChangesSettled) {
    Notices notices;
    DriveMonitors monitors(notices.Recorder());
    const ShellDrive fixed = drive("fixed");
    monitors.Start(fixed);
    ASSERT_EQ(monitors.Count(), 1);
    sleep_ms(100); // the thread sets its watch
    Clock::time_point last;
    for (int i = 0; i < 10; ++i) {
        fs::create_directory(path("fixed/new" + std::to_string(i)));
        last = Clock::now();
        sleep_ms(90);
    }
    sleep_ms(DriveMonitors::SETTLE_MS - 300);
    EXPECT_TRUE(notices.Drives().empty()) << "nothing before the changes settled";
    for (int waited = 0; notices.Drives().empty() && waited < 5000; waited += 20)
        sleep_ms(20);
    ASSERT_EQ(notices.Drives(), std::vector<int>{fixed.index});
    EXPECT_GE(notices.Times()[0] - last, milliseconds(DriveMonitors::SETTLE_MS));

    // Files are not folders: no notice.
    for (const char *name : {"a.jpg", "b.jpg"})
        std::ofstream(path("fixed/" + std::string(name))) << "x";
    sleep_ms(DriveMonitors::SETTLE_MS + 400);
    EXPECT_EQ(notices.Drives().size(), 1u);
    monitors.Stop();
    EXPECT_EQ(monitors.ExitCode(fixed.index), 0);
}

TEST_F(DriveMonitorTest, AShownFolderIsWatchedAsWellAsTheRoot) {
    Notices notices;
    DriveMonitors monitors(notices.Recorder(), 50);
    monitors.Start(drive("fixed"));
    EXPECT_EQ(monitors.WatchFolders({path("fixed/shown"), path("stick"), "/nowhere/at/all"}), 1)
        << "only folders on a monitored mount";
    fs::create_directory(path("fixed/shown/inner"));
    for (int waited = 0; notices.Drives().empty() && waited < 3000; waited += 20)
        sleep_ms(20);
    EXPECT_EQ(notices.Drives().size(), 1u);
    fs::rename(path("fixed/shown/inner"), path("fixed/shown/outer"));
    for (int waited = 0; notices.Drives().size() < 2 && waited < 3000; waited += 20)
        sleep_ms(20);
    EXPECT_EQ(notices.Drives().size(), 2u) << "a renamed folder is a change too";
}

TEST_F(DriveMonitorTest, SixtyFourMonitorsAllWakeAndEndAtTheStop) {
    for (int i = 0; i < 70; ++i) {
        const std::string root = path("many/m" + std::to_string(i));
        fs::create_directories(root);
        mounts.push_back({root, "ext4", "", false});
    }
    Notices notices;
    // A settling longer than any test: only the stop's wake can end it.
    DriveMonitors monitors(notices.Recorder(), 3600 * 1000);
    for (const ShellDrive &shown : shell_drives())
        if (shown.type == DRIVE_FIXED) monitors.Start(shown);
    EXPECT_EQ(monitors.Count(), DriveMonitors::MAX_MONITORS);
    sleep_ms(100);
    // Every thread settling after a change of its own.
    for (int i = 0; i < 70; ++i)
        fs::create_directory(path("many/m" + std::to_string(i) + "/new"));
    fs::create_directory(path("fixed/new"));
    sleep_ms(100);
    monitors.Stop();
    EXPECT_TRUE(notices.Drives().empty()) << "a stop during the settling posts nothing";
    for (const ShellDrive &shown : shell_drives())
        if (monitors.IsMonitored(shown.index)) {
            EXPECT_EQ(monitors.ExitCode(shown.index), 0);
        }
    monitors.Start(drive("fixed"));
    EXPECT_EQ(monitors.Count(), DriveMonitors::MAX_MONITORS) << "none after the stop";
}

TEST_F(DriveMonitorTest, AMountThatCannotBeWatchedEndsItsThreadAndIsNotTriedAgain) {
    mounts.push_back({path("gone"), "ext4", "", false});
    Notices notices;
    DriveMonitors monitors(notices.Recorder());
    ShellDrive gone;
    for (const ShellDrive &shown : shell_drives())
        if (shown.root == path("gone")) gone = shown;
    ASSERT_EQ(gone.root, path("gone"));
    monitors.Start(gone);
    for (int waited = 0; monitors.ExitCode(gone.index) == -1 && waited < 3000; waited += 10)
        sleep_ms(10);
    EXPECT_EQ(monitors.ExitCode(gone.index), 1);
    fs::create_directory(path("gone"));
    monitors.Start(gone);
    EXPECT_EQ(monitors.Count(), 1);
    EXPECT_EQ(monitors.ExitCode(gone.index), 1);
}

TEST_F(DriveMonitorTest, TheViewWatchesFixedMountsOnceAndSwallowsItsOwnChange) {
    testing_support::TempFolder registry{"monitor-registry"};
    const std::string savedRegistry = platform_registry_folder();
    platform_set_registry_folder(registry.path().string());
    {
        CBrowserAppView view(std::make_shared<CBrowserAppDoc>());
        const struct {
            const char *path;
            bool answer;
            int monitors;
        } cases[] = {
            {"fixed", true, 1}, {"fixed/shown", true, 1}, {"stick", true, 1},
            {"disc", true, 1},  {"nas", true, 1},
        };
        for (const auto &c : cases) {
            EXPECT_EQ(view.MonitorDriveOfPath(path(c.path)), c.answer) << c.path;
            EXPECT_EQ(view.GetDriveMonitors().Count(), c.monitors) << c.path;
        }
        EXPECT_FALSE(view.MonitorDriveOfPath("/on/no/mount")) << "the table has no root mount";
        EXPECT_TRUE(view.GetDriveMonitors().IsMonitored(drive("fixed").index));

        view.SetDriveState();
        view.HandleDriveChange(drive("fixed").index);
        EXPECT_FALSE(view.IsDriveStateSet()) << "the first notice is swallowed";
        view.HandleDriveChange(drive("fixed").index);
        EXPECT_FALSE(view.IsDriveStateSet());
    }
    // Switched off in the profile: no monitor, yet the path is answered.
    WriteBrowserInt(BROWSER_SECTION, "MonitorDrives", 0);
    {
        CBrowserAppView view(std::make_shared<CBrowserAppDoc>());
        EXPECT_TRUE(view.MonitorDriveOfPath(path("fixed")));
        EXPECT_EQ(view.GetDriveMonitors().Count(), 0);
    }
    platform_set_registry_folder(savedRegistry);
}
