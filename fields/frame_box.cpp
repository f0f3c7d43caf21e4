#include "fields/frame_box.h"

#include "records/cpr_field.h"
#include "records/gpk_records.h"
#include "records/window_record.h"

#include "app/windows/cpr_win.h"
#include "app/windows/window_messages.h"
#include "canvas/editing_seams.h"
#include "canvas/graphic_types.h"
#include "canvas/object_geometry.h"
#include "engine/kelgen.h"
#include "engine/symbol_types.h"
#include "platform/gui/ansi_text.h"
#include "platform/gui/controls.h"
#include "platform/gui/message_ids.h"
#include "platform/gui/scroll_view.h"

#include <QWidget>

namespace {

// The list's field when it is shown on a canvas.
CPR_FIELD *framed_canvas_field(FramedList *list) {
    CPR_FIELD *field = list ? list->ListField() : nullptr;
    return field && field->canvasObject && field->window ? field : nullptr;
}

QPoint parent_scroll_position(QWidget *frame) {
    auto *view = dynamic_cast<ScrollView *>(frame ? frame->parentWidget() : nullptr);
    return view ? view->scrollPosition() : QPoint();
}

// A definition's own slot, not one it inherits, takes the shared integer.
void replace_own_int_slot(Symbol *definition, const char *name, int n) {
    if (!definition || count_slots(definition, name) == 0) return;
    ReplaceSlot(definition, name, make_constant(TYPE_INT, n, 0, nullptr), YESSYM, MUSYM);
}
} // namespace

bool CFrameBox::Create(const char *caption, const QRect &rect, QWidget *parent) {
    QString title = ansi_to_qstring(KelOUT(caption ? caption : ""));
    window_ = CreateControl(BUTTON_CLASS, WS_CHILD | WS_VISIBLE | BS_GROUPBOX, title, rect,
                            handle_for_widget(parent), 0);
    if (!window_) return false;
    widget_ = widget_of(window_);
    setParent(widget_);
    super_ = SetWindowProc(window_, FrameProcedure);
    return true;
}

CFrameBox *CFrameBox::Of(const QWidget *widget) {
    if (!widget) return nullptr;
    for (QObject *child : widget->children())
        if (auto *frame = dynamic_cast<CFrameBox *>(child)) return frame;
    return nullptr;
}

LResult CFrameBox::FrameProcedure(WindowHandle window, MessageId message, WParam wparam,
                                  LParam lparam) {
    CFrameBox *frame = Of(widget_of(window));
    if (!frame) return DefWindowProc(window, message, wparam, lparam);
    auto base = [&] {
        return frame->super_ ? CallWindowProc(frame->super_, window, message, wparam, lparam)
                             : DefWindowProc(window, message, wparam, lparam);
    };
    switch (message) {
    case WM_MOVE: {
        frame->Moved(GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam));
        LResult result = base();
        frame->widget_->update();
        return result;
    }
    case WM_SIZE: {
        LResult result = base();
        frame->Resized(LOWORD(lparam), HIWORD(lparam));
        return result;
    }
    case WM_RBUTTONDOWN: {
        CPR_FIELD *field = frame->list_ ? frame->list_->ListField() : nullptr;
        QPoint at(GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam));
        if (field && SendContextEvent(frame->widget_, field->window, field, unsigned(wparam), at))
            return 0;
        return base();
    }
    default:
        return base();
    }
}

void CFrameBox::TellBinding(const char *event, int a, int b) {
    CPR_FIELD *field = framed_canvas_field(list_);
    const char *name = field ? field->window->mouseBindings[0].function : nullptr;
    if (!name || !*name) return;
    Symbol *function = find_variable(name);
    if (function == nil_symbol() || function->kind != KIND_FUNCTION) return;
    Symbol *what = make_char(event);
    Symbol *answer =
        CallWithEventArgs(field->window, function, a, b, what, field->canvasObject->definition);
    free_value(what);
    if (answer) free_value(answer);
}

void CFrameBox::Moved(int x, int y) {
    if (CPR_FIELD *field = framed_canvas_field(list_)) {
        TellBinding("move", x, y);
        const QPoint scrolled = parent_scroll_position(widget_);
        GpkObject *object = field->canvasObject;
        const int dx = field->window->UnscaleX(x + scrolled.x()) - object->x;
        const int dy = field->window->UnscaleY(y + scrolled.y()) - object->y;
        if (dx || dy) MoveObjectBy(field->window, object, dx, dy);
    }
    if (list_) list_->RerouteLinks();
}

void CFrameBox::Resized(int width, int height) {
    if (!list_) return;
    list_->FillFrame(QRect(0, 0, width, height));
    if (CPR_FIELD *field = framed_canvas_field(list_)) {
        TellBinding("resize", width, height);
        GpkObject *object = field->canvasObject;
        object->dev_w = width;
        object->dev_h = height;
        if (IsFieldType(object->type)) {
            replace_own_int_slot(object->definition, "width", width);
            replace_own_int_slot(object->definition, "depth", height);
        }
    }
    list_->RerouteLinks();
}
