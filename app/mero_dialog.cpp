/*
 * Drives a script dialog through a CMeroDialog object that lives as a child of the dialog widget.
 * Procedure finds that object with Of and passes on cancel, close, destroy and mouse messages,
 * while painting arrives through the event filter and draws the window's page by way of an image.
 * Work on the fields goes through one table of hooks, shared by all dialogs, whose gaps are filled
 * whenever it is set. OnInitDialog should run once the fields' controls exist, because fitting and
 * colouring skip a field without one.
 */
#include "app/mero_dialog.h"

#include "app/canvas_view_services.h"
#include "app/merownd_app.h"
#include "app/windows/cpr_win.h"
#include "app/windows/window_commands.h"
#include "app/windows/window_messages.h"
#include "platform/base/hook_defaults.h"
#include "records/cpr_field.h"
#include "records/field_type_codes.h"
#include "records/layout_box.h"

#include "engine/kelgen.h"
#include "engine/script_values.h"
#include "engine/slot_lookup.h"
#include "platform/gui/ansi_text.h"
#include "platform/gui/dialogs.h"
#include "platform/gui/draw_context.h"
#include "platform/gui/message_loop.h"
#include "platform/gui/message_params.h"
#include "platform/gui/system_tables.h"
#include "platform/gui/toolkit_colors.h"
#include "platform/gui/window.h"

#include <QAbstractButton>
#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QPoint>
#include <QWidget>

#include <algorithm>

namespace {

// The table is completed from the start, so the calls below need no null tests even if no layer
// has installed its hooks.
DialogLayerHooks dialog_layer_hooks = Completed(DialogLayerHooks{}, CompleteDialogLayerHooks);

constexpr const char *MERO_DIALOG_NAME = "script dialog";
// Systems from this class on let transparent check and radio boxes show what lies beneath.
constexpr std::int32_t OS_CLASS_SEE_THROUGH_BOXES = 0x400;

bool is_modal(const CPR_WIN *window) {
    return window && window->subtype == SUBTYPE_MODAL_DIALOG;
}

QPoint dialog_message_point(LParam lparam) {
    return QPoint(GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam));
}

// A tooltip text of the field's script object, or null.
const char *object_tooltip(const CPR_FIELD &field) {
    if (!field.object || is_no_value(field.object)) return nullptr;
    const char *text = char_or_text_of(KelGetAttr(field.object, "tooltip"));
    // An empty text counts as none.
    return text && *text ? text : nullptr;
}
} // namespace

// A hook added to the table needs a line here too, or it stays unset when an installer leaves it
// out.
void CompleteDialogLayerHooks(DialogLayerHooks &hooks) {
    FillMissingHook<"DialogLayerHooks.layoutField">(hooks.layoutField);
    FillMissingHook<"DialogLayerHooks.updateTooltip">(hooks.updateTooltip);
    FillMissingHook<"DialogLayerHooks.deleteField">(hooks.deleteField);
    FillMissingHook<"DialogLayerHooks.detachField">(hooks.detachField);
    FillMissingHook<"DialogLayerHooks.releaseControls">(hooks.releaseControls);
    FillMissingHook<"DialogLayerHooks.removeInputHooks">(hooks.removeInputHooks);
    FillMissingHook<"DialogLayerHooks.dragMouseDown">(hooks.dragMouseDown);
    FillMissingHook<"DialogLayerHooks.dragMouseMove">(hooks.dragMouseMove);
    FillMissingHook<"DialogLayerHooks.dragMouseUp">(hooks.dragMouseUp);
}

void SetDialogLayerHooks(DialogLayerHooks hooks) {
    // The whole table is replaced: a hook the caller leaves empty gets the default, not the one
    // installed earlier.
    dialog_layer_hooks = Completed(hooks, CompleteDialogLayerHooks);
}

bool WindowRecordIsListed(const CPR_WIN *window) {
    // Only addresses are compared and the record itself is not read, so a pointer to a record
    // already gone can be tested.
    for (WindowListNode *node = WindowListHead; node; node = node->next)
        if (node->record == window) return true;
    return false;
}

