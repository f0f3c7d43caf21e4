/*
 * Carries out a pane's operations on the server through the engine's FTP_ calls; while m_bRemote
 * is off they go to the local base class. The engine has one current folder and one listing, and a
 * walk through subfolders replaces both. So the walks copy the entries before going deeper, and
 * their callers note the current folder first in order to return to it and list it again. Engine
 * results become pane codes in Reported, which also shows the error.
 */
#include "remote_file_list.h"

#include "dir_info.h"
#include "error_report.h"
#include "ftp_library.h"
#include "ftp_result.h"
#include "history_combo.h"
#include "library_dialogs.h"
#include "listing_text.h"
#include "pane_hooks.h"
#include "pane_owner.h"
#include "platform/gui/input_state.h"
#include "time_offset.h"

#include "platform/gui/ansi_text.h"

#include "zarnftp/zarn_ftp.h"

#include <QFile>
#include <QSaveFile>
#include <QUrl>

#include <cstring>
#include <ctime>
#include <string>
#include <vector>

namespace {

constexpr int string_spaces_question = 173;
constexpr int deepest_server_walk = 64;
constexpr std::int64_t seconds_per_day = 86400;

// Server texts cross to the exports as the engine's bytes.
std::string server_bytes(const QString &text) {
    return qstring_to_ansi(text);
}

// Local paths cross as the file system's bytes.
std::string local_bytes(const QString &path) {
    return QFile::encodeName(path).toStdString();
}

bool is_dot_name(const char *name) {
    return !std::strcmp(name, ".") || !std::strcmp(name, "..");
}

// The readable entries of the engine's listing other than "." and "..", copied.
std::vector<CUT_DIRINFOTag> readable_entries() {
    // A copy is needed because AddServerFolderSize reads deeper listings while it goes through
    // these entries.
    std::vector<CUT_DIRINFOTag> copied;
    for (int i = 0; i < RemoteEntryCount(); ++i) {
        CUT_DIRINFOTag entry{};
        if (GetRemoteEntry(i, &entry) == ftp_result::ok && !is_dot_name(entry.fileName))
            copied.push_back(entry);
    }
    return copied;
}

int change_dir(const QString &folder) {
    std::string bytes = server_bytes(folder);
    // The folder text returned here is dropped; ReadFolder, which needs it, makes its own call.
    std::vector<char> buffer(changed_folder_room);
    return FTP_ChangeDir(bytes.c_str(), buffer.data(), changed_folder_room);
}

// Drops one trailing "/" of a text longer than one character.
qsizetype counted_length(const QString &text) {
    // "/www/" counts as 4 characters, while "/" keeps its 1.
    return text.size() > 1 && text.endsWith(u'/') ? text.size() - 1 : text.size();
}

} // namespace

CFtpRemoteFileList::CFtpRemoteFileList(QWidget *parent) : CFtpFileList(parent) {}

int CFtpRemoteFileList::Reported(int result) {
    if (result == ftp_result::ok) return pane_ok;
    // The message is shown here, and pane_failure_shown tells the caller so. A result that is
    // already a pane failure must not be passed in, or it would be reported a second time as an
    // engine code.
    ReportFtpError(OwnerHandle(), result);
    return pane_failure_shown;
}

int CFtpRemoteFileList::GetParentFolder(QString &path) {
    if (!m_bRemote) return CFtpFileList::GetParentFolder(path);
    if (m_strFolder == u"/") return 0;
    qsizetype slash = path.lastIndexOf(u'/');
    if (slash < 0) return 0;
    // "/pub/in" becomes "/pub", and "/pub" becomes "/". A text without a slash was refused above.
    path = slash == 0 ? QStringLiteral("/") : path.left(slash);
    return 1;
}

