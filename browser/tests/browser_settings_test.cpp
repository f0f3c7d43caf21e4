// The browser's settings object: profile defaults and the first run's file types, the documents
// folder's name, the start folder, and the thumbnail builder's start and stop.
#include "browser/document/browser_profile.h"
#include "browser/document/browser_settings.h"
#include "testing/hook_swap.h"

#include "platform/base/registry.h"
#include "testing/temp_folder.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

// Each test gets a registry folder of its own, so it starts with an empty profile and leaves the
// user's settings alone. The tests also overwrite members of the global BrowserApplicationHooks().
class BrowserSettings : public ::testing::Test {
protected:
    void SetUp() override {
        // The old folder has to be read before it is replaced, or TearDown would have nothing to
        // go back to.
        saved_registry = platform_registry_folder();
        platform_set_registry_folder(registry.path().string());
    }
    void TearDown() override { platform_set_registry_folder(saved_registry); }
    testing_support::TempFolder registry{"browser-registry"};
    std::string saved_registry;
    HookSwap<BrowserAppHooks> saved_hooks{BrowserApplicationHooks()};
};

} // namespace

// Initialize on an empty profile must give the defaults and also write the file type list back. A
// later LoadSettings finds a list already there and must leave it as it is.
TEST_F(BrowserSettings, EmptyProfileGivesDefaultsAndTheFirstRunWritesFileTypes) {
    CBrowserApp app;
    app.Initialize();
    EXPECT_EQ(app.m_viewerTransparency, 1);
    EXPECT_EQ(app.m_numberThumbnailPages, 10);
    EXPECT_EQ(app.m_unDockedWidth, 640);
    EXPECT_EQ(app.m_enumFlags, 0x60u);
    const std::string written = ReadBrowserText(BROWSER_SECTION, "FileTypes", "");
    EXPECT_NE(written.find("JPEG (*.jpg; *.jpeg; *.jpe; *.j6i)|"), std::string::npos);
    EXPECT_EQ(written.find("Tessary"), std::string::npos); // not the program's own documents

    WriteBrowserText(BROWSER_SECTION, "FileTypes", "JPEG (*.jpg)|");
    WriteBrowserInt(BROWSER_SECTION, "ShowHiddenFiles", 1);
    app.LoadSettings(true);
    EXPECT_EQ(ReadBrowserText(BROWSER_SECTION, "FileTypes", ""), "JPEG (*.jpg)|");
    // Showing hidden files adds the bit 0x80 to the default flags: 0x60 | 0x80 = 0xE0.
    EXPECT_EQ(app.m_enumFlags, 0xE0u);

    // The locale is read at each call, so changing Qt's default is enough to change the answer.
    // That default is process-wide and is set back to the C locale at the end.
    QLocale::setDefault(QLocale("en_US"));
    EXPECT_EQ(app.GetLocaleMetric(), 0);
    QLocale::setDefault(QLocale("de_DE"));
    EXPECT_EQ(app.GetLocaleMetric(), 1);
    QLocale::setDefault(QLocale::c());
}

// With true the folder's name at the start of a path becomes its full path, with false it goes the
// other way.
TEST_F(BrowserSettings, DocumentsNameAndPathSwapAsWholeComponents) {
    CBrowserApp app;
    app.m_myDocumentsName = "Documents";
    app.m_myDocumentsPath = "/tmp/h/Documents";
    EXPECT_EQ(app.TranslateMyDocumentsPath("Documents/Pictures", true),
              "/tmp/h/Documents/Pictures");
    EXPECT_EQ(app.TranslateMyDocumentsPath("/tmp/h/Documents/Pictures", false),
              "Documents/Pictures");
    // These come back unchanged: the first differs in letter case, the second merely begins with
    // the same letters without a slash after them, and the third is elsewhere.
    for (const char *path : {"documents/Pictures", "DocumentsOld/x", "/srv/x"})
        EXPECT_EQ(app.TranslateMyDocumentsPath(path, true), path);
    // With no documents path known there is nothing to put in, so the text is returned as given.
    app.m_myDocumentsPath.clear();
    EXPECT_EQ(app.TranslateMyDocumentsPath("Documents/Pictures", true), "Documents/Pictures");
}

// Each inner block is one run of the program. Leaving it destroys the app, and that is what writes
// the current folder to the profile.
TEST_F(BrowserSettings, StartFolderStaysInTheProfileUntilANormalExitWritesTheLastOne) {
    {
        CBrowserApp app;
        app.Initialize();
        // None kept: the start folder is the default folder's (Documents), not the program's.
        EXPECT_EQ(app.m_currentFolder, "");
        app.SetCurrentFolder("/srv/start");
        WriteBrowserText(BROWSER_SECTION, "Current", "/srv/photos");
    }
    // That exit wrote its folder over the value written meanwhile.
    EXPECT_EQ(ReadBrowserText(BROWSER_SECTION, "Current", ""), "/srv/start");
    {
        CBrowserApp app;
        // Name and path are set before Initialize, so the stored folder is loaded with the
        // translation already available.
        app.m_myDocumentsName = "Documents";
        app.m_myDocumentsPath = "/tmp/h/Documents";
        app.Initialize();
        EXPECT_EQ(app.m_currentFolder, "/srv/start");
        // Starting up must not write the folder; the stored value is still the one from the first
        // run.
        EXPECT_EQ(ReadBrowserText(BROWSER_SECTION, "Current", ""), "/srv/start");
        app.SetCurrentFolder("Documents/Trip");
    }
    // The folder was set by the documents folder's name but is stored as a full path.
    EXPECT_EQ(ReadBrowserText(BROWSER_SECTION, "Current", ""), "/tmp/h/Documents/Trip");
}

