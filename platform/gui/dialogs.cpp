/*
 * Builds dialogs from binary templates as Qt widgets addressed through window handles. Creation
 * decodes the template, derives the base units from its font, makes the widget with its per-dialog
 * data, attaches the handle, creates the items and only then sends WM_INITDIALOG. Messages go to
 * the caller's procedure first, and what it leaves falls back to the default handling of close, OK
 * and cancel. A modal dialog runs in its own loop with the owner disabled and is destroyed when
 * the loop ends. Unit mapping, tool tips and the modeless test depend on that same per-dialog
 * data, so they have no effect on other windows.
 */
#include "platform/gui/dialogs.h"

#include "platform/gui/ansi_text.h"
#include "platform/gui/controls.h"
#include "platform/gui/dialog_template.h"
#include "platform/gui/fonts.h"
#include "platform/gui/message_loop.h"

#include <QEvent>
#include <QWidget>

#include <cstring>

namespace {

// What a template dialog keeps beside its widget; a child object, so it dies with it.
class DialogData : public QObject {
public:
    DialogData(QWidget *dialog, DialogProc proc, DialogBaseUnits base, bool modal)
        : QObject(dialog), proc(proc), base(base), modal(modal) {
        // data_of() finds this object by its name, so a dialog whose data lacked the name would be
        // treated as an ordinary window.
        setObjectName(QLatin1String(NAME));
    }
    static constexpr const char *NAME = "template dialog data";

    // Keeps the tooltips of the dialog's tools quiet while they are inactive.
    bool eventFilter(QObject *, QEvent *e) override {
        // Returning true swallows the event, so Qt shows no tip; other kinds of event pass through
        // whatever the flag says.
        return e->type() == QEvent::ToolTip && !tools_active;
    }

