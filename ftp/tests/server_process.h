// Test servers run as child processes on loopback addresses: the Python servers (ours and the
// packaged library's) and the system's FTP daemon, each stopped when its object goes.
#pragma once

#include "testing/temp_folder.h"

#include <cstdint>
#include <string>
#include <sys/types.h>
#include <vector>

class ServerProcess {
public:
    ServerProcess() = default;
    ServerProcess(const ServerProcess &) = delete;
    ServerProcess &operator=(const ServerProcess &) = delete;
    ~ServerProcess() { stop(); }

    // Runs one of the Python servers of tests/servers and waits for the port it prints.
    bool start_python(const std::string &script, const std::vector<std::string> &arguments);
    // Runs the system's FTP daemon in the foreground with a configuration of its own under
    // folder, serving root to anonymous users; the folder "/up" of root is writable.
    bool start_vsftpd(const std::string &folder, const std::string &root);
    void stop();

    std::uint16_t port() const { return port_; }

private:
    bool spawn(const std::vector<std::string> &argv, bool read_port);

    pid_t pid_ = -1;
    int stdin_fd_ = -1;
    std::uint16_t port_ = 0;
};

using TempFolder = testing_support::TempFolder;

// A TCP port on 127.0.0.1 that nothing listens on at the moment.
std::uint16_t free_loopback_port();

void write_file(const std::string &path, const std::string &content);
std::string read_file(const std::string &path);
bool file_exists(const std::string &path);
std::vector<std::string> folder_names(const std::string &folder);
std::string random_bytes(std::size_t size, unsigned seed);
