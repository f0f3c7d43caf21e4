/*
 * Ties a text editor to its window record: the constructor takes font and read-only state from the
 * record, and OnChange reports a text change to the record's procedure.
 */
#include "app/edit_view.h"

#include "app/merownd_doc.h"
#include "app/windows/cpr_win.h"
#include "app/windows/window_messages.h"
#include "records/layout_box.h"

#include "engine/kelgen.h"
#include "platform/gui/fonts.h"

#include <QApplication>
#include <QPointer>

CMeroEditView::CMeroEditView(CMerowndDoc *document, QWidget *parent) : QPlainTextEdit(parent) {
    record_ = document ? document->record : nullptr;
    if (record_) {
        record_->view = this;
        if (record_->subtype == SUBTYPE_OUTPUT) setReadOnly(true);
        if (const Font *font = record_->layoutBox->font) setFont(font->qfont);
    }
    // Connected last, so the set-up above can't reach OnChange.
    connect(this, &QPlainTextEdit::textChanged, this, &CMeroEditView::OnChange);
}

void CMeroEditView::OnChange() {
    if (changed_notified_ || !record_) return;
    // Set before the procedure runs, so text it changes itself doesn't call it again.
    changed_notified_ = true;
    if (!record_->editProc) return;
    // The procedure may move the focus; the window that had it gets it back.
    QPointer<QWidget> focused = QApplication::focusWidget();
    SendWindowMessage(record_, 0, 0, record_->editProc, MESSAGE_NOTIFY, MUSYM, nullptr);
    if (focused) focused->setFocus();
}
