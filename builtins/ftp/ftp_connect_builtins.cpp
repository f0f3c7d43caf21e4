// "ftp_open", "ftp_close" and "ftp_dialog": the connection's library from connecting to
// closing, and the client dialog, which brings a connection of its own.
#include "builtins/ftp/ftp_builtins.h"
#include "builtins/ftp/ftp_library_link.h"
#include "builtins/ftp/wiped_buffer.h"

#include "engine/kelgen.h"
#include "engine/script_values.h"
#include "engine/slot_lookup.h"

#include <cstdint>
#include <optional>
#include <string>

namespace {

constexpr std::int32_t FTP_DEFAULT_PORT = 21;
constexpr std::int32_t FTP_DEFAULT_TIMEOUT_SECONDS = 10;

using FtpConnectEntry = int (*)(std::uint32_t, const char *, const char *, const char *,
                                std::uint32_t, std::uint32_t, const char *, const char *,
                                std::uint32_t, const char *, const char *, std::int32_t);
using FtpCloseEntry = int (*)();
using FtpApplicationDialogEntry = int (*)(std::uint32_t);

struct FtpConnectOptions {
    WipedBuffer password{1};
    std::int32_t port = FTP_DEFAULT_PORT;
    std::int32_t timeout = FTP_DEFAULT_TIMEOUT_SECONDS;
    std::string firewall_type = "none";
    std::string firewall_host;
    std::int32_t firewall_port = FTP_DEFAULT_PORT;
    std::string firewall_user;
    WipedBuffer firewall_password{1};
    bool passive = false;
};

// Reads the option slots in their order: MUSYM or NOSYM for the first that refuses the call,
// null when all are fine.
Symbol *read_connect_options(Symbol *options, FtpConnectOptions &o) {
    if (const char *password = FtpCharText(KelGetAttr(options, "password")))
        o.password.hold(password);
    if (std::optional<std::int32_t> port = int_of(KelGetAttr(options, "port"))) {
        if (*port < 0) return NOSYM;
        o.port = *port;
    }
    if (std::optional<std::int32_t> timeout = int_of(KelGetAttr(options, "timeout"))) {
        if (*timeout <= 0) return MUSYM;
        o.timeout = *timeout;
    }
    const char *type = FtpCharText(KelGetAttr(options, "fw type"));
    if (type) o.firewall_type = type;
    if (const char *host = FtpCharText(KelGetAttr(options, "fw host")); host && *host) {
        o.firewall_host = host;
        // A host alone means the usual firewall log-on; a type given with it stays.
        if (!type) o.firewall_type = "user";
    }
    if (std::optional<std::int32_t> port = int_of(KelGetAttr(options, "fw port"))) {
        if (*port < 0) return NOSYM;
        o.firewall_port = *port;
    }
    if (const char *user = FtpCharText(KelGetAttr(options, "fw user"))) o.firewall_user = user;
    if (const char *password = FtpCharText(KelGetAttr(options, "fw password")))
        o.firewall_password.hold(password);
    o.passive = is_logical_word(KelGetAttr(options, "fw passive"), "yes");
    return nullptr;
}

} // namespace

Symbol *bi_ftp_open(Symbol *options, Symbol *user, Symbol *host, Symbol *window) {
    if (FtpConnection()) return FtpResultCode(FTP_ALREADY_CONNECTED);
    const std::uint32_t parent = FtpDialogParent(window);
    const char *host_text = FtpCharText(host);
    const char *user_text = FtpCharText(user);
    if (!parent || !host_text || !*host_text || !user_text || !*user_text) return MUSYM;

    FtpConnectOptions o;
    if (!is_no_value(options) && !(options->flags & FLAG_LOGICAL)) {
        if (const char *password = FtpCharText(options); password && *password)
            o.password.hold(password);
        if (Symbol *refused = read_connect_options(options, o)) return refused;
    }

    void *library = LoadFtpLibrary();
    auto connect = reinterpret_cast<FtpConnectEntry>(FtpLibraryEntry(library, FTP_CONNECT_ORDINAL));
    if (!connect) {
        UnloadFtpLibrary(library);
        return FtpResultCode(FTP_LIBRARY_MISSING);
    }
    const int code =
        connect(parent, host_text, user_text, o.password.text(), std::uint16_t(o.port),
                std::uint16_t(o.timeout), o.firewall_type.c_str(), o.firewall_host.c_str(),
                std::uint16_t(o.firewall_port), o.firewall_user.c_str(), o.firewall_password.text(),
                o.passive ? 1 : 0);
    if (code != 0) {
        UnloadFtpLibrary(library);
        return FtpResultCode(code);
    }
    SetFtpConnection(library);
    return YESSYM;
}

Symbol *bi_ftp_close() {
    void *library = FtpConnection();
    if (!library) return FtpResultCode(FTP_NOT_CONNECTED);
    auto close = reinterpret_cast<FtpCloseEntry>(FtpLibraryEntry(library, FTP_CLOSE_ORDINAL));
    if (!close) return FtpResultCode(FTP_LIBRARY_MISSING);
    close();
    SetFtpConnection(nullptr);
    UnloadFtpLibrary(library);
    return YESSYM;
}

Symbol *bi_ftp_dialog(Symbol *window) {
    if (FtpConnection()) return FtpResultCode(FTP_ALREADY_CONNECTED);
    const std::uint32_t parent = FtpDialogParent(window);
    if (!parent) return MUSYM;
    FtpLibraryForCall library(false);
    auto run =
        reinterpret_cast<FtpApplicationDialogEntry>(library.entry(FTP_APPLICATION_DIALOG_ORDINAL));
    if (!run) return FtpResultCode(FTP_LIBRARY_MISSING);
    return run(parent) != 0 ? YESSYM : NOSYM;
}
