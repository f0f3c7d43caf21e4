/*
 * Builds the dialog from template units and keeps the answer in text_, which starts as the given
 * text and follows the edit field.
 */
#include "input_dialog.h"

#include "dialog_layout.h"
#include "ftp_dialog_ids.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

CFtpInputDlg::CFtpInputDlg(QWidget *owner, const QString &title, const QString &prompt,
                           const QString &text)
    : QDialog(owner), edit_(new QLineEdit), text_(text) {
    setWindowTitle(title);
    DialogLayout layout(this, 201, 46);
    layout.place(new QLabel(prompt), id_input_prompt, 5, 10, 135, 10);
    layout.place(edit_, id_input_edit, 5, 24, 135, 15);
    edit_->setText(text);
    auto *ok = layout.place(new QPushButton(QStringLiteral("OK")), id_ok, 144, 7, 50, 14);
    auto *cancel =
        layout.place(new QPushButton(QStringLiteral("Cancel")), id_cancel, 144, 25, 50, 14);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Also fires when the field loses focus, for instance on the way to Cancel. Callers must
    // therefore go by the result of exec(), not by whether text() changed.
    connect(edit_, &QLineEdit::editingFinished, this, [this] { text_ = edit_->text(); });
    edit_->setFocus(Qt::OtherFocusReason);
}

// Copies the field once more, so text_ is current whichever way the dialog is accepted.
void CFtpInputDlg::accept() {
    text_ = edit_->text();
    QDialog::accept();
}
