/*
 * Carries the browser's options from an OptionsTarget into the dialog's pages and back.
 * PreparePages makes the pages afresh, adds them in the order of kPageRows and has FillPages copy
 * the settings into their public fields. On OK, ValidateOpenPages first lets the created pages
 * check their input, then the Save methods write those pages' fields to the target's stored keys
 * and its live settings. Pages that were not created are skipped in both steps. The target is used
 * throughout the dialog's life and must outlive it.
 */
#include "browser/options/options_dlg.h"

#include "browser/options/browser_options_target.h"
#include "browser/options/options_file_type.h"
#include "browser/options/options_target.h"
#include "browser/options/options_temp_thumbnails.h"
#include "browser/options/options_thumbnails.h"
#include "browser/options/options_thumbnails_advanced.h"
#include "browser/options/options_viewer.h"
#include "browser/options/options_viewer_advanced.h"
#include "platform/gui/fonts.h"
#include "platform/gui/message_ids.h"
#include "platform/gui/system_tables.h"

#include <QLabel>
#include <QVBoxLayout>

#include <array>

namespace {

constexpr std::uint32_t kTitleString = 59494;
constexpr const char *kOptionsDialogFont = "MS Sans Serif#8#Normal#0#0#0";
constexpr int kCellMargin = 8;
constexpr int kFavoritesHelpContext = 8;

struct PageRow {
    std::uint32_t caption;
    int parent; // index of the parent page, -1 for none
};
// The rows are matched to pages by position, so their order must agree with the array in Page(). A
// new page needs an entry in both.
constexpr PageRow kPageRows[OPTIONS_PAGE_COUNT] = {
    {60290, -1}, {59489, -1}, {59490, -1}, {59491, -1}, {59492, OPTIONS_PAGE_VIEWER},
    {59493, -1}, {60291, -1}};

// Stands for the favorites part's page until that part installs its own.
class MissingFavoritesPage : public CSAPrefsSubDlg {
public:
    explicit MissingFavoritesPage(COptionsDlg *owner) : m_owner(owner) {}
    int ShowPageHelp() override {
        m_owner->Target().ShowHelp(kFavoritesHelpContext);
        return 1;
    }

protected:
    void OnInitDialog() override {
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(new QLabel(tr("Favorites are not part of this build.")));
        layout->addStretch(1);
    }

private:
    COptionsDlg *m_owner;
};

CSAPrefsSubDlg *missing_favorites_page(COptionsDlg *owner) {
    return new MissingFavoritesPage(owner);
}

QFont OptionsDialogFont() {
    LogFont logfont;
    font_spec_to_logfont(kOptionsDialogFont, logfont);
    return create_font(logfont).qfont;
}

} // namespace

// Returns a reference to the one shared maker, so assigning through it replaces the page.
// PreparePages reads it on each run, so a replacement takes effect from the next time the pages
// are prepared.
FavoritesPageMaker &OptionsFavoritesPageMaker() {
    static FavoritesPageMaker maker = missing_favorites_page;
    return maker;
}

COptionsDlg::COptionsDlg(OptionsTarget &target, QWidget *parent)
    : CSAPrefsDialog(parent), m_target(target) {
    setFont(OptionsDialogFont());
}

COptionsDlg::~COptionsDlg() {
    // The pages go first, while the dialog's own members, which they reach through their owner
    // pointer, still exist.
    DeletePages();
}

// Maps a page index to its current page. Any index out of range gives null, which lets
// PreparePages pass a parent of -1 straight through as "no parent". The array is rebuilt on each
// call because the pointers change whenever the pages are remade.
CSAPrefsSubDlg *COptionsDlg::Page(int index) const {
    const std::array<CSAPrefsSubDlg *, OPTIONS_PAGE_COUNT> pages = {
        m_pFileTypePage,       m_pThumbnailsPage, m_pSizesPage,    m_pViewerPage,
        m_pViewerAdvancedPage, m_pTempFilesPage,  m_pFavoritesPage};
    return index >= 0 && index < OPTIONS_PAGE_COUNT ? pages[std::size_t(index)] : nullptr;
}