void CFtpRemoteFileList::ReadFolder() {
    if (!m_bRemote) return CFtpFileList::ReadFolder();
    WaitCursor wait;
    // A fresh listing lets PutFile ask its question about blanks again.
    m_bBlankTestDone = 0;
    std::string folder = server_bytes(m_strFolder);
    std::vector<char> current(changed_folder_room);
    int result = FTP_ChangeDir(folder.c_str(), current.data(), changed_folder_room);
    if (result != ftp_result::ok) {
        ReportFtpError(OwnerHandle(), result);
        // Without a connection there is nothing to list, so the pane keeps its rows and folder.
        if (result == ftp_result::cannot_connect) return;
        // The buffer starts zeroed, so an empty text means that no folder was returned. Otherwise
        // the pane takes the folder the engine is really in, and that one is listed below.
        if (current[0]) {
            m_strFolder = ansi_to_qstring(current.data());
            SelectHistoryItem(m_strFolder);
        }
    }
    m_bListed = 1;
    if (m_pHistoryCombo) m_pHistoryCombo->SetEditText(m_strFolder);
    result = ReadRemoteListing(nullptr);
    if (result != ftp_result::ok) {
        ReportFtpError(OwnerHandle(), result);
        return;
    }
    // The old rows go once the new listing has arrived, so a failed one leaves them in place.
    ClearItems();
    std::int64_t now = std::time(nullptr);
    bool parent_listed = false;
    for (int i = 0; i < RemoteEntryCount(); ++i) {
        CUT_DIRINFOTag entry{};
        if (GetRemoteEntry(i, &entry) != ftp_result::ok) continue;
        QString name = ansi_to_qstring(entry.fileName);
        FtpItemKind kind;
        QString size;
        // Files are sorted out first, so the tests for "." and ".." apply to folders and links.
        if (entry.isDir == dir_entry_file) {
            kind = ItemKindForName(name);
            size = QString::fromStdString(FormatSizeText(entry.fileSize));
        } else if (name == u".") {
            continue;
        } else if (name == u"..") {
            kind = KIND_PARENT;
            size = folder_size_text();
        } else {
            kind = entry.isDir == dir_entry_link ? KIND_LINK : KIND_FOLDER;
            size = kind == KIND_LINK ? link_size_text() : folder_size_text();
        }
        if (kind == KIND_PARENT) parent_listed = true;
        AppendItem(kind, name, size, entry_filetime(entry, now) + RemoteTimeOffset());
    }
    // A listing may lack "..", and the user would then have no row leading up. The added row is
    // dated to the start of the current UTC day: for now = 200000 the remainder is 27200 and
    // midnight is 172800.
    if (m_strFolder != u"/" && !parent_listed) {
        std::int64_t midnight = now - now % seconds_per_day;
        AppendItem(KIND_PARENT, QStringLiteral(".."), folder_size_text(),
                   midnight * filetime_units_per_second + filetime_unix_epoch);
    }
}

int CFtpRemoteFileList::MakeFolder(const QString &path) {
    if (!m_bRemote) return CFtpFileList::MakeFolder(path);
    std::string bytes = server_bytes(path);
    return Reported(FTP_MakeDir(bytes.data()));
}

int CFtpRemoteFileList::RemoveFile(const QString &path) {
    if (!m_bRemote) return CFtpFileList::RemoveFile(path);
    std::string bytes = server_bytes(path);
    return Reported(FTP_RemoveFile(bytes.data()));
}

int CFtpRemoteFileList::RemoveFolder(const QString &path) {
    if (!m_bRemote) return CFtpFileList::RemoveFolder(path);
    // The order matters: note the current folder, empty the tree, go back, remove the emptied
    // folder, then list again. The walk ends inside the folder or below it, and the engine should
    // not be standing there when it is removed.
    char home[current_folder_room];
    int result = GetRemoteCurrentDir(home);
    if (result != ftp_result::ok) return Reported(result);
    result = RemoveServerTree(path);
    // RemoveFile has already shown this failure, so it bypasses Reported.
    if (result == pane_failure_shown) return result;
    if (result == ftp_result::ok) result = change_dir(ansi_to_qstring(home));
    std::string bytes = server_bytes(path);
    if (result == ftp_result::ok) result = FTP_RemoveDir(bytes.data());
    if (result == ftp_result::ok) result = ReadRemoteListing(nullptr);
    return Reported(result);
}

