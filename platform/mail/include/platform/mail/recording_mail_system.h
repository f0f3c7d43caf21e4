// A mail system for tests: it keeps every message and call it is given and answers as told.
#pragma once

#include "platform/mail/mail_system.h"

#include <string>
#include <vector>

class RecordingMailSystem : public MailSystem {
public:
    bool CanSend() override;
    int Send(const MailMessage &message) override;
    int LogOn() override;
    bool LogOff() override;
    bool AddressBook(const std::string &caption, MailRecipients &recipients) override;

    // The answers.
    bool can_send = true;
    int send_answer = 0;
    int log_on_answer = 0;
    bool log_off_answer = true;
    bool confirm_address_book = false;
    MailRecipients chosen; // what a confirmed address book gives back

    // What it was given.
    std::vector<std::string> calls;
    std::vector<MailMessage> sent;
    std::vector<MailRecipients> address_book_input;
    std::string last_caption;
};
