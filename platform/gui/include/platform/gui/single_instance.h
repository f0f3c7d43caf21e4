// Keeps the program to one instance per user and display session: the first instance holds a
// lock file (named after the display) in the user's runtime folder and listens on a local socket
// beside it; a later instance finds the lock taken and asks the first, through the socket, to bring
// its main window forward, and in front of it the dialog the user has to answer.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

class QSocketNotifier;

class CSingleInstance : public QObject {
public:
    CSingleInstance() = default;
    ~CSingleInstance() override;

    // True for the first instance. False when another instance runs; that one has then been
    // asked to show its main window. The folder is the user's runtime folder when empty.
    bool Create(const QString &name, const QString &folder = {});
    // The window the first instance raises when a later one starts.
    void SetMainWindow(QWidget *window);
    QWidget *MainWindow() const { return main_window_; }

private:
    void Listen(const QString &socket_path);
    void Activate();
    void OnConnection();

    int lock_fd_ = -1;
    int server_fd_ = -1;
    QString lock_path_;
    QSocketNotifier *server_notifier_ = nullptr;
    QPointer<QWidget> main_window_;
};
