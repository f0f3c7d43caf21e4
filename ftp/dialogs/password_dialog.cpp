/*
 * Shows the server's message above a masked field and copies the field to password_ only on
 * acceptance, so password() stays empty after a first run that was cancelled.
 */
#include "password_dialog.h"

#include "dialog_layout.h"
#include "ftp_dialog_ids.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

CFtpPasswordDlg::CFtpPasswordDlg(QWidget *parent, const QString &server_message)
    : QDialog(parent), message_(new QPlainTextEdit), password_edit_(new QLineEdit) {
    setWindowTitle(QString("User Password"));
    DialogLayout layout(this, 200, 136);
    layout.place(new QLabel(QString("The last message from the server is:")), 0, 7, 7, 186, 8);
    layout.place(message_, id_password_message, 7, 17, 186, 60);
    message_->setReadOnly(true);
    message_->setPlainText(QString(server_message).replace("\r\n", "\n"));
    layout.place(new QLabel(QString("and the password is required:")), 0, 7, 82, 186, 8);
    layout.place(password_edit_, id_password_edit, 7, 92, 186, 12);
    password_edit_->setEchoMode(QLineEdit::Password);
    auto *ok = layout.place(new QPushButton(QString("OK")), id_ok, 43, 115, 50, 14);
    auto *cancel = layout.place(new QPushButton(QString("Cancel")), id_cancel, 107, 115, 50, 14);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    setTabOrder(password_edit_, ok);
    setTabOrder(ok, cancel);
}

// Each showing starts with an empty field, so text typed earlier is not offered again. The focus
// is set here because the message field could otherwise hold it and take the first keys.
void CFtpPasswordDlg::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    password_edit_->clear();
    password_edit_->setFocus(Qt::OtherFocusReason);
}

// The copy must come before the base call, which ends exec() and lets the caller read password().
void CFtpPasswordDlg::accept() {
    password_ = password_edit_->text();
    QDialog::accept();
}
