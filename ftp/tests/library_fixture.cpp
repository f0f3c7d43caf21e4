#include "library_fixture.h"

#include "zarnftp/zarn_ftp.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

void when_modal(std::function<void(QWidget *)> action) {
    auto *poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, action] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible()) return;
        poll->stop();
        poll->deleteLater();
        action(modal);
    });
    poll->start(20);
}

bool RecordingClientDialog::sent(const std::string &line) const {
    for (const auto &entry : lines)
        if (entry.first == line && entry.second == trace_sent) return true;
    return false;
}

void LibraryTest::SetUp() {
    FtpLibraryState &state = ftp_library();
    state.engine.Close();
    state.FilteredListing = true;
    state.time_offset = 0;
    state.TimeOffsetMeasured = false;
    state.ClientDialog = nullptr;
    state.LastServerMessage[0] = '\0';
}

void LibraryTest::TearDown() {
    ftp_library().engine.Close();
    ftp_library().ClientDialog = nullptr;
}

void LibraryTest::start_server(std::vector<std::string> extra) {
    extra.insert(extra.end(), {"--log", server.log});
    ASSERT_TRUE(server.start_pyftpd("127.0.0.1", extra));
}

int LibraryTest::connect(const char *password, std::uint32_t timeout) {
    return FTP_Connect(0, server.host, "u", password, server.process.port(), timeout, "none", "", 0,
                       "", "", 1);
}

void LibraryTest::record_log() {
    ftp_library().ClientDialog = &dialog;
    RegisterTraceCallback();
}
