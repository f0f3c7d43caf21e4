// The picture of a shell item: its icon of the desktop's theme, or, where the theme has none,
// the picture of its kind that the toolkit's style brings.
#pragma once

#include "platform/shell/item_id_list.h"

#include <QIcon>
#include <QString>

class ShellFolder;

QIcon shell_icon(ShellFolder &folder, const ItemIdList &item);
// The picture of a freedesktop icon name: the theme's, or the style's picture of its kind.
QIcon shell_icon_of_name(const QString &icon_name);
