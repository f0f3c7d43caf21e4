#include "platform/gui/single_instance.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSocketNotifier>
#include <QStandardPaths>

#include <cstring>
#include <optional>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// A plain local socket rather than the toolkit's network module: the program would otherwise
// load that module and its security libraries at every start for this one message.
constexpr char activate_request[] = "activate\n";
constexpr std::size_t request_length = sizeof activate_request - 1;
constexpr int connect_wait_ms = 1000;

// The socket address of the path; none when the path is longer than an address holds.
std::optional<sockaddr_un> socket_address(const QString &socket_path) {
    const QByteArray path = QFile::encodeName(socket_path);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.isEmpty() || std::size_t(path.size()) >= sizeof address.sun_path) return std::nullopt;
    std::memcpy(address.sun_path, path.constData(), std::size_t(path.size()));
    return address;
}

// Asks the running instance to come forward; it may be starting still, so a refused
// connection is not an error of ours.
void ask_first_instance(const QString &socket_path) {
    const std::optional<sockaddr_un> address = socket_address(socket_path);
    if (!address) return;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return;
    if (::connect(fd, reinterpret_cast<const sockaddr *>(&*address), sizeof *address) == 0) {
        pollfd writable{fd, POLLOUT, 0};
        if (::poll(&writable, 1, connect_wait_ms) == 1)
            (void)::send(fd, activate_request, request_length, MSG_NOSIGNAL);
    }
    ::close(fd);
}

// The display session the program runs in, as a file-name part: one instance per session, so
// a start on another display is a first instance there. Empty without a display.
QString display_session() {
    QString display = qEnvironmentVariable("WAYLAND_DISPLAY");
    if (display.isEmpty()) display = qEnvironmentVariable("DISPLAY");
    if (display.isEmpty()) return {};
    for (QChar &c : display)
        if (!c.isLetterOrNumber()) c = u'_';
    return QStringLiteral("-") + display;
}

} // namespace

CSingleInstance::~CSingleInstance() {
    delete server_notifier_;
    if (server_fd_ >= 0) ::close(server_fd_);
    if (lock_fd_ >= 0) ::close(lock_fd_);
}

bool CSingleInstance::Create(const QString &name, const QString &folder) {
    QString dir = folder.isEmpty()
                      ? QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation)
                      : folder;
    QDir().mkpath(dir);
    const QString base = dir + u'/' + name + display_session();
    lock_path_ = base + QStringLiteral(".lock");
    QString socket_path = base + QStringLiteral(".socket");
    lock_fd_ =
        ::open(QFile::encodeName(lock_path_).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    // A folder we cannot write leaves the guard off rather than the program unable to start.
    if (lock_fd_ < 0) return true;
    if (::flock(lock_fd_, LOCK_EX | LOCK_NB) != 0) {
        ::close(lock_fd_);
        lock_fd_ = -1;
        ask_first_instance(socket_path);
        return false;
    }
    Listen(socket_path);
    return true;
}

// Holding the lock, any socket file left is a dead instance's. The socket is the user's
// alone; one that cannot be made only means later starts cannot ask for the window.
void CSingleInstance::Listen(const QString &socket_path) {
    const std::optional<sockaddr_un> address = socket_address(socket_path);
    if (!address) return;
    ::unlink(address->sun_path);
    server_fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (server_fd_ < 0) return;
    const mode_t old_mask = ::umask(0077);
    const bool bound =
        ::bind(server_fd_, reinterpret_cast<const sockaddr *>(&*address), sizeof *address) == 0;
    ::umask(old_mask);
    if (!bound || ::listen(server_fd_, 4) != 0) {
        ::close(server_fd_);
        server_fd_ = -1;
        return;
    }
    server_notifier_ = new QSocketNotifier(server_fd_, QSocketNotifier::Read);
    connect(server_notifier_, &QSocketNotifier::activated, this, &CSingleInstance::OnConnection);
}

void CSingleInstance::SetMainWindow(QWidget *window) {
    main_window_ = window;
}

// The request is one short line sent at once; a caller that sends nothing within the wait is
// dropped.
void CSingleInstance::OnConnection() {
    for (;;) {
        const int fd = ::accept4(server_fd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) return;
        char line[request_length] = {};
        std::size_t got = 0;
        pollfd readable{fd, POLLIN, 0};
        while (got < request_length && ::poll(&readable, 1, connect_wait_ms) == 1) {
            const ssize_t n = ::recv(fd, line + got, request_length - got, 0);
            if (n <= 0) break;
            got += std::size_t(n);
        }
        ::close(fd);
        if (got == request_length && std::memcmp(line, activate_request, request_length) == 0)
            Activate();
    }
}

void CSingleInstance::Activate() {
    if (!main_window_) return;
    if (main_window_->isMinimized()) main_window_->showNormal();
    main_window_->show();
    main_window_->raise();
    main_window_->activateWindow();
    // A dialog the user must answer first comes in front of the main window.
    if (QWidget *dialog = QApplication::activeModalWidget()) {
        dialog->raise();
        dialog->activateWindow();
    }
}
