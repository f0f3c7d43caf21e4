// The freedesktop icon name of an item: drives by type, the namespace's folders, folders and
// files by their name's extension.
#pragma once

#include "platform/shell/item_id_list.h"

#include <QString>

class ShellFolder;

QString shell_icon_name(ShellFolder &folder, const ItemIdList &item);
