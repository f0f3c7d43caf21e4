// Data connections of the engine: passive (EPSV, then PASV) or active (EPRT, then PORT), the
// transfers over them, stop and abort, and the listing.
#include "ftp_client.h"

#include "engine_guard.h"
#include "ftp_result.h"
#include "listing_parser.h"
#include "local_file.h"
#include "reply_parser.h"
#include "socket_io.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::size_t transfer_chunk = 64 * 1024;
// Listings past these bounds are refused rather than held in memory.
constexpr std::size_t max_listing_bytes = 16 * 1024 * 1024;
constexpr std::size_t max_listing_entries = 200000;
// Replies that may come before the answer to the NOOP that ends an abort: the transfer's, the
// abort's, and one spare.
constexpr int replies_before_noop = 4;
// A whole listing may take this many time-outs; a server dripping it byte by byte ends there.
constexpr std::int64_t listing_timeouts = 4;

std::string port_argument(const std::string &host, std::uint16_t port) {
    std::string text = host;
    std::replace(text.begin(), text.end(), '.', ',');
    return text + "," + std::to_string(port / 256) + "," + std::to_string(port % 256);
}

} // namespace

struct CUT_FTPClient::DataChannel {
    ftp_socket::Socket listener; // active mode, until the server connects
    ftp_socket::Socket data;
};

int CUT_FTPClient::open_data(DataChannel &channel) {
    if (!control_.is_open()) return ftp_result::cannot_connect;
    return passive_ ? open_passive(channel) : open_active(channel);
}

int CUT_FTPClient::open_passive(DataChannel &channel) {
    std::uint16_t port = 0;
    if (!extended_passive_refused_) {
        int result = command("EPSV");
        if (result != ftp_result::ok) return result;
        if (reply_.code == 229 && !ftp_reply::parse_extended_passive_port(reply_.text(), port))
            return ftp_result::general_error;
        if (reply_.code / 100 == 5) extended_passive_refused_ = true;
    }
    if (port == 0) {
        // PASV and PORT know IPv4 addresses only.
        if (peer_.family() != AF_INET)
            return extended_passive_refused_ ? ftp_result::request_denied
                                             : ftp_result::for_reply(reply_.code);
        int result = command("PASV");
        if (result != ftp_result::ok) return result;
        if (reply_.code != 227) return ftp_result::for_reply(reply_.code);
        if (!ftp_reply::parse_passive_port(reply_.text(), port)) return ftp_result::general_error;
    }
    // Whatever address the reply names, the data goes to the host of the control connection.
    ftp_socket::Address address = peer_;
    address.set_port(port);
    return ftp_socket::connect_address(address, timeout_ms_, channel.data);
}

int CUT_FTPClient::open_active(DataChannel &channel) {
    std::uint16_t port = 0;
    int result = ftp_socket::listen_on(local_, channel.listener, port);
    if (result != ftp_result::ok) return result;
    std::string host = local_.host();
    if (!extended_port_refused_) {
        std::string family = local_.family() == AF_INET6 ? "2" : "1";
        result = command("EPRT |" + family + "|" + host + "|" + std::to_string(port) + "|");
        if (result != ftp_result::ok) return result;
        if (reply_.code / 100 == 2) return ftp_result::ok;
        if (reply_.code / 100 == 5) extended_port_refused_ = true;
    }
    if (local_.family() != AF_INET)
        return extended_port_refused_ ? ftp_result::request_denied
                                      : ftp_result::for_reply(reply_.code);
    result = command("PORT " + port_argument(host, port));
    if (result != ftp_result::ok) return result;
    return reply_.code / 100 == 2 ? ftp_result::ok : ftp_result::for_reply(reply_.code);
}

int CUT_FTPClient::start_transfer(const std::string &line, DataChannel &channel) {
    int result = command(line);
    if (result != ftp_result::ok) return result;
    if (reply_.code / 100 != 1)
        return reply_.code / 100 == 2 ? ftp_result::general_error
                                      : ftp_result::for_reply(reply_.code);
    if (channel.listener.is_open()) {
        result = ftp_socket::accept_from(channel.listener, peer_, timeout_ms_, channel.data);
        channel.listener.reset();
        if (result != ftp_result::ok)
            return drop_connection(result, "The server did not open the data connection.");
    }
    return ftp_result::ok;
}

