/*
 * Implements folder nodes that postpone costly questions until they are needed. Whether
 * sub-folders exist, what the folder's description says and which description its children inherit
 * are each found on first request and then remembered. A parent passes its drive root and
 * inherited description down, so children need not search upwards themselves. Filling or
 * refreshing the children discards the inherited description first. Renaming changes the disk
 * before the node, so a refused rename leaves the node as it was.
 */
#include "browser/tree/local_items.h"
#include "browser/tree/tree_kinds.h"

#include "browser/tree/tree_control.h"
#include "platform/shell/file_operation_dialog.h"
#include "platform/shell/shell_folder.h"

#include <fcntl.h>
#include <stdio.h>

namespace {

// Whether a child holds sub-folders is asked when its node is first shown.
constexpr std::uint32_t FOLDER_CHILD_MASK = SFGAO_FOLDER | SFGAO_BROWSABLE | SFGAO_SHARE |
                                            SFGAO_HASPROPSHEET | SFGAO_CANDELETE | SFGAO_CANRENAME;

// The name is joined to the parent's path, so a slash or ".." could move the folder elsewhere, and
// a null character would cut the path short at the system call.
bool is_one_component(const QString &name) {
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QChar(0));
}

} // namespace

bool RenameFolderOnDisk(const QString &oldPath, const QString &name, QString &newPath) {
    const qsizetype slash = oldPath.lastIndexOf(QLatin1Char('/'));
    // The length test refuses "/" itself. The old path must have no trailing slash, because the
    // last slash marks where the name starts: "/srv/old" with "new" gives "/srv/new".
    if (!is_one_component(name) || slash < 0 || oldPath.size() < 2) return false;
    const QString target = oldPath.left(slash + 1) + name;
    // RENAME_NOREPLACE makes the call fail when the target exists, where a plain rename could
    // replace an empty folder. newPath is set on success alone.
    if (::renameat2(AT_FDCWD, oldPath.toStdString().c_str(), AT_FDCWD, target.toStdString().c_str(),
                    RENAME_NOREPLACE) != 0)
        return false;
    newPath = target;
    return true;
}

CPhysicalLocalCtlItem::CPhysicalLocalCtlItem(CTreeCtlData *parent, const QString &name,
                                             ItemIdListPtr itemIdList, std::uint32_t attributes)
    : CPhysicalLocalRootCtl(parent, name, std::move(itemIdList),
                            attributes & ~std::uint32_t(SFGAO_HASSUBFOLDER)),
      driveRoot_(DriveRoot()) {
    bindWhenAsked_ = true;
}

bool CPhysicalLocalCtlItem::HasChildren() {
    if (!subFoldersKnown_) {
        // Set before the query, so a failed one is not repeated each time the node is drawn or
        // tested; the answer then stays "no" until SetChildrenButton changes it.
        subFoldersKnown_ = true;
        std::uint32_t asked = SFGAO_HASSUBFOLDER;
        ShellFolder *folder = ParentFolder();
        if (folder && SUCCEEDED(folder->GetAttributesOf(*itemIdList_, asked)))
            attributes_ |= asked & SFGAO_HASSUBFOLDER;
    }
    return attributes_ & SFGAO_HASSUBFOLDER;
}

void CPhysicalLocalCtlItem::SetChildrenButton(bool on) {
    // An explicit setting counts as the answer, which keeps a later HasChildren from asking the
    // shell and adding the bit back.
    subFoldersKnown_ = true;
    CPhysicalLocalRootCtl::SetChildrenButton(on);
}

// The item keeps ownership of the returned object, which is built on the first call.
FolderInfo *CPhysicalLocalCtlItem::GetFolderInfo() {
    if (!folderInfo_) folderInfo_ = DescribeFolder();
    return folderInfo_.get();
}

std::unique_ptr<FolderInfo> CPhysicalLocalCtlItem::DescribeFolder() {
    const std::string folder = NameInParent(SHGDN_FORPARSING).toStdString();
    // With a local folder as parent, the upward search has been done once for all its children.
    // Directly below a drive or another kind of node there is no such result, so the full search
    // runs.
    if (auto *parent = dynamic_cast<CPhysicalLocalCtlItem *>(GetParent()))
        return std::make_unique<FolderInfo>(folder, parent->FileForChildren());
    return std::make_unique<FolderInfo>(folder, driveRoot_.toStdString());
}

