// The FTP engine: one control connection, driven synchronously on the caller's thread. Every
// member answers 0 or a negative code of ftp_result.h and never throws; the progress and trace
// callbacks are called from inside the members.
#pragma once

#include "dir_info.h"
#include "reply_parser.h"
#include "socket_io.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// Firewall modes of ConnectToFirewall.
constexpr int firewall_mode_none = 0;
constexpr int firewall_mode_site = 2;  // log in to the firewall, "SITE host", then USER user
constexpr int firewall_mode_logon = 4; // log in to the firewall, then USER user@host
constexpr int firewall_mode_user = 8;  // USER user@host to the firewall, no firewall login
constexpr int firewall_mode_open = 16; // log in to the firewall, "OPEN host", then USER user

constexpr int transfer_ascii = 0;
constexpr int transfer_binary = 1;

constexpr int progress_sending = 1;
constexpr int progress_receiving = 2;

constexpr int trace_sent = 1;
constexpr int trace_received = 2;

class PartialDownload;

class CUT_FTPClient {
public:
    // Bytes so far and progress_sending or progress_receiving; a non-zero result stops.
    using ProgressCallback = std::function<int(std::uint32_t bytes, int state)>;
    // One protocol line and trace_sent or trace_received.
    using TraceCallback = std::function<void(const char *text, int kind)>;

    CUT_FTPClient();
    ~CUT_FTPClient();
    CUT_FTPClient(const CUT_FTPClient &) = delete;
    CUT_FTPClient &operator=(const CUT_FTPClient &) = delete;

    // Connects (to the firewall when a mode is given) and sends the user name: 0 logged in,
    // password_wanted when the server asks for a password. A time-out of 0 means 30 seconds.
    int ConnectToFirewall(const char *host, const char *user, std::uint16_t port, long timeout_ms,
                          std::uint16_t firewall_mode, const char *firewall_host,
                          std::uint16_t firewall_port, const char *firewall_user,
                          const char *firewall_password, const char *account);
    // Sends the password, and the account when the server asks for one.
    int SendPswd(const char *password, const char *account);
    // The last reply when it had more than one line.
    int GetMultiLineResponse(char *buffer, std::size_t size);
    // Settings after the login: binary type for transfers.
    int SetOtherOptions();
    // The last reply's text (or the engine's own words for a local fault); size counts the NUL.
    int GetLastMessage(char *buffer, std::size_t size);
    void SetPassiveTransfer(int passive);
    void SetFireWallMode(int mode);
    int Close();

    int ChDir(const char *path);
    int MkDir(const char *path);
    int RmDir(const char *path);
    int DeleteFileA(const char *path);
    int RenameFile(const char *old_name, const char *new_name);
    int SetTransferType(int type);
    int SendFile(const char *local_path, const char *remote_path);
    int ReceiveFile(const char *remote_path, const char *local_path);
    void SetCallback(ProgressCallback progress);
    void SetCallbackTrace(TraceCallback trace);

    // Reads the current folder's listing ("LIST filter" when a filter is given), calling the
    // progress callback as it arrives.
    int GetDirInfo(const char *filter);
    int GetDirInfoCount() const;
    // An entry whose name is not one of its folder's (is_plain_entry_name) is bad_file_name,
    // its record filled without the name.
    int GetDirEntry(int index, CUT_DIRINFOTag *entry) const;
    // The entry's name as listed, for messages: NUL, CR and LF written as escapes.
    std::string GetDirEntryShownName(int index) const;
    int GetCurDir(char *buffer, std::size_t size);

private:
    struct DataChannel;

    int connect_and_greet(const char *host, std::uint16_t port);
    int login_to_firewall(const char *user, const char *password);
    int send_user(const std::string &user, const char *account);
    int send_account(const char *account);
    int send_line(const std::string &line, bool secret = false);
    int drop_unasked_replies();
    int read_reply();
    int command(const std::string &line);
    int simple_command(const char *verb, const char *argument, int expected_class);
    int drop_connection(int code, const char *why);
    int apply_transfer_type();

    int open_data(DataChannel &channel);
    int open_passive(DataChannel &channel);
    int open_active(DataChannel &channel);
    int start_transfer(const std::string &line, DataChannel &channel);
    int finish_transfer(DataChannel &channel);
    int abort_transfer(DataChannel &channel);
    int end_with_fault(DataChannel &channel, int code);
    int report_progress(std::uint64_t bytes, int state);
    int upload(int fd, DataChannel &channel);
    int download(DataChannel &channel, PartialDownload &file,
                 std::optional<std::uint64_t> announced_size);
    int read_listing(DataChannel &channel, std::string &listing);

    ftp_socket::Socket control_;
    ftp_socket::Address peer_;
    ftp_socket::Address local_;
    int timeout_ms_;
    bool passive_ = false;
    int firewall_mode_ = firewall_mode_none;
    int transfer_type_ = transfer_binary;
    int server_type_ = -1; // the type the server was last told, -1 not yet
    bool extended_passive_refused_ = false;
    bool extended_port_refused_ = false;
    ftp_reply::LineSplitter splitter_;
    ftp_reply::Reply reply_;
    std::string last_message_;
    std::vector<CUT_DIRINFOTag> entries_;
    std::vector<bool> plain_names_; // per entry: a name its folder can hold
    ProgressCallback progress_;
    TraceCallback trace_;
};