int CFtpRemoteFileList::RemoveServerTree(const QString &folder, int depth) {
    // The top folder has depth 0, so 64 levels are handled. A deeper one is an error, because its
    // parent could not be emptied.
    if (depth >= deepest_server_walk) return ftp_result::general_error;
    int result = change_dir(folder);
    if (result != ftp_result::ok) return result;
    result = ReadRemoteListing(nullptr);
    if (result != ftp_result::ok) return result;
    // All entries are collected before the first removal, since the recursion replaces the
    // engine's listing.
    std::vector<CUT_DIRINFOTag> entries;
    for (int i = 0; i < RemoteEntryCount(); ++i) {
        CUT_DIRINFOTag entry{};
        result = GetRemoteEntry(i, &entry);
        // An unreadable entry stops the removal instead of being skipped: the folder would not
        // become empty without it.
        if (result != ftp_result::ok) return result;
        if (!is_dot_name(entry.fileName)) entries.push_back(entry);
    }
    for (const CUT_DIRINFOTag &entry : entries) {
        QString child = MakePath(folder, ansi_to_qstring(entry.fileName));
        // A link is removed itself; the folder it points at is not this tree's.
        if (entry.isDir == dir_entry_file || entry.isDir == dir_entry_link) {
            // This yields a pane code while the other branch yields engine codes. The shared test
            // below relies on pane_ok and ftp_result::ok being equal, and RemoveFolder on
            // pane_failure_shown differing from the engine's codes.
            result = RemoveFile(child);
        } else {
            result = RemoveServerTree(child, depth + 1);
            // The recursion leaves the engine in the child or below it, so step back out before
            // removing the child.
            if (result == ftp_result::ok) result = change_dir(folder);
            std::string bytes = server_bytes(child);
            if (result == ftp_result::ok) result = FTP_RemoveDir(bytes.data());
        }
        if (result != ftp_result::ok) return result;
    }
    return ftp_result::ok;
}

int CFtpRemoteFileList::RenamePath(const QString &oldPath, const QString &newPath) {
    if (!m_bRemote) return CFtpFileList::RenamePath(oldPath, newPath);
    std::string from = server_bytes(oldPath), to = server_bytes(newPath);
    return Reported(FTP_Rename(from.data(), to.data()));
}

int CFtpRemoteFileList::PutFile(const QString &sourcePath, const QString &targetPath) {
    if (!m_bRemote) return CFtpFileList::PutFile(sourcePath, targetPath);
    if (!m_bBlankTestDone) {
        // Takes the text after the last slash. Without a slash lastIndexOf gives -1, and -1 + 1 =
        // 0 keeps the whole path.
        QString name = sourcePath.mid(sourcePath.lastIndexOf(u'/') + 1);
        if (name.contains(u' ') && FtpQuestionBox(OwnerHandle(), string_spaces_question, {}, {},
                                                  question_ok_cancel) != answer_ok)
            return pane_failure_shown;
        // Not reached when the user cancels, so the question can come again with the next file.
        m_bBlankTestDone = 1;
    }
    std::string local = local_bytes(sourcePath), remote = server_bytes(targetPath);
    int result = FTP_PutFile(local.data(), remote.data());
    // The user stopped the transfer and needs no error box, but the caller must still see that it
    // did not finish.
    if (result == ftp_result::cancelled) return pane_failure_shown;
    return Reported(result);
}

int CFtpRemoteFileList::GetFile(const QString &localPath, const QString &sourcePath) {
    if (!m_bRemote) return CFtpFileList::GetFile(localPath, sourcePath);
    std::string local = local_bytes(localPath), remote = server_bytes(sourcePath);
    int result = FTP_GetFile(local.data(), remote.data());
    if (result == ftp_result::cancelled) return pane_failure_shown;
    return Reported(result);
}

void CFtpRemoteFileList::AddFolderSize(const QString &folder, std::int64_t &total) {
    if (!m_bRemote) return CFtpFileList::AddFolderSize(folder, total);
    char home[current_folder_room];
    // Without a known folder to return to, the walk is not started and total stays as it is.
    if (GetRemoteCurrentDir(home) != ftp_result::ok) return;
    AddServerFolderSize(folder, total);
    change_dir(ansi_to_qstring(home));
    // The walk left another folder's listing in the engine, so the one for the restored folder is
    // read again.
    ReadRemoteListing(nullptr);
}

