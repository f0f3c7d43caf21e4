#include "platform/gui/message_box.h"

#include "platform/gui/message_ids.h"

#include <QMessageBox>

namespace {

MessageBoxHook message_box_hook = nullptr;

// The buttons of each set in their order, which the default button counts in.
struct ButtonSet {
    std::uint32_t type;
    QMessageBox::StandardButton buttons[3];
};
constexpr ButtonSet button_sets[] = {
    {MB_OK, {QMessageBox::Ok}},
    {MB_OKCANCEL, {QMessageBox::Ok, QMessageBox::Cancel}},
    {MB_ABORTRETRYIGNORE, {QMessageBox::Abort, QMessageBox::Retry, QMessageBox::Ignore}},
    {MB_YESNOCANCEL, {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel}},
    {MB_YESNO, {QMessageBox::Yes, QMessageBox::No}},
    {MB_RETRYCANCEL, {QMessageBox::Retry, QMessageBox::Cancel}},
};

const ButtonSet &button_set_of(std::uint32_t type) {
    for (const ButtonSet &set : button_sets)
        if (set.type == (type & 0x0F)) return set;
    return button_sets[0];
}

int answer_of(int button) {
    switch (button) {
    case QMessageBox::Cancel:
        return IDCANCEL;
    case QMessageBox::Abort:
        return IDABORT;
    case QMessageBox::Retry:
        return IDRETRY;
    case QMessageBox::Ignore:
        return IDIGNORE;
    case QMessageBox::Yes:
        return IDYES;
    case QMessageBox::No:
        return IDNO;
    default:
        return IDOK;
    }
}

QMessageBox::Icon icon_of(std::uint32_t type) {
    switch (type & 0xF0) {
    case MB_ICONSTOP:
        return QMessageBox::Critical;
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case MB_ICONEXCLAMATION:
        return QMessageBox::Warning;
    case MB_ICONINFORMATION:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

} // namespace

MessageBoxHook set_message_box_hook(MessageBoxHook hook) {
    MessageBoxHook previous = message_box_hook;
    message_box_hook = hook;
    return previous;
}

int MessageBox(WindowHandle owner, const char *text, const char *caption, std::uint32_t type) {
    if (message_box_hook) return message_box_hook(owner, text, caption, type);
    const ButtonSet &set = button_set_of(type);
    QMessageBox::StandardButtons buttons;
    for (QMessageBox::StandardButton button : set.buttons)
        buttons |= button;
    QMessageBox box(icon_of(type), QString::fromUtf8(caption ? caption : ""),
                    QString::fromUtf8(text ? text : ""), buttons, widget_of(owner));
    // A default past the set's last button leaves the first one the default.
    const int place = (type & MB_DEFBUTTON3) ? 2 : (type & MB_DEFBUTTON2) ? 1 : 0;
    box.setDefaultButton(set.buttons[place] ? set.buttons[place] : set.buttons[0]);
    return answer_of(box.exec());
}