// The reference points into the cached value, so it must not be held across PopulateChildren or
// RefreshChildren, which reset it.
const FolderInfo::ParentFile &CPhysicalLocalCtlItem::FileForChildren() {
    if (!childrenFile_)
        childrenFile_ = FolderInfo::FileForChildren(NameInParent(SHGDN_FORPARSING).toStdString(),
                                                    driveRoot_.toStdString());
    return *childrenFile_;
}

int CPhysicalLocalCtlItem::PopulateChildren() {
    childrenFile_.reset();
    return PopulateFromOwnFolder();
}

void CPhysicalLocalCtlItem::RefreshChildren() {
    // Dropped before the children are refreshed, so a description file added or removed since the
    // last search is noticed by children described from now on.
    childrenFile_.reset();
    RefreshFolders();
}

// The constructor calls this after its base is built, as GetParent needs the parent to be set. An
// empty result is valid: FolderInfo then looks the drive up from the folder's path.
QString CPhysicalLocalCtlItem::DriveRoot() {
    CTreeCtlData *parent = GetParent();
    if (auto *folder = dynamic_cast<CPhysicalLocalCtlItem *>(parent)) return folder->driveRoot_;
    if (dynamic_cast<CDriveTreeCtlItem *>(parent)) return parent->GetDisplayName(SHGDN_FORPARSING);
    return {};
}

int CPhysicalLocalCtlItem::BeginDrag() {
    StartTreeDrag(GetDisplayName(SHGDN_FORPARSING),
                  DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK);
    return 0;
}

void CPhysicalLocalCtlItem::GetIconIndices(int &image, int &selectedImage, bool small) {
    const FolderInfo *info = GetFolderInfo();
    const int own = info ? info->GetIconIndex() : -1;
    if (own >= 0) {
        // An icon from the description serves for both the normal and the selected state, whatever
        // size is asked for.
        image = selectedImage = own;
        return;
    }
    CPhysicalTreeCtlItem::GetIconIndices(image, selectedImage, small);
}

void CPhysicalLocalCtlItem::DeleteFromDisk() {
    FileOperationRequest request;
    request.function = FO_DELETE;
    request.from = {GetDisplayName(SHGDN_FORPARSING).toStdString()};
    // FOF_ALLOWUNDO requests a deletion that can be undone instead of a final one.
    request.flags = FOF_ALLOWUNDO;
    TreeControl *tree = GetTreeCtrl();
    ShellFileOperation(request, tree ? tree->widget() : nullptr);
}

void CPhysicalLocalCtlItem::Rename(const QString &name) {
    QString renamed;
    if (!RenameFolderOnDisk(GetDisplayName(SHGDN_FORPARSING), name, renamed)) return;
    // The folder's new id from its parent, and the shell's name for it.
    ShellFolder *folder = ParentFolder();
    ItemIdList id;
    // The old id still stands for the old name, so later questions to the parent folder need the
    // new one.
    if (folder && SUCCEEDED(folder->ParseDisplayName(name, id)))
        itemIdList_ = std::make_unique<ItemIdList>(id);
    CPhysicalLocalRootCtl::Rename(name);
}

int CPhysicalLocalCtlItem::AddChild(const ItemIdList &id, std::pmr::memory_resource *allocator) {
    std::uint32_t attributes = 0;
    // Returns 0 without a node when the attributes are refused, the display name is missing or
    // empty, or the name is that of a compressed folder.
    if (!FolderAttributes(id, FOLDER_CHILD_MASK, attributes)) return 0;
    QString name;
    if (FAILED(shellFolder_->GetDisplayNameOf(id, SHGDN_NORMAL, name)) || name.isEmpty()) return 0;
    if (IsCompressedFolderName(name)) return 0;
    return InsertChild(
        new CPhysicalLocalCtlItem(this, name, CopyItemId(allocator, &id), attributes));
}