void CFtpRemoteFileList::AddServerFolderSize(const QString &folder, std::int64_t &total,
                                             int depth) {
    // A folder that is too deep or cannot be entered or listed adds nothing, so total is the sum
    // of what could be read. The walk does not step back between children, so folder must be a
    // path that works from any current folder.
    if (depth >= deepest_server_walk || change_dir(folder) != ftp_result::ok) return;
    if (ReadRemoteListing(nullptr) != ftp_result::ok) return;
    for (const CUT_DIRINFOTag &entry : readable_entries()) {
        if (entry.isDir == dir_entry_file)
            total += entry.fileSize;
        else if (entry.isDir != dir_entry_link)
            AddServerFolderSize(MakePath(folder, ansi_to_qstring(entry.fileName)), total,
                                depth + 1);
    }
}

int CFtpRemoteFileList::ViewFile(const QString &name) {
    if (!m_bRemote) return CFtpFileList::ViewFile(name);
    int platform = ftp_library().PlatformCode;
    // The shortcut way needs both the site's address and its folder. Without them, or with
    // platform code 1 or 2, the file is downloaded first.
    if (platform != 1 && platform != 2 && !m_strSiteUrl.isEmpty() && !m_strSiteFolder.isEmpty())
        return ViewThroughShortcut(name);
    return ViewDownloaded(name);
}

// Builds the path from the site's folder to the pane's folder, to be appended to the site's
// address. With the site at "/www/docs", the pane folder "/www/docs/a" gives "a" and "/www" gives
// "../".
QString CFtpRemoteFileList::SiteRelativeFolder() const {
    QString cur = QString(m_strFolder).replace(u'\\', u'/');
    QString root = QString(m_strSiteFolder).replace(u'\\', u'/');
    qsizetype cur_length = counted_length(cur), root_length = counted_length(root);
    qsizetype i = 0, cur_slash = 0, root_slash = 0;
    // Remembers the last slash the two paths share. For "/www/img" against the site folder
    // "/www/docs/en" the loop stops at i = 5 with both marks at 4.
    for (; i < cur_length && i < root_length && cur[i] == root[i]; ++i)
        if (cur[i] == u'/') cur_slash = root_slash = i;
    // When the pane's folder ends here or a name ends here, its remainder starts at i. Otherwise
    // it starts at the last shared slash, so that the differing name is taken whole.
    if (i >= cur_length || cur[i] == u'/') cur_slash = i;
    qsizetype start = i;
    if (i < root_length) {
        if (root[i] == u'/') root_slash = i;
        start = root_slash;
    }
    QString relative;
    // One step up for each slash left in the site's folder. In the example the slashes at 4 and 9
    // give "../../".
    for (qsizetype k = start; k <= root_length - 2; ++k)
        if (root[k] == u'/') relative += QStringLiteral("../");
    // Appends the rest without its leading slash and with repeated slashes merged, which completes
    // the example to "../../img".
    for (qsizetype k = cur_slash; k < cur_length; ++k) {
        if (cur[k] != u'/')
            relative += cur[k];
        else if (k != cur_slash && !relative.endsWith(u'/'))
            relative += u'/';
    }
    return relative;
}

int CFtpRemoteFileList::ViewThroughShortcut(const QString &name) {
    // MakePath adds a slash where one is missing, so an empty relative folder does not double it.
    QString url = MakePath(MakePath(m_strSiteUrl, SiteRelativeFolder()), name);
    QString folder = viewing_folder();
    if (!folder.isEmpty()) {
        QSaveFile shortcut(folder + QStringLiteral("/tmp.url"));
        if (shortcut.open(QIODevice::WriteOnly)) {
            shortcut.write("[InternetShortcut]\r\nURL=" + url.toUtf8() + "\r\n");
            shortcut.commit();
        }
    }
    // The address itself is opened, so a shortcut file that could not be written does not prevent
    // viewing.
    return shell_open(QUrl(url), false) ? 1 : 0;
}

int CFtpRemoteFileList::ViewDownloaded(const QString &name) {
    QString folder = viewing_folder();
    // The name comes from the server and becomes part of a local path, so one that would lead out
    // of the viewing folder is refused before anything is fetched.
    if (folder.isEmpty() || name.contains(u'/') || name == u"." || name == u"..") return 0;
    QString localPath = folder + u'/' + name;
    int result = GetFile(localPath, MakePath(m_strFolder, name));
    // GetFile has dealt with the message, so the caller is told not to add one.
    if (result != pane_ok) return pane_failure_shown;
    // The downloaded file still passes the program test there, so the result can be 0 after a
    // complete download.
    return OpenForViewing(localPath);
}
