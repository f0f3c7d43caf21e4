// The media browser's options dialog: seven pages of browser settings. It copies the running
// values into the pages, and on OK checks every page that was opened, writes their keys of
// "FileBrowser" and hands the new values to the browser; nothing is written for a page never
// opened. The thumbnail builder stays stopped while the dialog is open.
#pragma once

#include "browser/options/prefs_dialog.h"

#include <functional>

class OptionsTarget;
class COptionsFileType;
class COptionsThumbnailsAdvanced;
class COptionsThumbnails;
class COptionsViewer;
class COptionsViewerAdvanced;
class COptionsTempThumbnails;

// The pages' indexes, in the tree's order.
enum OptionsPageIndex {
    OPTIONS_PAGE_FILE_BROWSING = 0,
    OPTIONS_PAGE_THUMBNAILS = 1,
    OPTIONS_PAGE_THUMBNAIL_SIZES = 2,
    OPTIONS_PAGE_VIEWER = 3,
    OPTIONS_PAGE_VIEWER_ADVANCED = 4,
    OPTIONS_PAGE_TEMPORARY_FILES = 5,
    OPTIONS_PAGE_ORGANIZE_FAVORITES = 6,
    OPTIONS_PAGE_COUNT = 7
};

class COptionsDlg;
// The "Organize Favorites" page belongs to the favorites part, which installs its maker; until
// then the page only says that favorites are not part of this build. The dialog owns the page
// made, checks it on OK between "File Browsing" and "Temporary Files" when it was shown, and
// calls its OnOK afterwards (where it asks for the favorites' refresh, flag 0x02).
using FavoritesPageMaker = std::function<CSAPrefsSubDlg *(COptionsDlg *owner)>;
FavoritesPageMaker &OptionsFavoritesPageMaker();

class COptionsDlg : public CSAPrefsDialog {
public:
    explicit COptionsDlg(OptionsTarget &target, QWidget *parent = nullptr);
    ~COptionsDlg() override;

    // Builds and fills the pages and runs the dialog; start -1 leaves the first page.
    int ShowModal(int start_page, int);
    // The steps of ShowModal before the modal run: the pages made, filled, the start chosen.
    void PreparePages(int start_page);
    void DeletePages();

    OptionsTarget &Target() const { return m_target; }
    CSAPrefsSubDlg *Page(int index) const;

protected:
    void OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

private:
    void FillPages();
    bool ValidateOpenPages();
    void SaveFileBrowsing();
    void SaveThumbnails();
    void SaveSizes();
    void SaveViewer();
    void SaveViewerAdvanced();
    void SaveTemporaryFiles();

    OptionsTarget &m_target;
    COptionsThumbnailsAdvanced *m_pThumbnailsPage = nullptr;
    COptionsFileType *m_pFileTypePage = nullptr;
    COptionsTempThumbnails *m_pTempFilesPage = nullptr;
    COptionsThumbnails *m_pSizesPage = nullptr;
    COptionsViewer *m_pViewerPage = nullptr;
    COptionsViewerAdvanced *m_pViewerAdvancedPage = nullptr;
    CSAPrefsSubDlg *m_pFavoritesPage = nullptr;
};

// The settings object's show-options operation over the running browser.
void InstallOptionsDialog();
