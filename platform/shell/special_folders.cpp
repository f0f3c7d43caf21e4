/*
 * Maps CSIDL numbers to disk paths and to item ids. Paths come from QStandardPaths, with a folder
 * below a base path as the substitute when Qt names none. Asking for a path can therefore create
 * folders on disk. SpecialFolderLocation answers the virtual folders itself and sends the others
 * through SpecialFolderPath and the desktop folder's parser.
 */
#include "platform/shell/special_folders.h"

#include "platform/base/program_folder.h"
#include "platform/shell/shell_folder.h"
#include "shell_paths.h"

#include <QDir>
#include <QStandardPaths>
#include <QString>

#include <sys/stat.h>

namespace {

// The folder below the base, made when missing (one level); the root when it cannot be had.
std::string fallback_folder(const std::string &base, const char *name) {
    const std::string fallback = base + "/" + name;
    // mkdir makes only the last level, so a missing base fails, as does a plain file of that name;
    // both end at the root.
    if (is_folder_path(fallback) || ::mkdir(fallback.c_str(), 0777) == 0) return fallback;
    return "/";
}

// The desktop's folder of that kind, or the fallback below the base.
std::string user_folder(QStandardPaths::StandardLocation location, const std::string &base,
                        const char *fallback_name) {
    // Qt's path is returned without a look at the disk, so the folder may not exist yet.
    const QString folder = QStandardPaths::writableLocation(location);
    if (!folder.isEmpty()) return folder.toStdString();
    return fallback_folder(base, fallback_name);
}

} // namespace

std::string documents_folder() {
    return user_folder(QStandardPaths::DocumentsLocation, program_folder(), "TS Documents");
}

std::string app_data_folder() {
    // The base is worked out before the call, so documents_folder runs, and may make its own
    // fallback, even when Qt knows the data location.
    return user_folder(QStandardPaths::GenericDataLocation, documents_folder(), "TS Data");
}

std::string desktop_folder() {
    const std::string desktop =
        QStandardPaths::writableLocation(QStandardPaths::DesktopLocation).toStdString();
    // A desktop path that is empty or names no folder gives way to the home folder.
    return !desktop.empty() && is_folder_path(desktop) ? desktop : QDir::homePath().toStdString();
}

HRESULT SpecialFolderPath(int csidl, std::string &path) {
    switch (csidl) {
    case CSIDL_DESKTOP:
    case CSIDL_DESKTOPDIRECTORY:
        path = desktop_folder();
        return S_OK;
    case CSIDL_PERSONAL:
        path = documents_folder();
        return S_OK;
    case CSIDL_APPDATA:
        path = app_data_folder();
        return S_OK;
    case CSIDL_COMMON_APPDATA:
        // No folder is shared by all users for their data: the fallback below the documents
        // folder serves.
        path = fallback_folder(documents_folder(), "TS Data");
        return S_OK;
    case CSIDL_MYPICTURES:
        path = user_folder(QStandardPaths::PicturesLocation, documents_folder(), "My Pictures");
        return S_OK;
    case CSIDL_MYMUSIC:
        path = user_folder(QStandardPaths::MusicLocation, documents_folder(), "My Music");
        return S_OK;
    case CSIDL_MYVIDEO:
        path = user_folder(QStandardPaths::MoviesLocation, documents_folder(), "My Videos");
        return S_OK;
    default:
        // The path is left as the caller passed it.
        return E_FAIL;
    }
}

HRESULT SpecialFolderLocation(int csidl, ItemIdList &id) {
    // The documents folder gets its virtual id here, while SpecialFolderPath gives its place on
    // disk for the same number.
    const char *virtual_name = csidl == CSIDL_PERSONAL    ? DOCUMENTS_PARSING_NAME
                               : csidl == CSIDL_DRIVES    ? COMPUTER_PARSING_NAME
                               : csidl == CSIDL_NETWORK   ? NETWORK_PARSING_NAME
                               : csidl == CSIDL_BITBUCKET ? TRASH_PARSING_NAME
                                                          : nullptr;
    if (csidl == CSIDL_DESKTOP) {
        // The empty id is the root of the namespace. CSIDL_DESKTOPDIRECTORY is not caught here and
        // gets the id parsed from the desktop's disk path.
        id = ItemIdList();
        return S_OK;
    }
    if (virtual_name) {
        id = ItemIdList::Single(ItemKind::Virtual, virtual_name);
        return S_OK;
    }
    std::string path;
    const HRESULT found = SpecialFolderPath(csidl, path);
    if (FAILED(found)) return found;
    return ShellDesktopFolder()->ParseDisplayName(QString::fromStdString(path), id);
}
