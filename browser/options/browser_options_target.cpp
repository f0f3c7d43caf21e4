/*
 * Connects the browser's option settings to the places that hold them. Help, path translation and
 * stopping the build thread go to the application, single values to the browser section of the
 * profile, and cache questions to a document. Thumbnail sizes, view refreshes and colour-profile
 * checks go through a table of hooks, which starts out with defaults that need no open view.
 * Document() asks the same table for an open document before it uses one of its own.
 */
#include "browser/options/browser_options_target.h"

#include "browser/document/browser_app_doc.h"
#include "browser/document/browser_profile.h"
#include "platform/gui/system_tables.h"

#include <cstdio>

namespace {

constexpr int kOptionsHelpCommand = 15;

void report_missing_part(const char *what) {
    std::fprintf(stderr, "tessary: the media browser's %s is not part of this build\n", what);
}

// A null answer makes BrowserOptionsTarget::Document() fall back to its own document.
CBrowserAppDoc *no_document() {
    return nullptr;
}
void no_view_to_size(const ThumbnailSizes &, const ThumbnailCells &) {
    report_missing_part("thumbnail view");
}
void no_view_to_refresh(int, bool) {
    report_missing_part("thumbnail view");
}
bool no_profile_checker(const std::string &, const std::string &) {
    // The comma reports first and then yields false, so with this default the profile check counts
    // as failed.
    return report_missing_part("colour-profile reader"), false;
}
// Without a viewer there is no viewer open: its next start reads the profiles itself.
void no_viewer_open(const std::string &, const std::string &) {}

} // namespace

OptionsViewHooks &OptionsViewerHooks() {
    // The table is built on the first call and shared by all callers; the reference is not const,
    // so a view can put its own functions in. The entries are matched by position and must follow
    // the order of the members of OptionsViewHooks.
    static OptionsViewHooks hooks{no_document,        ThumbnailSizesFromProfile, no_view_to_size,
                                  no_view_to_refresh, no_profile_checker,        no_viewer_open};
    return hooks;
}

ThumbnailSizes ThumbnailSizesFromProfile() {
    ThumbnailSizes sizes;
    // The system icon size is set before the profile is read because it serves as the fallback for
    // the small thumbnails. The large and medium sizes fall back to the values a new
    // ThumbnailSizes starts with.
    sizes.smallWidth = GetSystemMetrics(SM_CXICON);
    sizes.smallHeight = GetSystemMetrics(SM_CYICON);
    const auto read = [](const char *key, int fallback) {
        const int value = ReadBrowserInt(BROWSER_SECTION, key, fallback);
        // A stored -1 counts as not set: with a fallback of 32, -1 gives 32 while 48 gives 48.
        // Other values are taken without a range check.
        return value == -1 ? fallback : value;
    };
    sizes.largeWidth = read("LargeWidth", sizes.largeWidth);
    sizes.largeHeight = read("LargeHeight", sizes.largeHeight);
    sizes.mediumWidth = read("MediumWidth", sizes.mediumWidth);
    sizes.mediumHeight = read("MediumHeight", sizes.mediumHeight);
    sizes.smallWidth = read("SmallWidth", sizes.smallWidth);
    sizes.smallHeight = read("SmallHeight", sizes.smallHeight);
    return sizes;
}

BrowserOptionsTarget::BrowserOptionsTarget(CBrowserApp &app) : m_app(app) {}

BrowserOptionsTarget::~BrowserOptionsTarget() = default;

CBrowserAppDoc &BrowserOptionsTarget::Document() {
    // The hook is asked on each call, so a document opened later takes over from the private one.
    // The private one is made at most once and lives as long as this object. The answer can change
    // between calls, so the reference should not be kept.
    if (CBrowserAppDoc *document = OptionsViewerHooks().document()) return *document;
    if (!m_ownDocument) m_ownDocument = std::make_unique<CBrowserAppDoc>();
    return *m_ownDocument;
}

std::string BrowserOptionsTarget::TranslateMyDocumentsPath(const std::string &path,
                                                           bool to_real_path) {
    return m_app.TranslateMyDocumentsPath(path, to_real_path);
}

void BrowserOptionsTarget::StopBuildThread() {
    m_app.StopBuildThread();
}

void BrowserOptionsTarget::ShowHelp(int context) {
    m_app.ShowBrowserHelp(kOptionsHelpCommand, context);
}

int BrowserOptionsTarget::ReadInt(const char *key, int fallback) {
    return ReadBrowserInt(BROWSER_SECTION, key, fallback);
}

std::string BrowserOptionsTarget::ReadText(const char *key) {
    return ReadBrowserText(BROWSER_SECTION, key, "");
}

void BrowserOptionsTarget::WriteInt(const char *key, int value) {
    WriteBrowserInt(BROWSER_SECTION, key, value);
}

void BrowserOptionsTarget::WriteText(const char *key, const std::string &text) {
    WriteBrowserText(BROWSER_SECTION, key, text);
}

ThumbnailSizes BrowserOptionsTarget::GetThumbnailSizes() {
    // With the default hook this reads the profile afresh each time; a view that sets the hook
    // decides the answer itself.
    return OptionsViewerHooks().thumbnailSizes();
}

void BrowserOptionsTarget::SetThumbnailSizes(const ThumbnailSizes &sizes,
                                             const ThumbnailCells &cells) {
    // The default hook only prints a message, so without a view the sizes are not stored by this
    // call; saving them to the profile takes separate WriteInt calls.
    OptionsViewerHooks().setThumbnailSizes(sizes, cells);
}

void BrowserOptionsTarget::RefreshView(int flags, bool no_restart) {
    OptionsViewerHooks().refreshView(flags, no_restart);
}

std::string BrowserOptionsTarget::CacheFolder() {
    return Document().m_strCacheFolder;
}

void BrowserOptionsTarget::SetCacheFolder(const std::string &folder) {
    // Changes the document's field alone; this call moves no files, unlike a request through
    // MoveCacheFolder.
    Document().m_strCacheFolder = folder;
}

int BrowserOptionsTarget::CacheLimit() {
    return Document().m_nCacheLimit;
}

void BrowserOptionsTarget::SetCacheLimit(int megabytes) {
    // Only records the new limit; the cache is not trimmed here, so a lower limit needs a
    // TrimCache call to be applied at once.
    Document().m_nCacheLimit = megabytes;
}

int BrowserOptionsTarget::GetCacheSize() {
    return Document().GetCacheSize();
}

int BrowserOptionsTarget::GetFreeDiskSpace() {
    return Document().GetFreeDiskSpace();
}

bool BrowserOptionsTarget::MoveCacheFolder(const std::string &new_parent) {
    return Document().MoveCacheFolder(new_parent);
}

bool BrowserOptionsTarget::ClearCache() {
    return Document().ClearCache();
}

bool BrowserOptionsTarget::TrimCache(bool reload) {
    return Document().TrimCache(reload);
}

bool BrowserOptionsTarget::CheckColorProfiles(const std::string &rgb, const std::string &cmyk) {
    return OptionsViewerHooks().checkColorProfiles(rgb, cmyk);
}

void BrowserOptionsTarget::ReplaceViewerProfiles(const std::string &rgb, const std::string &cmyk) {
    // The default hook does nothing, which is enough while no viewer is open.
    OptionsViewerHooks().replaceViewerProfiles(rgb, cmyk);
}
