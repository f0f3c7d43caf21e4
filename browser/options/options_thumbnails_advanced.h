// The page "Thumbnails": tooltips, stretching, native thumbnails, the file-type overlay and
// animated thumbnails with their page limit.
#pragma once

#include "browser/options/prefs_dialog.h"

class COptionsDlg;
class NumberField;
class QCheckBox;
class QLabel;

class COptionsThumbnailsAdvanced : public CSAPrefsSubDlg {
public:
    // The owner is used without a null check when a page is refused or help is shown, so it must
    // be valid then.
    explicit COptionsThumbnailsAdvanced(COptionsDlg *owner);

    bool UpdateData(bool save) override;
    int ValidatePage() override;
    int ShowPageHelp() override;

    // The upper limit; the lower one, 2, is in the source file.
    static constexpr int MAX_PAGES = 50;

    // Flags are saved as 0 or 1, and any value other than 0 loads as ticked.
    int m_bDisplayToolTips = 0;
    int m_bZoomThumbnails = 0;
    int m_bUseNativeThumbnails = 0;
    int m_bAnimate = 0;
    int m_nMaxPages = 10;
    int m_bDisplayFileType = 0;

    // Null until OnInitDialog has created the controls.
    NumberField *PageCount() const { return m_editPages; }

protected:
    void OnInitDialog() override;

private:
    void EnablePageCount(bool enable);
    void OnDefaultSettings();

    COptionsDlg *m_pOwner;
    QCheckBox *m_btnZoom = nullptr, *m_btnFileType = nullptr, *m_btnNative = nullptr;
    QCheckBox *m_btnToolTips = nullptr, *m_btnAnimate = nullptr;
    NumberField *m_editPages = nullptr;
    QLabel *m_lblPages = nullptr;
};
