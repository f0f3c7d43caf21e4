/*
 * Notes each call by name in order, keeps its arguments and returns the preset answer.
 */
#include "platform/mail/recording_mail_system.h"

bool RecordingMailSystem::CanSend() {
    calls.push_back("can send");
    return can_send;
}

int RecordingMailSystem::Send(const MailMessage &message) {
    calls.push_back("send");
    sent.push_back(message);
    return send_answer;
}

int RecordingMailSystem::LogOn() {
    calls.push_back("log on");
    return log_on_answer;
}

bool RecordingMailSystem::LogOff() {
    calls.push_back("log off");
    return log_off_answer;
}

bool RecordingMailSystem::AddressBook(const std::string &caption, MailRecipients &recipients) {
    calls.push_back("address book");
    last_caption = caption;
    // Copied before the caller's recipients can be overwritten below, so the record shows what was
    // passed in.
    address_book_input.push_back(recipients);
    if (confirm_address_book) recipients = chosen;
    return confirm_address_book;
}