    // May be null, in which case the dialog lives on the default handling in
    // template_dialog_proc() alone.
    DialogProc proc;
    DialogBaseUnits base;
    bool modal;
    bool tools_active = true;
};

// Null for an unknown handle and for a window not made from a template. DialogData declares no
// Q_OBJECT, so the search goes by name and the cast checks the type. Looking at direct children
// only keeps the data of a dialog nested inside this one from being taken for its own.
DialogData *data_of(WindowHandle dialog) {
    QWidget *widget = widget_of(dialog);
    if (!widget) return nullptr;
    return dynamic_cast<DialogData *>(
        widget->findChild<QObject *>(QLatin1String(DialogData::NAME), Qt::FindDirectChildrenOnly));
}

void end_template_dialog(WindowHandle dialog, int result) {
    if (EndDialog(dialog, result)) return;
    // Hiding leaves the widget and its handle alive, so the creator of a modeless dialog still has
    // to destroy it.
    if (QWidget *widget = widget_of(dialog)) widget->hide(); // a modeless one stays, hidden
}

LResult template_dialog_proc(WindowHandle dialog, MessageId message, WParam wparam, LParam lparam) {
    DialogData *data = data_of(dialog);
    if (data && data->proc && data->proc(dialog, message, wparam, lparam)) return 0;
    switch (message) {
    case WM_CLOSE:
        // Closing is turned into a click on cancel, so the caller's procedure can handle both in
        // one place. The last argument is 0 because no control sent it.
        SendMessage(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        return 0;
    case WM_COMMAND:
        // The low word carries the control's id and the high word the notification. The id becomes
        // the dialog's result, so an unhandled click on OK ends it with IDOK.
        if (HIWORD(wparam) == BN_CLICKED && (LOWORD(wparam) == IDOK || LOWORD(wparam) == IDCANCEL))
            end_template_dialog(dialog, LOWORD(wparam));
        return 0;
    default:
        return DefWindowProc(dialog, message, wparam, lparam);
    }
}

void register_dialog_class() {
    // The static initialiser runs once, so the class is registered with the first dialog and later
    // calls do nothing.
    static bool registered = RegisterWindowClass(TEMPLATE_DIALOG_CLASS, template_dialog_proc, true);
    (void)registered;
}

QString item_class_name(const DialogItem &item) {
    // A nonzero atom wins over the name, which is read only when there is no atom.
    if (item.class_atom) return QString::fromLatin1(control_class_of_atom(item.class_atom));
    return QString::fromStdU16String(item.class_name);
}

QRect item_rect(const DialogItem &item, DialogBaseUnits base) {
    return dialog_units_to_pixels(QRect(item.x, item.y, item.cx, item.cy), base);
}

bool create_items(const DialogTemplate &t, WindowHandle dialog, DialogBaseUnits base) {
    for (const DialogItem &item : t.items) {
        QByteArray class_name = item_class_name(item).toLatin1();
        // One item without a class, or one control that cannot be created, fails the whole dialog;
        // create_dialog() then destroys what has been built so far.
        if (class_name.isEmpty()) return false;
        if (!CreateControl(class_name.constData(), item.style, QString::fromStdU16String(item.text),
                           item_rect(item, base), dialog, item.id))
            return false;
    }
    return true;
}

QWidget *make_dialog_widget(const DialogHeader &header, QWidget *owner) {
    // A child dialog gets neither window flags nor a title, since it is an ordinary widget inside
    // its owner.
    if (header.style & WS_CHILD) return new QWidget(owner);
    Qt::WindowFlags flags = Qt::Dialog;
    // WS_CAPTION consists of two bits, one of them WS_BORDER, so the whole mask is compared. A
    // template with only a border has one bit set and must not get a title bar.
    if ((header.style & WS_CAPTION) != WS_CAPTION) flags |= Qt::FramelessWindowHint;
    auto *widget = new QWidget(owner, flags);
    widget->setWindowTitle(QString::fromStdU16String(header.title));
    return widget;
}

// Pop-up dialogs stand relative to their owner's client area, child ones inside it.
void place_dialog(QWidget *widget, const DialogHeader &header, QWidget *owner,
                  DialogBaseUnits base) {
    QRect rect = dialog_units_to_pixels(QRect(header.x, header.y, header.cx, header.cy), base);
    // Without an owner the template's position is taken as a screen position. A child's geometry
    // is relative to its parent already, so neither case needs mapToGlobal().
    if (!widget->isWindow() || !owner) {
        widget->setGeometry(rect);
        return;
    }
    widget->setGeometry(QRect(owner->mapToGlobal(rect.topLeft()), rect.size()));
}

// Children without a window handle are passed over, because the result travels as a handle in
// WM_INITDIALOG. Returns 0 when no child qualifies.
WindowHandle first_tab_stop(QWidget *dialog) {
    for (QWidget *child : dialog->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        if ((child->focusPolicy() & Qt::TabFocus) && child->isEnabled() && handle_of(child))
            return handle_of(child);
    return 0;
}

WindowHandle create_dialog(const std::uint8_t *data, std::size_t size, WindowHandle owner,
                           DialogProc proc, LParam init_param, bool modal) {
    DialogTemplate t;
    if (read_dialog_template(data, size, t) != TemplateError::none) return 0;
    QWidget *owner_widget = widget_of(owner);
    // An owner that was given but no longer resolves is refused, rather than producing a dialog
    // without an owner.
    if (owner && !owner_widget) return 0;
    register_dialog_class();
    QFont font = dialog_template_font(t.header);
    DialogBaseUnits base = dialog_base_units(font);
    QWidget *widget = make_dialog_widget(t.header, owner_widget);
    widget->setFont(font);
    // Must exist before the handle is attached and the items are made, because
    // template_dialog_proc() reaches the caller's procedure through it. The widget owns it as its
    // parent.
    new DialogData(widget, proc, base, modal);
    WindowHandle dialog = attach_window(widget, TEMPLATE_DIALOG_CLASS);
    place_dialog(widget, t.header, owner_widget, base);
    if (!create_items(t, dialog, base)) {
        DestroyWindow(dialog);
        return 0;
    }
    // Looked up after all items exist, and before the dialog is shown, so the procedure can still
    // prepare the controls during WM_INITDIALOG.
    WindowHandle focus = first_tab_stop(widget);
    if (SendMessage(dialog, WM_INITDIALOG, focus, init_param) && focus)
        widget_of(focus)->setFocus();
    // A modal dialog is shown by its run.
    if (!modal && (t.header.style & WS_VISIBLE) && IsWindow(dialog)) widget->show();
    return dialog;
}

} // namespace

QFont dialog_template_font(const DialogHeader &header) {
    LogFont logfont = stock_system_logfont();
    if (header.style & DS_SETFONT) {
        logfont = LogFont{};
        // A negative height asks for the character height without internal leading. A point is
        // 1/72 inch: with a LOGICAL_DPI of 96, 9 points give -12.
        logfont.lfHeight = -MulDiv(header.point_size, LOGICAL_DPI, 72);
        logfont.lfWeight = FW_NORMAL;
        std::string face = qstring_to_ansi(QString::fromStdU16String(header.face_name));
        // Copying one byte less than the field keeps the zero that LogFont{} left at its end, so a
        // long name is cut but stays terminated.
        std::strncpy(logfont.lfFaceName, face.c_str(), LF_FACESIZE - 1);
    }
    return create_font(logfont).qfont;
}

DialogBaseUnits dialog_base_units(const QFont &font) {
    static const QString letters =
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    int width = text_extent(font, letters).width();
    // Dividing the width of 52 letters by 26 gives twice the average, and adding 1 before halving
    // rounds it. A width of 390 gives 15, then 16 / 2 = 8 for an average of 7.5.
    return {(width / 26 + 1) / 2, text_metrics(font).tmHeight};
}

// Horizontal units are quarters of the base width, vertical ones eighths of the base height. With
// a base of 6 by 13, a size of 50 by 14 units becomes 75 by 23 pixels (22.75 rounded). Position
// and size are rounded separately.
QRect dialog_units_to_pixels(const QRect &units, DialogBaseUnits base) {
    return QRect(MulDiv(units.x(), base.cx, 4), MulDiv(units.y(), base.cy, 8),
                 MulDiv(units.width(), base.cx, 4), MulDiv(units.height(), base.cy, 8));
}

// Converts in place; the rectangle stays unchanged when false is returned.
bool MapDialogRect(WindowHandle dialog, QRect &rect) {
    DialogData *data = data_of(dialog);
    if (!data) return false;
    rect = dialog_units_to_pixels(rect, data->base);
    return true;
}

WindowHandle CreateDialogIndirect(const std::uint8_t *data, std::size_t size, WindowHandle owner,
                                  DialogProc proc, LParam init_param) {
    return create_dialog(data, size, owner, proc, init_param, false);
}

int DialogBoxIndirect(const std::uint8_t *data, std::size_t size, WindowHandle owner,
                      DialogProc proc, LParam init_param) {
    WindowHandle dialog = create_dialog(data, size, owner, proc, init_param, true);
    if (!dialog) return -1;
    // Only an owner that was enabled is disabled and enabled again. A second dialog on the same
    // owner therefore leaves it disabled until the first one ends.
    bool owner_was_enabled = owner && IsWindowEnabled(owner);
    if (owner_was_enabled) EnableWindow(owner, false);
    int result = RunModalLoop(dialog);
    // The owner is enabled before the dialog is destroyed, so that it can take the activation when
    // the dialog goes.
    if (owner_was_enabled) EnableWindow(owner, true);
    DestroyWindow(dialog);
    return result;
}

// False for a window that is no template dialog, not just for a modal one.
bool is_modeless_dialog(WindowHandle window) {
    DialogData *data = data_of(window);
    return data && !data->modal;
}

// The result tells whether the window was disabled before the call, not whether the call
// succeeded; an unknown handle gives false too.
bool EnableWindow(WindowHandle window, bool enable) {
    QWidget *widget = widget_of(window);
    if (!widget) return false;
    bool was_disabled = !IsWindowEnabled(window);
    widget->setEnabled(enable);
    return was_disabled;
}

bool IsWindowEnabled(WindowHandle window) {
    QWidget *widget = widget_of(window);
    // WA_ForceDisabled marks a widget that was disabled itself. Qt's isEnabled() would also be
    // false under a disabled parent, so a control in a disabled dialog still counts as enabled
    // here.
    return widget && !widget->testAttribute(Qt::WA_ForceDisabled);
}

bool add_dialog_tool(WindowHandle dialog, WindowHandle control, const QString &text) {
    DialogData *data = data_of(dialog);
    QWidget *tool = widget_of(control);
    if (!data || !tool) return false;
    tool->setToolTip(text);
    // Adding a tool again replaces its text, and its filter is registered once and moves ahead of
    // those installed earlier.
    tool->removeEventFilter(data);
    tool->installEventFilter(data);
    return true;
}

void activate_dialog_tools(WindowHandle dialog, bool active) {
    // One flag serves the whole dialog: the filter reads it at each tooltip event, so the tools
    // keep their texts while inactive.
    if (DialogData *data = data_of(dialog)) data->tools_active = active;
}

bool dialog_tools_active(WindowHandle dialog) {
    DialogData *data = data_of(dialog);
    return data && data->tools_active;
}
