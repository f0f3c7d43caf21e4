/*
 * File and drawing helpers: creating a folder with its missing parents, painting an icon onto a
 * pixmap, and shifting a file time to local time. They share no state and can be called in any
 * order.
 */
#include "browser/favorites/file_functions.h"

#include <QPainter>

#include <cerrno>
#include <ctime>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::uint64_t kFileFnTicksPerSecond = 10000000;
constexpr std::int64_t kFileFnUnixEpochSeconds = 11644473600; // 1601 to 1970

bool folder_exists(const std::string &path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

} // namespace

bool CreateFolderPath(const std::string &path) {
    if (path.empty()) return false;
    std::string folder = path;
    if (folder.back() != '/') folder += '/';
    // With the slash at the end, a plain file of that name fails this test, while an existing
    // folder counts as success.
    if (::access(folder.c_str(), F_OK) == 0) return true;
    if (::mkdir(folder.c_str(), 0777) == 0) return true;
    // A slash at the start is the root, never a level to make.
    for (std::size_t slash = folder.find('/', 1); slash != std::string::npos;
         slash = folder.find('/', slash + 1)) {
        // For "/a/b/" the levels are "/a/" and "/a/b/"; the added final slash is what brings the
        // last one into the loop.
        const std::string level = folder.substr(0, slash + 1);
        if (folder_exists(level)) continue;
        // EEXIST is accepted if the level is a folder by now, as when another process made it in
        // between.
        if (::mkdir(level.c_str(), 0777) != 0 && !(errno == EEXIST && folder_exists(level)))
            return false;
    }
    return true;
}

bool RenderIconToDC(const QIcon &icon, QPixmap &bitmap, int width, int height,
                    const QColor &background) {
    if (icon.isNull() || width <= 0 || height <= 0) return false;
    bitmap = QPixmap(width, height);
    bitmap.fill(background);
    QPainter painter(&bitmap);
    icon.paint(&painter, 0, 0, width, height);
    return painter.end();
}

std::uint64_t FileTimeToLocal(std::uint64_t filetime) {
    // Zero stays zero instead of becoming a shifted date. Otherwise the offset in force at that
    // moment is added: one hour east adds 3600 * 10000000 ticks.
    if (filetime == 0) return filetime;
    const std::time_t seconds =
        std::time_t(std::int64_t(filetime / kFileFnTicksPerSecond) - kFileFnUnixEpochSeconds);
    std::tm local{};
    if (!::localtime_r(&seconds, &local)) return filetime;
    const std::int64_t shifted = std::int64_t(filetime) + std::int64_t(local.tm_gmtoff) *
                                                              std::int64_t(kFileFnTicksPerSecond);
    return shifted < 0 ? filetime : std::uint64_t(shifted);
}
