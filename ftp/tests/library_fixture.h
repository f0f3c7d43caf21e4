// What the library's tests share: a fresh library state, a pyftpdlib server whose commands are
// logged, and a stand-in client dialog that records the log lines the library gives it.
#pragma once

#include "engine_fixture.h"
#include "ftp_library.h"

#include <functional>
#include <string>
#include <vector>

class QWidget;

// Runs the action on the next modal dialog once it shows (a modal run is about to start).
void when_modal(std::function<void(QWidget *)> action);

class RecordingClientDialog : public FtpClientDialog {
public:
    std::vector<std::pair<std::string, int>> lines;
    void AddLogLine(const char *text, int kind) override { lines.emplace_back(text, kind); }
    int OnTransferProgress(std::uint32_t, int) override { return 0; }
    void EnableLog(bool) override {}
    int RunModal() override { return 0; }
    bool sent(const std::string &line) const;
    void clear() { lines.clear(); }
};

class LibraryTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts pyftpdlib with the command log; extra arguments go to the server.
    void start_server(std::vector<std::string> extra = {});
    // FTP_Connect as the user u with its password and a time-out of 30 seconds.
    int connect(const char *password = "p", std::uint32_t timeout = 30);
    // Installs the recording dialog as the open client dialog.
    void record_log();

    FtpServer server;
    RecordingClientDialog dialog;
};
