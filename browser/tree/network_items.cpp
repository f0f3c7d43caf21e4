/*
 * Builds the network branch of the tree, where each level's AddChild decides what the next level
 * is made of. The root makes computers, a computer makes shares or further network items, and a
 * share makes folders that go on making folders of their own kind. An AddChild takes one id from a
 * folder's listing, drops it if its attributes or name do not fit, and otherwise hands a new item
 * to InsertChild, returning 1 or 0 so that the caller can add up the count. Searching by path has
 * to deal with two spellings of one place, "//host/share" and the directory where that share is
 * mounted.
 */
#include "browser/tree/network_items.h"

#include "browser/document/browser_settings.h"
#include "browser/tree/desktop_items.h"
#include "browser/tree/local_items.h"
#include "browser/tree/tree_control.h"
#include "browser/tree/tree_kinds.h"
#include "platform/shell/shell_drives.h"
#include "platform/shell/shell_folder.h"

#include <filesystem>

namespace {

// The bits asked of the shell for each candidate. SFGAO_FOLDER has to stay among them, because
// FolderAttributes tests that bit in the answer.
constexpr std::uint32_t NETWORK_CHILD_MASK =
    SFGAO_HASSUBFOLDER | SFGAO_FOLDER | SFGAO_HASPROPSHEET | SFGAO_CANDELETE | SFGAO_CANRENAME;
// The share level also asks for SFGAO_FILESYSTEM, since it chooses the class of the child by it.
constexpr std::uint32_t SHARE_CHILD_MASK = NETWORK_CHILD_MASK | SFGAO_FILESYSTEM;
constexpr std::uint32_t ENTIRE_NETWORK_STRING = 41449;

const QString VIRTUAL_MARK = QStringLiteral("::{");
const QString NETWORK_PATH_MARK = QStringLiteral("//");

// The name, the shown name instead when the shell names a virtual object.
QString child_name(ShellFolder &folder, const ItemIdList &id, std::uint32_t flags) {
    QString name;
    if (FAILED(folder.GetDisplayNameOf(id, flags, name))) return {};
    // The second call writes over the first name. If it fails the result is empty, which the
    // callers take as a child to skip.
    if (name.startsWith(VIRTUAL_MARK) && FAILED(folder.GetDisplayNameOf(id, SHGDN_NORMAL, name)))
        return {};
    return name;
}

// A network path "//host/share/rest" as the real path where that share is mounted; other
// paths as they are.
QString mounted_path(const QString &path) {
    if (!path.startsWith(NETWORK_PATH_MARK)) return path;
    // "//host/share/a" splits into host, share and a. "//host" gives a single part and goes back
    // unchanged, as there is no share to look for.
    const QStringList parts = path.mid(2).split(QLatin1Char('/'));
    if (parts.size() < 2) return path;
    for (const ShellDrive &drive : shell_drives()) {
        std::string host, share;
        // Host and share must both match exactly, letter case included.
        if (drive.type != DRIVE_REMOTE || !RemoteSourceParts(drive.source, host, share) ||
            QString::fromStdString(host) != parts[0] || QString::fromStdString(share) != parts[1])
            continue;
        QString real = QString::fromStdString(drive.root);
        // With the root "/mnt/x" and the parts host, share, a, "", b the result is "/mnt/x/a/b":
        // empty parts from doubled or trailing slashes are dropped, and a root that ends in a
        // slash gets no second one.
        for (qsizetype i = 2; i < parts.size(); ++i)
            if (!parts[i].isEmpty())
                real += (real.endsWith(QLatin1Char('/')) ? "" : "/") + parts[i];
        return real;
    }
    return path;
}

// The computer a path lies on, as "//host"; empty for a path on no remote drive.
QString computer_of(const QString &path) {
    // "//host/share/a" gives "//host", the same form that a computer item returns as its display
    // name.
    if (path.startsWith(NETWORK_PATH_MARK))
        return NETWORK_PATH_MARK + path.mid(2).section(QLatin1Char('/'), 0, 0);
    ShellDrive drive;
    std::string host, share;
    if (!DriveOfPath(path.toStdString(), drive) || drive.type != DRIVE_REMOTE ||
        !RemoteSourceParts(drive.source, host, share))
        return {};
    return NETWORK_PATH_MARK + QString::fromStdString(host);
}

} // namespace

