// The library-wide state of the FTP library and the internal services its dialogs and panes
// call. Each loaded copy of the library has one engine object, so one FTP connection at a
// time; everything runs on the caller's user-interface thread, without locks.
#pragma once

#include "dir_info.h"
#include "ftp_client.h"

#include <cstddef>
#include <cstdint>
#include <string>

class CFtpProfileFile;

constexpr std::size_t last_message_size = 4096;
constexpr int direction_upload = 1;
constexpr int direction_download = 2;
constexpr int log_kind_status = 0;

// What the library needs of its open client dialog.
class FtpClientDialog {
public:
    virtual ~FtpClientDialog() = default;
    virtual void AddLogLine(const char *text, int kind) = 0;
    // Non-zero when the user asked to stop.
    virtual int OnTransferProgress(std::uint32_t bytes, int state) = 0;
    virtual void EnableLog(bool enable) = 0;
    virtual int RunModal() = 0;
};

// Makes the client dialog for a parent and an initial local folder (null for none).
using ClientDialogFactory = FtpClientDialog *(*)(std::uint32_t parent, const char *local_folder);

struct FtpLibraryState {
    CUT_FTPClient engine;
    char LastServerMessage[last_message_size] = {};
    FtpClientDialog *ClientDialog = nullptr;
    CFtpProfileFile *ProfileFile = nullptr;
    bool FilteredListing = true;
    std::int64_t time_offset = 0; // 100-nanosecond units, local file time minus server time
    bool TimeOffsetMeasured = false;
    std::string HelpFilePath;
    bool OwnHelpFile = true;
    int PlatformCode = 0;
    std::int32_t dial_up_handle = -1; // the connection the library dialled itself
    ClientDialogFactory client_dialog_factory = nullptr;
};

FtpLibraryState &ftp_library();

// The library installs its own client dialog's factory as it loads; tests put theirs in its place.
void set_client_dialog_factory(ClientDialogFactory factory);

// Asks the engine for its last server message into LastServerMessage.
void refresh_last_message();
void clear_last_message();

int ReadRemoteListing(const char *filter);
int RemoteEntryCount();
int GetRemoteEntry(int index, CUT_DIRINFOTag *entry);
// Clears the 256-byte buffer and asks for the current remote folder.
int GetRemoteCurrentDir(char *buffer);
std::int64_t RemoteTimeOffset();
void ToForwardSlashes(char *text);
// The decimal digits of the text in their order (at most 255) as a number; 0 when none.
void ParseDigits(const char *text, long *value);
int RegisterProgressCallback();
int RegisterTraceCallback();

// The greeting rule: a server line naming that server makes filtered listings off for good.
void apply_greeting_rule(const char *text, int kind);
