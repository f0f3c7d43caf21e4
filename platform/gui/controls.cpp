// Controls: the table of control classes, their creation as windows, and the window texts
// common to all of them. Each class's widget and procedure live in control_<class>.cpp.
#include "platform/gui/controls.h"

#include "platform/gui/ansi_text.h"
#include "platform/gui/control_kinds.h"
#include "platform/gui/list_views.h"
#include "platform/gui/track_bars.h"
#include "platform/gui/tree_views.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>

#include <cstring>

namespace {

// A drop-down list shows the item of that text, a box with an edit the text itself.
void set_combo_text(QComboBox *combo, const QString &text) {
    // Signals of the combo are blocked for the whole call, so a text set by the program triggers
    // nothing that is connected to the combo's own signals.
    QSignalBlocker quiet(combo);
    // MatchFixedString ignores case, so "red" selects an item "Red". When no item matches,
    // findText gives -1 and the box ends up with no current item.
    if (combo->isEditable())
        combo->setEditText(text);
    else
        combo->setCurrentIndex(combo->findText(text, Qt::MatchFixedString));
}

// Each class: its widget, its window procedure, and the connection of the widget's user
// actions to notifications once it is a window.
struct ControlClass {
    const char *name;
    QWidget *(*make)(WindowStyle style, QWidget *parent);
    WindowProc proc;
    // CreateControl calls this as its last step, once the text, size and state are set, so that
    // setting them up does not reach the connected handlers.
    void (*connect)(QWidget *widget, WindowHandle window, WindowStyle style);
};

// Gives a table row without notifications something to call, so CreateControl needs no null check.
void connect_nothing(QWidget *, WindowHandle, WindowStyle) {}

constexpr ControlClass control_classes[] = {
    {BUTTON_CLASS, make_button, button_proc, connect_button},
    {EDIT_CLASS, make_edit, edit_proc, connect_edit},
    {STATIC_CLASS, make_static, static_proc, connect_nothing},
    {LISTBOX_CLASS, make_list_box, list_box_proc, connect_list_box},
    {SCROLLBAR_CLASS, make_scroll_bar, scroll_bar_proc, connect_scroll_bar},
    {COMBOBOX_CLASS, make_combo_box, combo_box_proc, connect_combo_box},
    {TABCONTROL_CLASS, make_tab_control, tab_control_proc, connect_tab_control},
    {TRACKBAR_CLASS, make_track_bar, track_bar_proc, connect_track_bar},
    {LISTVIEW_CLASS, make_list_view, list_view_proc, connect_list_view},
    {TREEVIEW_CLASS, make_tree_view, tree_view_proc, connect_tree_view},
};

// Looks a class up by name, ignoring case. A null or unknown name gives nullptr, which
// CreateControl turns into window 0.
const ControlClass *find_control_class(const char *name) {
    // The static's initializer runs once, on the first lookup, so all classes are registered
    // before CreateControl attaches its first window.
    static bool registered = [] {
        for (const ControlClass &c : control_classes)
            RegisterWindowClass(c.name, c.proc);
        return true;
    }();
    (void)registered;
    for (const ControlClass &c : control_classes)
        if (name && qstricmp(c.name, name) == 0) return &c;
    return nullptr;
}

} // namespace

// Answers the text messages through SetWindowText and GetWindowText, so a message and a direct
// call see the same text; other messages go on to DefWindowProc.
LResult control_default(WindowHandle window, MessageId message, WParam wparam, LParam lparam) {
    switch (message) {
    case WM_SETTEXT:
        return SetWindowText(window, message_text(lparam));
    case WM_GETTEXT:
        return copy_text_out(GetWindowText(window), wparam, lparam);
    case WM_GETTEXTLENGTH:
        // The length counts ANSI bytes without the terminator, which is what copy_text_out writes
        // when the buffer is large enough.
        return ansi_length(GetWindowText(window));
    default:
        return DefWindowProc(window, message, wparam, lparam);
    }
}

// The parameter carries the address of a zero-terminated ANSI string; 0 counts as an empty text.
QString message_text(LParam lparam) {
    const char *text = reinterpret_cast<const char *>(lparam);
    return text ? ansi_to_qstring(text) : QString();
}

// Writes at most buffer_size - 1 bytes and then a terminator, and returns the bytes written
// without it. "Hello" with a size of 4 stores "Hel" and a zero and returns 3. A size of 0 has to
// leave early, because buffer_size - 1 would wrap round to a huge count.
LResult copy_text_out(const QString &text, WParam buffer_size, LParam buffer) {
    char *out = reinterpret_cast<char *>(buffer);
    if (!out || buffer_size == 0) return 0;
    std::string bytes = qstring_to_ansi(text);
    std::size_t n = std::min<std::size_t>(bytes.size(), buffer_size - 1);
    std::memcpy(out, bytes.data(), n);
    out[n] = 0;
    return LResult(n);
}

