// The page "Fennrow Viewer": whether the viewer is used, how it starts, how it shows
// transparency, enlarging small images and the playback of animations and video.
#pragma once

#include "browser/options/prefs_dialog.h"

class COptionsDlg;
class QCheckBox;
class QComboBox;

class COptionsViewer : public CSAPrefsSubDlg {
public:
    explicit COptionsViewer(COptionsDlg *owner);

    bool UpdateData(bool save) override;
    int ValidatePage() override;
    int ShowPageHelp() override;

    int m_bUseViewer = 0;
    int m_nStartupMode = -1;
    int m_nTransparency = -1;
    int m_bEnlargeSmall = 1;
    int m_bStartPlaying = 1;
    int m_bLoop = 1;
    int m_bComposite = 1;

protected:
    void OnInitDialog() override;

private:
    void OnDefaultSettings();

    COptionsDlg *m_pOwner;
    QCheckBox *m_btnUseViewer = nullptr, *m_btnEnlarge = nullptr, *m_btnPlay = nullptr;
    QCheckBox *m_btnLoop = nullptr, *m_btnComposite = nullptr;
    QComboBox *m_listStartup = nullptr, *m_listTransparency = nullptr;
};
