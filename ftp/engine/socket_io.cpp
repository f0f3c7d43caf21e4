#include "socket_io.h"

#include "ftp_result.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <unistd.h>

namespace ftp_socket {

Socket &Socket::operator=(Socket &&other) noexcept {
    if (this != &other) {
        reset(other.fd_);
        other.fd_ = -1;
    }
    return *this;
}

void Socket::reset(int fd) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
}

std::uint16_t Address::port() const {
    if (family() == AF_INET) return ntohs(reinterpret_cast<const sockaddr_in &>(storage).sin_port);
    if (family() == AF_INET6)
        return ntohs(reinterpret_cast<const sockaddr_in6 &>(storage).sin6_port);
    return 0;
}

void Address::set_port(std::uint16_t port) {
    if (family() == AF_INET) reinterpret_cast<sockaddr_in &>(storage).sin_port = htons(port);
    if (family() == AF_INET6) reinterpret_cast<sockaddr_in6 &>(storage).sin6_port = htons(port);
}

std::string Address::host() const {
    char text[INET6_ADDRSTRLEN] = {};
    if (family() == AF_INET)
        inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in &>(storage).sin_addr, text,
                  sizeof text);
    else if (family() == AF_INET6)
        inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6 &>(storage).sin6_addr, text,
                  sizeof text);
    return text;
}

bool Address::same_host(const Address &other) const {
    if (family() != other.family()) return false;
    if (family() == AF_INET)
        return reinterpret_cast<const sockaddr_in &>(storage).sin_addr.s_addr ==
               reinterpret_cast<const sockaddr_in &>(other.storage).sin_addr.s_addr;
    if (family() == AF_INET6)
        return std::memcmp(&reinterpret_cast<const sockaddr_in6 &>(storage).sin6_addr,
                           &reinterpret_cast<const sockaddr_in6 &>(other.storage).sin6_addr,
                           sizeof(in6_addr)) == 0;
    return false;
}

namespace {

using Clock = std::chrono::steady_clock;

int remaining_ms(Clock::time_point deadline) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    return static_cast<int>(std::clamp<std::int64_t>(left.count(), 0, INT_MAX));
}

bool wait_for(int fd, short events, int timeout_ms) {
    auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
    for (;;) {
        pollfd entry{fd, events, 0};
        int ready = ::poll(&entry, 1, remaining_ms(deadline));
        if (ready > 0) return true;
        if (ready == 0) return false;
        if (errno != EINTR) return true; // the following call reports the fault
    }
}

// A non-blocking stream socket of the family.
int open_stream(int family) {
    return ::socket(family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_TCP);
}

// Keeps commands and small replies from waiting on the Nagle delay.
void set_no_delay(int fd) {
    int on = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

int connect_until(const sockaddr *address, socklen_t size, Clock::time_point deadline,
                  Socket &out) {
    Socket socket(open_stream(address->sa_family));
    if (!socket.is_open()) return ftp_result::socket_error;
    if (::connect(socket.fd(), address, size) != 0) {
        if (errno != EINPROGRESS) return ftp_result::cannot_connect;
        if (!wait_for(socket.fd(), POLLOUT, remaining_ms(deadline)))
            return ftp_result::cannot_connect;
        int error = 0;
        socklen_t length = sizeof error;
        if (::getsockopt(socket.fd(), SOL_SOCKET, SO_ERROR, &error, &length) != 0 || error != 0)
            return ftp_result::cannot_connect;
    }
    set_no_delay(socket.fd());
    out = std::move(socket);
    return ftp_result::ok;
}

} // namespace

