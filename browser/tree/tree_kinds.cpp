#include "browser/tree/tree_kinds.h"

#include "browser/tree/desktop_items.h"
#include "browser/tree/local_items.h"
#include "browser/tree/network_items.h"
#include "browser/tree/tree_root.h"

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

#include <unistd.h>

namespace {

TreeDragStarter &drag_starter() {
    static TreeDragStarter starter;
    return starter;
}

Qt::DropActions actions_of(std::uint32_t effects) {
    Qt::DropActions actions;
    if (effects & DROPEFFECT_COPY) actions |= Qt::CopyAction;
    if (effects & DROPEFFECT_MOVE) actions |= Qt::MoveAction;
    if (effects & DROPEFFECT_LINK) actions |= Qt::LinkAction;
    return actions;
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
    if (drag_starter()) {
        drag_starter()(path, effects);
        return;
    }
    QWidget *source = QApplication::activeWindow();
    if (!source || effects == DROPEFFECT_NONE) return;
    auto *data = new QMimeData;
    data->setUrls({QUrl::fromLocalFile(path)});
    auto *drag = new QDrag(source);
    drag->setMimeData(data);
    drag->exec(actions_of(effects), Qt::CopyAction);
}

void RegisterFolderTreeKinds() {
    SetDesktopChildMaker(DesktopChildKind::Computer, maker_of<CPhysicalLocalRootCtl>());
    SetDesktopChildMaker(DesktopChildKind::Network, maker_of<CPhysicalRemoteRootCtl>());
    SetDesktopChildMaker(DesktopChildKind::Recycle, maker_of<CRecycleTreeCtlItem>());
    SetDesktopChildMaker(DesktopChildKind::DesktopFolder, maker_of<CPhysicalDesktopCtlItem>());
}
