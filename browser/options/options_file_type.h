// The page "File Browsing": all files or only the ticked file types, and hidden files.
#pragma once

#include "browser/options/prefs_dialog.h"
#include "browser/views/file_types.h"

#include <string>

class COptionsDlg;
class QCheckBox;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class QTreeWidgetItem;

class COptionsFileType : public CSAPrefsSubDlg {
public:
    explicit COptionsFileType(COptionsDlg *owner);

    bool UpdateData(bool save) override;
    int ValidatePage() override;
    int ShowPageHelp() override;

    int m_nShow = 0; // 0 all files, 1 only the ticked types
    int m_bShowHidden = 0;
    std::string m_strFileTypes;

    QTreeWidget *Tree() const { return m_tree; }

protected:
    void OnInitDialog() override;

private:
    void EnableTree(bool enable);
    void OnItemChanged(QTreeWidgetItem *item);
    void OnDefaultSettings();

    COptionsDlg *m_pOwner;
    QTreeWidget *m_tree = nullptr;
    QRadioButton *m_btnAll = nullptr, *m_btnOnly = nullptr;
    QCheckBox *m_btnHidden = nullptr;
    QPushButton *m_btnSelectAll = nullptr, *m_btnClearAll = nullptr;
    CFileTypeList m_fileTypes;
    bool m_syncing = false;
};
