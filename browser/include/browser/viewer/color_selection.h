// The "Color Snapshot" window of the viewer's colour tool: a read-only rich text list of the
// colours taken, each entry written after the one before, the caret left at the end.
#pragma once

#include "browser/tags/rich_edit_processing.h"

#include <QDialog>

class QTextEdit;

class CColorSelection : public QDialog, public CRichEditProcessing {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 465;
    static constexpr int kRichEditId = 1747;
    static constexpr int kMinWidth = 300;
    static constexpr int kMinHeight = 200;

    explicit CColorSelection(QWidget *parent);
    QTextEdit *GetRichEditCtrl() override { return m_richEdit; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QTextEdit *m_richEdit;
};