// No size is passed, so the buffer must have room for ansi_length(text) + 1 bytes: "abc" writes 4
// bytes and returns 3. A null buffer gives LB_ERR, which keeps it apart from an empty text's 0.
LResult copy_item_text(const QString &text, LParam buffer) {
    char *out = reinterpret_cast<char *>(buffer);
    if (!out) return LB_ERR;
    std::string bytes = qstring_to_ansi(text);
    std::memcpy(out, bytes.c_str(), bytes.size() + 1);
    return LResult(bytes.size());
}

LResult ansi_length(const QString &text) {
    return LResult(qstring_to_ansi(text).size());
}

// The result can go straight to CreateControl as the class name; an unknown atom gives nullptr,
// for which CreateControl returns 0.
const char *control_class_of_atom(std::uint16_t atom) {
    switch (atom) {
    case ATOM_BUTTON:
        return BUTTON_CLASS;
    case ATOM_EDIT:
        return EDIT_CLASS;
    case ATOM_STATIC:
        return STATIC_CLASS;
    case ATOM_LISTBOX:
        return LISTBOX_CLASS;
    case ATOM_SCROLLBAR:
        return SCROLLBAR_CLASS;
    case ATOM_COMBOBOX:
        return COMBOBOX_CLASS;
    default:
        return nullptr;
    }
}

// Returns 0 before making anything when the class is unknown or the parent has no widget.
WindowHandle CreateControl(const char *class_name, WindowStyle style, const QString &text,
                           const QRect &rect, WindowHandle parent, int id) {
    const ControlClass *kind = find_control_class(class_name);
    QWidget *parent_widget = widget_of(parent);
    if (!kind || !parent_widget) return 0;
    QWidget *widget = kind->make(style, parent_widget);
    // The window must be attached before the id and text are set, since SetWindowText finds the
    // widget through the handle. The name comes from the table, so it has one spelling whatever
    // case the caller used.
    WindowHandle window = attach_window(widget, kind->name);
    SetDlgCtrlID(window, id);
    SetWindowText(window, text);
    widget->setGeometry(rect);
    // A drop-down combo's height holds its list; the box itself is one line high.
    auto *combo = qobject_cast<QComboBox *>(widget);
    // With a rect 120 high and a size hint of 24 the box becomes 24 high; the minimum keeps it
    // from growing past a smaller rect. A simple combo keeps the full rect.
    if (combo && (style & CBS_TYPEMASK) != CBS_SIMPLE)
        widget->resize(rect.width(), std::min(rect.height(), combo->sizeHint().height()));
    // ClickFocus lacks the TabFocus bit, so a control without WS_TABSTOP is passed over by the Tab
    // key but still takes the focus on a click.
    widget->setFocusPolicy(style & WS_TABSTOP ? Qt::StrongFocus : Qt::ClickFocus);
    widget->setEnabled(!(style & WS_DISABLED));
    // An explicit hide also keeps the control hidden when its parent is shown later.
    widget->setVisible(style & WS_VISIBLE);
    kind->connect(widget, window, style);
    return window;
}

// Stores the text where the kind of widget keeps it, with the window title as the last resort. A
// label loses its mnemonic marks here, so GetWindowText returns its text without them. False means
// only that the handle has no widget; a combo text that matches no item still gives true.
bool SetWindowText(WindowHandle window, const QString &text) {
    QWidget *widget = widget_of(window);
    if (!widget) return false;
    if (auto *label = qobject_cast<QLabel *>(widget))
        label->setText(without_mnemonics(text));
    else if (auto *button = qobject_cast<QAbstractButton *>(widget))
        button->setText(text);
    else if (auto *group = qobject_cast<QGroupBox *>(widget))
        group->setTitle(text);
    else if (auto *combo = qobject_cast<QComboBox *>(widget))
        set_combo_text(combo, text);
    else if (!set_edit_text(widget, text))
        widget->setWindowTitle(text);
    return true;
}

// Tests the widget kinds in the same order as SetWindowText, so each text is read from the place
// it was written to. A handle without a widget gives an empty text.
QString GetWindowText(WindowHandle window) {
    QWidget *widget = widget_of(window);
    QString text;
    if (!widget) return text;
    if (auto *label = qobject_cast<QLabel *>(widget)) return label->text();
    if (auto *button = qobject_cast<QAbstractButton *>(widget)) return button->text();
    if (auto *group = qobject_cast<QGroupBox *>(widget)) return group->title();
    if (auto *combo = qobject_cast<QComboBox *>(widget)) return combo->currentText();
    if (edit_text(widget, text)) return text;
    return widget->windowTitle();
}