void LayoutDialogFields(CPR_WIN *window) {
    int column = 0, row = 0;
    // Two passes over one list lay out the tab fields first, and the position runs on from the
    // first pass into the second. The list edit, tabs, button is laid out as tabs, edit, button; a
    // field without a box is skipped.
    for (bool tabs : {true, false})
        for (CPR_FIELD *field = window->firstField; field; field = field->next)
            if ((field->type == FIELD_TABS) == tabs && field->box)
                dialog_layer_hooks.layoutField(field, &column, &row);
}

void RegisterDialogTooltips(CPR_WIN *window, QWidget *dialog) {
    WindowHandle handle = handle_of(dialog);
    for (CPR_FIELD *field = window->firstField; field; field = field->next) {
        // A text the field already holds wins over the script object's attribute. A text found in
        // the object is stored in the field, so later calls reuse it.
        if (!field->tooltip || !*field->tooltip.get())
            if (const char *text = object_tooltip(*field))
                field->tooltip.reset(engine_text_copy(KelOUT(text)));
        if (!field->tooltip || !*field->tooltip.get()) continue;
        dialog_layer_hooks.updateTooltip(field);
        if (field->control)
            add_dialog_tool(handle, handle_of(field->control),
                            ansi_to_qstring(field->tooltip.get()));
    }
    // The state is set after the tools are added, and is passed on when it is off as well.
    activate_dialog_tools(handle, window->IsToolTipsEnabled() != 0);
}

bool SendDialogMouse(CPR_WIN *window, QWidget *surface, MessageId message, WParam keys, int x,
                     int y) {
    // A closed window gets no more events, and its active view stays as it was.
    if (window->closed) return false;
    window->activeView = surface;
    const QPoint point(x, y);
    const CanvasViewServices &services = ViewServices();
    // The event dispatch reads the message and point of the surface's own message.
    services.setMessageBeingHandled(message, keys, MAKELPARAM(x, y));
    switch (message) {
    case WM_MOUSEMOVE:
        // A move that the drag code uses is not sent to the script as well.
        if (dialog_layer_hooks.dragMouseMove(window, x, y)) return false;
        services.dispatchWindowEvent(surface, window, surface, message, &point, nullptr, MUSYM);
        return false;
    case WM_LBUTTONDOWN:
        dialog_layer_hooks.dragMouseDown(window, x, y);
        return false;
    case WM_LBUTTONUP:
        dialog_layer_hooks.dragMouseUp(window, x, y);
        return false;
    case WM_RBUTTONDOWN:
        // This is the one case that can answer true, which Procedure then returns as its own
        // answer.
        return services.sendContextEvent(surface, window, 0, x, y) != 0;
    case WM_RBUTTONUP:
    case WM_LBUTTONDBLCLK:
        services.dispatchWindowEvent(surface, window, surface, message, &point, nullptr, MUSYM);
        return false;
    default:
        return false;
    }
}

void ActivateEnabledTooltips(const CPR_WIN *window, WindowHandle dialog) {
    // This only ever switches tips on; turning them off is left to other calls.
    if (window && !window->closed && window->IsToolTipsEnabled())
        activate_dialog_tools(dialog, true);
}

namespace {
bool activate_enabled_tooltips(WindowHandle dialog, const Msg &) {
    if (CMeroDialog *form = CMeroDialog::Of(widget_of(dialog)))
        ActivateEnabledTooltips(form->m_window, dialog);
    // The message was only looked at, so it goes on to its normal handling.
    return false;
}
} // namespace

CMeroDialog::CMeroDialog(QWidget *dialog, CPR_WIN *window) : QObject(dialog), m_window(window) {
    // Of finds the object by this name; under another name Procedure would find no dialog and
    // ignore its messages.
    setObjectName(QLatin1String(MERO_DIALOG_NAME));
    dialog->installEventFilter(this);
    SetPreTranslate(handle_of(dialog), activate_enabled_tooltips);
}

bool CMeroDialog::eventFilter(QObject *watched, QEvent *e) {
    if (watched == parent() && e->type() == QEvent::Paint)
        OnPaint(widget(), static_cast<QPaintEvent *>(e)->rect());
    // The event goes on to the dialog, whose own painting follows on top of the image.
    return false;
}

