#include "builtins/mail/mail_builtins.h"

#include "app/merownd_app.h"
#include "app/windows/cpr_win.h"
#include "app/windows/window_list.h"
#include "builtins/builtin_arguments.h"
#include "engine/kelgen.h"
#include "engine/script_values.h"
#include "engine/slot_lookup.h"
#include "platform/gui/system_tables.h"
#include "platform/mail/mail_system.h"

#include <string>

namespace {

constexpr std::size_t ADDRESS_BUFFER_SIZE = 2048;

// Set from a log-on until the log-off that ends it.
bool mail_session_open = false;

// The oldest operating-system class has no mail system.
bool mail_system_missing() {
    return OsVersionClass == OS_CLASS_BASIC;
}

// Open and either a dialog or framed: a window the mail program can be owned by.
CPR_WIN *owner_window(Symbol *window) {
    CPR_WIN *w = FindWindowRecord(window);
    if (!w || (w->kind != WINDOW_DIALOG && !w->frame)) return nullptr;
    return w;
}

std::string slot_text(Symbol *message, const char *slot) {
    const char *text = plain_text_argument(KelGetAttr(message, slot));
    return text && *text ? KelOUT(text) : "";
}

bool slot_says_yes(Symbol *message, const char *slot) {
    return is_logical_word(KelGetAttr(message, slot), "yes");
}

// A recipient slot that holds a text: its text cut to the address book's buffer.
bool recipient_slot(Symbol *message, const char *slot, std::string &text) {
    const char *value = plain_text_argument(KelGetAttr(message, slot));
    if (!value) return false;
    text = *value ? KelOUT(value) : "";
    if (text.size() >= ADDRESS_BUFFER_SIZE) text.resize(ADDRESS_BUFFER_SIZE - 1);
    return true;
}

void replace_recipient(Symbol *message, const char *slot, const std::string &text) {
    Symbol *old = slot_value(message, slot);
    if (!old || old == nil_symbol()) return; // only slots the object has
    delete_slot_value(message, slot, old);
    def_slot(message, slot, make_constant(TYPE_CHAR, 0, 0, convert_input_text(text.c_str())),
             YESSYM, MUSYM);
}

} // namespace

bool CanSendMail() {
    return !mail_system_missing() && InstalledMailSystem().CanSend();
}

Symbol *bi_can_send_mail() {
    return logical_answer(CanSendMail());
}

Symbol *bi_mail_logon(Symbol *window) {
    CPR_WIN *w = owner_window(window);
    if (!w || mail_system_missing()) return NOSYM;
    mail_session_open = true;
    if (w->kind != WINDOW_DIALOG) return NOSYM;
    int answer = InstalledMailSystem().LogOn();
    if (answer < 0 && w->frame) answer = InstalledMailSystem().LogOn();
    return logical_answer(answer >= 0);
}

Symbol *bi_mail_logoff() {
    if (!mail_session_open) return NOSYM;
    if (!InstalledMailSystem().LogOff()) return NOSYM;
    mail_session_open = false;
    return YESSYM;
}

Symbol *bi_send_mail(Symbol *message, Symbol *window) {
    if (!owner_window(window) || mail_system_missing()) return NOSYM;
    MailMessage m;
    m.to = slot_text(message, "To");
    m.cc = slot_text(message, "CC");
    m.bcc = slot_text(message, "BCC");
    m.subject = slot_text(message, "Subject");
    m.note = slot_text(message, "Note");
    m.attachment = slot_text(message, "Attachment");
    m.sender = slot_text(message, "Sender");
    if (slot_says_yes(message, "Unread")) m.flags |= MAIL_UNREAD;
    if (slot_says_yes(message, "Receipt")) m.flags |= MAIL_RECEIPT_REQUESTED;
    if (slot_says_yes(message, "Sent")) m.flags |= MAIL_SENT;
    m.show = slot_says_yes(message, "Show");
    return logical_answer(InstalledMailSystem().Send(m) == 0);
}

Symbol *bi_mail_addressbook(Symbol *message, Symbol *caption, Symbol *window) {
    const char *title = text_argument(caption);
    if (!title || mail_system_missing()) return MUSYM;
    if (!owner_window(window)) return NOSYM;
    struct Slot {
        const char *name;
        std::string MailRecipients::*field;
        bool filled;
    } slots[] = {{"To", &MailRecipients::to, false},
                 {"CC", &MailRecipients::cc, false},
                 {"BCC", &MailRecipients::bcc, false},
                 {"inet", &MailRecipients::internet, false}};
    MailRecipients recipients;
    for (Slot &s : slots)
        s.filled = recipient_slot(message, s.name, recipients.*s.field);
    if (!InstalledMailSystem().AddressBook(KelOUT(title), recipients)) return NOSYM;
    for (const Slot &s : slots) {
        if (!s.filled) continue;
        std::string text = recipients.*s.field;
        if (text.size() >= ADDRESS_BUFFER_SIZE) text.resize(ADDRESS_BUFFER_SIZE - 1);
        replace_recipient(message, s.name, text);
    }
    return YESSYM;
}