int connect_host(const char *host, std::uint16_t port, int timeout_ms, Socket &out) {
    auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_protocol = IPPROTO_TCP;
    addrinfo *found = nullptr;
    std::string service = std::to_string(port);
    if (::getaddrinfo(host, service.c_str(), &hints, &found) != 0 || found == nullptr)
        return ftp_result::cannot_resolve;
    int result = ftp_result::cannot_connect;
    for (addrinfo *entry = found; entry && remaining_ms(deadline) > 0; entry = entry->ai_next) {
        result = connect_until(entry->ai_addr, entry->ai_addrlen, deadline, out);
        if (result == ftp_result::ok) break;
    }
    ::freeaddrinfo(found);
    return result;
}

int connect_address(const Address &address, int timeout_ms, Socket &out) {
    return connect_until(reinterpret_cast<const sockaddr *>(&address.storage), address.size,
                         Clock::now() + std::chrono::milliseconds(timeout_ms), out);
}

bool local_address(const Socket &socket, Address &out) {
    out.size = sizeof out.storage;
    return ::getsockname(socket.fd(), reinterpret_cast<sockaddr *>(&out.storage), &out.size) == 0;
}

bool peer_address(const Socket &socket, Address &out) {
    out.size = sizeof out.storage;
    return ::getpeername(socket.fd(), reinterpret_cast<sockaddr *>(&out.storage), &out.size) == 0;
}

bool wait_readable(int fd, int timeout_ms) {
    return wait_for(fd, POLLIN, timeout_ms);
}
bool wait_writable(int fd, int timeout_ms) {
    return wait_for(fd, POLLOUT, timeout_ms);
}

int send_all(int fd, const char *data, std::size_t size, int timeout_ms) {
    while (size > 0) {
        ssize_t sent = ::send(fd, data, size, MSG_NOSIGNAL);
        if (sent > 0) {
            data += sent;
            size -= static_cast<std::size_t>(sent);
            continue;
        }
        if (sent < 0 && errno == EINTR) continue;
        if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (!wait_writable(fd, timeout_ms)) return ftp_result::transfer_timed_out;
            continue;
        }
        return ftp_result::connection_closed;
    }
    return ftp_result::ok;
}

int Deadline::remaining_ms() const {
    return ftp_socket::remaining_ms(end_);
}

long receive_some(int fd, char *buffer, std::size_t size, int timeout_ms, int timeout_code) {
    for (;;) {
        ssize_t got = ::recv(fd, buffer, size, 0);
        if (got >= 0) return static_cast<long>(got);
        if (errno == EINTR) continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK) {
            if (!wait_readable(fd, timeout_ms)) return timeout_code;
            continue;
        }
        return ftp_result::connection_closed;
    }
}

int listen_on(const Address &local, Socket &out, std::uint16_t &port) {
    Address address = local;
    address.set_port(0);
    Socket socket(open_stream(address.family()));
    if (!socket.is_open()) return ftp_result::socket_error;
    if (::bind(socket.fd(), reinterpret_cast<const sockaddr *>(&address.storage), address.size) !=
            0 ||
        ::listen(socket.fd(), 1) != 0 || !local_address(socket, address))
        return ftp_result::socket_error;
    port = address.port();
    out = std::move(socket);
    return ftp_result::ok;
}

int accept_from(const Socket &listener, const Address &expected, int timeout_ms, Socket &out) {
    auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
    for (;;) {
        if (!wait_readable(listener.fd(), remaining_ms(deadline)))
            return ftp_result::transfer_timed_out;
        Address peer;
        peer.size = sizeof peer.storage;
        Socket socket(::accept4(listener.fd(), reinterpret_cast<sockaddr *>(&peer.storage),
                                &peer.size, SOCK_NONBLOCK | SOCK_CLOEXEC));
        if (!socket.is_open()) {
            if (errno == EINTR || errno == EAGAIN || errno == ECONNABORTED) continue;
            return ftp_result::socket_error;
        }
        // Data from any other host than the server's is refused.
        if (!peer.same_host(expected)) continue;
        set_no_delay(socket.fd());
        out = std::move(socket);
        return ftp_result::ok;
    }
}

} // namespace ftp_socket
