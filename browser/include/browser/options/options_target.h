// What the options dialog reaches of the running browser: the settings object with its
// file-type filter and its "FileBrowser" profile keys, the thumbnail view's sizes and refresh,
// the document's thumbnail cache and the image viewer's colour profiles. The browser gives the
// real one (BrowserOptionsTarget); tests give their own.
#pragma once

#include "browser/document/browser_settings.h"

#include <QSize>

#include <string>

struct ThumbnailSizes {
    int largeWidth = 144, largeHeight = 108;
    int mediumWidth = 96, mediumHeight = 72;
    int smallWidth = 32, smallHeight = 32;
};
struct ThumbnailCells {
    QSize large, medium, small;
};

class OptionsTarget {
public:
    virtual ~OptionsTarget() = default;

    // The settings object's running values and file-type filter.
    virtual CBrowserSettings &Settings() = 0;
    virtual CFileTypeList &FileTypeFilter() = 0;
    virtual std::string TranslateMyDocumentsPath(const std::string &path, bool to_real_path) = 0;
    virtual void StopBuildThread() = 0;
    virtual void ShowHelp(int context) = 0;

    // Keys of the profile section "FileBrowser".
    virtual int ReadInt(const char *key, int fallback) = 0;
    virtual std::string ReadText(const char *key) = 0; // empty when missing
    virtual void WriteInt(const char *key, int value) = 0;
    virtual void WriteText(const char *key, const std::string &text) = 0;

    // The thumbnail view.
    virtual ThumbnailSizes GetThumbnailSizes() = 0;
    virtual void SetThumbnailSizes(const ThumbnailSizes &sizes, const ThumbnailCells &cells) = 0;
    // Flags: 0x01 reload the folder, 0x02 the favorites, 0x08 the file-type filter, 0x10
    // repaint; 0x01 and 0x20 stop the builder, which starts again unless no_restart.
    virtual void RefreshView(int flags, bool no_restart) = 0;

    // The document's thumbnail cache; sizes in MB.
    virtual std::string CacheFolder() = 0; // ends with "Temporary_Thumbnail_Files/"
    virtual void SetCacheFolder(const std::string &folder) = 0;
    virtual int CacheLimit() = 0;
    virtual void SetCacheLimit(int megabytes) = 0;
    virtual int GetCacheSize() = 0;
    // Free space of the cache folder's disk, the folder made when missing; -1 when unknown.
    virtual int GetFreeDiskSpace() = 0;
    virtual bool MoveCacheFolder(const std::string &new_parent) = 0;
    virtual bool ClearCache() = 0;
    virtual bool TrimCache(bool reload) = 0;

    // Colour profiles: whether both files open as profiles and join RGB to CMYK; and, when the
    // viewer is open, its profiles and transform replaced by those of the two files.
    virtual bool CheckColorProfiles(const std::string &rgb, const std::string &cmyk) = 0;
    virtual void ReplaceViewerProfiles(const std::string &rgb, const std::string &cmyk) = 0;
};
