#include "fields/in_place_edit.h"

#include "app/windows/cpr_win.h"
#include "fields/field_control.h"
#include "fields/text_edit.h"
#include "records/cpr_field.h"
#include "records/gpk_records.h"

#include "app/merownd_app.h"

#include <QWidget>

namespace {

// The control dies at the application's next idle pass; without an application it goes when
// the event loop next runs.
void retire_editor(QWidget *editor) {
    editor->hide();
    if (CMerowndApp *app = CMerowndApp::instance())
        app->DeferDelete(editor);
    else
        editor->deleteLater();
}
} // namespace

void EndInPlaceEdit(GpkObject *object) {
    CPR_FIELD *f = object ? object->control : nullptr;
    if (!f || !f->control) return;
    FieldControl *editor = FieldControl::Of(f->control);
    if (auto *text = dynamic_cast<CTextEdit *>(editor)) text->StoreText();
    if (!f->window || f->window->kind != WINDOW_CANVAS) return;
    if (editor) editor->Forget();
    retire_editor(f->control);
    f->control = nullptr;
    f->inPlaceEditState = 0;
    f->RedrawDrawnField();
}
