/*
 * Keeps the browser's one application object: its settings, its current folder, the thread that
 * builds thumbnails and the widget that renders web pages. Other parts are reached through a table
 * of hooks, whose defaults mostly report a missing part or do nothing. Initialize loads the
 * settings from the profile, and ShowInitialFolder then opens the first folder once a window
 * exists. Builders work on a copy of the settings and ask the GUI thread for the web page
 * renderer. At the exit the destructor stops the builder before it releases the media factory,
 * saves the folder and closes the viewer.
 */
#include "browser/document/browser_settings.h"

#include "browser/document/browser_profile.h"
#include "browser/document/browser_utilities.h"
#include "browser/tags/windows_media_properties.h"
#include "browser/views/quick_select.h"
#include "platform/gui/drag_storage.h"
#include "platform/gui/message_ids.h"
#include "platform/gui/resource_packs.h"
#include "platform/shell/shell_context_menu.h"
#include "platform/shell/special_folders.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QScreen>
#include <QThread>

#include <atomic>
#include <cstdio>
#include <thread>

const char *const BROWSER_UPDATE_MESSAGE = "BelvantoBrowserUpdate";
const char *const BROWSER_SYNC_MESSAGE = "BelvantoBrowserSync";
const char *const BROWSER_DOCK_STATUS_MESSAGE = "BelvantoUpdateDockStatus";

namespace {

constexpr std::uint32_t kMyDocumentsString = 60269;
// The longest a builder waits in EnsureHtmlThumbCreator for the GUI thread's answer.
constexpr auto kHtmlRendererWait = std::chrono::milliseconds(3500);

void report_missing(const char *what) {
    std::fprintf(stderr, "tessary: the media browser's %s is not part of this build\n", what);
}

// The defaults of the hooks: what a part not built yet would do.
void build_nothing(int, const CBrowserSettings &) {
    report_missing("thumbnail builder");
}
void no_renderer_to_cancel() {}
bool no_html_renderer(QWidget *) {
    return report_missing("web page renderer"), false;
}
int no_options_dialog() {
    return report_missing("options dialog"), 0;
}
void no_viewer_to_close() {}
bool no_default_folder() {
    return report_missing("thumbnail view"), false;
}
void no_favorites_to_reload() {}
bool no_image_viewer(CImgViewerIterator *, const std::string &) {
    return report_missing("image viewer"), false;
}

// The "FileTypes" value of the profile, for the file-type list.
struct ProfileFileTypes : FileTypeSetting {
    std::string ReadFileTypes() override {
        // A missing value reads as empty here, while LoadSettings and ReloadFileTypes read it as
        // "1", their mark for the default types.
        return ReadBrowserText(BROWSER_SECTION, "FileTypes", "");
    }
    void WriteFileTypes(const std::string &text) override {
        WriteBrowserText(BROWSER_SECTION, "FileTypes", text);
    }
};

// A path whose first component is `from` (whole), with `to` in its place; false otherwise.
bool swap_leading(const std::string &path, const std::string &from, const std::string &to,
                  std::string &out) {
    // An empty `from` would match the start of every path, so it is refused first.
    if (from.empty() || path.compare(0, from.size(), from) != 0) return false;
    // The match must end at a slash or at the path's end: "/data/docs" matches "/data/docs/a" but
    // not "/data/docs2/a".
    if (path.size() > from.size() && path[from.size()] != '/') return false;
    out = to + path.substr(from.size());
    return true;
}

} // namespace

// The table is returned by reference, so a part that exists can put its own function in place of a
// default. Callers look the hook up at each use, and a replacement counts from the next call.
BrowserAppHooks &BrowserApplicationHooks() {
    static BrowserAppHooks hooks{build_nothing,      no_renderer_to_cancel,
                                 no_html_renderer,   no_options_dialog,
                                 no_viewer_to_close, FreeWindowsMediaPropertiesLibrary,
                                 no_default_folder,  no_favorites_to_reload,
                                 no_image_viewer,    OpenWithDesktop};
    return hooks;
}

