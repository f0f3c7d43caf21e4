/*
 * Manages the folder of the thumbnail cache, where each browsed folder has a pair of files with
 * one name: data in ".ctf" and an index in ".cxf". SetDatabasePath derives the pair's name from
 * the browsed path and puts both paths into the application object. Sizes and limits are in
 * megabytes and are measured from the disk at each call. Moving, clearing and trimming call
 * ReleaseCacheFiles before they touch the files, and moving and clearing stop the thumbnail
 * builder before that.
 */
#include "browser/document/cache_folder.h"

#include "browser/document/browser_profile.h"
#include "browser/document/browser_settings.h"
#include "platform/gui/resource_packs.h"

#include <QStandardPaths>
#include <QStorageInfo>

#include <cerrno>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <filesystem>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr const char *kCacheSubfolder = "Temporary_Thumbnail_Files";
constexpr std::uint32_t kMakerString = 60270;
constexpr std::uint64_t kMegabyte = 1048576;

bool ends_with(const std::string &text, const char *tail) {
    const std::size_t n = std::strlen(tail);
    return text.size() >= n && text.compare(text.size() - n, n, tail) == 0;
}

std::string with_slash(std::string folder) {
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder;
}

std::string browser_string(std::uint32_t id, const char *english) {
    return load_resource_string(PROGRAM_MODULE, id).value_or(english).toStdString();
}

// The pairs' files of a folder: names ending in the extension.
std::vector<std::string> files_ending(const std::string &folder, const char *extension) {
    // The names are gathered before the caller does anything with them, so the folder is not
    // changed by moves or deletions while it is being read.
    std::vector<std::string> names;
    if (DIR *dir = ::opendir(folder.c_str())) {
        while (const dirent *entry = ::readdir(dir)) {
            const std::string name = entry->d_name;
            // A name that is nothing but the extension is passed over, so index_of has a stem left
            // after its cut.
            if (name.size() > 4 && ends_with(name, extension)) names.push_back(name);
        }
        ::closedir(dir);
    }
    return names;
}

// Anything missing or not a regular file counts as 0 bytes, so a file that vanishes during a count
// does no harm to the sum.
std::uint64_t file_size(const std::string &path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) ? std::uint64_t(st.st_size) : 0;
}

// Success is judged by whether the folder is there afterwards, not by the creation's error. An
// existing folder is also narrowed to its owner, so call this only for folders that belong to the
// cache.
bool make_private_folder(const std::string &folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    if (!fs::is_directory(folder, error)) return false;
    ::chmod(folder.c_str(), 0700);
    return true;
}

// Expects a name with a four-character extension: "x.ctf" gives "x.cxf".
std::string index_of(const std::string &data_name) {
    return data_name.substr(0, data_name.size() - 4) + ".cxf";
}

} // namespace

// Builds a short readable name from the first letter of each folder and the whole last one:
// "/home/pics/May 1" gives "hpMay_1", followed by a dash and 16 hex digits. An empty path gives an
// empty name.
std::string MakeDatabaseName(const std::string &path) {
    if (path.empty()) return {};
    std::string name;
    if (path[0] != '/') name += path[0];
    std::size_t noted = std::string::npos;
    for (std::size_t at = path.find('/'); at != std::string::npos && at + 1 < path.size();
         at = path.find('/', at)) {
        while (at < path.size() && path[at] == '/')
            ++at;
        if (at >= path.size()) break;
        name += path[at];
        // Remembers where the last component starts. Its first letter is already in the name, so
        // only the rest is added after the loop.
        noted = at;
    }
    if (noted != std::string::npos) name += path.substr(noted + 1);
    // A path of slashes alone yields no letters, so the path itself serves; its slashes become
    // underscores below.
    if (name.empty()) name = path;
    for (char &c : name)
        if (c == ' ' || c == '/') c = '_';
    std::uint64_t hash = 0xcbf29ce484222325ULL; // FNV-1a
    // The hash covers the full path and keeps apart folders with the same short name: "/ab/c" and
    // "/ax/c" both shorten to "ac". Changing it would give every folder a new name, and the
    // existing pairs would no longer be found.
    for (unsigned char c : path)
        hash = (hash ^ c) * 0x100000001b3ULL;
    char suffix[24];
    std::snprintf(suffix, sizeof suffix, "-%016" PRIx64, hash);
    return name + suffix;
}

