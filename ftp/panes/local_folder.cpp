// The local implementations of a pane's virtual operations: POSIX folders, "/" the root,
// names beginning with a dot hidden, symbolic links shown as links and never followed.
#include "file_list.h"

#include "error_report.h"
#include "ftp_result.h"
#include "ftp_strings.h"
#include "history_combo.h"
#include "library_dialogs.h"
#include "listing_text.h"
#include "local_file.h"
#include "pane_hooks.h"
#include "platform/gui/input_state.h"
#include "time_offset.h"

#include <QDir>
#include <QFile>
#include <QMimeDatabase>
#include <QUrl>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int string_folder_missing = 89;
// 181 days. ReadFolder can cut the time of day from entries older than this.
constexpr std::int64_t old_file_age = std::int64_t(181) * 86400 * filetime_units_per_second;
constexpr std::int64_t filetime_units_per_day = std::int64_t(86400) * filetime_units_per_second;
constexpr int deepest_local_walk = 64;
constexpr std::size_t copy_chunk_size = 1 << 16;

fs::path local_path(const QString &path) {
    return fs::path(QFile::encodeName(path).toStdString());
}

// Removes the folder and what it holds; links inside are removed, never followed.
bool remove_local_tree(const fs::path &folder, int depth) {
    // The top folder has depth 0, so folders at depth 64 are still emptied and one at 65 ends the
    // removal. What was removed before that stays removed.
    if (depth > deepest_local_walk) return false;
    std::error_code error;
    fs::directory_iterator entries(folder, error);
    if (error) return false;
    for (const fs::directory_entry &entry : entries) {
        fs::file_status status = entry.symlink_status(error);
        if (error) return false;
        // The first entry that cannot be removed ends the walk, and the folder itself goes last
        // because it must be empty by then.
        bool removed = fs::is_directory(status) ? remove_local_tree(entry.path(), depth + 1)
                                                : fs::remove(entry.path(), error);
        if (!removed || error) return false;
    }
    return fs::remove(folder, error) && !error;
}

// Programs, scripts and desktop entries are never opened for viewing.
bool runs_as_program(const QString &path) {
    // The type is judged by the file's content as well as its name, and inherits also matches
    // types derived from the listed ones.
    QMimeType type = QMimeDatabase().mimeTypeForFile(path);
    for (const char *refused :
         {"application/x-executable", "application/x-sharedlib", "application/x-shellscript",
          "application/x-desktop", "application/x-ms-dos-executable",
          "application/x-pie-executable", "text/x-python", "text/x-perl", "application/x-perl",
          "application/x-ruby", "application/javascript"})
        if (type.inherits(QString::fromLatin1(refused))) return true;
    return type.name().startsWith(QStringLiteral("text/x-script"));
}

} // namespace

int CFtpFileList::GetParentFolder(QString &path) {
    // The root has no parent and a relative path is refused; both return 0 and leave path as it
    // was. "/srv/data/" becomes "/srv", and "/srv" becomes "/".
    if (path.size() <= 1 || !path.startsWith(u'/')) return 0;
    QString trimmed = path.endsWith(u'/') ? path.chopped(1) : path;
    qsizetype slash = trimmed.lastIndexOf(u'/');
    if (slash < 0) return 0;
    path = slash == 0 ? QStringLiteral("/") : trimmed.left(slash);
    return 1;
}

QString CFtpFileList::MakePath(const QString &folder, const QString &name) {
    // The root already ends in "/", so "/" and "etc" give "/etc" and not "//etc".
    return folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
}

