// The options dialog's tests: a target that records what the dialog asks of the browser, the
// message boxes and choosers answered without a user, and the steps a user takes.
#pragma once

#include "browser/options/options_dlg.h"
#include "browser/options/options_target.h"

#include <QString>

#include <map>
#include <memory>
#include <string>
#include <vector>

class QAbstractButton;
class QWidget;

struct FakeOptionsTarget : OptionsTarget {
    CBrowserSettings settings;
    CFileTypeList filter;
    std::map<std::string, std::string> profile;              // what a read finds
    std::vector<std::pair<std::string, std::string>> writes; // in order
    std::vector<std::pair<int, bool>> refreshes;
    std::vector<int> helps;
    int stops = 0;
    ThumbnailSizes sizes;
    bool sizesSet = false;
    ThumbnailSizes newSizes;
    ThumbnailCells cells;
    std::string documents = "/home/u/Documents", documentsName = "Documents";
    std::string cacheFolder = "/cache/Temporary_Thumbnail_Files/";
    int cacheLimit = 500;
    std::uint64_t cacheBytes = 300 * 1024;
    std::map<std::string, int> freeSpace{{"/cache/Temporary_Thumbnail_Files/", 5000}};
    std::vector<std::string> moves;
    bool moveWorks = true;
    int trims = 0;
    bool profilesJoin = true;
    std::vector<std::string> replaced;

    CBrowserSettings &Settings() override { return settings; }
    CFileTypeList &FileTypeFilter() override { return filter; }
    std::string TranslateMyDocumentsPath(const std::string &path, bool to_real_path) override;
    void StopBuildThread() override { ++stops; }
    void ShowHelp(int context) override { helps.push_back(context); }
    int ReadInt(const char *key, int fallback) override;
    std::string ReadText(const char *key) override;
    void WriteInt(const char *key, int value) override;
    void WriteText(const char *key, const std::string &text) override;
    ThumbnailSizes GetThumbnailSizes() override { return sizes; }
    void SetThumbnailSizes(const ThumbnailSizes &s, const ThumbnailCells &c) override;
    void RefreshView(int flags, bool no_restart) override {
        refreshes.emplace_back(flags, no_restart);
    }
    std::string CacheFolder() override { return cacheFolder; }
    void SetCacheFolder(const std::string &folder) override { cacheFolder = folder; }
    int CacheLimit() override { return cacheLimit; }
    void SetCacheLimit(int megabytes) override { cacheLimit = megabytes; }
    int GetCacheSize() override;
    int GetFreeDiskSpace() override;
    bool MoveCacheFolder(const std::string &new_parent) override;
    bool ClearCache() override { return cacheBytes = 0, true; }
    bool TrimCache(bool) override { return ++trims, true; }
    bool CheckColorProfiles(const std::string &, const std::string &) override {
        return profilesJoin;
    }
    void ReplaceViewerProfiles(const std::string &rgb, const std::string &cmyk) override {
        replaced = {rgb, cmyk};
    }

    std::vector<std::string> WrittenKeys() const;
    std::string Written(const std::string &key) const; // the last value written, or "-"
};

// Message boxes and choosers answered by the test for as long as it lives.
class OptionsUser {
public:
    OptionsUser();
    ~OptionsUser();
    static std::vector<QString> &Messages();
    static int &Answer();           // what a message box answers (IDYES unless set)
    static QString &ChosenFolder(); // what the folder chooser answers; empty for Cancel
    static QString &ChosenFile();   // what the file dialog answers; empty for Cancel
};

// A dialog over the target, prepared and shown on its first page.
std::unique_ptr<COptionsDlg> OpenOptions(OptionsTarget &target);
// A click on the page's entry in the page tree.
void ClickPage(COptionsDlg &dialog, int index);
void ClickOK(COptionsDlg &dialog);
void ClickCancel(COptionsDlg &dialog);
void Click(QAbstractButton *button);
// The button of that text in the widget.
QAbstractButton *ButtonNamed(QWidget *in, const QString &text);
// Replaces the text of a field as typed.
void TypeInto(QWidget *field, const QString &text);
