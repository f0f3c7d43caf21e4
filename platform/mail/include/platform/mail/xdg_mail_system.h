// Mail through the desktop's composer, `xdg-email`: a message is always opened in the user's
// own mail program for the user to send; nothing is sent from here. There is no session to
// log on to and no address book.
#pragma once

#include "platform/mail/mail_system.h"

#include <string>
#include <vector>

// The arguments `xdg-email` gets for the message: its options, then the recipients.
std::vector<std::string> XdgEmailArguments(const MailMessage &message);

class XdgMailSystem : public MailSystem {
public:
    bool CanSend() override;
    int Send(const MailMessage &message) override;
    int LogOn() override;
    bool LogOff() override { return true; }
    bool AddressBook(const std::string &, MailRecipients &) override { return false; }
};
