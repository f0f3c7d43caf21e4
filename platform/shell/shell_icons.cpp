/*
 * Chooses a theme icon name for an item from the kind of its last level, then from its folder
 * attribute, and last from its shown name. Drives are looked up in the list from shell_drives,
 * virtual folders by their parsing name and files in the MIME database.
 */
#include "platform/shell/shell_icons.h"

#include "platform/shell/shell_drives.h"
#include "platform/shell/shell_folder.h"

#include <QMimeDatabase>
#include <QMimeType>

namespace {

QString drive_icon_name(std::string_view root) {
    for (const ShellDrive &drive : shell_drives()) {
        // Roots must match exactly; one that is not listed ends with the hard disk name below the
        // loop.
        if (drive.root != root) continue;
        switch (drive.type) {
        case DRIVE_REMOVABLE:
            return QStringLiteral("drive-removable-media");
        case DRIVE_REMOTE:
            return QStringLiteral("folder-remote");
        case DRIVE_CDROM:
            return QStringLiteral("drive-optical");
        default:
            return QStringLiteral("drive-harddisk");
        }
    }
    return QStringLiteral("drive-harddisk");
}

QString virtual_icon_name(std::string_view parsing_name) {
    if (parsing_name == DOCUMENTS_PARSING_NAME) return QStringLiteral("folder-documents");
    if (parsing_name == COMPUTER_PARSING_NAME) return QStringLiteral("computer");
    if (parsing_name == NETWORK_PARSING_NAME) return QStringLiteral("network-workgroup");
    if (parsing_name == TRASH_PARSING_NAME) return QStringLiteral("user-trash");
    return QStringLiteral("folder");
}

// By the extension alone, so that nothing is read from the file.
QString file_icon_name(const QString &name) {
    // One database object serves all calls.
    static const QMimeDatabase types;
    const QMimeType type = types.mimeTypeForFile(name, QMimeDatabase::MatchExtension);
    // The default type means the extension told nothing, so a plain text icon is used.
    if (type.isDefault()) return QStringLiteral("text-x-generic");
    return type.iconName();
}

} // namespace

QString shell_icon_name(ShellFolder &folder, const ItemIdList &item) {
    const ItemIdList last = item.last();
    // An empty id stands for the desktop itself.
    if (item.empty()) return QStringLiteral("user-desktop");
    std::uint32_t attributes = SFGAO_FOLDER;
    folder.GetAttributesOf(item, attributes);
    // The kind goes before the folder attribute, otherwise a drive that reports itself as a folder
    // would get the plain folder icon.
    switch (last.kind()) {
    case ItemKind::Drive:
        return drive_icon_name(last.name());
    case ItemKind::Virtual:
        return virtual_icon_name(last.name());
    default:
        break;
    }
    if (attributes & SFGAO_FOLDER) return QStringLiteral("folder");
    QString name;
    folder.GetDisplayNameOf(item, SHGDN_INFOLDER, name);
    return file_icon_name(name);
}