CPhysicalRemoteRootCtl::CPhysicalRemoteRootCtl(CTreeCtlData *parent, const QString &name,
                                               ItemIdListPtr itemIdList, std::uint32_t attributes)
    : CPhysicalTreeCtlItem(parent, name, std::move(itemIdList), attributes) {}

QString CPhysicalRemoteRootCtl::GetDisplayName(std::uint32_t flags) {
    // With flags of 0 the parsing name is used, or the normal name where the parsing name holds
    // the virtual mark. Other flags go to the parent's folder as they are.
    if (flags != 0) return NameInParent(flags);
    const QString name = NameInParent(SHGDN_FORPARSING);
    return name.contains(VIRTUAL_MARK) ? NameInParent(SHGDN_NORMAL) : name;
}

QString CPhysicalRemoteRootCtl::GetPath(const QString &separator, std::uint32_t flags) {
    // A computer's network path or a share's mount path stands alone.
    const QString own = NameInParent(SHGDN_FORPARSING);
    if (own.startsWith(QLatin1Char('/'))) return own;
    return CParentTreeCtlItem::GetPath(separator, flags);
}

// Goes down only into children that can hold the path, so unrelated computers are not opened. A
// "*" turns the match into one by prefix: for "//host/sh*" the first 9 characters of both paths
// are compared.
CTreeCtlData *CPhysicalRemoteRootCtl::FindItemByPath(const QString &path) {
    RedrawHold hold(GetTreeCtrl());
    const qsizetype star = path.indexOf(QLatin1Char('*'));
    const QString real = star < 0 ? mounted_path(path) : path;
    const QString computer = computer_of(real);
    for (CTreeCtlData *child = GetFirstChild(); child; child = child->GetNextSibling()) {
        const QString own = child->GetPath(TREE_PATH_SEPARATOR, SHGDN_FORPARSING);
        // Both spellings are tried, because a child may carry either the network path or the mount
        // path.
        if (star < 0 ? (own == path || own == real) : own.left(star) == path.left(star))
            return child;
        // A child with a network path is entered only if it is the path's computer, any other
        // child only if the path lies within it.
        const bool on_the_way =
            own.startsWith(NETWORK_PATH_MARK) ? own == computer : PathLiesWithin(own, real);
        if (!on_the_way) continue;
        const bool was_open = child->IsExpanded();
        if (!was_open) child->Expand();
        if (CTreeCtlData *found = child->FindItemByPath(path)) return found;
        // A child opened just for the search is closed again when nothing was found in it. After a
        // hit the nodes on the way stay open.
        if (!was_open) child->Collapse();
    }
    return nullptr;
}

// A child given Leave keeps its node but does not set kept in RefreshChildNodes, so a root with
// nothing else loses its expand button.
void CPhysicalRemoteRootCtl::RefreshChildren() {
    RefreshChildNodes([](CTreeCtlData *item, bool) {
        // A disc path that no longer answers stays but does not count.
        const QString path = item->GetDisplayName(SHGDN_FORPARSING);
        ShellDrive drive;
        // The error_code form makes a failing file system answer false instead of throwing.
        std::error_code error;
        if (DriveOfPath(path.toStdString(), drive) && drive.type == DRIVE_CDROM &&
            !std::filesystem::exists(path.toStdString(), error))
            return ChildFate::Leave;
        return ChildFate::Keep;
    });
}

// Stops at the first directory. Links are not followed, so a link to a directory does not count,
// and a path that cannot be read gives false.
bool CPhysicalRemoteRootCtl::HasSubFolders() {
    const QString path = NameInParent(SHGDN_FORPARSING);
    if (path.isEmpty()) return false;
    std::error_code error;
    for (std::filesystem::directory_iterator entry(path.toStdString(), error), end;
         !error && entry != end; entry.increment(error))
        if (entry->symlink_status(error).type() == std::filesystem::file_type::directory)
            return true;
    return false;
}

int CPhysicalRemoteRootCtl::AddChild(const ItemIdList &id, std::pmr::memory_resource *allocator) {
    std::uint32_t attributes = 0;
    if (!FolderAttributes(id, NETWORK_CHILD_MASK, attributes)) return 0;
    const QString name = child_name(*shellFolder_, id, SHGDN_FORPARSING | SHGDN_INFOLDER);
    if (name.isEmpty() || IsCompressedFolderName(name) ||
        name.startsWith(QLatin1String("FTP."), Qt::CaseInsensitive))
        return 0;
    // InsertChild deletes the item if it cannot be inserted, so it needs no cleaning up here.
    return InsertChild(
        new CRemoteComputerCtlItem(this, name, CopyItemId(allocator, &id), attributes));
}

