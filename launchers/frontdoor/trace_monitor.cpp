/*
 * Formats trace texts and writes them as single lines to a local socket. All calls share one
 * process-wide state: the first trace looks for the monitor, and a failed lookup silences the
 * later ones until ResetTraceMonitor() is called. A connection is made only after the socket
 * file's type, owner and mode have been checked. The program's name and date are worked out once
 * and put before each text. The state has no lock.
 */
#include "launchers/frontdoor/trace_monitor.h"

#ifdef FRONTDOOR_TRACES

#include <QLocalSocket>
#include <QStandardPaths>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::size_t kMaxTraceBytes = 1024; // with the terminator, as the monitor takes them
constexpr int kConnectMilliseconds = 50;

// Looked without a socket means that tracing has been given up; not looked means that the next
// trace will try.
struct MonitorState {
    bool looked = false;
    std::unique_ptr<QLocalSocket> socket;
    std::string prefix;
};

MonitorState &monitor() {
    static MonitorState state;
    return state;
}

QString monitor_path() {
    QString folder = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return folder + "/TMonitor";
}

// A socket of another user, or one others may open, could read what the program does.
bool socket_is_private(const QString &path) {
    // lstat does not follow links, so a symbolic link in the socket's place is refused as not
    // being a socket.
    struct stat st;
    if (::lstat(path.toLocal8Bit().constData(), &st) != 0) return false;
    // 077 covers the rights of group and others: mode 0700 passes, 0777 does not.
    return S_ISSOCK(st.st_mode) && st.st_uid == ::getuid() && (st.st_mode & 077) == 0;
}

std::unique_ptr<QLocalSocket> connect_monitor() {
    const QString path = monitor_path();
    if (!socket_is_private(path)) return nullptr;
    auto socket = std::make_unique<QLocalSocket>();
    socket->connectToServer(path);
    if (!socket->waitForConnected(kConnectMilliseconds)) return nullptr;
    return socket;
}

// "[<program file name> - YYYY/MM/DD] " with the program file's last write date in UTC.
std::string program_prefix() {
    char path[4096];
    // readlink adds no terminator, so one byte is kept free for it.
    const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return "[] ";
    path[n] = '\0';
    const char *slash = std::strrchr(path, '/');
    const char *name = slash ? slash + 1 : path;
    struct stat st;
    std::tm day{};
    if (::stat(path, &st) == 0) ::gmtime_r(&st.st_mtime, &day);
    char date[32];
    std::snprintf(date, sizeof date, "%d/%02d/%02d", day.tm_year + 1900, day.tm_mon + 1,
                  day.tm_mday);
    return std::string("[") + name + " - " + date + "] ";
}

} // namespace

void TraceToMonitor(const char *format, ...) {
    MonitorState &m = monitor();
    if (m.looked && !m.socket) return;
    // A connection lost since the last trace is tried once more; if that fails, the socket stays
    // null and tracing ends.
    if (!m.socket || m.socket->state() != QLocalSocket::ConnectedState)
        m.socket = connect_monitor();
    m.looked = true;
    if (!m.socket) return;
    if (m.prefix.empty()) m.prefix = program_prefix();

    char text[kMaxTraceBytes];
    std::snprintf(text, sizeof text, "%s", m.prefix.c_str());
    // The length is measured after any cut, so it is at most 1023 and the space left for the
    // message is never zero.
    const std::size_t used = std::strlen(text);
    va_list args;
    va_start(args, format);
    std::vsnprintf(text + used, sizeof text - used, format, args);
    va_end(args);
    // One trace, one line.
    for (char *c = text; *c; ++c)
        if (*c == '\n' || *c == '\r') *c = ' ';
    // The line end is added outside the buffer, so a full text of 1023 bytes goes out as 1024.
    std::string line = text;
    line += '\n';
    m.socket->write(line.data(), qint64(line.size()));
    // write() only queues the bytes. They are pushed out here because the event loop may not be
    // running.
    m.socket->flush();
    if (m.socket->bytesToWrite() > 0) m.socket->waitForBytesWritten(kConnectMilliseconds);
}

void ResetTraceMonitor() {
    MonitorState &m = monitor();
    m.looked = false;
    m.socket.reset();
    m.prefix.clear();
}

#endif