void COptionsDlg::DeletePages() {
    delete m_pThumbnailsPage;
    delete m_pFileTypePage;
    delete m_pTempFilesPage;
    delete m_pSizesPage;
    delete m_pViewerPage;
    delete m_pViewerAdvancedPage;
    delete m_pFavoritesPage;
    // Clearing the pointers makes a second call harmless: deleting null does nothing, and both
    // PreparePages and the destructor call this.
    m_pThumbnailsPage = nullptr;
    m_pFileTypePage = nullptr;
    m_pTempFilesPage = nullptr;
    m_pSizesPage = nullptr;
    m_pViewerPage = nullptr;
    m_pViewerAdvancedPage = nullptr;
    m_pFavoritesPage = nullptr;
}

int COptionsDlg::ShowModal(int start_page, int) {
    PreparePages(start_page);
    return exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}

// Must run before exec(), since OnOK uses the page pointers without testing them for null. Old
// pages are dropped first, so a dialog shown again starts from the target's current values and not
// from earlier edits.
void COptionsDlg::PreparePages(int start_page) {
    DeletePages();
    m_pFileTypePage = new COptionsFileType(this);
    m_pThumbnailsPage = new COptionsThumbnailsAdvanced(this);
    m_pSizesPage = new COptionsThumbnails(this);
    m_pViewerPage = new COptionsViewer(this);
    m_pViewerAdvancedPage = new COptionsViewerAdvanced(this);
    m_pTempFilesPage = new COptionsTempThumbnails(this);
    m_pFavoritesPage = OptionsFavoritesPageMaker()(this);
    for (int index = 0; index < OPTIONS_PAGE_COUNT; ++index) {
        const PageRow &row = kPageRows[index];
        // The parent is looked up among pages that all exist by now, because creation is finished
        // before this loop begins.
        AddPage(Page(index), CBrowserApp::LoadBrowserString(row.caption), Page(row.parent));
    }
    SetTitle(CBrowserApp::LoadBrowserString(kTitleString));
    SetValidateBeforeChangingPages(true);
    FillPages();
    // A start page of -1 or any other unknown index leaves the base dialog's own choice in place.
    if (start_page != -1 && Page(start_page)) SetStartPage(Page(start_page));
}

