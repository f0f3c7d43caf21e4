#include "fields/field_drag_canvas.h"

#include "records/cpr_field.h"
#include "records/gpk_records.h"

#include "app/windows/cpr_win.h"
#include "app/windows/window_list.h"
#include "canvas/window_events.h"
#include "engine/kelgen.h"
#include "engine/script_values.h"
#include "platform/gui/draw_context.h"
#include "platform/gui/message_ids.h"

#include <QWidget>

#include <utility>

CPR_WIN *DragCanvasOfView(QWidget *widget) {
    if (!widget) return nullptr;
    for (WindowListNode *node = WindowListHead; node; node = node->next) {
        CPR_WIN *record = node->record;
        if (!record || record->closed || record->kind != WINDOW_CANVAS) continue;
        if (record->view == widget || record->activeView == widget) return record;
    }
    return nullptr;
}

QPoint DragPagePoint(CPR_WIN *window, QWidget *view, QPoint screen) {
    QPoint client = view->mapFromGlobal(screen);
    if (DrawContext *dc = window->GetDrawDC()) client = dc->dpToLp(client);
    window->ReleaseDrawDC();
    return client;
}

Symbol *DraggedFieldObject(const CPR_FIELD *field) {
    if (field->canvasObject && !is_no_value(field->canvasObject->definition))
        return field->canvasObject->definition;
    return field->object ? field->object : MUSYM;
}

int SendFieldDragEvent(CPR_WIN *window, QWidget *view, QWidget *source, const CPR_FIELD *field,
                       QPoint page, bool drop, int *asks) {
    EventPoint point{page.x(), page.y()};
    // The area the script is told of is the view the field is over.
    QWidget *active = std::exchange(window->activeView, view);
    const int answer =
        DispatchWindowEvent(view, window, source, drop ? WM_LBUTTONUP : WM_MOUSEMOVE, &point,
                            drop ? "drop" : "drag", DraggedFieldObject(field), asks);
    window->activeView = active;
    return answer;
}

void SendFieldDragLeave(CPR_WIN *window, QWidget *view, QWidget *source, QPoint page) {
    EventPoint point{page.x(), page.y()};
    int asks = 0;
    DispatchWindowEvent(view, window, source, 0, &point, "", MUSYM, &asks);
}
