#include "platform/gui/message_box.h"

#include "platform/gui/message_ids.h"

#include <QMessageBox>

namespace {

MessageBoxHook message_box_hook = nullptr;

struct ButtonSet {
    std::uint32_t type;
    QMessageBox::StandardButtons buttons;
};
constexpr ButtonSet button_sets[] = {
    {MB_OKCANCEL, QMessageBox::Ok | QMessageBox::Cancel},
    {MB_ABORTRETRYIGNORE, QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore},
    {MB_YESNOCANCEL, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel},
    {MB_YESNO, QMessageBox::Yes | QMessageBox::No},
    {MB_RETRYCANCEL, QMessageBox::Retry | QMessageBox::Cancel},
};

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
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    for (const ButtonSet &set : button_sets)
        if (set.type == (type & 0x0F)) buttons = set.buttons;
    QMessageBox box(icon_of(type), QString::fromUtf8(caption ? caption : ""),
                    QString::fromUtf8(text ? text : ""), buttons, widget_of(owner));
    return answer_of(box.exec());
}
