#include "app/printing/mero_printing_dialog.h"

#include "app/printing/mero_print.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

MeroPrintingDialog::MeroPrintingDialog(QWidget *parent) : QDialog(parent) {
    setModal(false);
    auto *layout = new QVBoxLayout(this);
    auto add_text = [&](int id, const QString &text) {
        auto *label = new QLabel(text, this);
        label->setObjectName(QString::number(id));
        label->setAlignment(Qt::AlignHCenter);
        layout->addWidget(label);
        return label;
    };
    layout->addWidget(new QLabel("Printing", this), 0, Qt::AlignHCenter);
    texts_[0] = add_text(STATUS_DOCUMENT_TEXT, QString());
    layout->addWidget(new QLabel("on the", this), 0, Qt::AlignHCenter);
    texts_[1] = add_text(STATUS_PRINTER_TEXT, QString());
    texts_[2] = add_text(STATUS_SPARE_TEXT, QString());
    texts_[3] = add_text(STATUS_PAGE_TEXT, QString());
    auto *cancel = new QPushButton("Cancel", this);
    cancel->setObjectName("2");
    connect(cancel, &QPushButton::clicked, this, &MeroPrintingDialog::OnCancel);
    layout->addWidget(cancel, 0, Qt::AlignHCenter);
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
