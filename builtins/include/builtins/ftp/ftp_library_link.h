// The FTP library as the FTP built-ins reach it: loaded by absolute path from the program's
// folder and bound through its ordinal table, each entry looked up when it is called. One
// load lasts from a successful "ftp_open" to "ftp_close"; the dialogs load it for one call
// when no connection holds it.
#pragma once

#include <cstdint>
#include <string>

struct Symbol;

// The codes the built-ins make themselves; the library's own codes pass as they come.
enum : std::int32_t {
    FTP_LIBRARY_MISSING = -1,
    FTP_ALREADY_CONNECTED = -2,
    FTP_NOT_CONNECTED = -3,
};

// The ordinals of the library's exports that the built-ins call.
enum : std::uint32_t {
    FTP_CONNECT_ORDINAL = 700,
    FTP_CLOSE_ORDINAL = 702,
    FTP_LIST_ORDINAL = 703,
    FTP_CHANGE_DIR_ORDINAL = 704,
    FTP_MAKE_DIR_ORDINAL = 705,
    FTP_REMOVE_DIR_ORDINAL = 706,
    FTP_REMOVE_FILE_ORDINAL = 707,
    FTP_GET_FILE_ORDINAL = 708,
    FTP_PUT_FILE_ORDINAL = 709,
    FTP_RENAME_ORDINAL = 710,
    FTP_APPLICATION_DIALOG_ORDINAL = 801,
    FTP_PROFILE_DIALOG_ORDINAL = 803,
};

// The library's file name in the program's folder (tests name another one).
void SetFtpLibraryFile(const std::string &file_name);

// The loaded library of the open connection, null without one.
void *FtpConnection();
void SetFtpConnection(void *library);

// Null when the library is not in the program's folder or has no ordinal table.
void *LoadFtpLibrary();
void UnloadFtpLibrary(void *library);
// The export of that ordinal, null when the library has none.
void *FtpLibraryEntry(void *library, std::uint32_t ordinal);

// The library for one call: the connection's when one is open and the call may use it,
// otherwise loaded now and unloaded when this goes.
class FtpLibraryForCall {
public:
    explicit FtpLibraryForCall(bool use_connection);
    ~FtpLibraryForCall();
    FtpLibraryForCall(const FtpLibraryForCall &) = delete;
    FtpLibraryForCall &operator=(const FtpLibraryForCall &) = delete;

    bool loaded() const { return library_ != nullptr; }
    void *entry(std::uint32_t ordinal) const;

private:
    void *library_;
    bool own_load_;
};

// A result code as the shared int constant the built-ins answer.
Symbol *FtpResultCode(std::int32_t code);

// The window handle the library's dialogs sit on: an open script window's dialog bar or
// frame (the frame that owns it when the bar floats), else the active window; 0 for none.
std::uint32_t FtpDialogParent(Symbol *window);

// The text of a char value that is no truth word, "" for an empty one; null for anything else.
const char *FtpCharText(Symbol *v);
