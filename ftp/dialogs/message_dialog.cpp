/*
 * Lays out a caption, the text field and one button; the text is converted to plain line feeds and
 * long lines scroll sideways instead of wrapping.
 */
#include "message_dialog.h"

#include "dialog_layout.h"
#include "ftp_dialog_ids.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

CFtpMessageDlg::CFtpMessageDlg(QWidget *parent, const QString &message) : QDialog(parent) {
    setWindowTitle(QString("Information"));
    DialogLayout layout(this, 260, 150);
    layout.place(new QLabel(QString("The last message from the server is:")), 0, 7, 7, 246, 8);
    auto *text = layout.place(new QPlainTextEdit, id_message_text, 7, 17, 246, 104);
    text->setReadOnly(true);
    text->setLineWrapMode(QPlainTextEdit::NoWrap);
    text->setPlainText(QString(message).replace("\r\n", "\n"));
    // Carries the cancel id and rejects, so closing by button gives the same result as Escape.
    auto *close = layout.place(new QPushButton(QString("&Close")), id_cancel, 105, 129, 50, 14);
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
}