CBrowserApp &theBrowserApp() {
    static CBrowserApp app;
    return app;
}

CBrowserApp::CBrowserApp() {
    m_metricUnits = GetLocaleMetric();
    m_myDocumentsPath = documents_folder();
    m_myDocumentsName =
        QFileInfo(QString::fromStdString(m_myDocumentsPath)).fileName().toStdString();
    // A path that ends in a slash has no file name, so the name comes from the string table
    // instead.
    if (m_myDocumentsName.empty())
        m_myDocumentsName = LoadBrowserString(kMyDocumentsString).toStdString();
}

CBrowserApp::~CBrowserApp() {
    StopBuildThread();
    BrowserApplicationHooks().releaseMediaFactory();
    SaveCurrentFolder();
    BrowserApplicationHooks().closeViewer();
}

void CBrowserApp::Initialize() {
    // Clearing the flag lets the next ShowInitialFolder open the default folder, even if one was
    // shown before.
    m_initialFolderShown = false;
    LoadSettings(false);
}

QString CBrowserApp::GetClipboardFormat() {
    return QString::fromLatin1(BROWSER_DRAG_MIME);
}

DragStorage *CBrowserApp::GetDragStorage() {
    return RunningDragStorage();
}

void CBrowserApp::SetDragStorage(DragStorage *storage) {
    SetRunningDragStorage(storage);
}

// With `reload` set, the options are read again but the current folder and m_useFolderInfo keep
// their values from the running session.
void CBrowserApp::LoadSettings(bool reload) {
    // The fallback "1" makes a missing value look like a stored "1". Both are replaced in the
    // profile by the written-out default list, so later reads find a real list.
    if (ReadBrowserText(BROWSER_SECTION, "FileTypes", "1") == "1") {
        CFileTypeList defaults;
        defaults.LoadDefaultTypes();
        ProfileFileTypes setting;
        defaults.SaveToSetting(setting);
    }
    const auto read = [](const char *key, int fallback) {
        return ReadBrowserInt(BROWSER_SECTION, key, fallback);
    };
    m_displayToolTips = read("DisplayToolTips", 1);
    m_useNativeThumbnails = read("UseNativeThumbnails", 1);
    m_zoomThumbnails = read("ZoomThumbnails", 1);
    m_displayFileType = read("DisplayFileType", 1);
    m_numberThumbnailPages = read("NumberThumbnailPages", 10);
    m_showAll = read("ShowAll", 0);
    m_showHiddenFiles = read("ShowHiddenFiles", 0);
    m_internalImageView = read("InternalImageView", 1);
    m_useColorProfile = read("UseColorProfile", 0);
    m_colorProfileRGB = ReadBrowserText(BROWSER_SECTION, "ColorProfileRGB", "");
    m_colorProfileCMYK = ReadBrowserText(BROWSER_SECTION, "ColorProfileCMYK", "");
    m_viewerPosition = read("ViewerPosition", 0);
    m_viewerTransparency = read("ViewerTransparency", 1);
    m_viewerZoomSmall = read("ViewerZoomSmall", 1);
    m_viewerStartPlaying = read("ViewerStartPlaying", 1);
    m_viewerLoop = read("ViewerLoop", 1);
    m_viewerComposite = read("ViewerComposite", 1);
    m_dockedToHost = read("DockedToHost", 1);
    m_unDockedMaximized = read("UnDockedMaximized", 0);
    m_unDockedWidth = read("UnDockedWidth", 640);
    m_unDockedHeight = read("UnDockedHeight", 480);
    m_unDockedX = read("UnDockedX", 0);
    m_unDockedY = read("UnDockedY", 0);
    // Showing hidden files adds just the bit 0x80 to 0x60. The flags are derived here once, so a
    // later change of m_showHiddenFiles does not reach them until the next load.
    m_enumFlags = m_showHiddenFiles ? 0xE0 : 0x60;
    if (!reload) {
        // Kept in the profile while the program runs, so that a process that is killed leaves
        // the folder of the last normal exit; a normal exit writes it over.
        // Without one the start is the default folder's: the program's folder holds no pictures.
        m_currentFolder = ReadBrowserText(BROWSER_SECTION, "Current", "");
        m_useFolderInfo = 1;
    }
    m_ready = true;
}

