// Buttons: push buttons, check boxes, radio buttons, group boxes and owner-drawn buttons,
// chosen by the button type of the style.
#include "platform/gui/control_kinds.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Check boxes and radio buttons without the auto styles keep their state on a click; the
// program sets it in answer to the notification.
class ManualCheckBox : public QCheckBox {
public:
    using QCheckBox::QCheckBox;

protected:
    // A click calls this hook before clicked goes out; with nothing done here the box keeps its
    // check, and BN_CLICKED still reaches the program, which answers with BM_SETCHECK.
    void nextCheckState() override {}
};

// The radio counterpart for BS_RADIOBUTTON: a click reports itself but leaves the check to the
// program.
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
        // QCheckBox's own tristate order puts the partial state between unchecked and checked, so
        // the order has to be spelled out here.
        setCheckState(checkState() == Qt::Unchecked ? Qt::Checked
                      : checkState() == Qt::Checked ? Qt::PartiallyChecked
                                                    : Qt::Unchecked);
    }
};

// An owner-drawn button draws nothing itself: its owner paints it when asked.
class OwnerDrawnButton : public QAbstractButton {
public:
    using QAbstractButton::QAbstractButton;

protected:
    void paintEvent(QPaintEvent *) override {
        WindowHandle window = handle_of(this);
        // Without a window there is no handle to send from, so nothing is painted.
        if (!window) return;
        QPainter painter(this);
        DrawItemInfo info;
        info.item = window;
        info.rect = rect();
        info.painter = &painter;
        // The record and its painter live on this stack frame, so a handler must finish drawing
        // before SendMessage returns and must not keep the pointer.
        const LParam pointer = LParam(&info);
        // The control gets the reflected message first; a nonzero answer means it drew itself, and
        // the parent is then not asked.
        if (SendMessage(window, WM_REFLECT_BASE + WM_DRAWITEM, WParam(GetDlgCtrlID(window)),
                        pointer))
            return;
        if (WindowHandle parent = GetParent(window))
            SendMessage(parent, WM_DRAWITEM, WParam(GetDlgCtrlID(window)), pointer);
    }
};

int check_of(const QAbstractButton *button) {
    // The partial state is tested first because QCheckBox also answers isChecked() with true while
    // it is partially checked.
    if (auto *box = qobject_cast<const QCheckBox *>(button))
        return box->checkState() == Qt::PartiallyChecked ? BST_INDETERMINATE
               : box->isChecked()                        ? BST_CHECKED
                                                         : BST_UNCHECKED;
    return button->isChecked() ? BST_CHECKED : BST_UNCHECKED;
}

void set_check(QAbstractButton *button, int state) {
    auto *box = qobject_cast<QCheckBox *>(button);
    // Only a tristate box can take the indeterminate state. Whatever else arrives goes through
    // setChecked, where a value other than BST_CHECKED clears the button. Neither path emits
    // clicked, so BM_SETCHECK sends no BN_CLICKED.
    if (box && state == BST_INDETERMINATE && box->isTristate())
        box->setCheckState(Qt::PartiallyChecked);
    else
        button->setChecked(state == BST_CHECKED);
}

} // namespace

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
        // This is also what lets set_check accept BST_INDETERMINATE for the box.
        box->setTristate(true);
        return box;
    }
    case BS_RADIOBUTTON: {
        auto *radio = new ManualRadioButton(parent);
        // Radio buttons in Qt uncheck their siblings by default; with that off, the program clears
        // the others of the group itself.
        radio->setAutoExclusive(false);
        return radio;
    }
    case BS_AUTORADIOBUTTON:
        return new QRadioButton(parent);
    case BS_GROUPBOX:
        return new QGroupBox(parent);
    case BS_OWNERDRAW:
        return new OwnerDrawnButton(parent);
    // Plain and default push buttons land here, and so does a type without a case of its own.
    default: {
        auto *button = new QPushButton(parent);
        button->setDefault((style & BS_TYPEMASK) == BS_DEFPUSHBUTTON);
        // An auto-default button would become its dialog's default on taking focus; here the style
        // or BM_SETSTYLE decides.
        button->setAutoDefault(false);
        return button;
    }
    }
}

LResult button_proc(WindowHandle window, MessageId message, WParam wparam, LParam lparam) {
    auto *button = qobject_cast<QAbstractButton *>(widget_of(window));
    // A group box is a QGroupBox and not a QAbstractButton, so its messages take this way out.
    if (!button) return control_default(window, message, wparam, lparam);
    switch (message) {
    case BM_GETCHECK:
        return button->isCheckable() ? check_of(button) : BST_UNCHECKED;
    case BM_SETCHECK:
        if (button->isCheckable()) set_check(button, int(wparam));
        return 0;
    case BM_GETSTATE:
        // The check value shares the result with the pressed bit 0x4 and the focus bit 0x8: a
        // checked box (1) that is held down and focused answers 1 + 4 + 8 = 13.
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
        // click() runs nextCheckState and emits clicked, so it has the effects of a user's click,
        // BN_CLICKED included; a disabled button ignores it.
        button->click();
        return 0;
    case WM_GETDLGCODE:
        return button->isCheckable() ? 0 : DLGC_WANTCHARS;
    default:
        return control_default(window, message, wparam, lparam);
    }
}

void connect_button(QWidget *widget, WindowHandle window, WindowStyle) {
    // clicked comes after nextCheckState, so a handler of BN_CLICKED that asks BM_GETCHECK sees
    // the new state of an automatic button. The handle is captured by value because the connection
    // outlives this call.
    if (auto *button = qobject_cast<QAbstractButton *>(widget))
        QObject::connect(button, &QAbstractButton::clicked,
                         [window] { SendNotification(window, BN_CLICKED); });
}