// The flags make no difference: "HOST" becomes "//HOST", and a name that has the slashes already
// is returned as it is.
QString CRemoteComputerCtlItem::GetDisplayName(std::uint32_t) {
    return name_.startsWith(NETWORK_PATH_MARK) ? name_ : NETWORK_PATH_MARK + name_;
}

int CRemoteComputerCtlItem::AddChild(const ItemIdList &id, std::pmr::memory_resource *allocator) {
    std::uint32_t attributes = 0;
    if (!FolderAttributes(id, NETWORK_CHILD_MASK, attributes)) return 0;
    const QString name = child_name(*shellFolder_, id, SHGDN_FORPARSING | SHGDN_INFOLDER);
    if (name.isEmpty() || IsCompressedFolderName(name)) return 0;
    const QString entire = CBrowserApp::LoadBrowserString(ENTIRE_NETWORK_STRING);
    ItemIdListPtr copy = CopyItemId(allocator, &id);
    // The item whose name equals this string, letter case aside, holds network items. Every other
    // one holds shares.
    if (name_.compare(entire, Qt::CaseInsensitive) == 0)
        return InsertChild(new CRemoteNetworkCtlItem(this, name, std::move(copy), attributes));
    return InsertChild(new CPhysicalRemoteDriveCtlItem(this, name, std::move(copy), attributes));
}

int CPhysicalRemoteDriveCtlItem::AddChild(const ItemIdList &id,
                                          std::pmr::memory_resource *allocator) {
    std::uint32_t attributes = 0;
    if (!FolderAttributes(id, SHARE_CHILD_MASK, attributes)) return 0;
    QString name;
    if (FAILED(shellFolder_->GetDisplayNameOf(id, SHGDN_FORPARSING | SHGDN_INFOLDER, name)))
        return 0;
    if (name.contains(VIRTUAL_MARK) &&
        FAILED(shellFolder_->GetDisplayNameOf(
            id, SHGDN_FORADDRESSBAR | SHGDN_FORPARSING | SHGDN_INFOLDER, name)))
        return 0;
    if (name.isEmpty() || IsCompressedFolderName(name)) return 0;
    ItemIdListPtr copy = CopyItemId(allocator, &id);
    // A folder outside the file system and the trash's own folder both become a
    // CRecycleTreeCtlItem.
    if ((attributes & SFGAO_FILESYSTEM) && name != OwnTrashFolderName())
        return InsertChild(new CPhysicalRemoteCtlItem(this, name, std::move(copy), attributes));
    return InsertChild(new CRecycleTreeCtlItem(this, name, std::move(copy), attributes));
}

int CPhysicalRemoteCtlItem::BeginDrag() {
    StartTreeDrag(GetDisplayName(SHGDN_FORPARSING), DROPEFFECT_COPY | DROPEFFECT_MOVE);
    return 0;
}

void CPhysicalRemoteCtlItem::Rename(const QString &name) {
    QString renamed;
    // The disk comes first, so a failure there leaves name, id and label untouched.
    if (!RenameFolderOnDisk(GetDisplayName(SHGDN_FORPARSING), name, renamed)) return;
    ShellFolder *folder = ParentFolder();
    ItemIdList id;
    // The old id names the folder as it was, so a new one is parsed from the new name. If that
    // fails the old id stays.
    if (folder && SUCCEEDED(folder->ParseDisplayName(name, id)))
        itemIdList_ = std::make_unique<ItemIdList>(id);
    CParentTreeCtlItem::Rename(name);
}

int CPhysicalRemoteCtlItem::AddChild(const ItemIdList &id, std::pmr::memory_resource *allocator) {
    std::uint32_t attributes = 0;
    if (!FolderAttributes(id, NETWORK_CHILD_MASK, attributes)) return 0;
    QString name;
    if (FAILED(shellFolder_->GetDisplayNameOf(id, SHGDN_NORMAL, name)) || name.isEmpty() ||
        IsCompressedFolderName(name))
        return 0;
    return InsertChild(
        new CPhysicalRemoteCtlItem(this, name, CopyItemId(allocator, &id), attributes));
}
