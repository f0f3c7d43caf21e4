#include "ftp_client.h"

#include "engine_guard.h"
#include "ftp_result.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace {

constexpr int default_timeout_ms = 30000;
constexpr std::uint16_t default_port = 21;
constexpr std::size_t receive_chunk = 4096;
// More unasked replies than this before a command means a server that has lost its way.
constexpr int max_unasked_replies = 16;

bool is_empty(const char *text) {
    return text == nullptr || *text == '\0';
}

// Copies text into a caller's buffer of `size` bytes, NUL included; false when it cannot hold it.
bool copy_out(const std::string &text, char *buffer, std::size_t size, bool cut) {
    if (buffer == nullptr || size == 0) return false;
    if (text.size() >= size && !cut) {
        buffer[0] = '\0';
        return false;
    }
    std::size_t length = std::min(text.size(), size - 1);
    std::memcpy(buffer, text.data(), length);
    buffer[length] = '\0';
    return true;
}

// The host as the firewall is to reach it: "host", or "host:port" off the standard port.
std::string firewall_target(const char *host, std::uint16_t port) {
    std::string target = host;
    if (port != default_port) target += ":" + std::to_string(port);
    return target;
}

} // namespace

CUT_FTPClient::CUT_FTPClient() : timeout_ms_(default_timeout_ms) {}

CUT_FTPClient::~CUT_FTPClient() = default;

int CUT_FTPClient::drop_connection(int code, const char *why) {
    control_.reset();
    splitter_.clear();
    reply_ = ftp_reply::Reply();
    server_type_ = -1;
    last_message_ = why;
    return code;
}

// A reply that came unasked (a second answer to the last command) would otherwise be taken
// for the answer to the next command, and every later answer for the one before it.
int CUT_FTPClient::drop_unasked_replies() {
    for (int dropped = 0; control_.is_open(); ++dropped) {
        if (!splitter_.has_pending() && !ftp_socket::wait_readable(control_.fd(), 0))
            return ftp_result::ok;
        if (dropped == max_unasked_replies)
            return drop_connection(ftp_result::general_error,
                                   "The server keeps sending replies nobody asked for.");
        int result = read_reply();
        if (result != ftp_result::ok) return result;
    }
    return ftp_result::cannot_connect;
}

int CUT_FTPClient::send_line(const std::string &line, bool secret) {
    if (!control_.is_open()) return ftp_result::cannot_connect;
    // A line break inside an argument would smuggle a second command to the server.
    if (line.find_first_of("\r\n") != std::string::npos) return ftp_result::bad_file_name;
    int unasked = drop_unasked_replies();
    if (unasked != ftp_result::ok) return unasked;
    if (trace_) {
        std::string shown = secret ? line.substr(0, line.find(' ')) + " ****" : line;
        trace_(shown.c_str(), trace_sent);
    }
    std::string wire = line + "\r\n";
    int result = ftp_socket::send_all(control_.fd(), wire.data(), wire.size(), timeout_ms_);
    if (result != ftp_result::ok)
        return drop_connection(result, "The connection to the server was lost.");
    return ftp_result::ok;
}

int CUT_FTPClient::read_reply() {
    if (!control_.is_open()) return ftp_result::cannot_connect;
    ftp_reply::ReplyAssembler assembler;
    std::string line;
    char chunk[receive_chunk];
    // The whole reply, not each read, is bounded by the time-out.
    ftp_socket::Deadline deadline(timeout_ms_);
    for (;;) {
        switch (splitter_.next_line(line)) {
        case ftp_reply::LineSplitter::Next::line:
            if (trace_) trace_(line.c_str(), trace_received);
            switch (assembler.add_line(std::move(line))) {
            case ftp_reply::ReplyAssembler::State::complete:
                reply_ = assembler.reply();
                last_message_ = reply_.text();
                return ftp_result::ok;
            case ftp_reply::ReplyAssembler::State::malformed:
                return drop_connection(ftp_result::general_error,
                                       "The server sent a reply that is not FTP.");
            case ftp_reply::ReplyAssembler::State::need_more:
                break;
            }
            break;
        case ftp_reply::LineSplitter::Next::too_long:
            return drop_connection(ftp_result::general_error,
                                   "The server sent an over-long reply.");
        case ftp_reply::LineSplitter::Next::need_more: {
            long got = ftp_socket::receive_some(control_.fd(), chunk, sizeof chunk,
                                                deadline.remaining_ms(), ftp_result::no_answer);
            if (got == ftp_result::no_answer)
                return drop_connection(got, "The server did not answer within the time-out.");
            if (got <= 0)
                return drop_connection(ftp_result::connection_closed,
                                       "The server closed the connection.");
            splitter_.append(chunk, static_cast<std::size_t>(got));
            break;
        }
        }
    }
}

int CUT_FTPClient::command(const std::string &line) {
    int result = send_line(line);
    return result != ftp_result::ok ? result : read_reply();
}

