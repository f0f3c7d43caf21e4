// Folder trees copied between a local pane and the pane that lists the server. Names from a
// server listing never choose where a local file goes: each must be a plain name, the folder
// it is written into must resolve to a place under the local pane's folder, and nothing is
// written through a symbolic link. Links are never descended into; walks end at depth 64.
#include "file_list.h"

#include "dir_info.h"
#include "error_report.h"
#include "ftp_library.h"
#include "ftp_result.h"
#include "remote_file_list.h"

#include "platform/gui/ansi_text.h"

#include "zarnftp/zarn_ftp.h"

#include <QFile>

#include <algorithm>
#include <cstring>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int deepest_tree = 64;
constexpr int string_invalid_file_name = 126;

struct CopiedEntry {
    CUT_DIRINFOTag entry;
    int fetched;
    std::string shown_name;
};

// The entries of the engine's listing other than "." and "..", copied, because deeper
// listings replace it.
std::vector<CopiedEntry> copy_listing() {
    std::vector<CopiedEntry> copied;
    for (int i = 0; i < RemoteEntryCount(); ++i) {
        CopiedEntry item{};
        item.fetched = GetRemoteEntry(i, &item.entry);
        if (item.fetched == ftp_result::ok &&
            (!std::strcmp(item.entry.fileName, ".") || !std::strcmp(item.entry.fileName, "..")))
            continue;
        if (item.fetched != ftp_result::ok)
            item.shown_name = ftp_library().engine.GetDirEntryShownName(i);
        copied.push_back(item);
    }
    return copied;
}

bool plain_local_name(const QString &name) {
    return !name.isEmpty() && name != u"." && name != u".." && !name.contains(u'/') &&
           !name.contains(u'\\') && !name.contains(QChar(0));
}

// True when path lies in root or below it, both resolved through any links.
bool resolves_under(const fs::path &path, const fs::path &root) {
    std::error_code error;
    fs::path resolved = fs::weakly_canonical(path, error);
    if (error) return false;
    fs::path resolved_root = fs::weakly_canonical(root, error);
    if (error) return false;
    auto [root_end, path_end] =
        std::mismatch(resolved_root.begin(), resolved_root.end(), resolved.begin(), resolved.end());
    return root_end == resolved_root.end();
}

bool folder_under(const QString &folder, const QString &root) {
    return resolves_under(fs::path(QFile::encodeName(folder).toStdString()),
                          fs::path(QFile::encodeName(root).toStdString()));
}

// Where the entry may be written locally: a plain name, not a link, in a folder that lies under
// the chosen one (resolved once per folder by the caller).
bool safe_local_child(const QString &folder, const QString &name) {
    if (!plain_local_name(name)) return false;
    std::error_code error;
    fs::file_status status = fs::symlink_status(fs::path(QFile::encodeName(folder).toStdString()) /
                                                    QFile::encodeName(name).toStdString(),
                                                error);
    return !fs::is_symlink(status);
}

void refuse_name(std::uint32_t owner, const QString &shown) {
    FtpErrorBoxNaming(owner, string_invalid_file_name, shown);
}

} // namespace

void CFtpFileList::MakeFolderQuietly(const QString &path) {
    if (!m_bRemote) {
        CFtpFileList::MakeFolder(path);
        return;
    }
    std::string folder = qstring_to_ansi(path);
    FTP_MakeDir(folder.data());
}

bool CFtpFileList::UploadFolderTree(const QString &localFolder, const QString &remoteFolder,
                                    CFtpFileList *target, int depth) {
    if (depth >= deepest_tree) return false;
    std::error_code error;
    fs::directory_iterator entries(fs::path(QFile::encodeName(localFolder).toStdString()), error);
    if (error) return true;
    for (const fs::directory_entry &entry : entries) {
        fs::file_status status = entry.symlink_status(error);
        if (error || fs::is_symlink(status)) continue;
        QString name = QFile::decodeName(entry.path().filename().c_str());
        QString localChild = MakePath(localFolder, name);
        QString remoteChild = target->MakePath(remoteFolder, name);
        if (fs::is_directory(status)) {
            target->MakeFolderQuietly(remoteChild);
            if (!UploadFolderTree(localChild, remoteChild, target, depth + 1)) return false;
        } else if (target->PutFile(localChild, remoteChild) != pane_ok) {
            return false;
        }
    }
    return true;
}

void CFtpFileList::DownloadFolder(const QString &localFolder, const QString &remoteFolder,
                                  CFtpFileList *localPane) {
    char home[current_folder_room];
    if (GetRemoteCurrentDir(home) != ftp_result::ok) return;
    DownloadFolderTree(localFolder, remoteFolder, localPane);
    std::vector<char> buffer(changed_folder_room);
    FTP_ChangeDir(home, buffer.data(), changed_folder_room);
    ReadRemoteListing(nullptr);
}

bool CFtpFileList::DownloadFolderTree(const QString &localFolder, const QString &remoteFolder,
                                      CFtpFileList *localPane, int depth) {
    if (depth >= deepest_tree) return false;
    std::string folder = qstring_to_ansi(remoteFolder);
    if (FTP_ChangeDir(folder.c_str(), nullptr, 0) != ftp_result::ok) return true;
    if (ReadRemoteListing(nullptr) != ftp_result::ok) return true;
    bool under_root = folder_under(localFolder, localPane->m_strFolder);
    for (const CopiedEntry &item : copy_listing()) {
        QString name = ansi_to_qstring(item.entry.fileName);
        if (item.fetched != ftp_result::ok || !under_root || !safe_local_child(localFolder, name)) {
            refuse_name(OwnerHandle(), item.fetched != ftp_result::ok
                                           ? QString::fromStdString(item.shown_name)
                                           : name);
            continue;
        }
        if (item.entry.isDir == dir_entry_link) continue;
        QString localChild = localPane->MakePath(localFolder, name);
        QString remoteChild = MakePath(remoteFolder, name);
        if (item.entry.isDir != dir_entry_file) {
            localPane->MakeFolderQuietly(localChild);
            if (!DownloadFolderTree(localChild, remoteChild, localPane, depth + 1)) return false;
        } else if (GetFile(localChild, remoteChild) != pane_ok) {
            return false;
        }
    }
    return true;
}