int CacheMegabytes(std::uint64_t bytes) {
    // Rounds to a near megabyte: 548575 bytes give 0 and 548576 give 1.
    return bytes == 0 ? 0 : int((bytes + 500000) / kMegabyte);
}

// Trimming goes a little below the limit, so that the next few thumbnails do not start it again.
// The gap is about a tenth but at most 10: a limit of 50 gives 45, 100 gives 90, and 200 gives 190
// rather than 180.
int CacheTrimTarget(int limit) {
    const int target = int(limit * 9.0 / 10.0 + 0.5);
    return limit - target > 10 ? limit - 10 : target;
}

std::string CacheFolderFromSetting(const std::string &setting) {
    // A folder from the setting is used as it stands, without the subfolder that the default path
    // gets.
    if (!setting.empty()) return with_slash(setting);
    std::string base =
        QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation).toStdString();
    return with_slash(with_slash(with_slash(base) + browser_string(kMakerString, "Kolbrecht")) +
                      browser_string(CBrowserApp::kProductNameString, "Tessary")) +
           kCacheSubfolder + "/";
}

CBrowserCacheFolder::CBrowserCacheFolder() {
    m_strCacheFolder =
        CacheFolderFromSetting(ReadBrowserText(BROWSER_SECTION, "Temporary Thumbnail Files", ""));
    make_private_folder(m_strCacheFolder);
    m_nCacheLimit = ReadBrowserInt(BROWSER_SECTION, "Temporary Thumbnail Size", -1);
    // -1 stands for "no limit stored". The limit is then a tenth of the disk, so 500000 MB give
    // 50000, or 0 if the disk's size cannot be read.
    if (m_nCacheLimit == -1) {
        const int disk = GetCacheDiskSize();
        m_nCacheLimit = disk < 0 ? 0 : disk / 10;
    }
}

void CBrowserCacheFolder::SetDatabasePath(const std::string &folder) {
    const std::string name = MakeDatabaseName(folder);
    CBrowserApp &app = theBrowserApp();
    app.m_thumbDataPath = m_strCacheFolder + name + ".ctf";
    app.m_thumbIndexPath = m_strCacheFolder + name + ".cxf";
    // Kept so that RestoreDatabasePath can work out the same pair again, against whatever
    // m_strCacheFolder is by then.
    m_strDatabaseFolder = folder;
}

void CBrowserCacheFolder::RestoreDatabasePath() {
    if (!m_strDatabaseFolder.empty()) SetDatabasePath(m_strDatabaseFolder);
}

int CBrowserCacheFolder::GetCacheSize() const {
    if (m_strCacheFolder.empty()) return -1;
    std::uint64_t total = 0;
    for (const char *extension : {".ctf", ".cxf"})
        for (const std::string &name : files_ending(m_strCacheFolder, extension))
            total += file_size(m_strCacheFolder + name);
    return CacheMegabytes(total);
}

int CBrowserCacheFolder::GetCacheDiskSize() const {
    if (m_strCacheFolder.empty() || !make_private_folder(m_strCacheFolder)) return -1;
    struct statvfs disk;
    if (::statvfs(m_strCacheFolder.c_str(), &disk) != 0) return -1;
    // statvfs counts f_blocks in units of f_frsize; the widening comes before the product so that
    // large disks do not overflow a narrower type.
    return int(std::uint64_t(disk.f_blocks) * disk.f_frsize / kMegabyte);
}

int CBrowserCacheFolder::GetFreeDiskSpace() const {
    // A folder that exists keeps its mode: the options page asks here about folders the user
    // picks, which are not the cache's own.
    std::error_code error;
    if (m_strCacheFolder.empty()) return -1;
    if (!fs::is_directory(m_strCacheFolder, error) && !make_private_folder(m_strCacheFolder))
        return -1;
    const QStorageInfo disk(QString::fromStdString(m_strCacheFolder));
    if (!disk.isValid() || !disk.isReady() || disk.bytesAvailable() < 0) return -1;
    const std::uint64_t megabytes = std::uint64_t(disk.bytesAvailable()) / kMegabyte;
    // Held at the largest int, since a plain cast of a greater number would not keep its value.
    return megabytes > std::uint64_t(INT32_MAX) ? INT32_MAX : int(megabytes);
}

