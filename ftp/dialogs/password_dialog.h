// The password prompt: the server's last message and a password field.
#pragma once

#include <QDialog>
#include <QString>

class QLineEdit;
class QPlainTextEdit;

class CFtpPasswordDlg : public QDialog {
public:
    CFtpPasswordDlg(QWidget *parent, const QString &server_message);
    QString password() const { return password_; }

    void accept() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QPlainTextEdit *message_;
    QLineEdit *password_edit_;
    QString password_;
};
