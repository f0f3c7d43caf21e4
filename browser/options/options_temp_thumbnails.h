// The page "Temporary Files": how much the thumbnail cache uses and where it lies, its size
// limit in MB, and moving and emptying it. Moving and emptying happen at once; the limit on OK.
#pragma once

#include "browser/options/prefs_dialog.h"

#include <string>

class COptionsDlg;
class NumberField;
class QLabel;
class QSlider;

class COptionsTempThumbnails : public CSAPrefsSubDlg {
public:
    explicit COptionsTempThumbnails(COptionsDlg *owner);

    bool UpdateData(bool save) override;
    int ValidatePage() override;
    int ShowPageHelp() override;

    QString m_strUsage;
    std::string m_strLocation; // the folder that holds the cache's own folder, ending in "/"
    int m_nSizeMB = 0;
    int m_nSliderPos = 0;

    NumberField *SizeField() const { return m_editSize; }
    QSlider *SizeSlider() const { return m_sliderSize; }

protected:
    void OnInitDialog() override;

private:
    int UpperBound();
    void SetBound(int bound);
    void OnSliderMoved(int position);
    void OnSizeEdited();
    void OnMoveFolder();
    void OnDeleteFiles();
    void OnDefaultSettings();

    COptionsDlg *m_pOwner;
    NumberField *m_editSize = nullptr;
    QSlider *m_sliderSize = nullptr;
    QLabel *m_lblUsage = nullptr, *m_lblLocation = nullptr;
    int m_bUpdating = 0;
};