// Empties the list, then fills it from one source. Show-all wins over a saved list; m_showAll is
// the value in memory, while the list itself is read afresh from the profile.
void CBrowserApp::ReloadFileTypes() {
    m_fileTypes.RemoveAllTypes();
    if (m_showAll) {
        m_fileTypes.LoadAllTypes();
    } else if (ReadBrowserText(BROWSER_SECTION, "FileTypes", "1") == "1") {
        m_fileTypes.LoadDefaultTypes();
    } else {
        ProfileFileTypes setting;
        m_fileTypes.LoadFromSetting(setting);
    }
}

void CBrowserApp::SaveCurrentFolder() const {
    // An empty folder leaves the profile's last one in place. The path is saved in its real form:
    // with documents at "/data/docs", a current folder of "docs/trip" is written as
    // "/data/docs/trip".
    if (!m_currentFolder.empty())
        WriteBrowserText(BROWSER_SECTION, "Current",
                         TranslateMyDocumentsPath(m_currentFolder, true));
}

// Can be called repeatedly: each flag lets its hook run once. Without a window neither hook runs
// and the flags stay as they are, so a later call still does the work.
void CBrowserApp::ShowInitialFolder() {
    BrowserAppHooks &hooks = BrowserApplicationHooks();
    if (!m_initialFolderShown && m_browserWindow) {
        hooks.openDefaultFolder();
        m_initialFolderShown = true;
    }
    if (m_favoritesReloadPending && m_browserWindow) {
        hooks.reloadFavorites();
        m_favoritesReloadPending = false;
    }
}

// Swaps the real documents path and its display name at the front of a path, in the direction
// asked for. A path that lies elsewhere comes back unchanged.
std::string CBrowserApp::TranslateMyDocumentsPath(const std::string &path,
                                                  bool to_real_path) const {
    if (m_myDocumentsName.empty() || m_myDocumentsPath.empty()) return path;
    std::string out;
    if (to_real_path ? swap_leading(path, m_myDocumentsName, m_myDocumentsPath, out)
                     : swap_leading(path, m_myDocumentsPath, m_myDocumentsName, out))
        return out;
    return path;
}

QString CBrowserApp::LoadBrowserString(std::uint32_t id) {
    return load_resource_string(PROGRAM_MODULE, id).value_or(QString());
}

int CBrowserApp::GetLocaleMetric() const {
    // Both the American and the British imperial systems count as not metric.
    return QLocale().measurementSystem() == QLocale::MetricSystem ? 1 : 0;
}

int CBrowserApp::GetMonitorCount() {
    // Asked once and then kept, so a screen plugged in later is not counted; a result of 0 is
    // asked again at the next call.
    if (m_monitorCount < 1) m_monitorCount = int(QGuiApplication::screens().size());
    return m_monitorCount;
}

QRect CBrowserApp::GetMonitorWorkArea() {
    if (m_workArea.isEmpty()) {
        QRect area;
        // The area is the smallest rectangle around all the screens' free areas: 1920x1040 at
        // (0,0) and 1280x984 at (1920,0) give 3200x1040. The null test keeps the empty start value
        // out of the union.
        for (const QScreen *screen : QGuiApplication::screens())
            area = area.isNull() ? screen->availableGeometry()
                                 : area.united(screen->availableGeometry());
        m_workArea = area;
    }
    return m_workArea;
}