// Copies values into page fields only and touches no widgets; a page brings them to the screen
// itself. The Save methods are the way back, so a field added here usually needs its partner
// there.
void COptionsDlg::FillPages() {
    const ThumbnailSizes sizes = m_target.GetThumbnailSizes();
    COptionsThumbnails &s = *m_pSizesPage;
    s.m_nLargeWidth = sizes.largeWidth, s.m_nLargeHeight = sizes.largeHeight;
    s.m_nMediumWidth = sizes.mediumWidth, s.m_nMediumHeight = sizes.mediumHeight;
    s.m_nSmallWidth = sizes.smallWidth, s.m_nSmallHeight = sizes.smallHeight;
    s.m_bKeepAspect = m_target.ReadInt("KeepAspectRatio", 1);

    const CBrowserSettings &settings = m_target.Settings();
    COptionsThumbnailsAdvanced &t = *m_pThumbnailsPage;
    t.m_bDisplayToolTips = settings.m_displayToolTips;
    t.m_bZoomThumbnails = settings.m_zoomThumbnails;
    t.m_bUseNativeThumbnails = settings.m_useNativeThumbnails;
    t.m_bDisplayFileType = settings.m_displayFileType;
    // One stored number serves two fields. A count of 5 ticks the animation with 5 pages; a count
    // of 1 or less leaves it off with 1 page. SaveThumbnails folds them back into one number.
    t.m_bAnimate = settings.m_numberThumbnailPages > 1 ? 1 : 0;
    t.m_nMaxPages = settings.m_numberThumbnailPages > 1 ? settings.m_numberThumbnailPages : 1;

    COptionsViewer &v = *m_pViewerPage;
    v.m_bUseViewer = settings.m_internalImageView;
    v.m_nStartupMode = settings.m_viewerPosition;
    v.m_nTransparency = settings.m_viewerTransparency;
    v.m_bEnlargeSmall = settings.m_viewerZoomSmall;
    v.m_bStartPlaying = settings.m_viewerStartPlaying;
    v.m_bLoop = settings.m_viewerLoop;
    v.m_bComposite = settings.m_viewerComposite;

    COptionsViewerAdvanced &a = *m_pViewerAdvancedPage;
    a.m_bUseColorProfile = settings.m_useColorProfile;
    a.m_strRGBProfile = settings.m_colorProfileRGB;
    a.m_strCMYKProfile = settings.m_colorProfileCMYK;

    COptionsFileType &f = *m_pFileTypePage;
    // The page's choice runs opposite to the setting: showing all files is 0, and showing only the
    // ticked types is 1. SaveFileBrowsing turns it round again.
    f.m_nShow = settings.m_showAll ? 0 : 1;
    f.m_bShowHidden = settings.m_showHiddenFiles;
    f.m_strFileTypes = m_target.ReadText("FileTypes");

    m_pTempFilesPage->m_nSliderPos = m_pTempFilesPage->m_nSizeMB = m_target.CacheLimit();
}

void COptionsDlg::OnInitDialog() {
    CSAPrefsDialog::OnInitDialog();
    // Building stops while the dialog is up. Both ways out, OnOK and OnCancel, end with a
    // RefreshView call.
    m_target.StopBuildThread();
}

// Asks the pages in a fixed order and stops at the first that refuses, so the user sees one
// complaint at a time. The call is more than a check: pages such as the file-type and cache pages
// copy their widgets into their fields here, and the Save methods read those fields.
bool COptionsDlg::ValidateOpenPages() {
    const CSAPrefsSubDlg *order[] = {m_pSizesPage,          m_pThumbnailsPage, m_pViewerPage,
                                     m_pViewerAdvancedPage, m_pFileTypePage,   m_pFavoritesPage,
                                     m_pTempFilesPage};
    // Pages not yet created have no widgets to read, so they are passed over. The cast is needed
    // because the array holds const pointers while ValidatePage changes the page.
    for (const CSAPrefsSubDlg *page : order)
        if (page && page->IsCreated() && !const_cast<CSAPrefsSubDlg *>(page)->ValidatePage())
            return false;
    return true;
}

void COptionsDlg::OnOK() {
    // Nothing has been saved at this point, so a refusal leaves the dialog open with the stored
    // settings as they were.
    if (!ValidateOpenPages()) return;
    if (m_pFileTypePage->IsCreated()) SaveFileBrowsing();
    if (m_pThumbnailsPage->IsCreated()) SaveThumbnails();
    if (m_pSizesPage->IsCreated()) SaveSizes();
    if (m_pViewerPage->IsCreated()) SaveViewer();
    if (m_pViewerAdvancedPage->IsCreated()) SaveViewerAdvanced();
    if (m_pTempFilesPage->IsCreated()) SaveTemporaryFiles();
    // The refresh comes after all the saves, so that the view is told only once the new settings
    // are in place.
    m_target.RefreshView(0x19, false);
    CSAPrefsDialog::OnOK();
}

// What the pages did at once (a moved or emptied cache) stays; the builder starts again.
void COptionsDlg::OnCancel() {
    m_target.RefreshView(0x20, false);
    CSAPrefsDialog::OnCancel();
}

