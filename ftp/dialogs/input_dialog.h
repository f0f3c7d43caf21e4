// The one-line input dialog that asks for a new name.
#pragma once

#include <QDialog>
#include <QString>

class QLineEdit;

class CFtpInputDlg : public QDialog {
public:
    CFtpInputDlg(QWidget *owner, const QString &title, const QString &prompt, const QString &text);
    QString text() const { return text_; }

    void accept() override;

private:
    QLineEdit *edit_;
    QString text_;
};
