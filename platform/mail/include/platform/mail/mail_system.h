// The user's mail system as the e-mail built-ins see it: whether mail can be sent, handing a
// message over, log-on and log-off, and the address book. One system is installed for the
// process: the desktop's mail composer unless a test installs another.
#pragma once

#include <string>

enum MailFlag { MAIL_UNREAD = 1, MAIL_RECEIPT_REQUESTED = 2, MAIL_SENT = 4 };

struct MailMessage {
    // Empty texts are absent fields.
    std::string to, cc, bcc, subject, note, attachment, sender;
    int flags = 0;     // MailFlag bits
    bool show = false; // the script asked to let the user see it first
};

// The recipients the address book edits; each at most 2047 bytes.
struct MailRecipients {
    std::string to, cc, bcc, internet;
};

class MailSystem {
public:
    virtual ~MailSystem() = default;
    virtual bool CanSend() = 0;
    // 0 when the message was handed over.
    virtual int Send(const MailMessage &message) = 0;
    // 0 or more when logged on, negative when not.
    virtual int LogOn() = 0;
    virtual bool LogOff() = 0;
    // True when the user confirmed a choice; the recipients then hold it.
    virtual bool AddressBook(const std::string &caption, MailRecipients &recipients) = 0;
};

MailSystem &InstalledMailSystem();
// Null puts the desktop's composer back.
void InstallMailSystem(MailSystem *system);
