#include "platform/gui/controls.h"

#include "platform/gui/ansi_text.h"
#include "platform/gui/control_kinds.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabBar>

#include <cstring>

namespace {

// Check boxes and radio buttons without the auto styles keep their state on a click; the
// program sets it in answer to the notification.
class ManualCheckBox : public QCheckBox {
public:
    using QCheckBox::QCheckBox;

protected:
    void nextCheckState() override {}
};

class ManualRadioButton : public QRadioButton {
public:
    using QRadioButton::QRadioButton;

protected:
    void nextCheckState() override {}
};

// The automatic three-state box goes unchecked, checked, indeterminate and round again.
class Auto3StateBox : public QCheckBox {
public:
    using QCheckBox::QCheckBox;

protected:
    void nextCheckState() override {
        setCheckState(checkState() == Qt::Unchecked ? Qt::Checked
                      : checkState() == Qt::Checked ? Qt::PartiallyChecked
                                                    : Qt::Unchecked);
    }
};

// An owner-drawn button draws nothing itself: its owner paints it.
class OwnerDrawnButton : public QAbstractButton {
public:
    using QAbstractButton::QAbstractButton;

protected:
    void paintEvent(QPaintEvent *) override {}
};

// Statics show "&x" as the mnemonic x and "&&" as one ampersand.
QString without_mnemonics(const QString &text) {
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size()) ++i;
        out += text[i];
    }
    return out;
}

QWidget *make_button(WindowStyle style, QWidget *parent) {
    switch (style & BS_TYPEMASK) {
    case BS_CHECKBOX:
        return new ManualCheckBox(parent);
    case BS_AUTOCHECKBOX:
        return new QCheckBox(parent);
    case BS_3STATE:
    case BS_AUTO3STATE: {
        QCheckBox *box = (style & BS_TYPEMASK) == BS_3STATE
                             ? static_cast<QCheckBox *>(new ManualCheckBox(parent))
                             : new Auto3StateBox(parent);
        box->setTristate(true);
        return box;
    }
    case BS_RADIOBUTTON: {
        auto *radio = new ManualRadioButton(parent);
        radio->setAutoExclusive(false);
        return radio;
    }
    case BS_AUTORADIOBUTTON:
        return new QRadioButton(parent);
    case BS_GROUPBOX:
        return new QGroupBox(parent);
    case BS_OWNERDRAW:
        return new OwnerDrawnButton(parent);
    default: {
        auto *button = new QPushButton(parent);
        button->setDefault((style & BS_TYPEMASK) == BS_DEFPUSHBUTTON);
        button->setAutoDefault(false);
        return button;
    }
    }
}

QWidget *make_static(WindowStyle style, QWidget *parent) {
    auto *label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    Qt::Alignment horizontal = (style & SS_TYPEMASK) == SS_CENTER  ? Qt::AlignHCenter
                               : (style & SS_TYPEMASK) == SS_RIGHT ? Qt::AlignRight
                                                                   : Qt::AlignLeft;
    label->setAlignment(horizontal | Qt::AlignTop);
    label->setWordWrap(true);
    return label;
}

QWidget *make_scroll_bar(WindowStyle style, QWidget *parent) {
    return new QScrollBar(style & SBS_VERT ? Qt::Vertical : Qt::Horizontal, parent);
}

QWidget *make_tab_control(WindowStyle style, QWidget *parent) {
    auto *tabs = new QTabBar(parent);
    tabs->setShape(style & TCS_BOTTOM ? QTabBar::RoundedSouth : QTabBar::RoundedNorth);
    tabs->setDrawBase(true);
    return tabs;
}

// A drop-down list shows the item of that text, a box with an edit the text itself.
void set_combo_text(QComboBox *combo, const QString &text) {
    QSignalBlocker quiet(combo);
    if (combo->isEditable())
        combo->setEditText(text);
    else
        combo->setCurrentIndex(combo->findText(text, Qt::MatchFixedString));
}

int check_of(const QAbstractButton *button) {
    if (auto *box = qobject_cast<const QCheckBox *>(button))
        return box->checkState() == Qt::PartiallyChecked ? BST_INDETERMINATE
               : box->isChecked()                        ? BST_CHECKED
                                                         : BST_UNCHECKED;
    return button->isChecked() ? BST_CHECKED : BST_UNCHECKED;
}

