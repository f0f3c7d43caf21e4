/*
 * Finds the user's trash folders, lists their entries and moves files into them. An entry lies in
 * a trash's "files" folder, and a text file of the same name in "info" beside it tells where it
 * came from and when it was deleted. Listing goes from the folders to the entries to their
 * descriptions; a description that can't be used leaves its fields empty, and the entry is still
 * listed. The same list of folders decides whether a path counts as trashed, which is also how a
 * move is checked.
 */
#include "platform/shell/trash.h"

#include "platform/shell/shell_drives.h"
#include "shell_paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cstdio>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

namespace {

constexpr std::size_t MAX_TRASH_INFO_BYTES = 64 * 1024;

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Percent-decoding; false on a broken escape or a NUL, encoded or not.
bool percent_decode(std::string_view text, std::string &out) {
    out.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\0') return false;
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        // A percent sign needs two more characters; testing this first keeps the reads below
        // inside the text. "%4" at the end leaves 2 and is refused.
        if (text.size() - i < 3) return false;
        const int high = hex_digit(text[i + 1]), low = hex_digit(text[i + 2]);
        if (high < 0 || low < 0 || (high == 0 && low == 0)) return false;
        // For %20 this is 2 * 16 + 0 = 32, a blank.
        out += char(high * 16 + low);
        i += 2;
    }
    return true;
}

std::string home_trash() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation).toStdString() +
           "/Trash";
}

} // namespace

// Returns whether the section was seen, even when no usable path or date was in it. Old contents
// of info are cleared first.
bool ParseTrashInfo(std::string_view text, TrashInfo &info) {
    info = TrashInfo();
    bool in_section = false, found = false;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (!line.empty() && line[0] == '[') {
            // Another header ends the section, so a later Path= line there is skipped.
            in_section = line == "[Trash Info]";
            found = found || in_section;
            continue;
        }
        if (!in_section) continue;
        if (line.substr(0, 5) == "Path=") {
            std::string path;
            // Decoding goes into a local string because a failure can leave it half filled. Only
            // an absolute path is taken over.
            if (percent_decode(line.substr(5), path) && !path.empty() && path[0] == '/')
                info.originalPath = path;
        } else if (line.substr(0, 13) == "DeletionDate=") {
            const std::string_view date = line.substr(13);
            info.deletionDate = QDateTime::fromString(
                QString::fromUtf8(date.data(), qsizetype(date.size())), Qt::ISODate);
        }
    }
    return found;
}

// Maps /h/Trash/files/a.jpg to /h/Trash/info/a.jpg.trashinfo. The result is empty when the parent
// isn't named "files", as for files/album/a.jpg: things inside a trashed folder have no
// description.
std::string TrashInfoPath(const std::string &entry_path) {
    const std::string files = parent_path(entry_path);
    if (last_component(files) != "files" || last_component(entry_path).empty()) return {};
    return parent_path(files) + "/info/" + last_component(entry_path) + ".trashinfo";
}

TrashInfo ReadTrashInfo(const std::string &entry_path) {
    TrashInfo info;
    const std::string described = TrashInfoPath(entry_path);
    if (described.empty()) return info;
    std::ifstream file(described, std::ios::binary);
    if (!file) return info;
    // One byte more than the limit is asked for, so a file that is too long shows itself without
    // being read to its end.
    std::string text(MAX_TRASH_INFO_BYTES + 1, '\0');
    file.read(text.data(), std::streamsize(text.size()));
    const std::size_t got = std::size_t(file.gcount());
    if (got > MAX_TRASH_INFO_BYTES) return info;
    text.resize(got);
    if (!ParseTrashInfo(text, info)) info = TrashInfo();
    return info;
}

// The home trash comes first and is listed even if it doesn't exist yet; callers must cope with
// that. For user id 1000 a drive adds .Trash-1000 and .Trash/1000, if they hold a "files" folder.
std::vector<std::string> trash_folders() {
    std::vector<std::string> folders{home_trash()};
    const std::string uid = std::to_string(::getuid());
    for (const ShellDrive &drive : shell_drives())
        for (const std::string &trash :
             {join_path(drive.root, ".Trash-" + uid), join_path(drive.root, ".Trash/" + uid)})
            if (trash != folders[0] && is_folder_entry(trash + "/files")) folders.push_back(trash);
    return folders;
}

std::vector<TrashEntry> ReadTrash() {
    std::vector<TrashEntry> entries;
    for (const std::string &trash : trash_folders()) {
        const std::string files = trash + "/files";
        DIR *dir = ::opendir(files.c_str());
        if (!dir) continue;
        while (const dirent *e = ::readdir(dir)) {
            const std::string name = e->d_name;
            if (name == "." || name == "..") continue;
            TrashEntry entry;
            entry.path = files + "/" + name;
            const TrashInfo info = ReadTrashInfo(entry.path);
            entry.originalPath = info.originalPath;
            entry.deletionDate = info.deletionDate;
            entry.shownName = info.originalPath.empty() ? name : last_component(info.originalPath);
            entries.push_back(std::move(entry));
        }
        ::closedir(dir);
    }
    return entries;
}

bool MoveToTrash(const std::string &path) {
    // Without the user's data folder the toolkit puts the file into a "files" folder of the
    // current directory, so the folder is made first and any other place is undone.
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (data.isEmpty() || !QDir().mkpath(data)) return false;
    QString inTrash;
    if (!QFile::moveToTrash(QString::fromStdString(path), &inTrash)) return false;
    // The toolkit may report a relative path, while IsInTrash compares absolute ones.
    const std::string moved = QFileInfo(inTrash).absoluteFilePath().toStdString();
    if (IsInTrash(moved)) return true;
    // The description goes only once the file is back in its place, so a file that couldn't be
    // returned keeps it. The answer is false either way.
    if (::rename(moved.c_str(), path.c_str()) == 0) {
        const QFileInfo files(QFileInfo(inTrash).absolutePath());
        ::unlink((files.path() + "/info/" + QFileInfo(inTrash).fileName() + ".trashinfo")
                     .toStdString()
                     .c_str());
    }
    return false;
}

// Compares text only, so the path need not exist. True at any depth below "files", but not for
// that folder itself.
bool IsInTrash(const std::string &path) {
    for (const std::string &trash : trash_folders()) {
        const std::string files = trash + "/files/";
        if (path.size() > files.size() && path.compare(0, files.size(), files) == 0) return true;
    }
    return false;
}
