// The folder and file exports: paths normalised in the callers' buffers, the transfer type
// chosen per file, and the server's last words kept after each engine call.
#include "zarnftp/zarn_ftp.h"

#include "ftp_library.h"
#include "ftp_result.h"
#include "library_dialogs.h"
#include "platform/gui/input_state.h"
#include "time_offset.h"
#include "transfer_type.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

constexpr std::size_t longest_remote_path = 255;
// What a refused removal of a folder means to the callers: the folder is not empty.
constexpr int folder_not_empty = -17;

bool is_empty(const char *text) {
    return !text || !*text;
}

int refreshed(int result) {
    refresh_last_message();
    return result;
}

bool too_long(const char *path) {
    return path && std::strlen(path) > longest_remote_path;
}

// The remote path of a name in the current remote folder; false when it would be too long.
bool path_in_current_folder(const char *name, std::string &path) {
    char folder[256];
    if (GetRemoteCurrentDir(folder) != ftp_result::ok) folder[0] = '\0';
    path = folder;
    if (!path.empty() && path.back() != '/') path += '/';
    path += name ? name : "";
    return path.size() <= longest_remote_path;
}

} // namespace

extern "C" int FTP_ChangeDir(const char *folder, char *buffer, std::uint32_t size) {
    int result = ftp_result::ok;
    if (!is_empty(folder)) {
        if (too_long(folder)) return ftp_result::bad_file_name;
        result = refreshed(ftp_library().engine.ChDir(folder));
    }
    char current[256];
    std::uint16_t room = static_cast<std::uint16_t>(size);
    if (buffer && room > 0 && GetRemoteCurrentDir(current) == ftp_result::ok) {
        std::size_t length = std::min<std::size_t>(std::strlen(current), room - 1u);
        std::memset(buffer, 0, room);
        std::memcpy(buffer, current, length);
    }
    if (result == ftp_result::ok) MeasureTimeOffset(false);
    return result;
}

extern "C" int FTP_MakeDir(char *folder) {
    ToForwardSlashes(folder);
    if (too_long(folder)) return ftp_result::bad_file_name;
    WaitCursor wait;
    return refreshed(ftp_library().engine.MkDir(folder));
}

extern "C" int FTP_RemoveDir(char *folder) {
    ToForwardSlashes(folder);
    if (too_long(folder)) return ftp_result::bad_file_name;
    int result = refreshed(ftp_library().engine.RmDir(folder));
    return result == ftp_result::action_not_taken ? folder_not_empty : result;
}

extern "C" int FTP_RemoveFile(char *file) {
    ToForwardSlashes(file);
    if (too_long(file)) return ftp_result::bad_file_name;
    return refreshed(ftp_library().engine.DeleteFileA(file));
}

extern "C" int FTP_GetFile(char *local_path, char *remote_path) {
    ToForwardSlashes(local_path);
    ToForwardSlashes(remote_path);
    if (too_long(remote_path)) return ftp_result::bad_file_name;
    CUT_FTPClient &engine = ftp_library().engine;
    engine.SetTransferType(TransferTypeFor(remote_path, direction_download));
    return refreshed(engine.ReceiveFile(remote_path, local_path));
}

extern "C" int FTP_PutFile(char *local_path, char *remote_path) {
    ToForwardSlashes(local_path);
    ToForwardSlashes(remote_path);
    if (too_long(remote_path)) return ftp_result::bad_file_name;
    CUT_FTPClient &engine = ftp_library().engine;
    engine.SetTransferType(TransferTypeFor(local_path, direction_upload));
    return refreshed(engine.SendFile(local_path, remote_path));
}

// Both names go to the server as given, so a file in another folder is the one renamed.
extern "C" int FTP_Rename(char *old_name, char *new_name) {
    ToForwardSlashes(old_name);
    ToForwardSlashes(new_name);
    if (too_long(old_name) || too_long(new_name)) return ftp_result::bad_file_name;
    return refreshed(ftp_library().engine.RenameFile(old_name, new_name));
}

extern "C" int FTP_SendFile(char *local_path, const char *remote_name) {
    std::string path;
    if (!path_in_current_folder(remote_name, path)) return ftp_result::bad_file_name;
    return FTP_PutFile(local_path, path.data());
}

extern "C" int FTP_ReceiveFile(char *local_path, const char *remote_name) {
    std::string path;
    if (!path_in_current_folder(remote_name, path)) return ftp_result::bad_file_name;
    return FTP_GetFile(local_path, path.data());
}