void set_check(QAbstractButton *button, int state) {
    auto *box = qobject_cast<QCheckBox *>(button);
    if (box && state == BST_INDETERMINATE && box->isTristate())
        box->setCheckState(Qt::PartiallyChecked);
    else
        button->setChecked(state == BST_CHECKED);
}

LResult button_proc(WindowHandle window, MessageId message, WParam wparam, LParam lparam) {
    auto *button = qobject_cast<QAbstractButton *>(widget_of(window));
    if (!button) return control_default(window, message, wparam, lparam);
    switch (message) {
    case BM_GETCHECK:
        return button->isCheckable() ? check_of(button) : BST_UNCHECKED;
    case BM_SETCHECK:
        if (button->isCheckable()) set_check(button, int(wparam));
        return 0;
    case BM_GETSTATE:
        return (button->isCheckable() ? check_of(button) : 0) | (button->isDown() ? 0x4 : 0) |
               (button->hasFocus() ? 0x8 : 0);
    case BM_SETSTATE:
        button->setDown(wparam != 0);
        return 0;
    case BM_SETSTYLE:
        if (auto *push = qobject_cast<QPushButton *>(button))
            push->setDefault((wparam & BS_TYPEMASK) == BS_DEFPUSHBUTTON);
        return 0;
    case BM_CLICK:
        button->click();
        return 0;
    case WM_GETDLGCODE:
        return button->isCheckable() ? 0 : DLGC_WANTCHARS;
    default:
        return control_default(window, message, wparam, lparam);
    }
}

LResult scroll_bar_proc(WindowHandle window, MessageId message, WParam wparam, LParam lparam) {
    auto *bar = qobject_cast<QScrollBar *>(widget_of(window));
    if (!bar) return control_default(window, message, wparam, lparam);
    switch (message) {
    case SBM_SETPOS: {
        int previous = bar->value();
        bar->setValue(int(wparam));
        return previous;
    }
    case SBM_GETPOS:
        return bar->value();
    case SBM_SETRANGE:
        bar->setRange(int(wparam), int(lparam));
        return 0;
    case SBM_GETRANGE:
        if (wparam) *reinterpret_cast<int *>(wparam) = bar->minimum();
        if (lparam) *reinterpret_cast<int *>(lparam) = bar->maximum();
        return 0;
    default:
        return control_default(window, message, wparam, lparam);
    }
}

LResult tab_control_proc(WindowHandle window, MessageId message, WParam wparam, LParam lparam) {
    auto *tabs = qobject_cast<QTabBar *>(widget_of(window));
    if (!tabs) return control_default(window, message, wparam, lparam);
    switch (message) {
    case TCM_GETITEMCOUNT:
        return tabs->count();
    case TCM_INSERTITEM: {
        QSignalBlocker quiet(tabs); // only the user's choice notifies
        return tabs->insertTab(int(wparam), message_text(lparam));
    }
    case TCM_DELETEITEM: {
        if (int(wparam) < 0 || int(wparam) >= tabs->count()) return 0;
        QSignalBlocker quiet(tabs);
        tabs->removeTab(int(wparam));
        return 1;
    }
    case TCM_GETCURSEL:
        return tabs->currentIndex();
    case TCM_SETCURSEL: {
        int previous = tabs->currentIndex();
        if (int(wparam) < 0 || int(wparam) >= tabs->count()) return -1;
        QSignalBlocker quiet(tabs);
        tabs->setCurrentIndex(int(wparam));
        return previous;
    }
    default:
        return control_default(window, message, wparam, lparam);
    }
}

LResult static_proc(WindowHandle window, MessageId message, WParam wparam, LParam lparam) {
    return control_default(window, message, wparam, lparam);
}

// Scroll-bar actions as the scroll codes of WM_HSCROLL and WM_VSCROLL.
int scroll_code(int action) {
    switch (action) {
    case QAbstractSlider::SliderSingleStepSub:
        return 0; // line up
    case QAbstractSlider::SliderSingleStepAdd:
        return 1;
    case QAbstractSlider::SliderPageStepSub:
        return 2;
    case QAbstractSlider::SliderPageStepAdd:
        return 3;
    case QAbstractSlider::SliderToMinimum:
        return 6;
    case QAbstractSlider::SliderToMaximum:
        return 7;
    default:
        return 5; // thumb track
    }
}

