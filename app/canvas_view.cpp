#include "app/canvas_view.h"

#include "app/merownd_doc.h"
#include "app/windows/cpr_win.h"

CMeroCanvasView::CMeroCanvasView(CMerowndDoc *document, QWidget *parent) : QWidget(parent) {
    record_ = document ? document->record : nullptr;
    if (!record_) return;
    record_->view = this;
    record_->activeView = this;
}