int CUT_FTPClient::simple_command(const char *verb, const char *argument, int expected_class) {
    if (argument == nullptr) return ftp_result::bad_file_name;
    int result = command(std::string(verb) + " " + argument);
    if (result != ftp_result::ok) return result;
    return reply_.code / 100 == expected_class ? ftp_result::ok
                                               : ftp_result::for_reply(reply_.code);
}

int CUT_FTPClient::connect_and_greet(const char *host, std::uint16_t port) {
    if (is_empty(host)) return ftp_result::cannot_resolve;
    int result = ftp_socket::connect_host(host, port ? port : default_port, timeout_ms_, control_);
    if (result != ftp_result::ok) {
        last_message_ = result == ftp_result::cannot_resolve ? "The host name is unknown."
                                                             : "The host cannot be reached.";
        return result;
    }
    if (!ftp_socket::peer_address(control_, peer_) || !ftp_socket::local_address(control_, local_))
        return drop_connection(ftp_result::socket_error, "The connection has no address.");
    // 120 means the server will be ready shortly; its 220 follows.
    do {
        result = read_reply();
        if (result != ftp_result::ok) return result;
    } while (reply_.code == 120);
    if (reply_.code / 100 == 2) return ftp_result::ok;
    int code = ftp_result::for_reply(reply_.code);
    control_.reset();
    return code;
}

int CUT_FTPClient::send_account(const char *account) {
    if (is_empty(account)) return ftp_result::account_refused;
    int result = command(std::string("ACCT ") + account);
    if (result != ftp_result::ok) return result;
    if (reply_.code / 100 == 2) return ftp_result::ok;
    return reply_.code == 421 ? ftp_result::service_closing : ftp_result::account_refused;
}

int CUT_FTPClient::send_user(const std::string &user, const char *account) {
    int result = command("USER " + user);
    if (result != ftp_result::ok) return result;
    if (reply_.code / 100 == 2) return ftp_result::ok;
    if (reply_.code == 331) return ftp_result::password_wanted;
    if (reply_.code == 332) return send_account(account);
    if (reply_.code == 421) return ftp_result::service_closing;
    return reply_.code >= 500 ? ftp_result::user_refused : ftp_result::for_reply(reply_.code);
}

int CUT_FTPClient::login_to_firewall(const char *user, const char *password) {
    if (is_empty(user)) return ftp_result::ok; // a firewall that wants no login of its own
    int result = send_user(user, nullptr);
    if (result != ftp_result::password_wanted) return result;
    return SendPswd(password ? password : "", nullptr);
}

int CUT_FTPClient::ConnectToFirewall(const char *host, const char *user, std::uint16_t port,
                                     long timeout_ms, std::uint16_t firewall_mode,
                                     const char *firewall_host, std::uint16_t firewall_port,
                                     const char *firewall_user, const char *firewall_password,
                                     const char *account) {
    return guarded([&] {
        drop_connection(ftp_result::ok, "");
        entries_.clear();
        plain_names_.clear();
        extended_passive_refused_ = extended_port_refused_ = false;
        timeout_ms_ = timeout_ms > 0 ? static_cast<int>(std::min<long>(timeout_ms, INT_MAX))
                                     : default_timeout_ms;
        firewall_mode_ = firewall_mode;
        if (is_empty(host)) return ftp_result::cannot_resolve;
        std::string name = user ? user : "";
        port = port ? port : default_port;
        if (firewall_mode_ != firewall_mode_site && firewall_mode_ != firewall_mode_logon &&
            firewall_mode_ != firewall_mode_user && firewall_mode_ != firewall_mode_open) {
            int result = connect_and_greet(host, port);
            return result != ftp_result::ok ? result : send_user(name, account);
        }
        int result = connect_and_greet(firewall_host, firewall_port);
        if (result != ftp_result::ok) return result;
        std::string target = firewall_target(host, port);
        if (firewall_mode_ == firewall_mode_user) return send_user(name + "@" + target, account);
        result = login_to_firewall(firewall_user, firewall_password);
        if (result != ftp_result::ok) return result;
        if (firewall_mode_ == firewall_mode_logon) return send_user(name + "@" + target, account);
        result = command((firewall_mode_ == firewall_mode_site ? "SITE " : "OPEN ") + target);
        if (result != ftp_result::ok) return result;
        if (reply_.code / 100 != 2) return ftp_result::for_reply(reply_.code);
        return send_user(name, account);
    });
}

int CUT_FTPClient::SendPswd(const char *password, const char *account) {
    return guarded([&] {
        int result = send_line(std::string("PASS ") + (password ? password : ""), true);
        if (result == ftp_result::ok) result = read_reply();
        if (result != ftp_result::ok) return result;
        if (reply_.code / 100 == 2) return ftp_result::ok;
        if (reply_.code == 332) return send_account(account);
        if (reply_.code == 421) return ftp_result::service_closing;
        return reply_.code >= 500 ? ftp_result::password_refused
                                  : ftp_result::for_reply(reply_.code);
    });
}