namespace {

// The "FileTypes" text as the file-type list reads it, from the dialog's target.
struct TargetFileTypes : FileTypeSetting {
    explicit TargetFileTypes(OptionsTarget &target) : target(target) {}
    std::string ReadFileTypes() override { return target.ReadText("FileTypes"); }
    void WriteFileTypes(const std::string &text) override { target.WriteText("FileTypes", text); }
    OptionsTarget &target;
};

} // namespace

void COptionsDlg::SaveFileBrowsing() {
    const COptionsFileType &page = *m_pFileTypePage;
    const int show_all = page.m_nShow == 0 ? 1 : 0;
    m_target.WriteInt("ShowAll", show_all);
    m_target.WriteInt("ShowHiddenFiles", page.m_bShowHidden);
    m_target.WriteText("FileTypes", page.m_strFileTypes);
    CBrowserSettings &settings = m_target.Settings();
    settings.m_showAll = show_all;
    settings.m_showHiddenFiles = page.m_bShowHidden;
    // Showing hidden files adds the single bit 0x80 to 0x60, giving 0xE0.
    settings.m_enumFlags = page.m_bShowHidden ? 0xE0 : 0x60;
    CFileTypeList &filter = m_target.FileTypeFilter();
    // The live filter is emptied before it is loaded, so types that are no longer ticked do not
    // linger.
    filter.RemoveAllTypes();
    if (show_all) {
        filter.LoadAllTypes();
    } else {
        // The adapter reads back the "FileTypes" text, so this must follow the WriteText call
        // above; otherwise the filter would load the previous choice.
        TargetFileTypes setting(m_target);
        filter.LoadFromSetting(setting);
    }
}

void COptionsDlg::SaveThumbnails() {
    const COptionsThumbnailsAdvanced &page = *m_pThumbnailsPage;
    CBrowserSettings &settings = m_target.Settings();
    // Each row ties a stored key to the live setting it belongs to by reference, so the loop
    // updates both from one value and they cannot drift apart.
    const struct {
        const char *key;
        int value;
        int &held;
    } keys[] = {
        {"DisplayToolTips", page.m_bDisplayToolTips, settings.m_displayToolTips},
        {"UseNativeThumbnails", page.m_bUseNativeThumbnails, settings.m_useNativeThumbnails},
        {"ZoomThumbnails", page.m_bZoomThumbnails, settings.m_zoomThumbnails},
        {"DisplayFileType", page.m_bDisplayFileType, settings.m_displayFileType}};
    for (const auto &k : keys) {
        m_target.WriteInt(k.key, k.value);
        k.held = k.value;
    }
    // With animation off the page count is saved as 1, whatever number the page still holds.
    // FillPages reads that 1 as "off".
    settings.m_numberThumbnailPages = page.m_bAnimate ? page.m_nMaxPages : 1;
    m_target.WriteInt("NumberThumbnailPages", settings.m_numberThumbnailPages);
}

void COptionsDlg::SaveSizes() {
    const COptionsThumbnails &page = *m_pSizesPage;
    ThumbnailSizes sizes;
    sizes.largeWidth = page.m_nLargeWidth, sizes.largeHeight = page.m_nLargeHeight;
    sizes.mediumWidth = page.m_nMediumWidth, sizes.mediumHeight = page.m_nMediumHeight;
    sizes.smallWidth = page.m_nSmallWidth, sizes.smallHeight = page.m_nSmallHeight;
    // The room the system leaves around an icon: with a spacing of 75 and an icon of 32 in both
    // directions, dx is 43 and dy is 45.
    const int dx = GetSystemMetrics(SM_CXICONSPACING) - GetSystemMetrics(SM_CXICON);
    const int dy = GetSystemMetrics(SM_CYICONSPACING) - GetSystemMetrics(SM_CYICON) + 2;
    ThumbnailCells cells;
    // All cells get the margin and dy, but only the small ones are widened by dx. With those
    // numbers a large size of 120 x 90 gives a cell of 128 x 143, and a small one of 48 x 48 gives
    // 99 x 101.
    cells.large = QSize(sizes.largeWidth + kCellMargin, sizes.largeHeight + kCellMargin + dy);
    cells.medium = QSize(sizes.mediumWidth + kCellMargin, sizes.mediumHeight + kCellMargin + dy);
    cells.small = QSize(sizes.smallWidth + kCellMargin + dx, sizes.smallHeight + kCellMargin + dy);
    m_target.SetThumbnailSizes(sizes, cells);
    const std::pair<const char *, int> keys[] = {
        {"LargeHeight", sizes.largeHeight},   {"LargeWidth", sizes.largeWidth},
        {"MediumHeight", sizes.mediumHeight}, {"MediumWidth", sizes.mediumWidth},
        {"SmallHeight", sizes.smallHeight},   {"SmallWidth", sizes.smallWidth}};
    for (const auto &[key, value] : keys)
        m_target.WriteInt(key, value);
    m_target.WriteInt("KeepAspectRatio", page.m_bKeepAspect);
}

