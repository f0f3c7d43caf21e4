// The library's parsers of outside text, chosen by the first byte: a hostile folder listing
// through FTP_List (served by a small loopback server), a profile file, a proxy list, and a
// server reply cut into report lines.
#include "error_report.h"
#include "ftp_library.h"
#include "profile_store.h"
#include "proxy_entry.h"
#include "zarnftp/zarn_ftp.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <vector>

namespace {

// Binds to port 0, so the system picks a free port, and getsockname then reads back which one it
// was. The port is returned in host byte order and the caller must close the descriptor. Any
// failure ends the run, as no listing could be served without a listener.
int listen_on_loopback(std::uint16_t &port) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 ||
        ::listen(fd, 4) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr *>(&address), &length) != 0)
        std::abort();
    port = ntohs(address.sin_port);
    return fd;
}

// send may take only part of the text, so the loop goes on from what was sent. MSG_NOSIGNAL turns
// a client that has already hung up into an error return instead of a SIGPIPE that would end the
// process; the rest of the text is then dropped.
void send_text(int fd, const std::string &text) {
    for (std::size_t sent = 0; sent < text.size();) {
        ssize_t n = ::send(fd, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return;
        sent += static_cast<std::size_t>(n);
    }
}

// Answers one client at a time: every login succeeds, every listing is the current input.
class ListingServer {
public:
    // port_ is declared before listener_, so its initializer runs first and listen_on_loopback
    // then fills it in; in the other order the 0 would overwrite the chosen port. The detached
    // thread keeps using this object, so it can't be a local of one input.
    ListingServer() : listener_(listen_on_loopback(port_)) {
        std::thread([this] { serve(); }).detach();
    }
    std::uint16_t port() const { return port_; }
    // Called from the fuzzing thread while the server thread may be copying listing_, hence the
    // lock.
    void set_listing(std::string listing) {
        std::lock_guard lock(mutex_);
        listing_ = std::move(listing);
    }

private:
    // A client that connects during a session waits in the listener's backlog until that session
    // returns.
    void serve() {
        for (;;) {
            int client = ::accept(listener_, nullptr, nullptr);
            if (client < 0) continue;
            session(client);
            ::close(client);
        }
    }

    // Commands may arrive in pieces or several at once, so pending keeps what has not been used
    // yet. With "USER u\r\nPWD\r\n" the end is at 6, "USER u" is answered, 8 bytes are erased, and
    // "PWD\r\n" is handled on the next turn without another recv.
    void session(int client) {
        send_text(client, "220 ready\r\n");
        std::string pending;
        char chunk[512];
        int data_listener = -1;
        for (;;) {
            std::size_t end = pending.find("\r\n");
            if (end == std::string::npos) {
                ssize_t n = ::recv(client, chunk, sizeof chunk, 0);
                if (n <= 0) break;
                pending.append(chunk, static_cast<std::size_t>(n));
                continue;
            }
            std::string line = pending.substr(0, end);
            pending.erase(0, end + 2);
            // Without a space, find gives npos and substr keeps the whole line, so a bare "PWD"
            // works too.
            std::string verb = line.substr(0, line.find(' '));
            if (verb == "EPSV") {
                std::uint16_t data_port = 0;
                // A repeated EPSV replaces the earlier data listener, which would otherwise stay
                // open.
                if (data_listener >= 0) ::close(data_listener);
                data_listener = listen_on_loopback(data_port);
                send_text(client, "229 Entering Extended Passive Mode (|||" +
                                      std::to_string(data_port) + "|)\r\n");
            } else if (verb == "LIST" && data_listener >= 0) {
                send_text(client, "150 Here it comes.\r\n");
                int data = ::accept(data_listener, nullptr, nullptr);
                std::string listing;
                {
                    // The text is copied under the lock and sent after it is released, so a slow
                    // client doesn't hold up set_listing.
                    std::lock_guard lock(mutex_);
                    listing = listing_;
                }
                if (data >= 0) {
                    // Closing the data connection after the text is what marks the end of the
                    // listing for the client.
                    send_text(data, listing);
                    ::close(data);
                }
                ::close(data_listener);
                // Each listing needs its own EPSV: until then LIST gets the 550 reply, and the
                // cleanup after the loop doesn't close the descriptor twice.
                data_listener = -1;
                send_text(client, "226 Done.\r\n");
            } else if (verb == "QUIT") {
                send_text(client, "221 Bye.\r\n");
                break;
            } else if (verb == "PWD") {
                send_text(client, "257 \"/\"\r\n");
            } else if (verb == "USER" || verb == "TYPE" || verb == "CWD") {
                // 230 straight after USER completes the login, so no password is asked for.
                send_text(client, verb == "USER" ? "230 In.\r\n" : "250 Done.\r\n");
            } else {
                send_text(client, "550 Not here.\r\n");
            }
        }
        if (data_listener >= 0) ::close(data_listener);
    }

    std::uint16_t port_ = 0;
    int listener_;
    std::mutex mutex_;
    std::string listing_;
};

// The server starts with the first listing input and serves all later ones. The listing is set
// before connecting, so the session can't send the previous input's text.
void list_hostile_folder(const std::string &listing) {
    static ListingServer server;
    server.set_listing(listing);
    if (FTP_Connect(0, "127.0.0.1", "u", "p", server.port(), 5, "none", "", 0, "", "", 1) != 0)
        return;
    std::vector<char> folders(16384), files(32767);
    FTP_List("attr name subname size date time", folders.data(), 16384, files.data(), 32767);
    FTP_Close();
}

// The user's configuration folder of the run, removed when the run ends.
struct ConfigFolder {
    std::string path;
    ConfigFolder() {
        // mkdtemp writes the final name over the X's, so this must be a writable array.
        char folder[] = "/tmp/fuzz-ftp-profiles-XXXXXX";
        if (!::mkdtemp(folder)) std::abort();
        path = folder;
        ::setenv("XDG_CONFIG_HOME", path.c_str(), 1);
        ::mkdir((path + "/Kolbrecht").c_str(), 0700);
    }
    ~ConfigFolder() { std::filesystem::remove_all(path); }
};

void read_profile_file(const std::string &text) {
    static const ConfigFolder config;
    // The temporary stream is closed at the end of this statement, so the whole text is on disk
    // before the profile file object is made. Opening it also truncates what the previous input
    // left.
    std::ofstream(config.path + "/Kolbrecht/zarnFtp.ini", std::ios::binary) << text;
    CFtpProfileFile file;
    for (int slot = 0; slot <= file.profile_limit(); ++slot) {
        std::string name;
        FtpProfile profile;
        if (file.GetProfileValue(slot, "Name", name)) file.ReadFtpProfile(name, profile);
    }
    std::string folder;
    for (int entry = 0; entry <= file.history_limit(); ++entry)
        file.GetPathHistory("Remote History", entry, folder);
    // Adding comes last, so the reads above see the history as the input gave it.
    file.AddPathHistory("Remote History", "/fuzz");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (size == 0) return 0;
    std::string text(reinterpret_cast<const char *>(data) + 1, size - 1);
    switch (data[0] % 4) {
    case 0:
        list_hostile_folder(text);
        break;
    case 1:
        read_profile_file(text);
        break;
    case 2: {
        std::string host, port;
        ParseProxyEntry("ftp", text, host, port);
        ExpandUserPlaceholder(text, "user");
        break;
    }
    default: {
        // Longer text is cut to the buffer and shorter text is followed by zeros. Text that fills
        // it leaves no final zero, so the size passed on is the only bound.
        std::vector<char> buffer(last_message_size, '\0');
        std::copy_n(text.begin(), std::min(text.size(), buffer.size()), buffer.begin());
        error_report_text(-15, buffer.data(), buffer.size());
        break;
    }
    }
    return 0;
}
