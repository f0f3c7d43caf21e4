// The options dialog over the running browser: the settings object's show-options hook, the
// profile it writes and the document's cache it reaches.
#include "options_fixture.h"

#include "browser/document/browser_profile.h"
#include "browser/document/cache_folder.h"
#include "browser/options/browser_options_target.h"
#include "platform/base/registry.h"
#include "testing/hook_swap.h"
#include "testing/temp_folder.h"

#include <QApplication>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// Runs against the real settings object and profile functions, with the registry pointed at a
// temporary folder. The hook members are constructed before SetUp runs, so they see the hooks as
// they were before refreshView is replaced.
class BrowserOptions : public ::testing::Test {
protected:
    void SetUp() override {
        // The old folder must be read before it is replaced, as TearDown puts it back for later
        // tests.
        saved_registry = platform_registry_folder();
        platform_set_registry_folder(registry.path().string());
        WriteBrowserText(BROWSER_SECTION, "Temporary Thumbnail Files",
                         cache.file("Temporary_Thumbnail_Files"));
        // Within any disk's free space, so that the cache page lets OK pass.
        WriteBrowserInt(BROWSER_SECTION, "Temporary Thumbnail Size", 1);
        OptionsViewerHooks().refreshView = [this](int flags, bool no_restart) {
            refreshes.emplace_back(flags, no_restart);
        };
    }
    void TearDown() override { platform_set_registry_folder(saved_registry); }
    testing_support::TempFolder registry{"options-registry"}, cache{"options-cache"};
    std::string saved_registry;
    HookSwap<OptionsViewHooks> saved_view_hooks{OptionsViewerHooks()};
    HookSwap<BrowserAppHooks> saved_app_hooks{BrowserApplicationHooks()};
    std::vector<std::pair<int, bool>> refreshes;
    OptionsUser user;
};

} // namespace

TEST_F(BrowserOptions, TheSettingsObjectOpensTheDialogOnFileBrowsing) {
    InstallOptionsDialog();
    QString title, first_page;
    // ShowOptionsDialog blocks while the modal dialog is open, so the checks are queued first and
    // run from the dialog's own event loop. The texts are copied out and compared after the call
    // returns. A failed ASSERT_NE leaves only this lambda.
    QTimer::singleShot(0, [&] {
        auto *dialog = dynamic_cast<COptionsDlg *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        title = dialog->windowTitle();
        first_page = dialog->PageTree()->currentItem()->text(0);
        ClickCancel(*dialog);
    });
    // The result is 1 and one refresh is requested even though the dialog was cancelled.
    EXPECT_EQ(theBrowserApp().ShowOptionsDialog(0, 0), 1);
    EXPECT_EQ(title, "Options");
    EXPECT_EQ(first_page, "File Browsing");
    EXPECT_EQ(refreshes, (std::vector<std::pair<int, bool>>{{0x20, false}}));
}

TEST_F(BrowserOptions, OkWritesTheProfileAndTheDocumentsCache) {
    CBrowserApp &app = theBrowserApp();
    // The application object is shared by the whole process, so its settings are copied here and
    // put back at the end of the test.
    const CBrowserSettings before = app;
    BrowserOptionsTarget target(app);
    EXPECT_EQ(target.CacheFolder(), cache.file("Temporary_Thumbnail_Files") + "/");
    EXPECT_GT(target.GetFreeDiskSpace(), 0);
    {
        auto dialog = OpenOptions(target);
        // Visiting this page is what brings its folder and size into the writes checked below. The
        // thumbnail sizes page is not visited, so LargeWidth still reads as the fallback, -1.
        ClickPage(*dialog, OPTIONS_PAGE_TEMPORARY_FILES);
        ClickPage(*dialog, OPTIONS_PAGE_FILE_BROWSING);
        Click(ButtonNamed(dialog->Page(OPTIONS_PAGE_FILE_BROWSING), "A&ll files on your Computer"));
        ClickOK(*dialog);
    }
    EXPECT_EQ(ReadBrowserInt(BROWSER_SECTION, "ShowAll", -1), 1);
    EXPECT_EQ(app.m_showAll, 1);
    // Choosing all files leaves the filter holding as many types as are built in; the last line of
    // the test empties it again.
    EXPECT_EQ(app.m_fileTypes.GetCount(), BuiltInFileTypeCount());
    EXPECT_EQ(ReadBrowserText(BROWSER_SECTION, "Temporary Thumbnail Files", ""),
              cache.file("Temporary_Thumbnail_Files") + "/");
    EXPECT_EQ(ReadBrowserInt(BROWSER_SECTION, "Temporary Thumbnail Size", -1), target.CacheLimit());
    EXPECT_EQ(ReadBrowserInt(BROWSER_SECTION, "LargeWidth", -1), -1); // never opened
    EXPECT_EQ(refreshes, (std::vector<std::pair<int, bool>>{{0x19, false}}));
    static_cast<CBrowserSettings &>(app) = before;
    app.m_fileTypes.RemoveAllTypes();
}

// A stored 200 is used as it stands, while a stored -1 counts as unset and gives the default
// height of 32. The remaining sizes have no entry and come from the defaults.
TEST_F(BrowserOptions, SizesComeFromTheProfileWithTheViewsDefaults) {
    WriteBrowserInt(BROWSER_SECTION, "LargeWidth", 200);
    WriteBrowserInt(BROWSER_SECTION, "SmallHeight", -1);
    const ThumbnailSizes sizes = ThumbnailSizesFromProfile();
    EXPECT_EQ(sizes.largeWidth, 200);
    EXPECT_EQ(sizes.largeHeight, 108);
    EXPECT_EQ(sizes.mediumWidth, 96);
    EXPECT_EQ(sizes.smallWidth, 32);
    EXPECT_EQ(sizes.smallHeight, 32);
}