bool CBrowserCacheFolder::MoveCacheFolder(const std::string &new_parent) {
    // The builder has to stop before the files are released, or it could go on using the cache
    // while the files move.
    theBrowserApp().StopBuildThread();
    ReleaseCacheFiles();
    if (m_strCacheFolder.empty()) return false;
    const std::string target = with_slash(new_parent) + kCacheSubfolder + "/";
    if (!make_private_folder(target)) return false;
    // Records what has reached the target, so that a failure can bring back just those files.
    std::vector<std::string> moved;
    bool ok = true;
    for (const char *extension : {".ctf", ".cxf"}) {
        for (const std::string &name : files_ending(m_strCacheFolder, extension)) {
            std::error_code error;
            fs::rename(m_strCacheFolder + name, target + name, error);
            // rename cannot cross file systems. The old file is removed only after its copy
            // succeeded, so a failed copy leaves the original in place.
            if (error) { // across disks: a copy, then the old file goes
                fs::copy_file(m_strCacheFolder + name, target + name, error);
                if (!error) fs::remove(m_strCacheFolder + name, error);
            }
            if (error) {
                ok = false;
                break;
            }
            moved.push_back(name);
        }
        if (!ok) break;
    }
    if (!ok) { // the cache stays whole in its old folder
        for (const std::string &name : moved) {
            std::error_code error;
            fs::rename(target + name, m_strCacheFolder + name, error);
            if (error) {
                fs::copy_file(target + name, m_strCacheFolder + name, error);
                if (!error) fs::remove(target + name, error);
            }
        }
    }
    // Runs after a failed move too, since the files were released in either case.
    ReloadItems();
    return ok;
}

bool CBrowserCacheFolder::ClearCache() {
    theBrowserApp().StopBuildThread();
    ReleaseCacheFiles();
    if (m_strCacheFolder.empty()) return false;
    bool ok = true;
    // In the loop below, unlink stands before `&& ok`, so one failure does not keep the remaining
    // files from being deleted.
    for (const char *extension : {".ctf", ".cxf"})
        for (const std::string &name : files_ending(m_strCacheFolder, extension))
            ok = ::unlink((m_strCacheFolder + name).c_str()) == 0 && ok;
    return ok;
}

// Deletes whole pairs, the longest unused first, until the size is down to the target: with a
// limit of 200 and a size of 230, pairs go until 190 or less is left. A cache within its limit is
// not touched, and its files are not released.
bool CBrowserCacheFolder::TrimCache(bool reload) {
    if (GetCacheSize() <= m_nCacheLimit) return true;
    const int target = CacheTrimTarget(m_nCacheLimit);
    bool ok = true;
    ReleaseCacheFiles();
    while (ok && GetCacheSize() > target) {
        std::string oldest;
        struct timespec oldest_use {};
        for (const std::string &name : files_ending(m_strCacheFolder, ".ctf")) {
            struct stat st;
            // A pair's last use is its index's time; a pair without one goes first.
            const bool indexed = ::stat((m_strCacheFolder + index_of(name)).c_str(), &st) == 0;
            // A zero time sorts before any real one after 1970, which is what puts a pair without
            // an index at the front.
            const struct timespec use = indexed ? st.st_mtim : timespec{};
            // Seconds decide first and nanoseconds only break a tie, so pairs used within the same
            // second still go in order.
            if (oldest.empty() || use.tv_sec < oldest_use.tv_sec ||
                (use.tv_sec == oldest_use.tv_sec && use.tv_nsec < oldest_use.tv_nsec)) {
                oldest = name;
                oldest_use = use;
            }
        }
        if (oldest.empty()) return false; // only index files left: nothing more can go
        ok = ::unlink((m_strCacheFolder + oldest).c_str()) == 0;
        ok = ::unlink((m_strCacheFolder + index_of(oldest)).c_str()) == 0 && ok;
    }
    if (reload) ReloadItems();
    return ok;
}
