/*
 * Starts a server as a child process, learns or picks its loopback port and ends it again; the
 * free functions prepare and inspect files for the tests. Both start methods go through spawn,
 * which leaves the process id and the write end of the child's standard input in the object for
 * stop to release. A Python server reports its port on standard output, while the daemon is given
 * one and polled until it answers. If a start fails once spawn has forked, stop has run before
 * false is returned.
 */
#include "server_process.h"

#include <arpa/inet.h>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <netinet/in.h>
#include <poll.h>
#include <pwd.h>
#include <random>
#include <sstream>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// Bounds the wait for each single byte of the port line in spawn, and the sum of the sleeps in
// start_vsftpd.
constexpr int start_wait_ms = 15000;

} // namespace

std::uint16_t free_loopback_port() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    std::uint16_t port = 0;
    // The port in the zeroed address is 0, which makes the system pick a free one; getsockname
    // then reads it back. If either call fails, the result is 0.
    if (::bind(fd, reinterpret_cast<sockaddr *>(&address), size) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr *>(&address), &size) == 0)
        port = ntohs(address.sin_port);
    ::close(fd);
    return port;
}

namespace {

bool accepts_connections(std::uint16_t port) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    bool ok = ::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
    ::close(fd);
    return ok;
}

} // namespace

bool ServerProcess::spawn(const std::vector<std::string> &argv, bool read_port) {
    int to_child[2], from_child[2];
    // dup2 clears close-on-exec on its copies, so descriptors 0 and 1 are what the child keeps of
    // these pipes. Without the flag it would hold a write end of its own input and would not see
    // end of file when stop closes ours.
    if (::pipe2(to_child, O_CLOEXEC) != 0) return false;
    if (::pipe2(from_child, O_CLOEXEC) != 0) return false;
    std::vector<char *> args;
    for (const std::string &arg : argv)
        args.push_back(const_cast<char *>(arg.c_str()));
    args.push_back(nullptr);
    pid_ = ::fork();
    if (pid_ == 0) {
        ::setpgid(0, 0); // the daemon's session processes go with it
        ::dup2(to_child[0], 0);
        ::dup2(from_child[1], 1);
        ::execv(args[0], args.data());
        ::_exit(127);
    }
    ::close(to_child[0]);
    ::close(from_child[1]);
    stdin_fd_ = to_child[1];
    bool started = pid_ > 0;
    if (started && read_port) {
        std::string text;
        char c;
        pollfd entry{from_child[0], POLLIN, 0};
        // If execv failed, the child exits, read returns 0 and the loop ends with no text, so the
        // start fails at once instead of waiting out the time.
        while (text.find('\n') == std::string::npos && ::poll(&entry, 1, start_wait_ms) > 0 &&
               ::read(from_child[0], &c, 1) == 1)
            text += c;
        started = text.rfind("PORT ", 0) == 0;
        // "PORT 40123\n" leaves "40123\n" after the five characters; stoi stops at the line break
        // and gives 40123.
        if (started) port_ = static_cast<std::uint16_t>(std::stoi(text.substr(5)));
    }
    ::close(from_child[0]);
    if (!started) stop();
    return started;
}

bool ServerProcess::start_python(const std::string &script,
                                 const std::vector<std::string> &arguments) {
    std::vector<std::string> argv = {FTP_TEST_PYTHON,
                                     std::string(FTP_TEST_SERVERS_DIR) + "/" + script};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return spawn(argv, true);
}

bool ServerProcess::start_vsftpd(const std::string &folder, const std::string &root) {
    // The daemon drops into an empty, root-owned folder; uploads go to "/up", owned by the
    // account it uses for anonymous users.
    std::string empty = folder + "/empty";
    ::mkdir(empty.c_str(), 0755);
    ::chmod(root.c_str(), 0755);
    std::string up = root + "/up";
    ::mkdir(up.c_str(), 0755);
    if (passwd *ftp_account = ::getpwnam("ftp"))
        if (::chown(up.c_str(), ftp_account->pw_uid, ftp_account->pw_gid) != 0) return false;
    // The port is chosen before the start because it has to stand in the configuration; the daemon
    // is not asked to print one.
    std::uint16_t port = free_loopback_port();
    std::ostringstream config;
    config << "listen=YES\nlisten_ipv6=NO\nlisten_address=127.0.0.1\nlisten_port=" << port
           << "\nbackground=NO\nanonymous_enable=YES\nanon_root=" << root
           << "\nno_anon_password=NO\nlocal_enable=NO\nwrite_enable=YES\nanon_upload_enable=YES\n"
              "anon_mkdir_write_enable=YES\nanon_other_write_enable=YES\nanon_umask=022\n"
              "seccomp_sandbox=NO\npasv_enable=YES\npasv_address=127.0.0.1\n"
              "xferlog_enable=NO\nsecure_chroot_dir="
           << empty << "\n";
    std::string path = folder + "/vsftpd.conf";
    write_file(path, config.str());
    ::chmod(path.c_str(), 0600);
    if (!spawn({"/usr/sbin/vsftpd", path}, false)) return false;
    for (int waited = 0; waited < start_wait_ms; waited += 20) {
        if (accepts_connections(port)) {
            port_ = port;
            return true;
        }
        // A daemon that has already exited is reaped here. Clearing pid_ keeps stop from
        // signalling or waiting for a process id that the system may reuse.
        if (::waitpid(pid_, nullptr, WNOHANG) == pid_) {
            pid_ = -1;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    stop();
    return false;
}

// Safe to repeat, as the destructor may follow an earlier call: both members go back to -1 and are
// tested first. The signal goes to the whole process group, but only the direct child is waited
// for.
void ServerProcess::stop() {
    if (stdin_fd_ >= 0) ::close(stdin_fd_);
    stdin_fd_ = -1;
    if (pid_ > 0) {
        ::kill(-pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
    }
    pid_ = -1;
}

void write_file(const std::string &path, const std::string &content) {
    // The temporary stream is flushed and closed at the end of the statement, so the content can
    // be read back right after the call.
    std::ofstream(path, std::ios::binary) << content;
}

std::string read_file(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened reads as an empty string, the same as an empty file.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

bool file_exists(const std::string &path) {
    struct stat status {};
    // lstat does not follow links, so a link whose target is gone still counts as existing.
    return ::lstat(path.c_str(), &status) == 0;
}

std::vector<std::string> folder_names(const std::string &folder) {
    // The names come in no particular order, so a caller that expects several must sort or search
    // them.
    std::vector<std::string> names;
    for (const auto &entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    return names;
}

std::string random_bytes(std::size_t size, unsigned seed) {
    // The standard fixes the output of mt19937, so one seed gives the same bytes on every run.
    std::mt19937 generator(seed);
    std::string bytes(size, '\0');
    for (char &c : bytes)
        c = static_cast<char>(generator() & 0xff);
    return bytes;
}
