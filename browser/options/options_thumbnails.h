// The page "Thumbnail Sizes": width and height of the small, medium and large thumbnails, one
// size in the fields at a time, with an option that keeps width and height in proportion.
#pragma once

#include "browser/options/prefs_dialog.h"

class COptionsDlg;
class COptionsThumbnailsPreview;
class NumberField;
class QCheckBox;
class QComboBox;
class QSlider;

class COptionsThumbnails : public CSAPrefsSubDlg {
public:
    explicit COptionsThumbnails(COptionsDlg *owner);

    bool UpdateData(bool save) override;
    int ValidatePage() override;
    int ShowPageHelp() override;

    static constexpr int MIN_SIZE = 32, MAX_WIDTH = 320, MAX_HEIGHT = 240;
    enum { SIZE_SMALL = 0, SIZE_MEDIUM = 1, SIZE_LARGE = 2 };
    // The system's large-icon size, the small size's default.
    static int SystemIconWidth();
    static int SystemIconHeight();

    int m_nLargeWidth = 144, m_nLargeHeight = 108;
    int m_nMediumWidth = 96, m_nMediumHeight = 72;
    int m_nSmallWidth, m_nSmallHeight;
    int m_nWidth = 0, m_nHeight = 0;
    int m_bKeepAspect = 0;
    int m_nHeightPos = 0, m_nWidthPos = 0;
    int m_nSizeChoice = -1;
    float m_fAspect = 1.0f;

    NumberField *WidthField() const { return m_editWidth; }
    NumberField *HeightField() const { return m_editHeight; }
    QComboBox *SizeList() const { return m_listSize; }
    QSlider *WidthSlider() const { return m_sliderWidth; }
    COptionsThumbnailsPreview *Preview() const { return m_preview; }

protected:
    void OnInitDialog() override;

private:
    void TakeValues();
    void PutValues();
    void OnHeightChanged();
    void OnWidthChanged();
    void OnSizeChoice();
    void OnAspectClicked();
    void OnDefaultSettings();
    void StoreSize(int choice);
    void LoadSize(int choice);
    void ShowPreview();

    COptionsDlg *m_pOwner;
    COptionsThumbnailsPreview *m_preview = nullptr;
    NumberField *m_editHeight = nullptr, *m_editWidth = nullptr;
    QCheckBox *m_btnAspect = nullptr;
    QSlider *m_sliderHeight = nullptr, *m_sliderWidth = nullptr;
    QComboBox *m_listSize = nullptr;
    int m_bUpdating = 0;
};