void CFtpFileList::ReadFolder() {
    m_bListed = 1;
    // A pane without an absolute folder starts in the process's current one.
    if (!m_strFolder.startsWith(u'/')) {
        std::error_code error;
        fs::path current = fs::current_path(error);
        if (!error) m_strFolder = QFile::decodeName(current.c_str());
    }
    if (m_pHistoryCombo) m_pHistoryCombo->SetEditText(m_strFolder);
    WaitCursor wait;
    QByteArray folder = QFile::encodeName(m_strFolder);
    DIR *dir = ::opendir(folder.constData());
    // ClearItems runs after this test, so a folder that cannot be opened leaves the rows alone and
    // the pane goes back to its previous folder.
    if (!dir) {
        FtpErrorBox(OwnerHandle(), string_folder_missing);
        m_strFolder = m_strPrevFolder;
        SelectHistoryItem(m_strFolder);
        return;
    }
    ClearItems();
    std::int64_t now = local_filetime_now();
    // The descriptor belongs to dir and is closed with it. Looking names up against it keeps to
    // the opened folder even if its path changes meanwhile.
    int dir_fd = ::dirfd(dir);
    while (const dirent *entry = ::readdir(dir)) {
        const char *name = entry->d_name;
        bool parent = name[0] == '.' && name[1] == '.' && name[2] == '\0';
        // Dot files are the hidden ones; the root's ".." is itself.
        if (name[0] == '.' && (!parent || m_strFolder == u"/")) continue;
        struct stat info;
        // Describes a link itself instead of its target, which the S_ISLNK test below needs. An
        // entry that vanished since readdir is skipped.
        if (::fstatat(dir_fd, name, &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
        std::int64_t time = local_wall_filetime(info.st_mtime);
        // Old entries keep just their date. The remainder is made non-negative first, since %
        // follows the sign of time: with a day of 10 units, time -3 gives -3, then 7, then 7, and
        // -3 - 7 = -10 is the start of its day.
        if (m_bTruncateOldTimes && now - time > old_file_age)
            time -=
                ((time % filetime_units_per_day) + filetime_units_per_day) % filetime_units_per_day;
        QString decoded = QFile::decodeName(name);
        if (parent)
            AppendItem(KIND_PARENT, decoded, folder_size_text(), time);
        else if (S_ISLNK(info.st_mode))
            AppendItem(KIND_LINK, decoded, link_size_text(), time);
        else if (S_ISDIR(info.st_mode))
            AppendItem(KIND_FOLDER, decoded, folder_size_text(), time);
        else
            AppendItem(ItemKindForName(decoded), decoded,
                       QString::fromStdString(FormatSizeText(info.st_size)), time);
    }
    ::closedir(dir);
}

int CFtpFileList::MakeFolder(const QString &path) {
    WaitCursor wait;
    // The process's umask narrows the 0777. A path that already exists counts as a failure.
    return ::mkdir(QFile::encodeName(path).constData(), 0777) == 0 ? pane_ok : pane_failed;
}

int CFtpFileList::RemoveFile(const QString &path) {
    WaitCursor wait;
    return ::unlink(QFile::encodeName(path).constData()) == 0 ? pane_ok : pane_failed;
}

int CFtpFileList::RemoveFolder(const QString &path) {
    WaitCursor wait;
    fs::path folder = local_path(path);
    std::error_code error;
    // A link row is removed itself; what it points at stays.
    if (fs::is_symlink(fs::symlink_status(folder, error)))
        return fs::remove(folder, error) && !error ? pane_ok : pane_failed;
    return remove_local_tree(folder, 0) ? pane_ok : pane_failed;
}

int CFtpFileList::RenamePath(const QString &oldPath, const QString &newPath) {
    WaitCursor wait;
    // rename replaces an existing file at the new path and cannot move between file systems.
    return ::rename(QFile::encodeName(oldPath).constData(),
                    QFile::encodeName(newPath).constData()) == 0
               ? pane_ok
               : pane_failed;
}

int CFtpFileList::PutFile(const QString &sourcePath, const QString &targetPath) {
    WaitCursor wait;
    int source = ::open(QFile::encodeName(sourcePath).constData(), O_RDONLY | O_CLOEXEC);
    if (source < 0) return pane_failed;
    // Written beside the target and renamed over it, so a failed copy keeps the old file.
    PartialDownload target;
    // When the target cannot be opened, the loop is skipped and the source is still closed below.
    int result = target.open(QFile::encodeName(targetPath).toStdString());
    std::vector<char> buffer(copy_chunk_size);
    while (result == ftp_result::ok) {
        ssize_t got = ::read(source, buffer.data(), buffer.size());
        // A read interrupted by a signal has lost nothing and is tried again.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) result = ftp_result::local_fault;
        // Zero is the end of the file and leaves result at ok; a failed read has just set
        // local_fault, so it ends here too but is not committed.
        if (got <= 0) break;
        result = target.write(buffer.data(), static_cast<std::size_t>(got));
    }
    ::close(source);
    // The old file is replaced after the whole source was read and written, not before.
    if (result == ftp_result::ok) result = target.commit();
    return result == ftp_result::ok ? pane_ok : pane_failed;
}

int CFtpFileList::GetFile(const QString &localPath, const QString &sourcePath) {
    // The same copy with the paths swapped. The qualified call keeps it on the local version even
    // when a derived pane overrides PutFile.
    return CFtpFileList::PutFile(sourcePath, localPath);
}

void CFtpFileList::AddFolderSize(const QString &folder, std::int64_t &total) {
    std::error_code error;
    fs::recursive_directory_iterator walk(local_path(folder), error);
    if (error) return;
    for (; walk != fs::recursive_directory_iterator(); walk.increment(error)) {
        if (error) return;
        // Entries directly in the folder have depth 0. At depth 64 a folder is still visited but
        // not entered.
        if (walk.depth() >= deepest_local_walk) walk.disable_recursion_pending();
        fs::file_status status = walk->symlink_status(error);
        // Links, devices and folders add nothing. Sizes are added to what total already holds, so
        // a caller can sum several folders.
        if (!error && fs::is_regular_file(status)) {
            std::uintmax_t size = walk->file_size(error);
            if (!error) total += static_cast<std::int64_t>(size);
        }
    }
}

int CFtpFileList::ViewFile(const QString &name) {
    return OpenForViewing(MakePath(m_strFolder, name));
}

int CFtpFileList::OpenForViewing(const QString &path) {
    // 0 tells the caller that nothing was opened, 1 that the desktop accepted the file.
    if (runs_as_program(path)) return 0;
    QUrl url = QUrl::fromLocalFile(path);
    QString lower = path.toLower();
    // The search starts at index 2 and ignores case. Such a file is first offered as plain text,
    // and if that is refused it falls through to the ordinary association.
    if (lower.indexOf(QStringLiteral(".pkg"), 2) >= 2 && shell_open(url, true)) return 1;
    return shell_open(url, false) ? 1 : 0;
}