void DialogSurfaceImage::Paint(CPR_WIN &w, QWidget *surface, QPaintDevice *target,
                               const QRect &area) {
    if (w.closed || area.isEmpty()) return;
    std::int32_t saved_page[4];
    // The page rectangle is narrowed to the painted area for the drawing services and put back at
    // the end. A new return in between would leave the window with the wrong rectangle.
    std::copy(std::begin(w.pageRect), std::end(w.pageRect), saved_page);
    w.pageRect[0] = area.left();
    w.pageRect[1] = area.top();
    // QRect's right() is the last column inside, while the page rectangle takes the edge after it:
    // left 10 and width 5 give right() 14 and 15 here. The bottom works the same way.
    w.pageRect[2] = area.right() + 1;
    w.pageRect[3] = area.bottom() + 1;
    // The image is kept between paints, so a paint at an unchanged size redraws only its area; a
    // new size starts again from the background colour.
    if (image_.size() != surface->size()) {
        image_ = QImage(surface->size(), QImage::Format_RGB32);
        image_.fill(color_to_qcolor(w.layoutBox->background));
    }
    {
        // The inner block ends the drawing context before the painter below reads the image.
        DrawContext dc(*this);
        w.UseOutsideDC(&dc, surface);
        const CanvasViewServices &services = ViewServices();
        services.paintPageArea(&w, &dc);
        services.paintWindowObjects(PAINT_ALL_OBJECTS, &w);
        w.ReturnOutsideDC(surface);
    }
    QPainter painter(target);
    painter.drawImage(area.topLeft(), image_, area);
    std::copy(std::begin(saved_page), std::end(saved_page), w.pageRect);
}

void CMeroDialog::OnPaint(QPaintDevice *target, const QRect &area) {
    // Drawing can lead to another paint of the same dialog; the flag turns that one away, as it
    // would work on the image the outer paint is still using.
    if (m_painting || !m_window) return;
    m_painting = 1;
    m_surface.Paint(*m_window, widget(), target, area);
    m_painting = 0;
}

void CMeroDialog::apply_control_colours() {
    const bool see_through = OsVersionClass >= OS_CLASS_SEE_THROUGH_BOXES;
    for (CPR_FIELD *field = m_window->firstField; field; field = field->next) {
        if (field->type != FIELD_CHECK_BOX && field->type != FIELD_RADIO_BOX) continue;
        QWidget *control = field->control;
        if (!control) continue;
        const bool transparent = field->transparent != 0;
        // Only a transparent box on class 0x400 or above goes unfilled. On class 0x3FF the same
        // box is filled with the window's background, and an opaque box takes the button face
        // colour on either.
        control->setAutoFillBackground(!(transparent && see_through));
        // Older systems fill a transparent box with the window's colour instead.
        QPalette palette = control->palette();
        palette.setColor(control->backgroundRole(),
                         color_to_qcolor(transparent ? m_window->layoutBox->background
                                                     : GetSysColor(COLOR_BTNFACE)));
        control->setPalette(palette);
    }
}

CMeroDialog::~CMeroDialog() {
    // The record can be gone before the dialog, so it is looked up in the window list before
    // anything in it is read.
    if (!m_window || !WindowRecordIsListed(m_window)) return;
    // The record no longer refers to the dialog.
    for (QWidget **slot : {&m_window->dialog, &m_window->view, &m_window->activeView,
                           &m_window->panelView, &m_window->inputView})
        if (*slot == parent()) *slot = nullptr;
}

CMeroDialog *CMeroDialog::Of(const QWidget *dialog) {
    if (!dialog) return nullptr;
    // The search stops at direct children, so the object of a dialog nested deeper is not taken
    // for this one.
    return dynamic_cast<CMeroDialog *>(
        dialog->findChild<QObject *>(QLatin1String(MERO_DIALOG_NAME), Qt::FindDirectChildrenOnly));
}

QWidget *CMeroDialog::widget() const {
    return static_cast<QWidget *>(parent());
}

