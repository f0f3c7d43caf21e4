// Blocking-free TCP over POSIX sockets: every wait is bounded by a time-out, so a silent peer
// never holds the caller longer than the time-out.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <sys/socket.h>

namespace ftp_socket {

class Socket {
public:
    Socket() = default;
    explicit Socket(int fd) : fd_(fd) {}
    Socket(Socket &&other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    Socket &operator=(Socket &&other) noexcept;
    Socket(const Socket &) = delete;
    Socket &operator=(const Socket &) = delete;
    ~Socket() { reset(); }

    int fd() const { return fd_; }
    bool is_open() const { return fd_ >= 0; }
    void reset(int fd = -1);

private:
    int fd_ = -1;
};

struct Address {
    sockaddr_storage storage{};
    socklen_t size = 0;

    int family() const { return storage.ss_family; }
    std::uint16_t port() const;
    void set_port(std::uint16_t port);
    // The numeric host text ("127.0.0.1", "::1").
    std::string host() const;
    bool same_host(const Address &other) const;
};

// Resolves the host (IPv4 and IPv6) and connects to the first address that answers, all within
// timeout_ms; 0, or the result code for an unknown host or a host that cannot be reached.
int connect_host(const char *host, std::uint16_t port, int timeout_ms, Socket &out);
int connect_address(const Address &address, int timeout_ms, Socket &out);

bool local_address(const Socket &socket, Address &out);
bool peer_address(const Socket &socket, Address &out);

// A bound on a whole exchange, so that a peer that drips bytes cannot stretch it read by read.
class Deadline {
public:
    explicit Deadline(std::int64_t timeout_ms)
        : end_(std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms)) {}
    // What is left of the time, 0 once it has passed.
    int remaining_ms() const;

private:
    std::chrono::steady_clock::time_point end_;
};

// Waits until the socket can be read (or written); false on time-out.
bool wait_readable(int fd, int timeout_ms);
bool wait_writable(int fd, int timeout_ms);

// Sends every byte; 0, or the time-out code when the peer takes nothing for timeout_ms, or the
// closed-connection code.
int send_all(int fd, const char *data, std::size_t size, int timeout_ms);
// Receives what has arrived: the byte count, 0 at the end of the stream, or a negative code
// (timeout_code when nothing came for timeout_ms).
long receive_some(int fd, char *buffer, std::size_t size, int timeout_ms, int timeout_code);

// A listening socket on the given local address with a free port.
int listen_on(const Address &local, Socket &out, std::uint16_t &port);
// Accepts one connection, only from the expected host.
int accept_from(const Socket &listener, const Address &expected, int timeout_ms, Socket &out);

} // namespace ftp_socket
