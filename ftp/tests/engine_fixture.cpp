/*
 * Starts the two Python test servers with their argument lists, reads back the commands they
 * logged, and logs an engine in. Both servers serve the same root folder, which is made before
 * they start.
 */
#include "engine_fixture.h"

#include <sstream>
#include <sys/stat.h>

// Only the pointer to the address is kept for later connections, so the text must outlive the
// server object. A command log is written here only when the caller passes "--log".
bool FtpServer::start_pyftpd(const char *address, std::vector<std::string> extra) {
    host = address;
    ::mkdir(root.c_str(), 0755);
    std::vector<std::string> arguments = {"--host", address,   "--root", root,
                                          "--user", full_user, "--user", read_only_user};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    return process.start_python("pyftpd_server.py", arguments);
}

bool FtpServer::start_fault(const std::string &mode) {
    return start_fault_with(mode, {});
}

bool FtpServer::start_fault_with(const std::string &mode, std::vector<std::string> extra) {
    ::mkdir(root.c_str(), 0755);
    std::vector<std::string> arguments = {"--mode", mode, "--root", root, "--log", log};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    return process.start_python("fault_server.py", arguments);
}

// Gives one entry per line in the order logged, without the line ends.
std::vector<std::string> FtpServer::logged_commands() const {
    std::istringstream in(read_file(log));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

int log_in(CUT_FTPClient &engine, const FtpServer &server, const char *user, const char *password,
           long timeout_ms) {
    int result = engine.ConnectToFirewall(server.host, user, server.process.port(), timeout_ms,
                                          firewall_mode_none, "", 0, "", "", "anonymous");
    // The password goes out only when the server asks for it; another result of the first step,
    // good or bad, is returned unchanged.
    if (result == ftp_result::password_wanted) result = engine.SendPswd(password, "anonymous");
    return result;
}
