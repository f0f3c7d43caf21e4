// The media browser's one object of settings and shared state, theBrowserApp(): the values of
// the profile section "FileBrowser" read at start, the user's documents folder and its name,
// the file types the browser knows, the start folder, and the thumbnail builder's control.
//
// The builder runs on a thread of its own; a stop raises that builder's flag and waits for it a
// while. A builder that does not stop in time is let go, never killed: its flag stays raised and
// whatever it hands over afterwards is dropped (BuilderOutputWanted).
#pragma once

#include "browser/views/file_types.h"
#include "platform/base/stoppable_thread.h"

#include <QRect>
#include <QString>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CImgViewerIterator;
class QWidget;
struct DragStorage;

// What later parts of the browser lend the settings object; each entry answers "not here yet"
// until the part that owns it installs its own.
// The values read from the profile and the user's folders. The builder works from a copy taken
// as it starts, so the options dialog may change them meanwhile.
struct CBrowserSettings {
    std::string m_thumbDataPath, m_thumbIndexPath;
    int m_showAll = 0, m_showHiddenFiles = 0, m_useFolderInfo = 1, m_displayToolTips = 1;
    int m_useNativeThumbnails = 1, m_zoomThumbnails = 1, m_displayFileType = 1;
    int m_internalImageView = 1, m_useColorProfile = 0;
    std::string m_colorProfileRGB, m_colorProfileCMYK;
    int m_numberThumbnailPages = 10;
    std::uint32_t m_enumFlags = 0;
    int m_viewerPosition = 0, m_viewerZoomSmall = 1, m_viewerStartPlaying = 1, m_viewerLoop = 1;
    int m_viewerComposite = 1, m_viewerTransparency = 0;
    int m_dockedToHost = 1, m_unDockedMaximized = 0, m_unDockedWidth = 640, m_unDockedHeight = 480;
    int m_unDockedX = 0, m_unDockedY = 0;
    int m_metricUnits = 0;
    std::string m_myDocumentsPath, m_myDocumentsName;
};

struct BrowserAppHooks {
    // The thumbnail builder's work for an item code (0: the folder the view shows), on the
    // settings as they were when it started.
    std::function<void(int item, const CBrowserSettings &settings)> buildThumbnails;
    // Asks the PostScript and PDF renderer to give up what it renders.
    std::function<void()> cancelRenderers;
    // Makes the off-screen web-page renderer inside its hidden owner; true when it is ready.
    std::function<bool(QWidget *owner)> makeHtmlRenderer;
    std::function<int()> showOptionsDialog;
    std::function<void()> closeViewer;
    std::function<void()> releaseMediaFactory;
    // The thumbnail view opens its default folder; the frame reloads its favorites bar.
    std::function<bool()> openDefaultFolder;
    std::function<void()> reloadFavorites;
    // Shows the file in the image viewer, made when none is open, which steps through the
    // view's items with the iterator; false when it cannot show it.
    std::function<bool(CImgViewerIterator *iterator, const std::string &path)> showImage;
    // The desktop's opener for a file no browser part shows.
    std::function<bool(const std::string &path)> openDocument;
};
BrowserAppHooks &BrowserApplicationHooks();

class CBrowserApp : public CBrowserSettings {
public:
    CBrowserApp();
    virtual ~CBrowserApp();

    void Initialize();
    void LoadSettings(bool reload);
    // The file-type list made again: every type with "ShowAll", else the enabled types of the
    // profile (the default types while no list was set up).
    void ReloadFileTypes();
    void ShowInitialFolder();
    bool IsInitialFolderShown() const { return m_initialFolderShown; }
    // The start folder, written back as the real path at a normal exit.
    void SetCurrentFolder(const std::string &folder) { m_currentFolder = folder; }
    void SaveCurrentFolder() const;

    // Swaps a leading documents display name and the folder's real path; the name compares
    // exactly and as a whole path component.
    std::string TranslateMyDocumentsPath(const std::string &path, bool to_real_path) const;
    static QString LoadBrowserString(std::uint32_t id);
    // The product's name, the caption of the browser's message boxes.
    static constexpr std::uint32_t IDS_PRODUCT_NAME = 60271;
    int SetDisplayToolTips(int value) { return m_displayToolTips = value, 1; }
    int GetLocaleMetric() const;
    int GetMonitorCount();
    QRect GetMonitorWorkArea();
    bool ShowBrowserHelp(int command, int data) const;
    int ShowOptionsDialog(int, int);

    void StartBuildThread(int item);
    bool StopBuildThread();
    // The builder asking about itself: any thread may call.
    bool IsBuildStopRequested() const;
    // False for output of a builder that was let go or asked to stop.
    bool BuilderOutputWanted() const { return !IsBuildStopRequested(); }
    bool IsBuilderRunning() const;
    // How long a stop waits before the builder is let go.
    std::chrono::milliseconds m_buildStopWait{10000};

    // The hidden owner of the web-page renderer, made once on first use on the GUI thread; a
    // builder asks for it by queued call and waits at most 3500 ms or until it is stopped.
    bool EnsureHtmlThumbCreator();

    // The MIME name of the browser's private drag format, which carries the drag's catalog.
    static QString GetClipboardFormat();
    // The storage of the browser drag that runs, null when none; the drag container sets it
    // while its storage lives, and the page canvas finds it there.
    static DragStorage *GetDragStorage();
    static void SetDragStorage(DragStorage *storage);

    int m_shuttingDown = 0;
    bool m_favoritesReloadPending = false;
    int m_osVersion = 2048; // the newest class of systems
    // Raised while the image viewer closes; its load thread and decoders poll it.
    std::atomic<int> m_viewerCancel{0};
    // Not in the builder's copy: items carry their type, found on the GUI thread as listed.
    CFileTypeList m_fileTypes;
    std::string m_currentFolder;
    QWidget *m_browserWindow = nullptr;
    // Set by the constructor and again once the settings are read; folder descriptions are
    // read only while it is set.
    bool m_ready = true;

private:
    int m_monitorCount = -1;
    QRect m_workArea;
    bool m_initialFolderShown = false;
    StoppableThread m_builder;
    std::unique_ptr<QWidget> m_htmlRendererOwner;
    bool m_htmlRendererFailed = false;
    bool m_htmlRendererReady = false;
};

// The one settings object: made on first use, ended at exit.
CBrowserApp &theBrowserApp();

// Registered window messages of the browser.
extern const char *const BROWSER_UPDATE_MESSAGE;      // "BelvantoBrowserUpdate"
extern const char *const BROWSER_SYNC_MESSAGE;        // "BelvantoBrowserSync"
extern const char *const BROWSER_DOCK_STATUS_MESSAGE; // "BelvantoUpdateDockStatus"
void RegisterBrowserMessages();