void connect_notifications(const char *class_name, QWidget *widget, WindowHandle window,
                           WindowStyle style) {
    if (auto *button = qobject_cast<QAbstractButton *>(widget))
        QObject::connect(button, &QAbstractButton::clicked,
                         [window] { SendNotification(window, BN_CLICKED); });
    else if (auto *bar = qobject_cast<QScrollBar *>(widget))
        QObject::connect(bar, &QAbstractSlider::actionTriggered, [window, bar](int action) {
            MessageId message = bar->orientation() == Qt::Vertical ? WM_VSCROLL : WM_HSCROLL;
            SendMessage(GetParent(window), message,
                        MAKEWPARAM(scroll_code(action), bar->sliderPosition()), window);
        });
    else if (auto *tabs = qobject_cast<QTabBar *>(widget))
        QObject::connect(tabs, &QTabBar::currentChanged, [window] {
            NotifyHeader header{window, GetDlgCtrlID(window), TCN_SELCHANGE};
            SendMessage(GetParent(window), WM_NOTIFY, WParam(header.id),
                        LParam(reinterpret_cast<std::intptr_t>(&header)));
        });
    else if (std::strcmp(class_name, EDIT_CLASS) == 0)
        connect_edit(widget, window);
    else if (std::strcmp(class_name, LISTBOX_CLASS) == 0)
        connect_list_box(widget, window, style);
    else if (std::strcmp(class_name, COMBOBOX_CLASS) == 0)
        connect_combo_box(widget, window);
}

struct ControlClass {
    const char *name;
    QWidget *(*make)(WindowStyle style, QWidget *parent);
    WindowProc proc;
};

constexpr ControlClass control_classes[] = {
    {BUTTON_CLASS, make_button, button_proc},
    {EDIT_CLASS, make_edit, edit_proc},
    {STATIC_CLASS, make_static, static_proc},
    {LISTBOX_CLASS, make_list_box, list_box_proc},
    {SCROLLBAR_CLASS, make_scroll_bar, scroll_bar_proc},
    {COMBOBOX_CLASS, make_combo_box, combo_box_proc},
    {TABCONTROL_CLASS, make_tab_control, tab_control_proc},
};

const ControlClass *find_control_class(const char *name) {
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

LResult control_default(WindowHandle window, MessageId message, WParam wparam, LParam lparam) {
    switch (message) {
    case WM_SETTEXT:
        return SetWindowText(window, message_text(lparam));
    case WM_GETTEXT:
        return copy_text_out(GetWindowText(window), wparam, lparam);
    case WM_GETTEXTLENGTH:
        return ansi_length(GetWindowText(window));
    default:
        return DefWindowProc(window, message, wparam, lparam);
    }
}

QString message_text(LParam lparam) {
    const char *text = reinterpret_cast<const char *>(lparam);
    return text ? ansi_to_qstring(text) : QString();
}

LResult copy_text_out(const QString &text, WParam buffer_size, LParam buffer) {
    char *out = reinterpret_cast<char *>(buffer);
    if (!out || buffer_size == 0) return 0;
    std::string bytes = qstring_to_ansi(text);
    std::size_t n = std::min<std::size_t>(bytes.size(), buffer_size - 1);
    std::memcpy(out, bytes.data(), n);
    out[n] = 0;
    return LResult(n);
}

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

WindowHandle CreateControl(const char *class_name, WindowStyle style, const QString &text,
                           const QRect &rect, WindowHandle parent, int id) {
    const ControlClass *kind = find_control_class(class_name);
    QWidget *parent_widget = widget_of(parent);
    if (!kind || !parent_widget) return 0;
    QWidget *widget = kind->make(style, parent_widget);
    WindowHandle window = attach_window(widget, kind->name);
    SetDlgCtrlID(window, id);
    SetWindowText(window, text);
    widget->setGeometry(rect);
    // A drop-down combo's height holds its list; the box itself is one line high.
    auto *combo = qobject_cast<QComboBox *>(widget);
    if (combo && (style & CBS_TYPEMASK) != CBS_SIMPLE)
        widget->resize(rect.width(), std::min(rect.height(), combo->sizeHint().height()));
    widget->setFocusPolicy(style & WS_TABSTOP ? Qt::StrongFocus : Qt::ClickFocus);
    widget->setEnabled(!(style & WS_DISABLED));
    widget->setVisible(style & WS_VISIBLE);
    connect_notifications(kind->name, widget, window, style);
    return window;
}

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
