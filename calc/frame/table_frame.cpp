// A floating frame tells the window's event procedure its new size or place, then writes
// them to the canvas object that shows the field.
#include "calc/frame/table_frame.h"

#include "calc/frame/calc_view_maker.h"
#include "calc/sheet/calc_view_seam.h"
#include "calc/sheet/table_doc.h"

#include "app/windows/cpr_win.h"
#include "canvas/editing_seams.h"
#include "canvas/graphic_types.h"
#include "canvas/object_geometry.h"
#include "engine/kelgen.h"
#include "engine/runscript.h"
#include "engine/script_values.h"
#include "engine/symbol_types.h"
#include "platform/gui/ansi_text.h"
#include "platform/gui/window_handles.h"
#include "records/cpr_field.h"
#include "records/gpk_records.h"

#include <QMouseEvent>
#include <QResizeEvent>
#include <QSizeGrip>

namespace {
// Hosts a calc sheet's view in a child widget and keeps view, document and field in step.
// CreateCalcFrame builds the frame for a field that has a document; the constructor makes the view
// and attaches it to that document, and the destructor detaches it unless ForgetDocument came
// first. Qt's resize and move events then drive the rest: the view is stretched over the frame,
// and for a floating field the script is called before the canvas object changes.
bool is_floating(const CPR_FIELD *field) {
    return field && (field->style & FIELD_STYLE_FLOATING);
}

// The window's event procedure with the window's event block, the event and two ints, and
// the canvas object's definition in the sixth word.
void call_window_procedure(CPR_FIELD *field, const char *event, int a, int b) {
    CPR_WIN *window = field->window;
    if (!window || !window->messageProc) return;
    Symbol *procedure = find_variable(window->messageProc);
    if (value_type(procedure) != KIND_FUNCTION) return;
    Symbol *words[10];
    for (int i = 0; i < 10; ++i)
        words[i] = window->eventArgs[i] ? copy_if_temporary(window->eventArgs[i]) : MUSYM;
    // Words 0 to 3 and 5 are filled anew below, so their copies are freed first; words 4 and 6 to
    // 9 go to the script as the event block holds them.
    for (int i : {0, 1, 2, 3, 5})
        free_value(words[i]);
    words[0] = window->scriptObject ? window->scriptObject : MUSYM;
    words[1] = make_char(event);
    words[2] = make_int(a);
    words[3] = make_int(b);
    words[5] = field->canvasObject->definition ? field->canvasObject->definition : MUSYM;
    Symbol *answer =
        CallScriptProcedure(10, procedure, words[0], words[1], words[2], words[3], words[4],
                            words[5], words[6], words[7], words[8], words[9]);
    free_value(answer);
}

// Changes just the first matching slot; an object without that slot is left as it is, and none is
// added.
void replace_slot_value(Symbol *object, const char *slot, int n) {
    std::vector<SlotPacket *> packets = matching_slot_packets(object, slot);
    if (!packets.empty()) packets.front()->value = make_constant(TYPE_INT, n, 0, nullptr);
}
} // namespace

CTable::CTable(CTableDoc *document, CPR_FIELD *field, QWidget *parent)
    : QWidget(parent), document_(document), field_(field) {
    if (is_floating(field)) {
        setWindowFlags(Qt::SubWindow);
        if (field->caption) setWindowTitle(ansi_to_qstring(KelOUT(field->caption.get())));
        auto *grip = new QSizeGrip(this);
        grip->resize(grip->sizeHint());
    }
    OnCreateClient();
    // The parent is watched only if the sheet is fitted at construction; eventFilter tests the
    // switch again at each resize.
    if (document_ && document_->fit && parent) parent->installEventFilter(this);
}

bool CTable::eventFilter(QObject *watched, QEvent *event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize && document_ &&
        document_->fit) {
        // Qt sends the resize event after the parent's geometry has changed, so its rectangle
        // already has the new size. The event is not consumed and still reaches the parent.
        resize(parentWidget()->rect().size());
        document_->RepaintView();
    }
    return QWidget::eventFilter(watched, event);
}