int CUT_FTPClient::finish_transfer(DataChannel &channel) {
    channel.data.reset();
    int result = read_reply();
    if (result != ftp_result::ok) return result;
    return reply_.code / 100 == 2 ? ftp_result::ok : ftp_result::for_reply(reply_.code);
}

int CUT_FTPClient::abort_transfer(DataChannel &channel) {
    channel.data.reset();
    channel.listener.reset();
    // Servers differ in what they answer to an abort and when; the answer to NOOP marks the
    // point where the control connection is in step again.
    int result = send_line("ABOR");
    if (result == ftp_result::ok) result = send_line("NOOP");
    for (int i = 0; result == ftp_result::ok && i < replies_before_noop; ++i) {
        result = read_reply();
        if (result == ftp_result::ok && reply_.code == 200) return ftp_result::ok;
    }
    return result != ftp_result::ok
               ? result
               : drop_connection(ftp_result::general_error, "The server did not end the transfer.");
}

int CUT_FTPClient::end_with_fault(DataChannel &channel, int code) {
    channel.data.reset();
    if (code == ftp_result::transfer_timed_out)
        return drop_connection(code, "The transfer stalled for longer than the time-out.");
    // The server's reply usually says why the data connection broke.
    int result = read_reply();
    if (result != ftp_result::ok) return result;
    return reply_.code / 100 == 2 ? code : ftp_result::for_reply(reply_.code);
}

int CUT_FTPClient::report_progress(std::uint64_t bytes, int state) {
    return progress_ && progress_(static_cast<std::uint32_t>(bytes), state) != 0;
}

int CUT_FTPClient::upload(int fd, DataChannel &channel) {
    // Not zeroed: every byte used is one just read.
    std::unique_ptr<char[]> buffer(new char[transfer_chunk]);
    std::string wire;
    AsciiToWire to_wire;
    std::uint64_t total = 0;
    for (;;) {
        ssize_t got = ::read(fd, buffer.get(), transfer_chunk);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            abort_transfer(channel);
            return ftp_result::local_fault;
        }
        if (got == 0) break;
        const char *out = buffer.get();
        std::size_t size = static_cast<std::size_t>(got);
        if (transfer_type_ == transfer_ascii) {
            to_wire.convert(out, size, wire);
            out = wire.data();
            size = wire.size();
        }
        int result = ftp_socket::send_all(channel.data.fd(), out, size, timeout_ms_);
        if (result != ftp_result::ok) return end_with_fault(channel, result);
        total += static_cast<std::uint64_t>(got);
        if (report_progress(total, progress_sending)) {
            abort_transfer(channel);
            return ftp_result::cancelled;
        }
    }
    return finish_transfer(channel);
}

int CUT_FTPClient::download(DataChannel &channel, PartialDownload &file,
                            std::optional<std::uint64_t> announced_size) {
    // Not zeroed: every byte used is one just read.
    std::unique_ptr<char[]> buffer(new char[transfer_chunk]);
    std::string local;
    AsciiFromWire from_wire;
    std::uint64_t total = 0;
    for (;;) {
        long got = ftp_socket::receive_some(channel.data.fd(), buffer.get(), transfer_chunk,
                                            timeout_ms_, ftp_result::transfer_timed_out);
        if (got < 0) return end_with_fault(channel, static_cast<int>(got));
        if (got == 0) break;
        std::size_t size = static_cast<std::size_t>(got);
        int result;
        if (transfer_type_ == transfer_ascii) {
            from_wire.convert(buffer.get(), size, local);
            result = file.write(local.data(), local.size());
        } else {
            result = file.write(buffer.get(), size);
        }
        if (result != ftp_result::ok) {
            abort_transfer(channel);
            return result;
        }
        total += size;
        if (report_progress(total, progress_receiving)) {
            abort_transfer(channel);
            return ftp_result::cancelled;
        }
    }
    from_wire.finish(local);
    int result = file.write(local.data(), local.size());
    if (result != ftp_result::ok) {
        abort_transfer(channel);
        return result;
    }
    // Only the server's final positive reply makes the download complete, and only when the
    // data reached the size the server announced.
    result = finish_transfer(channel);
    if (result != ftp_result::ok) return result;
    if (announced_size && total < *announced_size) {
        last_message_ = "The server sent less than the size it announced.";
        return ftp_result::transfer_timed_out;
    }
    return file.commit();
}

