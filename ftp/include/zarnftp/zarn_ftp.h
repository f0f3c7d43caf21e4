// The exports of the FTP library: one FTP connection over the library's one engine object,
// the library's client and profile dialogs, and the connection functions. Texts are
// NUL-terminated bytes in the ANSI code page; results are 0 or a negative code of
// ftp_result.h unless said otherwise. The exports rewrite backslashes to "/" in the callers'
// path buffers and show no message themselves (only FTP_Connect prompts for a password and
// shows the server's welcome). The parent is a window handle of the window layer, or 0.
#pragma once

#include "platform/base/ordinal_export.h"

#include <cstdint>

extern "C" {

int FTP_Connect(std::uint32_t parent, const char *host, const char *user, const char *password,
                std::uint32_t port, std::uint32_t timeout_seconds, const char *firewall_type,
                const char *firewall_host, std::uint32_t firewall_port, const char *firewall_user,
                const char *firewall_password, std::int32_t passive);
int FTP_Open(std::uint32_t parent, const char *host, const char *user, const char *password,
             std::uint32_t port, std::uint32_t timeout_seconds);
int FTP_Close();
// Folders to one buffer and files to the other, one record of the format per entry; only the
// low 16 bits of the sizes count.
int FTP_List(const char *format, char *folders, std::uint32_t folders_size, char *files,
             std::uint32_t files_size);
// Changes into the folder (none when it is null or empty) and copies the current folder into
// the buffer, NUL-padded.
int FTP_ChangeDir(const char *folder, char *buffer, std::uint32_t size);
int FTP_MakeDir(char *folder);
int FTP_RemoveDir(char *folder);
int FTP_RemoveFile(char *file);
int FTP_GetFile(char *local_path, char *remote_path);
int FTP_PutFile(char *local_path, char *remote_path);
int FTP_Rename(char *old_name, char *new_name);
int FTP_SendFile(char *local_path, const char *remote_name);
int FTP_ReceiveFile(char *local_path, const char *remote_name);

int FTP_ApplDlg(std::uint32_t parent);
int FTP_ApplDlg2(std::uint32_t parent, const char *local_folder);
// Texts are in/out buffers of at least 256 bytes; the numbers address 16-bit values, passive
// a 32-bit one. 1 when a profile was read or chosen, 0 otherwise.
int FTP_InitDlg(std::uint32_t parent, char *profile, char *host, char *user, char *password,
                char *local_folder, char *remote_folder, std::uint16_t *port,
                std::uint16_t *timeout_seconds, char *www_address, char *www_page,
                char *firewall_type, char *firewall_host, std::uint16_t *firewall_port,
                char *firewall_user, char *firewall_password, std::int32_t *passive);
int FTP_ProfDlg(std::uint32_t parent, char *profile, char *host, char *user, char *password,
                char *local_folder, char *remote_folder, std::uint16_t *port,
                std::uint16_t *timeout_seconds, char *www_address, char *www_page);

int IsInternetConnected(std::int32_t *dial_up);
int InternetConnectDialog(std::uint32_t parent, const char *connection, std::int32_t *handle);
int InternetDisconnect(std::int32_t handle);
int InternetAutoDisconnect();

// Every export with its ordinal, in ordinal order.
const OrdinalExport *zarnFtp_ordinal_table(std::uint32_t *count);
}
