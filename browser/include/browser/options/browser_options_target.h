// The options dialog's target over the running browser: the settings object and its profile,
// and what the thumbnail view, the document and the image viewer lend it. Those parts install
// their entries in OptionsViewHooks; until then each entry reports that it is missing, sizes
// come from the profile and the cache is served by a document of the dialog's own.
#pragma once

#include "browser/options/options_target.h"

#include <functional>
#include <memory>

class CBrowserAppDoc;

struct OptionsViewHooks {
    std::function<CBrowserAppDoc *()> document; // the browser's document, or null
    std::function<ThumbnailSizes()> thumbnailSizes;
    std::function<void(const ThumbnailSizes &, const ThumbnailCells &)> setThumbnailSizes;
    std::function<void(int flags, bool no_restart)> refreshView;
    std::function<bool(const std::string &rgb, const std::string &cmyk)> checkColorProfiles;
    std::function<void(const std::string &rgb, const std::string &cmyk)> replaceViewerProfiles;
};
OptionsViewHooks &OptionsViewerHooks();

// The sizes the thumbnail view reads from the profile, its defaults where a key is missing.
ThumbnailSizes ThumbnailSizesFromProfile();

class BrowserOptionsTarget : public OptionsTarget {
public:
    explicit BrowserOptionsTarget(CBrowserApp &app);
    ~BrowserOptionsTarget() override;

    CBrowserSettings &Settings() override { return m_app; }
    CFileTypeList &FileTypeFilter() override { return m_app.m_fileTypes; }
    std::string TranslateMyDocumentsPath(const std::string &path, bool to_real_path) override;
    void StopBuildThread() override;
    void ShowHelp(int context) override;

    int ReadInt(const char *key, int fallback) override;
    std::string ReadText(const char *key) override;
    void WriteInt(const char *key, int value) override;
    void WriteText(const char *key, const std::string &text) override;

    ThumbnailSizes GetThumbnailSizes() override;
    void SetThumbnailSizes(const ThumbnailSizes &sizes, const ThumbnailCells &cells) override;
    void RefreshView(int flags, bool no_restart) override;

    std::string CacheFolder() override;
    void SetCacheFolder(const std::string &folder) override;
    int CacheLimit() override;
    void SetCacheLimit(int megabytes) override;
    int GetCacheSize() override;
    int GetFreeDiskSpace() override;
    bool MoveCacheFolder(const std::string &new_parent) override;
    bool ClearCache() override;
    bool TrimCache(bool reload) override;

    bool CheckColorProfiles(const std::string &rgb, const std::string &cmyk) override;
    void ReplaceViewerProfiles(const std::string &rgb, const std::string &cmyk) override;

private:
    CBrowserAppDoc &Document();

    CBrowserApp &m_app;
    std::unique_ptr<CBrowserAppDoc> m_ownDocument;
};
