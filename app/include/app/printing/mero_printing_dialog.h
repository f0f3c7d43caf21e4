// The printing status dialog: the document's name, the printer and the page being printed,
// with Cancel, which sets the print abort flag. Always modeless; made visible by the job.
#pragma once

#include <QDialog>
#include <QString>

class QLabel;

// Ids of the dialog's texts and its button, as the dialog resource numbers them.
constexpr int STATUS_DOCUMENT_TEXT = 201;
constexpr int STATUS_PRINTER_TEXT = 202;
constexpr int STATUS_SPARE_TEXT = 203;
constexpr int STATUS_PAGE_TEXT = 204;

class MeroPrintingDialog : public QDialog {
public:
    explicit MeroPrintingDialog(QWidget *parent);

    void SetTexts(const QString &document, const QString &printer);
    void SetPageLine(const QString &line);
    // The text of an id (201 to 204), or an empty text.
    QString Text(int id) const;
    void OnCancel();

protected:
    void reject() override { OnCancel(); }

private:
    QLabel *texts_[4] = {};
};