// The hooks stand in for the real builder, first with a body that obeys the stop request, then
// with one that ignores it. The renderers are cancelled once for each running builder that is
// stopped.
TEST_F(BrowserSettings, BuilderStopsBeforeANewStartAndAStubbornOneIsLetGo) {
    CBrowserApp app;
    int cancels = 0;
    BrowserApplicationHooks().cancelRenderers = [&] { ++cancels; };
    EXPECT_TRUE(app.StopBuildThread()); // no builder: true, and nothing cancelled
    EXPECT_EQ(cancels, 0);

    std::atomic<int> saw_stop{0}, started{0};
    BrowserApplicationHooks().buildThumbnails = [&](int, const CBrowserSettings &) {
        // Counting the start before the loop lets the test wait until the body really runs, so a
        // stop always meets a builder at work.
        ++started;
        while (!theBrowserApp().IsBuildStopRequested() && !app.IsBuildStopRequested())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ++saw_stop;
    };
    app.StartBuildThread(0);
    while (started == 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    app.StartBuildThread(0); // stops the first one first
    // The value is already 1 when StartBuildThread returns, so the first body was told to stop and
    // had passed its loop before the call came back.
    EXPECT_EQ(saw_stop, 1);
    EXPECT_TRUE(app.StopBuildThread());
    EXPECT_EQ(saw_stop, 2);
    EXPECT_EQ(cancels, 2);

    // A body that never looks at its flag is let go after the wait; its flag stays raised.
    auto release = std::make_shared<std::atomic<bool>>(false);
    // This body outlives the StopBuildThread call, so it holds its flags through shared pointers
    // copied into the lambda. The -1 means that it has not finished yet.
    auto stopped_later = std::make_shared<std::atomic<int>>(-1);
    BrowserApplicationHooks().buildThumbnails = [release, stopped_later](int,
                                                                         const CBrowserSettings &) {
        while (!*release)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        *stopped_later = theBrowserApp().IsBuildStopRequested() ? 1 : 0;
    };
    // The wait is cut to 50 milliseconds so that giving up on the builder does not hold up the
    // test.
    app.m_buildStopWait = std::chrono::milliseconds(50);
    app.StartBuildThread(0);
    EXPECT_FALSE(app.StopBuildThread());
    // The app no longer counts the builder as running, although its thread is still in the loop
    // until release is set.
    EXPECT_FALSE(app.IsBuilderRunning());
    *release = true;
    // The test waits for the thread that was let go, so that it has read its flag before the test
    // ends.
    while (*stopped_later < 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(*stopped_later, 1); // what it would hand over now is not wanted
}

// The body waits until the app's values have changed and reads its settings after that. It must
// still see the old ones, which shows that it was given a copy and not the live object.
TEST_F(BrowserSettings, TheBuilderWorksOnTheSettingsAsTheyWereWhenItStarted) {
    CBrowserApp app;
    app.m_showAll = 0;
    app.m_thumbDataPath = "/cache/a";
    std::atomic<bool> started{false}, changed{false};
    int seen_show_all = -1;
    std::string seen_path;
    BrowserApplicationHooks().buildThumbnails = [&](int, const CBrowserSettings &settings) {
        started = true;
        while (!changed)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        seen_show_all = settings.m_showAll;
        seen_path = settings.m_thumbDataPath;
    };
    app.StartBuildThread(0);
    while (!started)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    app.m_showAll = 1; // the options dialog changing a value while the builder works
    app.m_thumbDataPath = "/cache/b";
    changed = true;
    // The two seen values are plain variables, so they are read after the builder has ended.
    // Stopping one that has already finished still returns true.
    while (app.IsBuilderRunning())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(app.StopBuildThread());
    EXPECT_EQ(seen_show_all, 0);
    EXPECT_EQ(seen_path, "/cache/a");
}

// The texts are looked up by number without any app object. A number without a text, such as 1,
// gives an empty string and no error.
TEST(BrowserStrings, TheBrowsersTextsComeFromTheProgramsPack) {
    const std::pair<std::uint32_t, const char *> cases[] = {
        {41131, "Desktop"},
        {41449, "Entire network"},
        {41649, "Copy to sub-folder not allowed"},
        {42154, "New Folder"},
    };
    for (const auto &[id, text] : cases)
        EXPECT_EQ(CBrowserApp::LoadBrowserString(id), QString::fromUtf8(text)) << id;
    EXPECT_TRUE(CBrowserApp::LoadBrowserString(1).isEmpty());
}