CTable::~CTable() {
    // Runs before the QWidget destructor deletes the child widgets, so the document lets go of the
    // view first.
    if (document_) document_->DetachView();
}

void CTable::ForgetDocument() {
    // A null document makes the destructor skip DetachView and the event handlers skip the sheet.
    document_ = nullptr;
}

void CTable::OnCreateClient() {
    view_ = MakeCalcView(document_, this);
    viewWidget_ = view_ ? view_->ViewWidget() : nullptr;
    if (viewWidget_) {
        // The grid is a window of its own, which the window under the pointer names.
        handle_for_widget(viewWidget_);
        viewWidget_->show();
    }
    if (document_) document_->AttachView(view_);
}

void CTable::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    const int width = event->size().width(), height = event->size().height();
    if (viewWidget_) viewWidget_->setGeometry(0, 0, width, height);
    if (auto *grip = findChild<QSizeGrip *>()) {
        grip->move(width - grip->width(), height - grip->height());
        // The grip was created before the view, so it must be raised to stay reachable above it.
        grip->raise();
    }
    if (view_ && document_) view_->RepaintAll();
    GpkObject *object = field_ ? field_->canvasObject : nullptr;
    if (!is_floating(field_) || !object) return;
    const QRect frame = frameGeometry();
    // An unchanged size ends here, so the script is not called again for a size the object already
    // holds.
    if (frame.width() == object->w && frame.height() == object->h) return;
    call_window_procedure(field_, "resize", frame.width(), frame.height());
    object->w = frame.width();
    object->h = frame.height();
    if (IsFieldType(object->type) && object->definition) {
        replace_slot_value(object->definition, "width", object->w);
        replace_slot_value(object->definition, "depth", object->h);
    }
}

void CTable::moveEvent(QMoveEvent *event) {
    QWidget::moveEvent(event);
    GpkObject *object = field_ ? field_->canvasObject : nullptr;
    // The toolkit also reports a sizing that kept the place; only a new place is a move.
    if (is_floating(field_) && object && event->pos() != event->oldPos()) {
        const QPoint place = pos();
        call_window_procedure(field_, "move", place.x(), place.y());
        CPR_WIN *window = field_->window;
        const int x = window ? window->UnscaleX(place.x()) : place.x();
        const int y = window ? window->UnscaleY(place.y()) : place.y();
        // The script gets the raw place, while the object is shifted by the difference in unscaled
        // units: from x 40 to an unscaled 55 it moves by 15.
        if (x != object->x || y != object->y)
            MoveObjectBy(window, object, x - object->x, y - object->y);
    }
    update();
}

void CTable::mousePressEvent(QMouseEvent *event) {
    // A nonzero answer from the context event consumes the press; otherwise it gets Qt's normal
    // handling.
    if (event->button() == Qt::RightButton &&
        SendContextEvent(this, nullptr, field_, 0, event->position().toPoint()))
        return;
    QWidget::mousePressEvent(event);
}

int CreateCalcFrame(CPR_FIELD *field, QWidget *parent, int x, int y, int width) {
    CTableDoc *document = CalcDocumentOf(field);
    if (!document || !parent) return 0;
    auto *frame = new CTable(document, field, parent);
    QRect place;
    if (document->fit) {
        place = parent->rect();
    } else {
        std::int32_t r[4] = {};
        if (field->box) field->box->GetRect(r);
        // The height is bottom minus top of the placement record: 20 and 140 give 120. Without a
        // record it is 0.
        place = QRect(x, y, width, r[3] - r[1]);
    }
    // The frame is still hidden, so Qt holds back the resize and move events until it is shown,
    // when the field already has its control.
    frame->setGeometry(place);
    field->control = frame;
    if (!field->hidden) frame->show();
    return 1;
}
