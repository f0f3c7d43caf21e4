// The dialog exports: the client dialog, and the profile read silently or chosen in the
// profile dialog, handed back through the caller's buffers.
#include "zarnftp/zarn_ftp.h"

#include "ftp_library.h"
#include "profile_dialog_run.h"
#include "profile_store.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

// With the closing NUL this fills exactly the 256 bytes that callers must provide for each text.
constexpr std::size_t longest_output = 255;
constexpr long highest_port = 32000;
// An exclusive bound: 5 is not written, 6 is.
constexpr long shortest_timeout_written = 5;

// The profile file of one dialog call, published as ProfileFile while the call runs.
class OpenProfileFile {
public:
    // ProfileFile is a borrowed pointer, valid while this object lives. The destructor sets it to
    // null and does not restore an earlier value, so two of these must not overlap.
    OpenProfileFile() : file_(std::make_unique<CFtpProfileFile>()) {
        ftp_library().ProfileFile = file_.get();
    }
    ~OpenProfileFile() { ftp_library().ProfileFile = nullptr; }
    CFtpProfileFile &operator*() { return *file_; }
    CFtpProfileFile *operator->() { return file_.get(); }

private:
    std::unique_ptr<CFtpProfileFile> file_;
};

// Longer text is cut to fit and the result is terminated in every case: 300 bytes become 255 and a
// NUL at index 255. A null buffer means the caller does not want the value.
void write_text(char *out, const std::string &text) {
    if (!out) return;
    std::size_t length = std::min(text.size(), longest_output);
    std::memcpy(out, text.data(), length);
    out[length] = '\0';
}

// The leading decimal number of the text; false when it has none.
bool number_of(const std::string &text, long &value) {
    // strtol leaves end at the start when it finds no digits, which tells "" from "0". Trailing
    // text is ignored, so "21abc" gives 21, and an overflowing number is pinned to the limits of
    // long, which the callers' range checks then reject.
    char *end = nullptr;
    value = std::strtol(text.c_str(), &end, 10);
    return end != text.c_str();
}

// Text without a number or out of range leaves the caller's value as it was: "32000" is written,
// "32001" is not.
void write_port(std::uint16_t *out, const std::string &text) {
    long value = 0;
    if (out && number_of(text, value) && value >= 0 && value <= highest_port)
        *out = static_cast<std::uint16_t>(value);
}

// The caller's own buffers, borrowed for one call and used both ways: setup_of reads the starting
// values from them and write_outputs puts the results back. Each pointer may be null.
struct Outputs {
    char *profile, *host, *user, *password, *local, *remote;
    std::uint16_t *port, *timeout;
    char *www_address, *www_page, *fw_type, *fw_host;
    std::uint16_t *fw_port;
    char *fw_user, *fw_password;
    std::int32_t *passive;
};

void write_outputs(const FtpProfile &profile, const Outputs &out) {
    write_text(out.profile, profile.name);
    write_text(out.host, profile.host);
    write_text(out.user, profile.user);
    write_text(out.password, profile.password);
    write_text(out.local, profile.local);
    write_text(out.remote, profile.remote);
    write_text(out.www_address, profile.www_address);
    write_text(out.www_page, profile.www_page);
    write_text(out.fw_type, profile.fw_type);
    write_text(out.fw_host, profile.fw_host);
    write_text(out.fw_user, profile.fw_user);
    write_text(out.fw_password, profile.fw_password);
    write_port(out.port, profile.port);
    write_port(out.fw_port, profile.fw_port);
    long timeout = 0;
    // Values from 6 to 65535 are written and others keep the caller's time-out; the upper bound
    // also keeps the cast from losing bits.
    if (out.timeout && number_of(profile.timeout, timeout) && timeout > shortest_timeout_written &&
        timeout <= 0xFFFF)
        *out.timeout = static_cast<std::uint16_t>(timeout);
    // Unlike the numbers, this is overwritten whatever the profile holds: "1" gives 1, other text
    // 0.
    if (out.passive) *out.passive = profile.fw_passive == "1" ? 1 : 0;
}

std::string text_of(const char *text) {
    return text ? text : "";
}

int read_silently(const Outputs &out) {
    OpenProfileFile file;
    // Copied first, because write_outputs later overwrites the same buffer. An empty name stands
    // for the last profile used.
    std::string name = text_of(out.profile);
    if (name.empty()) name = file->GetLastProfileName();
    FtpProfile profile;
    int found = file->ReadFtpProfile(name, profile);
    // Written whatever the read returned, so the caller has to look at the result to know whether
    // a profile was found.
    write_outputs(profile, out);
    return found;
}

