/*
 * Builds the keys under which folders are stored and converts between Unix time and the file times
 * kept in records.
 */
#include "browser/thumbdb/record_table.h"
#include "platform/shell/shell_drives.h"

#include <ctime>

namespace {
constexpr std::int64_t kFileTimeUnits = 10000000;
constexpr std::int64_t kFileTimeToUnix = 11644473600; // seconds from 1601 to 1970
} // namespace

std::string GetVolumeLabel(const ShellDrive &drive) {
    return drive.label.empty() ? drive.uuid : drive.label;
}

// With a root of /media/usb and the label CARD, /media/usb/pics becomes ||CARD||/pics, so the key
// survives a change of mount point.
std::string CRecordTable::FolderKey(const std::string &folder) {
    if (m_keyMode != KEY_BY_VOLUME) return folder;
    if (m_hasKeyed && folder == m_keyedPath) return m_keyedKey;
    std::string key = folder;
    ShellDrive drive;
    if (!folder.empty() && folder[0] == '/' && DriveOfPath(folder, drive) && drive.root != "/")
        key = "||" + GetVolumeLabel(drive) + "||" + folder.substr(drive.root.size());
    m_keyedPath = folder;
    m_keyedKey = key;
    m_hasKeyed = true;
    return key;
}

// File times count 100-nanosecond units from 1601, so 0 seconds gives 116444736000000000.
std::uint64_t FileTimeFromUnix(std::int64_t seconds, std::int64_t nanoseconds) {
    return std::uint64_t((seconds + kFileTimeToUnix) * kFileTimeUnits + nanoseconds / 100);
}

// The result is shifted by the local zone offset and is no longer Unix time.
std::int64_t FileTimeToLocalSeconds(std::uint64_t filetime) {
    const std::int64_t seconds = std::int64_t(filetime / kFileTimeUnits) - kFileTimeToUnix;
    const std::time_t when = std::time_t(seconds);
    std::tm local{};
    if (!localtime_r(&when, &local)) return seconds;
    return seconds + local.tm_gmtoff;
}
