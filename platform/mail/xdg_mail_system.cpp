/*
 * Turns a message into an argument list for the composer program and starts that program detached.
 * The program is looked up anew for each question or send, so installing or removing it takes
 * effect at once.
 */
#include "platform/mail/xdg_mail_system.h"

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

namespace {

QString composer_program() {
    return QStandardPaths::findExecutable(QStringLiteral("xdg-email"));
}

// The addresses of a recipient list, split at commas and semicolons. A word that would read
// as an option is no address and is dropped.
void add_addresses(const std::string &list, std::vector<std::string> &out) {
    // "a; -x,,b" gives a and b. An empty list makes one pass with an empty piece and adds nothing.
    std::size_t start = 0;
    while (start <= list.size()) {
        std::size_t end = list.find_first_of(",;", start);
        if (end == std::string::npos) end = list.size();
        std::string address = list.substr(start, end - start);
        address.erase(0, address.find_first_not_of(" \t"));
        // On a blank piece the search finds nothing and npos + 1 wraps to 0, which leaves the text
        // empty.
        address.erase(address.find_last_not_of(" \t") + 1);
        if (!address.empty() && address[0] != '-') out.push_back(address);
        start = end + 1;
    }
}

void add_option(const char *option, const std::string &value, std::vector<std::string> &out) {
    // The option is left out with its empty value, or it would take the next argument as its
    // value.
    if (value.empty()) return;
    out.push_back(option);
    out.push_back(value);
}

} // namespace

std::vector<std::string> XdgEmailArguments(const MailMessage &message) {
    std::vector<std::string> arguments;
    std::vector<std::string> copies;
    add_addresses(message.cc, copies);
    for (const std::string &a : copies)
        add_option("--cc", a, arguments);
    copies.clear();
    add_addresses(message.bcc, copies);
    for (const std::string &a : copies)
        add_option("--bcc", a, arguments);
    add_option("--subject", message.subject, arguments);
    add_option("--body", message.note, arguments);
    add_option("--attach", message.attachment, arguments);
    add_addresses(message.to, arguments);
    return arguments;
}

bool XdgMailSystem::CanSend() {
    return !composer_program().isEmpty();
}

int XdgMailSystem::Send(const MailMessage &message) {
    const QString program = composer_program();
    if (program.isEmpty()) return -1;
    QStringList arguments;
    for (const std::string &a : XdgEmailArguments(message))
        arguments << QString::fromStdString(a);
    // Arguments pass as a list without a shell, so they need no quoting. 0 means that the program
    // started.
    return QProcess::startDetached(program, arguments) ? 0 : -1;
}

int XdgMailSystem::LogOn() {
    return CanSend() ? 0 : -1;
}