bool CBrowserApp::ShowBrowserHelp(int command, int data) const {
    return ShowBrowserHelpTopic(command, data);
}

int CBrowserApp::ShowOptionsDialog(int, int) {
    BrowserApplicationHooks().showOptionsDialog();
    return 1;
}

void CBrowserApp::StartBuildThread(int item) {
    // The earlier builder is asked to stop before m_builder is given a new body.
    StopBuildThread();
    const auto body = BrowserApplicationHooks().buildThumbnails;
    // The builder gets its own copy of the settings, so changes made by the GUI thread during the
    // build cannot reach it halfway.
    const CBrowserSettings settings = *this;
    m_builder.Start([body, item, settings] { body(item, settings); });
}

bool CBrowserApp::StopBuildThread() {
    m_builder.stop_wait = m_buildStopWait;
    const bool ended = m_builder.Stop([] { BrowserApplicationHooks().cancelRenderers(); });
    // False from Stop means the builder has not ended. The web page renderer is then released
    // here; after a normal end it is kept for the next build.
    if (!ended) ReleaseHtmlThumbCreator();
    return ended;
}

bool CBrowserApp::IsBuildStopRequested() const {
    return m_builder.IsStopRequested();
}

bool CBrowserApp::IsBuilderRunning() const {
    return m_builder.IsRunning();
}

// Makes the renderer on the first call in the GUI thread and answers from the kept state after
// that. Without an application object there is no GUI thread to make it on, so the answer is
// false.
bool CBrowserApp::EnsureHtmlThumbCreator() {
    QCoreApplication *application = QCoreApplication::instance();
    if (!application) return false;
    if (QThread::currentThread() != application->thread()) {
        // From a builder: the GUI thread makes it; the builder waits, never the GUI thread.
        auto answer = std::make_shared<std::atomic<int>>(-1);
        // The queued call holds its own share of `answer`, so it can still write there after a
        // builder has given up and returned.
        QMetaObject::invokeMethod(
            application, [this, answer] { *answer = EnsureHtmlThumbCreator() ? 1 : 0; },
            Qt::QueuedConnection);
        const auto until = std::chrono::steady_clock::now() + kHtmlRendererWait;
        // The answer is -1 until the GUI thread has run the call. The stop request must end the
        // wait too: a GUI thread busy in StopBuildThread cannot run the queued call, and the
        // builder would sit out the whole 3.5 seconds.
        while (*answer < 0 && !IsBuildStopRequested() && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return *answer == 1;
    }
    // One failure is final: ReleaseHtmlThumbCreator does not clear this flag, so the hook is not
    // tried again for each web page.
    if (m_htmlRendererFailed) return false;
    if (m_htmlRendererOwner) return m_htmlRendererReady;
    m_htmlRendererOwner = std::make_unique<CQuickSelect>();
    // The widget has to go while the application still exists, but this object is a static and
    // outlives it; hence the release at aboutToQuit.
    QObject::connect(application, &QCoreApplication::aboutToQuit, m_htmlRendererOwner.get(),
                     [this] { ReleaseHtmlThumbCreator(); });
    m_htmlRendererReady = BrowserApplicationHooks().makeHtmlRenderer(m_htmlRendererOwner.get());
    if (!m_htmlRendererReady) m_htmlRendererFailed = true;
    return m_htmlRendererReady;
}

// After this the next EnsureHtmlThumbCreator makes a new renderer, unless an earlier attempt
// failed.
void CBrowserApp::ReleaseHtmlThumbCreator() {
    m_htmlRendererOwner.reset();
    m_htmlRendererReady = false;
}

void RegisterBrowserMessages() {
    RegisterWindowMessage(BROWSER_UPDATE_MESSAGE);
    RegisterWindowMessage(BROWSER_SYNC_MESSAGE);
    RegisterWindowMessage(BROWSER_DOCK_STATUS_MESSAGE);
}
