/*
 * Measures how far the times in the server's listing lie from local wall-clock time.
 * MeasureTimeOffset makes an empty temporary file, uploads it under an unused name, reads back the
 * time the listing gives it and stores the difference in the shared library state. Both sides are
 * wall-clock readings counted as if they were UTC, so the difference takes in the time zone. The
 * remote steps depend on ReadRemoteListing having run before entries are fetched by index.
 */
#include "time_offset.h"

#include "dir_info.h"
#include "ftp_library.h"
#include "ftp_result.h"
#include "zarnftp/zarn_ftp.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <set>
#include <string>

namespace {

constexpr std::int64_t seconds_per_day = 86400;
constexpr int probe_name_tries = 100;

std::int64_t unix_to_filetime(std::int64_t seconds) {
    // Second 0 gives 116444736000000000 and second 1 gives 116444736010000000.
    return seconds * filetime_units_per_second + filetime_unix_epoch;
}

// The file's last write as local wall-clock time, counted like a file time.
bool local_file_time(const std::string &path, std::int64_t &filetime) {
    struct stat info;
    if (::stat(path.c_str(), &info) != 0) return false;
    filetime = local_wall_filetime(info.st_mtime);
    return true;
}

std::string temporary_folder() {
    const char *tmp = std::getenv("TMPDIR");
    // An empty TMPDIR counts as unset.
    return tmp && *tmp ? tmp : "/tmp";
}

// An empty local probe of a name no other file has; empty when none can be made.
std::string make_local_probe() {
    // mkstemp writes the unique part over the six X characters, so it needs the string's own
    // writable buffer.
    std::string path = temporary_folder() + "/zarnftp-probe-XXXXXX";
    int fd = ::mkstemp(path.data());
    if (fd < 0) return {};
    ::close(fd);
    return path;
}

// A probe name that no entry of the current remote folder has; empty when the folder cannot
// be listed, so that nothing of the user's is ever overwritten.
std::string free_remote_name() {
    if (ReadRemoteListing(nullptr) != ftp_result::ok) return {};
    std::set<std::string> taken;
    CUT_DIRINFOTag entry;
    for (int i = 0, count = RemoteEntryCount(); i < count; ++i)
        if (GetRemoteEntry(i, &entry) == ftp_result::ok) taken.insert(entry.fileName);
    // Tries testfile.txt, then testfile1.txt up to testfile99.txt, and gives up when the folder
    // holds all of them.
    for (int n = 0; n < probe_name_tries; ++n) {
        std::string name = n == 0 ? "testfile.txt" : "testfile" + std::to_string(n) + ".txt";
        if (!taken.count(name)) return name;
    }
    return {};
}

void measure_with_probe(const std::string &local) {
    FtpLibraryState &state = ftp_library();
    std::string name = free_remote_name();
    if (name.empty()) return;
    std::string local_path = local;
    if (FTP_SendFile(local_path.data(), name.c_str()) != ftp_result::ok) return;
    std::int64_t remote = 0, written = 0;
    // If either time is missing, the offset stays 0 and unmeasured, as MeasureTimeOffset set it
    // beforehand.
    if (GetRemoteFileTime(name.c_str(), &remote) == 1 && local_file_time(local, written)) {
        // Positive when local time is ahead: 14:00 here against 12:00 in the listing stores
        // 72000000000, two hours.
        state.time_offset = written - remote;
        state.TimeOffsetMeasured = true;
    }
    state.engine.DeleteFileA(name.c_str());
}

} // namespace

std::int64_t local_wall_filetime(std::int64_t unix_seconds) {
    std::tm local{};
    time_t moment = static_cast<time_t>(unix_seconds);
    if (!::localtime_r(&moment, &local)) return unix_to_filetime(unix_seconds);
    // timegm reads the local fields as if they were UTC. In a zone two hours ahead, Unix second 0
    // becomes 02:00 and counts as 7200 seconds.
    return unix_to_filetime(::timegm(&local));
}

std::int64_t entry_filetime(const CUT_DIRINFOTag &entry, std::int64_t now_unix) {
    time_t now = static_cast<time_t>(now_unix);
    std::tm when{};
    ::gmtime_r(&now, &when);
    bool yearless = entry.year == 0;
    if (!yearless) when.tm_year = entry.year - 1900;
    if (entry.month != 0) when.tm_mon = entry.month - 1;
    // A missing day becomes the first of the month, not today's day.
    when.tm_mday = entry.day != 0 ? entry.day : 1;
    when.tm_hour = entry.hour == 24 ? 0 : entry.hour;
    when.tm_min = entry.minute;
    when.tm_sec = 0;
    std::int64_t seconds = ::timegm(&when);
    // On 2 January 2024 a year-less 31 December first lands in December 2024, so it moves back to
    // 2023. The one-day margin keeps times from zones ahead of UTC in the current year.
    if (yearless && seconds > now_unix + seconds_per_day) {
        --when.tm_year;
        seconds = ::timegm(&when);
    }
    return unix_to_filetime(seconds);
}

int GetRemoteFileTime(const char *name, std::int64_t *filetime) {
    FtpLibraryState &state = ftp_library();
    int result = ReadRemoteListing(state.FilteredListing ? name : nullptr);
    if (result != ftp_result::ok) {
        // After a failure the next call asks for the whole listing instead of filtering by name.
        state.FilteredListing = false;
        return result;
    }
    CUT_DIRINFOTag entry;
    for (int i = 0, count = RemoteEntryCount(); i < count; ++i) {
        result = GetRemoteEntry(i, &entry);
        if (result != ftp_result::ok) return result;
        if (std::strcmp(entry.fileName, name) != 0) continue;
        // A null filetime turns the call into a plain test for existence.
        if (filetime) *filetime = entry_filetime(entry, std::time(nullptr));
        return 1;
    }
    return 2;
}

void MeasureTimeOffset(bool force) {
    FtpLibraryState &state = ftp_library();
    if (state.TimeOffsetMeasured && !force) return;
    FtpClientDialog *dialog = state.ClientDialog;
    if (dialog) {
        dialog->AddLogLine("Checking time diference...", log_kind_status);
        // Keeps the probe's own transfer out of the log until the end of the measurement.
        dialog->EnableLog(false);
    }
    state.time_offset = 0;
    state.TimeOffsetMeasured = false;
    std::string local = make_local_probe();
    if (!local.empty()) {
        measure_with_probe(local);
        ::unlink(local.c_str());
    }
    clear_last_message();
    if (dialog) dialog->EnableLog(true);
}
