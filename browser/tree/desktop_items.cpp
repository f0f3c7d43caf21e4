/*
 * Turns shell ids into nodes below the desktop and handles the recycle folder's naming. For the
 * desktop, ChildMask sets which attributes are asked for, AddChild filters on the answers, and
 * InsertChild receives the surviving folder node. A refresh relabels children that are still
 * listed and deletes the others. The recycle node builds its path from the drive above it.
 */
#include "browser/tree/desktop_items.h"

#include "browser/tree/local_items.h"
#include "browser/tree/tree_kinds.h"
#include "platform/shell/shell_folder.h"

namespace {

constexpr std::uint32_t SPECIAL_CHILD_MASK =
    SFGAO_HASSUBFOLDER | SFGAO_FOLDER | SFGAO_HASPROPSHEET | SFGAO_CANDELETE | SFGAO_CANRENAME;

} // namespace

CPhysicalDesktopCtlItem::CPhysicalDesktopCtlItem(CTreeCtlData *parent, const QString &name,
                                                 ItemIdListPtr itemIdList, std::uint32_t attributes)
    : CPhysicalTreeCtlItem(parent, name, std::move(itemIdList), attributes) {}

std::uint32_t CPhysicalDesktopCtlItem::ChildMask() const {
    // The link test in AddChild depends on this extra bit: without it, links that pass as folders
    // would get nodes.
    return SPECIAL_CHILD_MASK | SFGAO_LINK;
}

std::uint32_t CPhysicalSpecialCtlItem::ChildMask() const {
    return SPECIAL_CHILD_MASK;
}

int CPhysicalDesktopCtlItem::BeginDrag() {
    StartTreeDrag(GetDisplayName(SHGDN_FORPARSING),
                  DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK);
    return 0;
}

void CPhysicalDesktopCtlItem::RefreshChildren() {
    RefreshChildNodes([](CTreeCtlData *item, bool listed) {
        if (!listed) return ChildFate::Delete;
        item->RefreshText();
        return ChildFate::Keep;
    });
}

int CPhysicalDesktopCtlItem::AddChild(const ItemIdList &id, std::pmr::memory_resource *allocator) {
    const std::uint32_t mask = ChildMask();
    std::uint32_t attributes = 0;
    if (!FolderAttributes(id, mask, attributes)) return 0;
    if ((mask & SFGAO_LINK) && (attributes & SFGAO_LINK)) return 0;
    QString name;
    if (FAILED(shellFolder_->GetDisplayNameOf(id, SHGDN_NORMAL, name)) || name.isEmpty()) return 0;
    if (IsCompressedFolderName(name)) return 0;
    return InsertChild(
        new CPhysicalLocalCtlItem(this, name, CopyItemId(allocator, &id), attributes));
}

CRecycleTreeCtlItem::CRecycleTreeCtlItem(CTreeCtlData *parent, const QString &name,
                                         ItemIdListPtr itemIdList, std::uint32_t attributes)
    : CPhysicalTreeCtlItem(parent, name, std::move(itemIdList), attributes) {}

// The flags are ignored. Under a drive whose root is "/mnt/d", the name "Trash" gives
// "/mnt/d/Trash"; under another parent the bare name is returned.
QString CRecycleTreeCtlItem::GetDisplayName(std::uint32_t) {
    auto *drive = dynamic_cast<CDriveTreeCtlItem *>(GetParent());
    if (!drive) return name_;
    QString root = drive->GetDisplayName(SHGDN_FORPARSING);
    if (!root.endsWith(QLatin1Char('/'))) root += QLatin1Char('/');
    return root + name_;
}

void CRecycleTreeCtlItem::Rename(const QString &name) {
    ShellFolder *folder = ParentFolder();
    ItemIdList renamed;
    // The label changes after the shell has answered exactly S_OK, so a success code such as
    // S_FALSE leaves it alone.
    if (folder && folder->SetNameOf(*itemIdList_, name, SHGDN_FORPARSING, &renamed) == S_OK)
        CPhysicalTreeCtlItem::Rename(name);
}

QString CRecycleTreeCtlItem::GetPath(const QString &, std::uint32_t flags) {
    if (flags != 0) return NameInParent(flags);
    const QString parsing = NameInParent(SHGDN_FORPARSING);
    // A parsing name with "::{" holds a class id instead of a path, so the normal name replaces
    // it.
    return parsing.contains(QLatin1String("::{")) ? NameInParent(SHGDN_NORMAL) : parsing;
}
