/*
 * Holds the small helpers of the folder tree and binds each desktop child kind to the item class
 * that represents it. RegisterFolderTreeKinds fills the table the tree root looks in when it adds
 * a child, so it has to run before the root is filled: a kind without a maker is left out. Drags
 * go to an installed starter if there is one, otherwise to the built-in drag.
 */
#include "browser/tree/tree_kinds.h"

#include "browser/transfer/drag_source.h"
#include "browser/tree/desktop_items.h"
#include "browser/tree/local_items.h"
#include "browser/tree/network_items.h"
#include "browser/tree/tree_root.h"

#include <QApplication>
#include <QFile>

#include <unistd.h>

namespace {

TreeDragStarter &drag_starter() {
    static TreeDragStarter starter;
    return starter;
}

template <class Kind> DesktopChildMaker maker_of() {
    return [](CTreeCtlData *parent, const QString &name, ItemIdListPtr id,
              std::uint32_t attributes) -> CPhysicalTreeCtlItem * {
        return new Kind(parent, name, std::move(id), attributes);
    };
}

} // namespace

bool IsCompressedFolderName(const QString &name) {
    return name.endsWith(QLatin1String(".ZIP"), Qt::CaseInsensitive) ||
           name.endsWith(QLatin1String(".CAB"), Qt::CaseInsensitive);
}

// Compares whole path components: "/a/b" holds "/a/b" and "/a/b/c" but not "/a/bc", whose
// character after the prefix is no slash. An empty folder holds nothing.
bool PathLiesWithin(const QString &folder, const QString &path) {
    if (folder.isEmpty() || !path.startsWith(folder)) return false;
    return folder.endsWith(QLatin1Char('/')) || path.size() == folder.size() ||
           path.at(folder.size()) == QLatin1Char('/');
}

QString OwnTrashFolderName() {
    return QStringLiteral(".Trash-%1").arg(::getuid());
}

void SetTreeDragStarter(TreeDragStarter starter) {
    drag_starter() = std::move(starter);
}

void StartTreeDrag(const QString &path, std::uint32_t effects) {
    // An installed starter gets the call even with DROPEFFECT_NONE; only the built-in drag drops
    // it.
    if (drag_starter()) {
        drag_starter()(path, effects);
        return;
    }
    if (effects == DROPEFFECT_NONE) return;
    DragTreeFolder(QFile::encodeName(path).toStdString(), effects, QApplication::activeWindow());
}

void RegisterFolderTreeKinds() {
    SetDesktopChildMaker(DesktopChildKind::Computer, maker_of<CPhysicalLocalRootCtl>());
    SetDesktopChildMaker(DesktopChildKind::Network, maker_of<CPhysicalRemoteRootCtl>());
    SetDesktopChildMaker(DesktopChildKind::Recycle, maker_of<CRecycleTreeCtlItem>());
    SetDesktopChildMaker(DesktopChildKind::DesktopFolder, maker_of<CPhysicalDesktopCtlItem>());
}
