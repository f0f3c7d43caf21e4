// "Add Favorite": a folder named as a new favorite, put into a favorite folder. The opener sets
// the target with SetPathText and the name in m_displayName before showing it; OK writes the
// favorite's file whole, or keeps the dialog open with a message.
#pragma once

#include <QDialog>
#include <QString>

#include <string>

class CFavorites;
class QCheckBox;
class QLabel;
class QLineEdit;
class QTreeWidget;

class DlgAddFavorite : public QDialog {
public:
    static constexpr int DIALOG_ID = 182;
    static constexpr int HELP_CONTEXT = 7;

    // `initialLocation`: a file path below the favorites folder whose folder is preselected.
    DlgAddFavorite(CFavorites *favorites, std::string initialLocation, QWidget *parent);

    void SetPathText(const std::string &path);
    // Runs once, when the dialog first shows.
    void OnInitDialog();
    void OnBrowse();
    void OnNewFolder();
    void accept() override;

    QTreeWidget *Tree() const { return m_tree; }

    QString m_displayName;
    int m_onToolbar = 0;
    std::string m_path;
    std::string m_initialLocation;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void UpdateData(bool fromControls);

    CFavorites *m_favorites;
    QLabel *m_pathLabel;
    QLabel *m_folderLabel;
    QLineEdit *m_nameEdit;
    QCheckBox *m_toolbarCheck;
    QTreeWidget *m_tree;
    bool m_initialised = false;
};