int CUT_FTPClient::SendFile(const char *local_path, const char *remote_path) {
    return guarded([&] {
        if (local_path == nullptr || remote_path == nullptr) return ftp_result::bad_file_name;
        int fd = ::open(local_path, O_RDONLY | O_CLOEXEC);
        if (fd < 0) return ftp_result::local_fault;
        struct Closer {
            int fd;
            ~Closer() { ::close(fd); }
        } closer{fd};
        struct stat status {};
        if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) return ftp_result::local_fault;
        int result = apply_transfer_type();
        DataChannel channel;
        if (result == ftp_result::ok) result = open_data(channel);
        if (result == ftp_result::ok)
            result = start_transfer(std::string("STOR ") + remote_path, channel);
        return result != ftp_result::ok ? result : upload(fd, channel);
    });
}

int CUT_FTPClient::ReceiveFile(const char *remote_path, const char *local_path) {
    return guarded([&] {
        if (local_path == nullptr || remote_path == nullptr) return ftp_result::bad_file_name;
        PartialDownload file;
        int result = file.open(local_path);
        if (result == ftp_result::ok) result = apply_transfer_type();
        DataChannel channel;
        if (result == ftp_result::ok) result = open_data(channel);
        if (result == ftp_result::ok)
            result = start_transfer(std::string("RETR ") + remote_path, channel);
        if (result != ftp_result::ok) return result;
        std::uint64_t size = 0;
        bool announced = ftp_reply::parse_announced_size(reply_.text(), size);
        return download(channel, file,
                        announced ? std::optional<std::uint64_t>(size) : std::nullopt);
    });
}

int CUT_FTPClient::read_listing(DataChannel &channel, std::string &listing) {
    char buffer[16 * 1024];
    ftp_socket::Deadline deadline(listing_timeouts * timeout_ms_);
    for (;;) {
        long got =
            ftp_socket::receive_some(channel.data.fd(), buffer, sizeof buffer,
                                     deadline.remaining_ms(), ftp_result::transfer_timed_out);
        if (got < 0) return end_with_fault(channel, static_cast<int>(got));
        if (got == 0) return finish_transfer(channel);
        if (listing.size() + static_cast<std::size_t>(got) > max_listing_bytes) {
            abort_transfer(channel);
            return ftp_result::listing_too_large;
        }
        listing.append(buffer, static_cast<std::size_t>(got));
        if (report_progress(listing.size(), progress_receiving)) {
            abort_transfer(channel);
            return ftp_result::cancelled;
        }
    }
}

int CUT_FTPClient::GetDirInfo(const char *filter) {
    return guarded([&] {
        entries_.clear();
        plain_names_.clear();
        DataChannel channel;
        int result = open_data(channel);
        std::string line = filter && *filter ? std::string("LIST ") + filter : std::string("LIST");
        if (result == ftp_result::ok) result = start_transfer(line, channel);
        std::string listing;
        if (result == ftp_result::ok) result = read_listing(channel, listing);
        if (result != ftp_result::ok) return result;
        CUT_DIRINFOTag entry{};
        bool plain = false;
        for (std::size_t start = 0; start < listing.size();) {
            std::size_t end = listing.find('\n', start);
            if (end == std::string::npos) end = listing.size();
            std::string_view line = std::string_view(listing).substr(start, end - start);
            if (parse_listing_line(line, entry, &plain)) {
                if (entries_.size() == max_listing_entries) {
                    entries_.clear();
                    plain_names_.clear();
                    return ftp_result::listing_too_large;
                }
                entries_.push_back(entry);
                plain_names_.push_back(plain);
            }
            start = end + 1;
        }
        return ftp_result::ok;
    });
}
