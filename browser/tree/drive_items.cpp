/*
 * Keeps drive and disc nodes in step with the shell and sorts a drive's folders into ordinary and
 * recycle nodes. Inserting a drive first refreshes its attributes and asks the browser frame to
 * watch it, then adds the node to the tree. A disc node goes through the same insertion and
 * afterwards replaces its text with the disc's label and root, and refreshes its icon. AddChild
 * decides the node type for each folder found on the drive.
 */
#include "browser/tree/desktop_items.h"
#include "browser/tree/local_items.h"
#include "browser/tree/tree_kinds.h"
#include "browser/tree/tree_root.h"

#include "browser/document/browser_settings.h"
#include "platform/base/movable_memory.h"
#include "platform/gui/message_ids.h"
#include "platform/gui/window.h"
#include "platform/gui/window_handles.h"
#include "platform/shell/shell_drives.h"
#include "platform/shell/shell_folder.h"

#include <cstring>

namespace {

constexpr std::uint32_t DRIVE_CHILD_MASK = SFGAO_HASSUBFOLDER | SFGAO_FOLDER | SFGAO_FILESYSTEM |
                                           SFGAO_BROWSABLE | SFGAO_SHARE | SFGAO_HASPROPSHEET |
                                           SFGAO_CANDELETE | SFGAO_CANRENAME;
constexpr std::uint32_t RECYCLE_ON_DRIVE_ATTRIBUTES =
    SFGAO_FOLDER | SFGAO_CANDELETE | SFGAO_CANMOVE;
// The frame's block for a drive's root path.
constexpr std::size_t ROOT_BLOCK_BYTES = 260;

// Asks the browser frame to watch the drive: a block with the root path and the drive's index.
// A root that does not fit the block is refused, never cut.
void post_watch_drive(const QString &root, int driveIndex) {
    QWidget *frame = theBrowserApp().m_browserWindow;
    const WindowHandle window = frame ? handle_of(frame) : 0;
    const std::string path = root.toStdString();
    // The longest path accepted is 259 bytes, which leaves one byte of the 260 for the terminator.
    // That byte is already zero because the block is allocated zero-filled.
    if (!window || path.empty() || path.size() >= ROOT_BLOCK_BYTES) return;
    const MemHandle block = mem_alloc(kMemMoveable | kMemZeroInit, ROOT_BLOCK_BYTES);
    if (!block) return;
    if (void *bytes = mem_lock(block)) {
        std::memcpy(bytes, path.data(), path.size());
        mem_unlock(block);
        // Once the post succeeds the block belongs to the receiver and must not be touched or
        // freed here. If locking or posting fails, this function still owns it and frees it below.
        if (PostMessage(window, WM_BROWSER_WATCH_DRIVE, block, driveIndex)) return;
    }
    mem_free(block);
}

} // namespace

CDriveTreeCtlItem::CDriveTreeCtlItem(CTreeCtlData *parent, const QString &name,
                                     std::uint32_t driveType, ItemIdListPtr itemIdList,
                                     std::uint32_t attributes, int driveIndex)
    : CPhysicalLocalRootCtl(parent, name, std::move(itemIdList), attributes), driveType_(driveType),
      driveIndex_(driveIndex) {}

void CDriveTreeCtlItem::RefreshChildren() {
    RefreshFolders();
    RefreshIcon(false);
}

void CDriveTreeCtlItem::RefreshText() {
    const QString shown = GetDisplayName(SHGDN_NORMAL);
    // An empty answer from the shell keeps the previous name, so the node does not go blank.
    if (!shown.isEmpty()) name_ = shown;
    CParentTreeCtlItem::RefreshText();
}

