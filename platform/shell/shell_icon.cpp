/*
 * Turns an item or an icon name into a QIcon. The desktop theme is asked first, and the
 * application style's built-in pictures stand in for names the theme lacks, so both functions need
 * a running QApplication. Names come from shell_icon_name, and the table here translates them to
 * style pictures.
 */
#include "platform/shell/shell_icon.h"

#include "platform/shell/shell_folder.h"
#include "platform/shell/shell_icons.h"

#include <QApplication>
#include <QStyle>

namespace {

struct KindPicture {
    const char *iconName;
    QStyle::StandardPixmap picture;
};

const KindPicture KIND_PICTURES[] = {
    {"folder-remote", QStyle::SP_DriveNetIcon},
    {"network-workgroup", QStyle::SP_DriveNetIcon},
    {"drive-optical", QStyle::SP_DriveCDIcon},
    {"drive-removable-media", QStyle::SP_DriveFDIcon},
    {"drive-harddisk", QStyle::SP_DriveHDIcon},
    {"computer", QStyle::SP_ComputerIcon},
    {"user-trash", QStyle::SP_TrashIcon},
    {"user-desktop", QStyle::SP_DesktopIcon},
    {"folder", QStyle::SP_DirIcon},
    {"folder-open", QStyle::SP_DirOpenIcon},
    {"folder-documents", QStyle::SP_DirIcon},
};

QStyle::StandardPixmap picture_of_kind(const QString &icon_name, bool link) {
    for (const KindPicture &kind : KIND_PICTURES)
        if (icon_name == QLatin1String(kind.iconName)) return kind.picture;
    // The link picture is reached only by names outside the table, so a link whose name is
    // "folder" keeps the folder picture.
    return link ? QStyle::SP_FileLinkIcon : QStyle::SP_FileIcon;
}

} // namespace

QIcon shell_icon_of_name(const QString &icon_name) {
    const QIcon themed = QIcon::fromTheme(icon_name);
    if (!themed.isNull()) return themed;
    return QApplication::style()->standardIcon(picture_of_kind(icon_name, false));
}

QIcon shell_icon(ShellFolder &folder, const ItemIdList &item) {
    const QString name = shell_icon_name(folder, item);
    const QIcon themed = QIcon::fromTheme(name);
    if (!themed.isNull()) return themed;
    // Asked only after the theme has failed, as the link bit matters to the fallback alone.
    std::uint32_t attributes = SFGAO_LINK;
    folder.GetAttributesOf(item, attributes);
    return QApplication::style()->standardIcon(picture_of_kind(name, attributes & SFGAO_LINK));
}
