/*
 * Creates the library's one state object on first use and offers short functions over the engine
 * in it. A listing is read with ReadRemoteListing, then counted and fetched entry by entry. The
 * engine reports back through two callbacks registered here, which pass progress and trace lines
 * to ClientDialog while one is set. Trace lines also go through the greeting rule, which can
 * switch FilteredListing off.
 */
#include "ftp_library.h"

#include "client_factory.h"
#include "ftp_result.h"
#include "profile_store.h"

#include <dlfcn.h>

#include <climits>
#include <cstring>
#include <string>

namespace {

std::string own_library_path() {
    Dl_info info{};
    // dladdr finds the loaded file that contains the given address, so a function of this library
    // yields the library's own path.
    if (::dladdr(reinterpret_cast<void *>(&ftp_library), &info) == 0 || !info.dli_fname) return {};
    return info.dli_fname;
}

// The library's own help file beside it, else the program's help file in the same folder.
void choose_help_file(FtpLibraryState &state) {
    std::string path = own_library_path();
    std::size_t dot = path.rfind('.');
    std::size_t slash = path.rfind('/');
    // The dot must come after the last slash, or it belongs to a folder: "/opt/a.b/ftp" has no
    // extension, "/opt/a/ftp.so" gives "/opt/a/ftp.chm".
    bool has_extension =
        dot != std::string::npos && dot > 1 && (slash == std::string::npos || dot > slash);
    state.HelpFilePath = (has_extension ? path.substr(0, dot) : path) + ".chm";
    if (is_regular_file(state.HelpFilePath)) return;
    std::string program_help =
        (slash == std::string::npos ? std::string() : path.substr(0, slash + 1)) + "zarnWeb.chm";
    // Set even when this file does not exist either; OwnHelpFile then stays unchanged.
    state.HelpFilePath = program_help;
    if (is_regular_file(program_help)) state.OwnHelpFile = false;
}

// Linux is reported as the modern family of systems.
constexpr int platform_code_modern = 8;

struct LoadedLibrary {
    FtpLibraryState state;
    // Works on the member directly: calling ftp_library() from here would re-enter the static's
    // own initialisation.
    LoadedLibrary() {
        choose_help_file(state);
        state.PlatformCode = platform_code_modern;
        state.client_dialog_factory = make_client_dialog;
    }
    ~LoadedLibrary() { state.HelpFilePath.clear(); }
};

} // namespace

FtpLibraryState &ftp_library() {
    static LoadedLibrary library;
    return library.state;
}

void set_client_dialog_factory(ClientDialogFactory factory) {
    ftp_library().client_dialog_factory = factory;
}

// Replaces the stored text, so it has to run before a further engine call if that call's reply
// matters.
void refresh_last_message() {
    FtpLibraryState &state = ftp_library();
    state.engine.GetLastMessage(state.LastServerMessage, last_message_size);
}

void clear_last_message() {
    ftp_library().LastServerMessage[0] = '\0';
}

int ReadRemoteListing(const char *filter) {
    int result = ftp_library().engine.GetDirInfo(filter);
    refresh_last_message();
    return result;
}

int RemoteEntryCount() {
    return ftp_library().engine.GetDirInfoCount();
}

int GetRemoteEntry(int index, CUT_DIRINFOTag *entry) {
    return ftp_library().engine.GetDirEntry(index, entry);
}

int GetRemoteCurrentDir(char *buffer) {
    constexpr std::size_t size = 256;
    // The buffer must hold 256 bytes, and all of them are cleared before the engine is asked.
    std::memset(buffer, 0, size);
    // The server's own folder name: a backslash in it is part of a name, not a separator.
    return ftp_library().engine.GetCurDir(buffer, size);
}

std::int64_t RemoteTimeOffset() {
    return ftp_library().time_offset;
}

void ToForwardSlashes(char *text) {
    if (!text) return;
    for (; *text; ++text)
        if (*text == '\\') *text = '/';
}

// Non-digits are skipped, not treated as the end: "1,234" gives 1234 and "-5" gives 5. Text
// without digits, or null, gives 0.
void ParseDigits(const char *text, long *value) {
    constexpr int most_digits = 255;
    long number = 0;
    int digits = 0;
    for (const char *c = text ? text : ""; *c && digits < most_digits; ++c) {
        if (*c < '0' || *c > '9') continue;
        ++digits;
        // A run of digits beyond what a long holds stays at the largest value.
        number = number > (LONG_MAX - (*c - '0')) / 10 ? LONG_MAX : number * 10 + (*c - '0');
    }
    if (value) *value = number;
}

void apply_greeting_rule(const char *text, int kind) {
    if (kind != trace_received || !text || std::strncmp(text, "220", 3) != 0) return;
    // The length test keeps text + 4 inside the string when the line is just "220".
    if (std::strlen(text) >= 4 && std::strstr(text + 4, "Matrix FTP"))
        ftp_library().FilteredListing = false;
}

namespace {

int progress_callback(std::uint32_t bytes, int state) {
    FtpClientDialog *dialog = ftp_library().ClientDialog;
    return dialog ? dialog->OnTransferProgress(bytes, state) : 0;
}

void trace_callback(const char *text, int kind) {
    // The greeting rule below runs without a dialog too, which is why FTP_Connect registers this
    // callback itself.
    if (FtpClientDialog *dialog = ftp_library().ClientDialog) dialog->AddLogLine(text, kind);
    apply_greeting_rule(text, kind);
}

} // namespace

int RegisterProgressCallback() {
    ftp_library().engine.SetCallback(progress_callback);
    return 0;
}

int RegisterTraceCallback() {
    ftp_library().engine.SetCallbackTrace(trace_callback);
    return 0;
}
