/*
 * Releases what a field record holds and cuts the links that lead to it; the memory of the record
 * itself is not freed here.
 */
#include "fields/field_record.h"

#include "fields/attach_table.h"
#include "fields/field_attributes.h"
#include "fields/field_documents.h"
#include "records/cpr_field.h"
#include "records/field_type_codes.h"
#include "records/gpk_records.h"

#include "platform/gui/window.h"
#include "platform/gui/window_handles.h"

#include <QWidget>

#include <utility>

void DestroyFieldWindow(QWidget *&window) {
    // The caller's pointer is cleared before the window goes, so code that runs during the
    // destruction already finds null.
    QWidget *gone = std::exchange(window, nullptr);
    if (!gone) return;
    if (WindowHandle handle = handle_of(gone))
        DestroyWindow(handle);
    else
        delete gone;
}

void DeleteField(CPR_FIELD *field) {
    if (!field) return;
    DetachFieldFromAll(field);
    if (field->type == FIELD_CHART) FreeFieldChart(field);
    if (field->type == FIELD_CALC) FreeFieldCalc(field);
    field->box.reset();
    DestroyFieldWindow(field->captionControl);
    DeleteFieldMenu(field);
    // The back link is cleared only while it still names this field, since the object may by now
    // show another one.
    if (field->canvasObject && field->canvasObject->control == field)
        field->canvasObject->control = nullptr;
    field->canvasObject = nullptr;
}
