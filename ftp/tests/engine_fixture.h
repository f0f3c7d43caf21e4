// What the engine tests share: a pyftpdlib server with its folder, the fault server, a trace
// recorder and the login.
#pragma once

#include "ftp_client.h"
#include "ftp_result.h"
#include "server_process.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

constexpr long test_timeout_ms = 5000;

// Users of the pyftpdlib server: u may do everything, ro may only look and download.
inline const char *const full_user = "u:p:elradfmwMT";
inline const char *const read_only_user = "ro:r:elr";

struct FtpServer {
    TempFolder folder;
    ServerProcess process;
    std::string root = folder.file("root");
    std::string log = folder.file("log");
    const char *host = "127.0.0.1";

    // Starts pyftpdlib on host serving root; extra arguments are passed on.
    bool start_pyftpd(const char *address = "127.0.0.1", std::vector<std::string> extra = {});
    // Starts the fault server in one of its modes.
    bool start_fault(const std::string &mode);
    bool start_fault_with(const std::string &mode, std::vector<std::string> extra);
    std::vector<std::string> logged_commands() const;
};

struct TraceRecorder {
    std::vector<std::pair<std::string, int>> lines;
    void attach(CUT_FTPClient &engine) {
        engine.SetCallbackTrace(
            [this](const char *text, int kind) { lines.emplace_back(text, kind); });
    }
    bool contains(const std::string &piece) const {
        for (const auto &line : lines)
            if (line.first.find(piece) != std::string::npos) return true;
        return false;
    }
};

// Connects and logs in; the result of the last step.
int log_in(CUT_FTPClient &engine, const FtpServer &server, const char *user = "u",
           const char *password = "p", long timeout_ms = test_timeout_ms);
