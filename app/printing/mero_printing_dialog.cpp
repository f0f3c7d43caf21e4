/*
 * Fills a non-modal printing status dialog from a template and keeps pointers to its four text
 * labels, which the setters write and Text reads. Cancel only raises the shared PrintAbortFlag and
 * hides the dialog; the print loops test that flag themselves.
 */
#include "app/printing/mero_printing_dialog.h"

#include "app/printing/mero_print.h"
#include "platform/gui/message_ids.h"
#include "platform/gui/resource_packs.h"
#include "platform/gui/template_layout.h"

#include <QLabel>
#include <QPushButton>

MeroPrintingDialog::MeroPrintingDialog(QWidget *parent) : QDialog(parent) {
    setModal(false);
    lay_out_from_template(this, load_pack_dialog_layout(LANGUAGE_MODULE, PRINTING_STATUS_DIALOG));
    // The four label ids must be consecutive from STATUS_DOCUMENT_TEXT, because Text also turns an
    // id into an index by subtraction.
    for (int i = 0; i < 4; ++i)
        texts_[i] = template_control<QLabel>(this, STATUS_DOCUMENT_TEXT + i);
    connect(template_control<QPushButton>(this, IDCANCEL), &QPushButton::clicked, this,
            &MeroPrintingDialog::OnCancel);
}

void MeroPrintingDialog::SetTexts(const QString &document, const QString &printer) {
    texts_[0]->setText(document);
    texts_[1]->setText(printer);
}

void MeroPrintingDialog::SetPageLine(const QString &line) {
    texts_[3]->setText(line);
}

QString MeroPrintingDialog::Text(int id) const {
    const int index = id - STATUS_DOCUMENT_TEXT;
    return index >= 0 && index < 4 ? texts_[index]->text() : QString();
}

void MeroPrintingDialog::OnCancel() {
    PrintAbortFlag = 1;
    hide();
}
