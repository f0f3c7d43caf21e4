#include "platform/gui/single_instance.h"

#include <QApplication>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

constexpr char activate_request[] = "activate\n";
constexpr int connect_wait_ms = 1000;

// Asks the running instance to come forward; it may be starting still, so a refused
// connection is not an error of ours.
void ask_first_instance(const QString &socket_path) {
    QLocalSocket socket;
    socket.connectToServer(socket_path);
    if (!socket.waitForConnected(connect_wait_ms)) return;
    socket.write(activate_request);
    socket.waitForBytesWritten(connect_wait_ms);
    socket.disconnectFromServer();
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
    // Holding the lock, any socket file left is a dead instance's.
    QLocalServer::removeServer(socket_path);
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_, &QLocalServer::newConnection, this, &CSingleInstance::OnConnection);
    server_->listen(socket_path);
    return true;
}

void CSingleInstance::SetMainWindow(QWidget *window) {
    main_window_ = window;
}

void CSingleInstance::OnConnection() {
    while (QLocalSocket *socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (socket->canReadLine() && socket->readLine() == activate_request) Activate();
        });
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