// The substitute fonts are wider than the ones the flow's cell widths were made for: a check
// or radio box grows to show its whole label rather than cut it.
void CMeroDialog::fit_labels() {
    for (CPR_FIELD *field = m_window->firstField; field; field = field->next) {
        if (field->type != FIELD_CHECK_BOX && field->type != FIELD_RADIO_BOX) continue;
        auto *button = qobject_cast<QAbstractButton *>(field->control);
        if (!button || button->text().isEmpty()) continue;
        const int needed = button->sizeHint().width();
        // The width only grows: a box of 60 that needs 75 becomes 75, and one of 90 stays.
        if (button->width() < needed) button->resize(needed, button->height());
    }
}

void CMeroDialog::OnInitDialog() {
    if (!m_window) return;
    fit_labels();
    apply_control_colours();
    RegisterDialogTooltips(m_window, widget());
    // The open procedure comes last, so the script finds the controls fitted and coloured and the
    // tips registered.
    m_window->Notify(m_window->openProc);
}

void CMeroDialog::end(int result) {
    WindowHandle dialog = handle_of(widget());
    // A dialog that EndDialog cannot end is hidden instead, not destroyed.
    if (!EndDialog(dialog, result)) widget()->hide();
}

void CMeroDialog::OnCancel() {
    dialog_layer_hooks.removeInputHooks();
    // A modal dialog ends with IDCANCEL as its result. Any other, also one without a record, is
    // destroyed, and its script is asked in OnDestroy.
    if (is_modal(m_window))
        end(IDCANCEL);
    else
        DestroyWindow(handle_of(widget()));
}

bool CMeroDialog::OnClose() {
    if (m_window) OnWindowHide(m_window);
    // A refusal returns before any field is deleted, so the dialog keeps its fields; a window
    // already marked closed is not asked again.
    if (m_window && !m_window->closed && !MarkWindowClosed(m_window)) return false;
    widget()->resize(1, 1);
    if (m_window) {
        // The head is read anew each round, because the hook changes the list.
        while (CPR_FIELD *field = m_window->firstField) {
            // The layer unlinks the field; a field it keeps is taken off here all the same.
            dialog_layer_hooks.deleteField(field);
            // The field is read again only if it still heads the list, since a deleted one is
            // gone. Without this step a field the hook keeps would repeat the loop forever.
            if (m_window->firstField == field) m_window->firstField = field->next;
        }
    }
    end(0);
    return true;
}

void CMeroDialog::OnDestroy() {
    if (!m_window) return;
    // Destruction cannot be stopped here; the answer only decides whether the fields of a modal
    // dialog are detached.
    const bool accepted = m_window->closed || MarkWindowClosed(m_window);
    for (CPR_FIELD *field = m_window->firstField; field; field = field->next) {
        if (accepted && is_modal(m_window)) dialog_layer_hooks.detachField(field);
        // The window goes whatever the script said, and its controls with it.
        dialog_layer_hooks.releaseControls(field);
    }
}

bool CMeroDialog::OnMouse(MessageId message, WParam keys, int x, int y) {
    if (!m_window) return false;
    return SendDialogMouse(m_window, widget(), message, keys, x, y);
}

bool CMeroDialog::Procedure(WindowHandle dialog, MessageId message, WParam wparam, LParam lparam) {
    CMeroDialog *self = Of(widget_of(dialog));
    if (!self) return false;
    switch (message) {
    case WM_COMMAND:
        // The high word holds the notification code, so other notifications, such as a change in
        // an edit box, are left unhandled even if their control has the id IDOK or IDCANCEL.
        if (HIWORD(wparam) != BN_CLICKED) return false;
        // Fields handle Enter themselves; the dialog never closes on it.
        if (LOWORD(wparam) == IDOK) return true;
        if (LOWORD(wparam) == IDCANCEL) {
            self->OnCancel();
            return true;
        }
        return false;
    case WM_CLOSE:
        self->OnClose();
        // A refused close counts as handled too, so that no default handling closes the dialog
        // after all.
        return true;
    case WM_DESTROY:
        self->OnDestroy();
        return false;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP: {
        const QPoint at = dialog_message_point(lparam);
        return self->OnMouse(message, wparam, at.x(), at.y());
    }
    default:
        return false;
    }
}