ProfileDialogSetup setup_of(const Outputs &out) {
    ProfileDialogSetup setup;
    FtpProfile &given = setup.given;
    given.name = text_of(out.profile);
    given.host = text_of(out.host);
    given.user = text_of(out.user);
    given.password = text_of(out.password);
    given.remote = text_of(out.remote);
    given.local = text_of(out.local);
    given.port = out.port ? std::to_string(*out.port) : "";
    given.timeout = out.timeout ? std::to_string(*out.timeout) : "";
    given.www_address = text_of(out.www_address);
    given.www_page = text_of(out.www_page);
    given.fw_type = text_of(out.fw_type);
    given.fw_host = text_of(out.fw_host);
    given.fw_port = out.fw_port ? std::to_string(*out.fw_port) : "";
    given.fw_user = text_of(out.fw_user);
    given.fw_password = text_of(out.fw_password);
    given.fw_passive = std::string(out.passive && *out.passive ? "1" : "0");
    // fw_type is left out of the test on purpose: FTP_ProfDlg passes a buffer for it while its
    // other firewall pointers are null, and must not get the firewall fields.
    setup.show_firewall =
        out.fw_host || out.fw_port || out.fw_user || out.fw_password || out.passive;
    return setup;
}

int choose_in_dialog(std::uint32_t parent, const Outputs &out) {
    OpenProfileFile file;
    FtpProfile chosen;
    // A cancelled dialog leaves the caller's buffers and the profile file untouched.
    if (!run_profile_dialog(parent, setup_of(out), chosen)) return 0;
    // A choice without a name goes back to the caller but is not stored.
    if (!chosen.name.empty()) {
        file->WriteFtpProfile(chosen);
        file->FlushProfileFile();
    }
    std::int32_t dial_up = 0;
    if (!IsInternetConnected(&dial_up)) {
        // -1 marks "no handle". This library's InternetConnectDialog returns 1 without setting it,
        // so dial_up_handle then keeps its value and the outputs are still written.
        std::int32_t handle = -1;
        if (!InternetConnectDialog(parent, nullptr, &handle)) return 0;
        if (handle != -1) ftp_library().dial_up_handle = handle;
    }
    write_outputs(chosen, out);
    return 1;
}

int run_client_dialog(std::uint32_t parent, const char *local_folder) {
    FtpLibraryState &state = ftp_library();
    OpenProfileFile file;
    // Both callbacks are registered before the dialog exists; until ClientDialog is set they find
    // null and pass nothing on.
    RegisterProgressCallback();
    RegisterTraceCallback();
    if (state.client_dialog_factory) {
        std::unique_ptr<FtpClientDialog> dialog(state.client_dialog_factory(parent, local_folder));
        if (dialog) {
            state.ClientDialog = dialog.get();
            dialog->RunModal();
            // Reset before the unique_ptr destroys the dialog, since the engine callbacks reach it
            // through this pointer.
            state.ClientDialog = nullptr;
        }
    }
    // Runs even when no dialog was made.
    file->FlushProfileFile();
    return 0;
}

} // namespace

extern "C" int FTP_ApplDlg(std::uint32_t parent) {
    return run_client_dialog(parent, nullptr);
}

extern "C" int FTP_ApplDlg2(std::uint32_t parent, const char *local_folder) {
    return run_client_dialog(parent, local_folder);
}

extern "C" int FTP_InitDlg(std::uint32_t parent, char *profile, char *host, char *user,
                           char *password, char *local_folder, char *remote_folder,
                           std::uint16_t *port, std::uint16_t *timeout_seconds, char *www_address,
                           char *www_page, char *firewall_type, char *firewall_host,
                           std::uint16_t *firewall_port, char *firewall_user,
                           char *firewall_password, std::int32_t *passive) {
    // Filled by position, so the order must follow the fields of Outputs. Neighbours share a type,
    // and a swapped pair would compile unnoticed.
    Outputs out{profile,
                host,
                user,
                password,
                local_folder,
                remote_folder,
                port,
                timeout_seconds,
                www_address,
                www_page,
                firewall_type,
                firewall_host,
                firewall_port,
                firewall_user,
                firewall_password,
                passive};
    // A parent of 0 means no dialog: the profile is read straight from the file.
    return parent ? choose_in_dialog(parent, out) : read_silently(out);
}

extern "C" int FTP_ProfDlg(std::uint32_t parent, char *profile, char *host, char *user,
                           char *password, char *local_folder, char *remote_folder,
                           std::uint16_t *port, std::uint16_t *timeout_seconds, char *www_address,
                           char *www_page) {
    char none[256] = "none"; // FTP_InitDlg writes the type back
    // The null firewall pointers keep show_firewall false and make write_outputs skip those
    // values.
    return FTP_InitDlg(parent, profile, host, user, password, local_folder, remote_folder, port,
                       timeout_seconds, www_address, www_page, none, nullptr, nullptr, nullptr,
                       nullptr, nullptr);
}