int CUT_FTPClient::GetMultiLineResponse(char *buffer, std::size_t size) {
    return guarded([&] {
        if (reply_.lines.size() < 2) {
            copy_out("", buffer, size, true);
            return ftp_result::general_error;
        }
        return copy_out(reply_.text(), buffer, size, true) ? ftp_result::ok
                                                           : ftp_result::general_error;
    });
}

int CUT_FTPClient::SetOtherOptions() {
    return guarded([&] {
        int result = command("TYPE I");
        if (result != ftp_result::ok) return result;
        if (reply_.code / 100 != 2) return ftp_result::request_denied;
        server_type_ = transfer_binary;
        return ftp_result::ok;
    });
}

int CUT_FTPClient::GetLastMessage(char *buffer, std::size_t size) {
    return guarded([&] {
        return copy_out(last_message_, buffer, size, true) ? ftp_result::ok
                                                           : ftp_result::general_error;
    });
}

void CUT_FTPClient::SetPassiveTransfer(int passive) {
    passive_ = passive != 0;
}

void CUT_FTPClient::SetFireWallMode(int mode) {
    firewall_mode_ = mode;
}

int CUT_FTPClient::Close() {
    return guarded([&] {
        if (!control_.is_open()) return ftp_result::ok;
        // A server that does not answer QUIT holds the caller only briefly.
        timeout_ms_ = std::min(timeout_ms_, 2000);
        if (send_line("QUIT") == ftp_result::ok) read_reply();
        control_.reset();
        splitter_.clear();
        server_type_ = -1;
        return ftp_result::ok;
    });
}

int CUT_FTPClient::ChDir(const char *path) {
    return guarded([&] { return simple_command("CWD", path, 2); });
}

int CUT_FTPClient::MkDir(const char *path) {
    return guarded([&] { return simple_command("MKD", path, 2); });
}

int CUT_FTPClient::RmDir(const char *path) {
    return guarded([&] { return simple_command("RMD", path, 2); });
}

int CUT_FTPClient::DeleteFileA(const char *path) {
    return guarded([&] { return simple_command("DELE", path, 2); });
}

int CUT_FTPClient::RenameFile(const char *old_name, const char *new_name) {
    return guarded([&] {
        if (new_name == nullptr) return ftp_result::bad_file_name;
        int result = simple_command("RNFR", old_name, 3);
        return result != ftp_result::ok ? result : simple_command("RNTO", new_name, 2);
    });
}

int CUT_FTPClient::SetTransferType(int type) {
    if (type != transfer_ascii && type != transfer_binary) return ftp_result::general_error;
    transfer_type_ = type;
    return ftp_result::ok;
}

int CUT_FTPClient::apply_transfer_type() {
    if (server_type_ == transfer_type_) return ftp_result::ok;
    int result = command(transfer_type_ == transfer_ascii ? "TYPE A" : "TYPE I");
    if (result != ftp_result::ok) return result;
    if (reply_.code / 100 != 2) return ftp_result::for_reply(reply_.code);
    server_type_ = transfer_type_;
    return ftp_result::ok;
}

void CUT_FTPClient::SetCallback(ProgressCallback progress) {
    progress_ = std::move(progress);
}

void CUT_FTPClient::SetCallbackTrace(TraceCallback trace) {
    trace_ = std::move(trace);
}

int CUT_FTPClient::GetDirInfoCount() const {
    return static_cast<int>(entries_.size());
}

int CUT_FTPClient::GetDirEntry(int index, CUT_DIRINFOTag *entry) const {
    if (entry == nullptr || index < 0 || static_cast<std::size_t>(index) >= entries_.size())
        return ftp_result::general_error;
    *entry = entries_[static_cast<std::size_t>(index)];
    if (plain_names_[static_cast<std::size_t>(index)]) return ftp_result::ok;
    std::memset(entry->fileName, 0, sizeof entry->fileName);
    return ftp_result::bad_file_name;
}

std::string CUT_FTPClient::GetDirEntryShownName(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= entries_.size()) return {};
    const char *name = entries_[static_cast<std::size_t>(index)].fileName;
    std::size_t end = sizeof entries_[0].fileName;
    while (end > 0 && name[end - 1] == '\0')
        --end;
    std::string shown;
    for (std::size_t i = 0; i < end; ++i) {
        switch (name[i]) {
        case '\0':
            shown += "\\0";
            break;
        case '\r':
            shown += "\\r";
            break;
        case '\n':
            shown += "\\n";
            break;
        default:
            shown += name[i];
        }
    }
    return shown;
}

int CUT_FTPClient::GetCurDir(char *buffer, std::size_t size) {
    return guarded([&] {
        if (buffer == nullptr || size == 0) return ftp_result::general_error;
        buffer[0] = '\0';
        int result = command("PWD");
        if (result != ftp_result::ok) return result;
        if (reply_.code != 257) return ftp_result::for_reply(reply_.code);
        std::string folder;
        if (!ftp_reply::parse_quoted_folder(reply_.lines[0], folder))
            return ftp_result::general_error;
        // A cut folder would name another one.
        return copy_out(folder, buffer, size, false) ? ftp_result::ok : ftp_result::bad_file_name;
    });
}
