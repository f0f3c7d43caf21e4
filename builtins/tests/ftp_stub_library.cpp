// A stand-in FTP library that records what reached its entries, for the rules the FTP
// built-ins apply before and after the library; the real library serves the transfer tests.
// Built twice: once whole, once without its close entry.
#include "platform/base/ordinal_export.h"

#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>

namespace {

std::string last_call;

std::string field(const char *text) {
    return std::string("[") + (text ? text : "(null)") + "]";
}

void copy_out(char *buffer, const char *text) {
    std::strcpy(buffer, text);
}

int stub_connect(std::uint32_t parent, const char *host, const char *user, const char *password,
                 std::uint32_t port, std::uint32_t timeout, const char *fw_type,
                 const char *fw_host, std::uint32_t fw_port, const char *fw_user,
                 const char *fw_password, std::int32_t passive) {
    last_call = std::string("connect") + (parent ? " parent" : " no-parent") + field(host) +
                field(user) + field(password) + " " + std::to_string(port) + " " +
                std::to_string(timeout) + field(fw_type) + field(fw_host) + " " +
                std::to_string(fw_port) + field(fw_user) + field(fw_password) + " " +
                std::to_string(passive);
    return std::strcmp(host, "refusing.host") == 0 ? -7 : 0;
}

#ifndef FTP_STUB_WITHOUT_CLOSE
int stub_close() {
    last_call = "close";
    return 0;
}
#endif

// Answers as a user would: a profile named "cancel" is cancelled, any other is confirmed
// with the fields the stand-in fills in.
int stub_profile(std::uint32_t parent, char *profile, char *host, char *user, char *password,
                 char *local_folder, char *remote_folder, std::uint16_t *port,
                 std::uint16_t *timeout, char *www_address, char *www_page, char *fw_type,
                 char *fw_host, std::uint16_t *fw_port, char *fw_user, char *fw_password,
                 std::int32_t *passive) {
    last_call = std::string("profile") + (parent ? " parent" : " no-parent") + field(profile) +
                field(host) + field(user) + field(password) + field(local_folder) +
                field(remote_folder) + " " + std::to_string(*port) + " " +
                std::to_string(*timeout) + field(www_address) + field(www_page) + field(fw_type) +
                field(fw_host) + " " + std::to_string(*fw_port) + field(fw_user) +
                field(fw_password) + " " + std::to_string(*passive);
    if (std::strcmp(profile, "cancel") == 0) {
        copy_out(host, "changed by a cancelled dialog");
        return 0;
    }
    copy_out(host, "chosen.example");
    copy_out(password, "chosen secret");
    copy_out(remote_folder, "/www");
    *port = 2121;
    *timeout = 45;
    if (std::strcmp(profile, "firewalled") == 0) {
        copy_out(fw_type, "site");
        copy_out(fw_host, "gate.example");
        copy_out(fw_password, "gate secret");
        *fw_port = 1080;
        *passive = 1;
    } else {
        copy_out(fw_type, "none");
        *passive = 0;
    }
    return 1;
}

const OrdinalExport stub_exports[] = {
    {700, "FTP_Connect", reinterpret_cast<void *>(&stub_connect)},
#ifndef FTP_STUB_WITHOUT_CLOSE
    {702, "FTP_Close", reinterpret_cast<void *>(&stub_close)},
#endif
    {803, "FTP_InitDlg", reinterpret_cast<void *>(&stub_profile)},
};

} // namespace

extern "C" const OrdinalExport *zarnFtp_ordinal_table(std::uint32_t *count) {
    *count = static_cast<std::uint32_t>(std::size(stub_exports));
    return stub_exports;
}

// What the last entry call was given, for the tests to read while the library is loaded.
extern "C" const char *ftp_stub_last_call() {
    return last_call.c_str();
}
