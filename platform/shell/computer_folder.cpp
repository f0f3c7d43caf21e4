/*
 * Presents the machine's drives as the items of one folder. A drive's id carries its root path;
 * attributes and shown names are found by looking that path up in shell_drives on each call. Ids
 * that reach below a drive are passed on to the inner helpers or, for binding, to a
 * FileSystemFolder at the drive's root. The empty id stands for this folder itself.
 */
#include "file_system_folder.h"
#include "inner_folder.h"
#include "namespace_folders.h"
#include "shell_paths.h"

#include "platform/shell/shell_drives.h"

#include <sys/stat.h>

namespace {

// Matches the root exactly, and leaves drive untouched when nothing matches.
bool find_drive(std::string_view root, ShellDrive &drive) {
    for (const ShellDrive &d : shell_drives())
        if (d.root == root) {
            drive = d;
            return true;
        }
    return false;
}

// The label wins if there is one; otherwise the root drive gets a fixed name and the others are
// named from their root path.
QString drive_name(const ShellDrive &drive) {
    if (!drive.label.empty()) return QString::fromStdString(drive.label);
    if (drive.root == "/") return QStringLiteral("File System");
    return QString::fromStdString(last_component(drive.root));
}

} // namespace

HRESULT ComputerFolder::EnumObjects(std::uint32_t flags, std::vector<ItemIdList> &ids) {
    // Drives count as folders, so a caller that wants only files gets success and no additions.
    // Ids are appended; what the list already held stays.
    if (!(flags & SHCONTF_FOLDERS)) return S_OK;
    for (const ShellDrive &drive : shell_drives())
        ids.push_back(ItemIdList::Single(ItemKind::Drive, drive.root));
    return S_OK;
}

HRESULT ComputerFolder::GetAttributesOf(const ItemIdList &id, std::uint32_t &attributes) {
    if (id.nested()) return inner_attributes_of(*this, id, attributes);
    if (id.empty()) {
        // The caller passes in the attributes it asks about, and the mask leaves those that hold.
        attributes &= SFGAO_FOLDER | SFGAO_FILESYSANCESTOR | SFGAO_HASSUBFOLDER;
        return S_OK;
    }
    ShellDrive drive;
    if (id.kind() != ItemKind::Drive || !find_drive(id.name(), drive)) return E_INVALIDARG;
    std::uint32_t has = SFGAO_FOLDER | SFGAO_FILESYSTEM | SFGAO_FILESYSANCESTOR |
                        SFGAO_HASPROPSHEET | SFGAO_DROPTARGET | SFGAO_CANLINK;
    if (drive.type == DRIVE_REMOVABLE || drive.type == DRIVE_CDROM) has |= SFGAO_REMOVABLE;
    // The search for sub-folders is made only when the caller asked for that attribute.
    if ((attributes & SFGAO_HASSUBFOLDER) && has_sub_folder(drive.root)) has |= SFGAO_HASSUBFOLDER;
    attributes &= has;
    return S_OK;
}

HRESULT ComputerFolder::GetDisplayNameOf(const ItemIdList &id, std::uint32_t flags, QString &name) {
    if (id.nested()) return inner_display_name_of(*this, id, flags, name);
    const bool parsing = flags & SHGDN_FORPARSING;
    if (id.empty()) {
        name = parsing && !(flags & SHGDN_FORADDRESSBAR)
                   ? QString::fromLatin1(COMPUTER_PARSING_NAME)
                   : QStringLiteral("Computer");
        return S_OK;
    }
    ShellDrive drive;
    if (id.kind() != ItemKind::Drive) return E_INVALIDARG;
    if (parsing) {
        // The path comes from the id alone, so even a drive that is no longer listed can still
        // give it.
        name = qstring_of(id.name());
        return S_OK;
    }
    if (!find_drive(id.name(), drive)) return E_INVALIDARG;
    name = drive_name(drive);
    return S_OK;
}

HRESULT ComputerFolder::ParseDisplayName(const QString &name, ItemIdList &id) {
    const std::string path = name.toStdString();
    ShellDrive drive;
    if (path.empty() || path[0] != '/') return E_INVALIDARG;
    if (!DriveOfPath(path, drive)) return HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND);
    struct stat st {};
    if (::stat(drive.root.c_str(), &st) != 0) return HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND);
    ItemIdList parsed = ItemIdList::Single(ItemKind::Drive, drive.root);
    // With root "/media/stick", "/media/stick/a" leaves "/a"; with root "/", "/home" leaves
    // "home". The rest may thus begin with a slash or not.
    const std::string_view below = std::string_view(path).substr(drive.root.size());
    // Nothing but slashes below the root, as in "/media/stick/", means the drive itself.
    if (below.find_first_not_of('/') != std::string_view::npos) {
        ItemIdList levels;
        const HRESULT found = ParseRelativePath(drive.root, below, levels);
        if (FAILED(found)) return found;
        parsed.append(levels);
    }
    // Assigned only once all levels are parsed, so a failure leaves the caller's id as it was.
    id = std::move(parsed);
    return S_OK;
}

HRESULT ComputerFolder::BindToObject(const ItemIdList &id, std::shared_ptr<ShellFolder> &folder) {
    ShellDrive drive;
    if (id.empty() || id.kind() != ItemKind::Drive || !find_drive(id.name(), drive))
        return E_INVALIDARG;
    auto root = std::make_shared<FileSystemFolder>(drive.root);
    // bind_below gets the whole id, drive level included.
    return bind_below(std::move(root), id, folder);
}

HRESULT ComputerFolder::SetNameOf(const ItemIdList &id, const QString &name, std::uint32_t flags,
                                  ItemIdList *renamed) {
    if (!id.nested()) return E_FAIL; // drives keep their names
    return inner_set_name_of(*this, id, name, flags, renamed);
}