bool CDriveTreeCtlItem::InsertIntoTree(CTreeCtlData *data) {
    if (ShellFolder *folder = ParentFolder()) {
        std::uint32_t attributes = DRIVE_CHILD_MASK;
        // The variable carries the question in and the answer out. The answer replaces the old
        // attributes, except that a share bit set earlier survives even if the shell does not
        // report it now. A failed query leaves the old attributes whole.
        if (SUCCEEDED(folder->GetAttributesOf(*itemIdList_, attributes)))
            attributes_ = attributes | (attributes_ & SFGAO_SHARE);
    }
    post_watch_drive(GetDisplayName(SHGDN_FORPARSING), driveIndex_);
    return CPhysicalTreeCtlItem::InsertIntoTree(data);
}

int CDriveTreeCtlItem::AddChild(const ItemIdList &id, std::pmr::memory_resource *allocator) {
    std::uint32_t attributes = 0;
    // A folder child asks whether it holds sub-folders when its node is first shown.
    if (!FolderAttributes(id, DRIVE_CHILD_MASK & ~std::uint32_t(SFGAO_HASSUBFOLDER), attributes))
        return 0;
    QString name;
    if (FAILED(shellFolder_->GetDisplayNameOf(id, SHGDN_NORMAL, name)) || name.isEmpty()) return 0;
    if (IsCompressedFolderName(name)) return 0;
    // The drive's own trash folder stands for its trash, as a folder outside the file system
    // would.
    const bool own_trash = name == OwnTrashFolderName();
    CPhysicalTreeCtlItem *child = nullptr;
    // The own trash folder is also part of the file system, so it has to be excluded here to reach
    // the recycle branch. With SHOW_RECYCLE off, neither branch creates a node and the method
    // returns 0.
    if ((attributes & SFGAO_FILESYSTEM) && !own_trash)
        child = new CPhysicalLocalCtlItem(this, name, CopyItemId(allocator, &id), attributes);
    else if (GetShowFlags() & SHOW_RECYCLE)
        child = new CRecycleTreeCtlItem(this, name, CopyItemId(allocator, &id),
                                        attributes | RECYCLE_ON_DRIVE_ATTRIBUTES);
    return child ? InsertChild(child) : 0;
}

// The label "Music" with root "/media/cd" gives "Music (/media/cd)". A label that already ends in
// a space gets no second one.
QString DiscNodeText(const QString &label, const QString &root) {
    QString text = label;
    if (!text.endsWith(QLatin1Char(' '))) text += QLatin1Char(' ');
    if (!root.isEmpty()) text += QLatin1Char('(') + root + QLatin1Char(')');
    return text;
}

CCDRomTreeCtlItem::CCDRomTreeCtlItem(CTreeCtlData *parent, const QString &name,
                                     ItemIdListPtr itemIdList, std::uint32_t attributes,
                                     int driveIndex)
    : CDriveTreeCtlItem(parent, name, DRIVE_CDROM, std::move(itemIdList), attributes, driveIndex) {}

void CCDRomTreeCtlItem::RefreshText() {
    const QString root = GetDisplayName(SHGDN_FORPARSING);
    QString text;
    ShellDrive drive;
    // The lookup can return a drive that merely contains the path, so its root must equal this
    // node's root before its label is used. Otherwise "/media/cd" would be shown with the label of
    // the drive around it; instead the text is just "(/media/cd)".
    if (!root.isEmpty() && DriveOfPath(root.toStdString(), drive) &&
        drive.root == root.toStdString())
        text = DiscNodeText(QString::fromStdString(drive.label), root);
    else if (!root.isEmpty())
        text = QLatin1Char('(') + root + QLatin1Char(')');
    else
        text = GetDisplayName(SHGDN_NORMAL);
    if (text.isEmpty()) return;
    name_ = text;
    // This goes past the drive class's RefreshText on purpose of order: that one would overwrite
    // name_ with the shell's display name and lose the text composed above.
    CParentTreeCtlItem::RefreshText();
}

bool CCDRomTreeCtlItem::InsertIntoTree(CTreeCtlData *data) {
    // The label and icon are refreshed after the insertion has succeeded; a refused insertion
    // skips both.
    if (!CDriveTreeCtlItem::InsertIntoTree(data)) return false;
    RefreshText();
    RefreshIcon(true);
    return true;
}
