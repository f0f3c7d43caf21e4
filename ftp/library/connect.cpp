// FTP_Connect, FTP_Open and FTP_Close: the login with firewall modes, the password prompt and
// the server's welcome, then the settings and the clock measurement of a new connection.
#include "zarnftp/zarn_ftp.h"

#include "ftp_library.h"
#include "ftp_result.h"
#include "ftp_strings.h"
#include "library_dialogs.h"
#include "platform/gui/input_state.h"
#include "time_offset.h"

#include <cstring>
#include <optional>
#include <string>

namespace {

// A time-out that is a whole multiple of this, 0 included, makes FTP_Connect clear
// FilteredListing: 118 does, 60 does not.
constexpr int timeout_filter_step = 59;

// The match is exact and case-sensitive. Null, "none" and unknown words all end as
// firewall_mode_none, so a misspelt type connects without a firewall instead of failing.
int firewall_mode_for(const char *type) {
    if (!type) return firewall_mode_none;
    if (std::strcmp(type, "user") == 0) return firewall_mode_user;
    if (std::strcmp(type, "logon") == 0) return firewall_mode_logon;
    if (std::strcmp(type, "site") == 0) return firewall_mode_site;
    if (std::strcmp(type, "open") == 0) return firewall_mode_open;
    return firewall_mode_none;
}

void log_status(const char *text) {
    if (FtpClientDialog *dialog = ftp_library().ClientDialog)
        dialog->AddLogLine(text, log_kind_status);
}

const char *text_or_empty(const char *text) {
    return text ? text : "";
}

// Returns the code it was given, not that of Close, so the caller learns the first cause. The last
// message is not refreshed here either: callers settle it beforehand.
int fail_closed(int result) {
    ftp_library().engine.Close();
    return result;
}

// The password step of a server that wants one; 0 when logged in.
int send_password(std::uint32_t parent, const char *password) {
    FtpLibraryState &state = ftp_library();
    // A null or empty password counts as not given, and that alone brings up the prompt.
    std::string typed = text_or_empty(password);
    if (typed.empty()) {
        // The prompt shows the server's reply to the connect, which FTP_Connect has just copied
        // into LastServerMessage. An empty answer is still sent as a password; a missing one is a
        // cancel.
        std::optional<std::string> answer = ask_password(parent, state.LastServerMessage);
        redraw_window(parent);
        if (!answer) {
            // A cancel still answers the server's request, with an empty password, before closing.
            // The message is then cleared so that no server text is left beside the cancelled
            // code.
            state.engine.SendPswd("", "anonymous");
            clear_last_message();
            return fail_closed(ftp_result::cancelled);
        }
        typed = *answer;
    }
    int result = state.engine.SendPswd(typed.c_str(), "anonymous");
    refresh_last_message();
    return result != ftp_result::ok ? fail_closed(result) : ftp_result::ok;
}

// The welcome, the settings and the clock measurement of a new login.
int after_login(std::uint32_t parent) {
    FtpLibraryState &state = ftp_library();
    // The welcome is fetched on every login, because the caption is tested second; a parent with
    // the get_isp_profile caption merely keeps it from being shown.
    if (state.engine.GetMultiLineResponse(state.LastServerMessage, last_message_size - 1) ==
            ftp_result::ok &&
        window_caption(parent) != ftp_string(string_get_isp_profile)) {
        ShowServerMessage(parent, state.LastServerMessage);
        redraw_window(parent);
    }
    int result = state.engine.SetOtherOptions();
    refresh_last_message();
    // A server that refuses the optional settings is still logged in, so the refusal does not fail
    // the connection.
    if (result == ftp_result::request_denied) result = ftp_result::ok;
    MeasureTimeOffset(true);
    return result;
}

} // namespace

extern "C" int FTP_Connect(std::uint32_t parent, const char *host, const char *user,
                           const char *password, std::uint32_t port, std::uint32_t timeout_seconds,
                           const char *firewall_type, const char *firewall_host,
                           std::uint32_t firewall_port, const char *firewall_user,
                           const char *firewall_password, std::int32_t passive) {
    FtpLibraryState &state = ftp_library();
    // An open client dialog has had the trace callback registered by run_client_dialog. Without
    // one it must be set before connecting, or the greeting would not reach apply_greeting_rule.
    if (state.ClientDialog)
        log_status("Connecting...");
    else
        RegisterTraceCallback();
    WaitCursor wait;
    // Just the low 16 bits count: 0x10000 means not passive.
    state.engine.SetPassiveTransfer((passive & 0xFFFF) != 0);
    state.engine.SetFireWallMode(firewall_mode_none);
    int mode = firewall_mode_for(firewall_type);
    // Cut to 16 bits before the test and the conversion, so 65537 seconds becomes 1; the largest
    // value, 65,535,000 ms, fits a 32-bit long.
    std::uint16_t timeout = static_cast<std::uint16_t>(timeout_seconds);
    if (timeout % timeout_filter_step == 0) state.FilteredListing = false;

    int result = state.engine.ConnectToFirewall(
        text_or_empty(host), text_or_empty(user), static_cast<std::uint16_t>(port),
        static_cast<long>(timeout) * 1000, static_cast<std::uint16_t>(mode),
        text_or_empty(firewall_host), static_cast<std::uint16_t>(firewall_port),
        text_or_empty(firewall_user), text_or_empty(firewall_password), "anonymous");
    refresh_last_message();
    // password_wanted is the normal way on to the password step; ok means the login is already
    // complete.
    if (result == ftp_result::password_wanted)
        result = send_password(parent, password);
    else if (result != ftp_result::ok)
        result = fail_closed(result);
    if (result == ftp_result::ok) result = after_login(parent);
    if (result == ftp_result::ok && state.ClientDialog) log_status("Connected.");
    return result;
}

extern "C" int FTP_Open(std::uint32_t parent, const char *host, const char *user,
                        const char *password, std::uint32_t port, std::uint32_t timeout_seconds) {
    // "none" maps to firewall_mode_none, and the final 0 turns passive transfer off.
    return FTP_Connect(parent, host, user, password, port, timeout_seconds, "none", "", 0, "", "",
                       0);
}

extern "C" int FTP_Close() {
    int result = ftp_library().engine.Close();
    refresh_last_message();
    return result;
}