void COptionsDlg::SaveViewer() {
    const COptionsViewer &page = *m_pViewerPage;
    CBrowserSettings &settings = m_target.Settings();
    // Works as the table in SaveThumbnails does: the stored key and the live setting receive the
    // same value in one pass.
    const struct {
        const char *key;
        int value;
        int &held;
    } keys[] = {{"InternalImageView", page.m_bUseViewer, settings.m_internalImageView},
                {"ViewerPosition", page.m_nStartupMode, settings.m_viewerPosition},
                {"ViewerTransparency", page.m_nTransparency, settings.m_viewerTransparency},
                {"ViewerZoomSmall", page.m_bEnlargeSmall, settings.m_viewerZoomSmall},
                {"ViewerStartPlaying", page.m_bStartPlaying, settings.m_viewerStartPlaying},
                {"ViewerLoop", page.m_bLoop, settings.m_viewerLoop},
                {"ViewerComposite", page.m_bComposite, settings.m_viewerComposite}};
    for (const auto &k : keys) {
        m_target.WriteInt(k.key, k.value);
        k.held = k.value;
    }
}

void COptionsDlg::SaveViewerAdvanced() {
    const COptionsViewerAdvanced &page = *m_pViewerAdvancedPage;
    CBrowserSettings &settings = m_target.Settings();
    m_target.WriteInt("UseColorProfile", page.m_bUseColorProfile);
    m_target.WriteText("ColorProfileRGB", page.m_strRGBProfile);
    m_target.WriteText("ColorProfileCMYK", page.m_strCMYKProfile);
    settings.m_useColorProfile = page.m_bUseColorProfile;
    settings.m_colorProfileRGB = page.m_strRGBProfile;
    settings.m_colorProfileCMYK = page.m_strCMYKProfile;
    // The profile names are stored even when profiles are off, so the choice is kept for later,
    // but the viewer's profiles are replaced only when they are in use.
    if (page.m_bUseColorProfile)
        m_target.ReplaceViewerProfiles(page.m_strRGBProfile, page.m_strCMYKProfile);
}

void COptionsDlg::SaveTemporaryFiles() {
    // The limit is set first because the steps below depend on it: the stored size is read back
    // from the target, and the trim comes after the new limit is known.
    m_target.SetCacheLimit(m_pTempFilesPage->m_nSizeMB);
    m_target.WriteText("Temporary Thumbnail Files", m_target.CacheFolder());
    m_target.WriteInt("Temporary Thumbnail Size", m_target.CacheLimit());
    m_target.TrimCache(true);
}

void InstallOptionsDialog() {
    BrowserApplicationHooks().showOptionsDialog = [] {
        // The target is declared before the dialog and so is destroyed after it, as the dialog's
        // reference requires. Each call of the hook makes a fresh pair.
        BrowserOptionsTarget target(theBrowserApp());
        COptionsDlg dialog(target);
        return dialog.ShowModal(OPTIONS_PAGE_FILE_BROWSING, 0);
    };
}
