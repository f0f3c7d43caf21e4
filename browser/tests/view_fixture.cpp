/*
 * Points the browser at the test's own registry and cache folders before a test, then stops the
 * builder, clears its target, frees the image lists and restores the registry folder after it.
 */
#include "view_fixture.h"

#include "browser/document/browser_profile.h"
#include "browser/document/browser_settings.h"
#include "browser/render/build_thread.h"
#include "browser/tree/system_icons.h"

#include <QWidget>

void BrowserViewTest::SetUp() {
    platform_set_registry_folder(registry.path().string());
    WriteBrowserText(BROWSER_SECTION, "Temporary Thumbnail Files", cache.path().string());
    ASSERT_TRUE(InitSystemImageLists());
    if (theBrowserApp().m_fileTypes.FindByFileName("a.jpg") == nullptr)
        theBrowserApp().m_fileTypes.LoadDefaultTypes();
}

void BrowserViewTest::TearDown() {
    // A view's refresh restarts the builder over its document.
    theBrowserApp().StopBuildThread();
    BuildThread::SetBuildTarget(nullptr);
    FreeSystemImageLists();
    platform_set_registry_folder(savedRegistry_);
}

void BrowserViewTest::ShowInitialFolder() {
    CBrowserApp &app = theBrowserApp();
    QWidget frame;
    QWidget *const window = app.m_browserWindow;
    // The local frame serves as browser window for this call alone; the old pointer returns before
    // it dies.
    app.m_browserWindow = &frame;
    app.ShowInitialFolder();
    app.m_browserWindow = window;
}
