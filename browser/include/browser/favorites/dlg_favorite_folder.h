// "New Folder": the name of a new favorite folder, trimmed of spaces; OK refuses an empty name
// and one holding any of / \ : * ? " < > |.
#pragma once

#include <QDialog>
#include <QString>

class QLineEdit;

class CDlgFavoriteFolder : public QDialog {
public:
    static constexpr int DIALOG_ID = 183;
    static constexpr int HELP_CONTEXT = 7;

    explicit CDlgFavoriteFolder(QWidget *parent);
    void accept() override;
    QLineEdit *NameEdit() const { return m_edit; }

    QString m_name;

private:
    QLineEdit *m_edit;
};
