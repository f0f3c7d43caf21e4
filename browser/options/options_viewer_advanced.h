// The page "Advanced" below the viewer's: the RGB and CMYK colour profiles of the viewer's
// colour picker. While shown, a path in the user's documents folder starts with that folder's
// name; the members hold real paths again once the page is checked.
#pragma once

#include "browser/options/prefs_dialog.h"

#include <string>

class COptionsDlg;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class COptionsViewerAdvanced : public CSAPrefsSubDlg {
public:
    explicit COptionsViewerAdvanced(COptionsDlg *owner);

    bool UpdateData(bool save) override;
    int ValidatePage() override;
    int ShowPageHelp() override;

    int m_bUseColorProfile = 0;
    std::string m_strRGBProfile;
    std::string m_strCMYKProfile;

    QLineEdit *RGBEdit() const { return m_editRGB; }
    QLineEdit *CMYKEdit() const { return m_editCMYK; }
    QCheckBox *UseICMBox() const { return m_btnUseICM; }

protected:
    void OnInitDialog() override;

private:
    void EnableProfiles(bool enable);
    void Browse(std::string &path);
    int Refuse(std::uint32_t message, QLineEdit *field);

    COptionsDlg *m_pOwner;
    QLineEdit *m_editRGB = nullptr, *m_editCMYK = nullptr;
    QLabel *m_lblRGB = nullptr, *m_lblCMYK = nullptr;
    QCheckBox *m_btnUseICM = nullptr;
    QPushButton *m_btnBrowseRGB = nullptr, *m_btnBrowseCMYK = nullptr;
};
