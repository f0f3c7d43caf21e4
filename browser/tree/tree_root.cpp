/*
 * Acts as the desktop node at the top of the folder tree and fills it with the shell's desktop
 * items. InsertIntoTree sets up the shell folder that the other steps depend on. RefreshChildren
 * then compares the nodes in the tree with what the shell lists, and AddChild picks an item class
 * for each new entry through the table of registered makers. The show flags, kept by the parent if
 * there is one, decide which kinds appear.
 */
#include "browser/tree/tree_root.h"

#include "browser/tree/system_icons.h"
#include "browser/tree/tree_control.h"
#include "browser/tree/tree_kinds.h"
#include "platform/shell/shell_folder.h"
#include "platform/shell/special_folders.h"

#include <map>
#include <vector>

namespace {

// AddChild passes this set into GetAttributesOf and afterwards reads the same variable as the
// answer.
constexpr std::uint32_t DESKTOP_CHILD_ATTRIBUTES = SFGAO_HASSUBFOLDER | SFGAO_FOLDER | SFGAO_SHARE |
                                                   SFGAO_HASPROPSHEET | SFGAO_CANDELETE |
                                                   SFGAO_CANRENAME;
constexpr std::uint32_t RECYCLE_ADDED_ATTRIBUTES =
    SFGAO_FILESYSTEM | SFGAO_FOLDER | SFGAO_CANDELETE | SFGAO_CANMOVE;

// A local static is built on first use, so a maker can be registered at any point of start-up.
std::map<DesktopChildKind, DesktopChildMaker> &desktop_child_makers() {
    static std::map<DesktopChildKind, DesktopChildMaker> makers;
    return makers;
}

CPhysicalTreeCtlItem *make_desktop_child(DesktopChildKind kind, CTreeCtlData *parent,
                                         const QString &name, const ItemIdList &id,
                                         std::pmr::memory_resource *allocator,
                                         std::uint32_t attributes) {
    const auto found = desktop_child_makers().find(kind);
    // An unregistered kind or an empty maker gives null, which AddChild counts as no child added.
    if (found == desktop_child_makers().end() || !found->second) return nullptr;
    // The new item gets its own copy of the id, because the one passed in belongs to the caller's
    // list.
    return found->second(parent, name, CopyItemId(allocator, &id), attributes);
}

} // namespace

void SetDesktopChildMaker(DesktopChildKind kind, DesktopChildMaker maker) {
    desktop_child_makers()[kind] = std::move(maker);
}

CPhysicalTreeRootCtl::CPhysicalTreeRootCtl(TreeControl *treeCtrl, CTreeCtlData *parent,
                                           const QString &name, ItemIdListPtr itemIdList,
                                           std::uint32_t attributes, std::uint32_t enumFlags)
    : CPhysicalTreeCtlItem(parent, name, std::move(itemIdList), attributes), treeCtrl_(treeCtrl),
      enumFlags_(enumFlags) {
    // A root without a parent keeps its own flags and starts with bits 10 to 13 cleared.
    if (!parent) showFlags_ &= ~0x3C00u;
}

// With a parent, reading, adding and removing flags all go to the parent, and showFlags_ here is
// not consulted. The three methods must keep choosing the same place.
std::uint32_t CPhysicalTreeRootCtl::GetShowFlags() {
    if (CTreeCtlData *parent = GetParent()) return parent->GetShowFlags();
    return showFlags_;
}

void CPhysicalTreeRootCtl::AddShowFlags(std::uint32_t bits) {
    if (CTreeCtlData *parent = GetParent())
        parent->AddShowFlags(bits);
    else
        showFlags_ |= bits;
}

void CPhysicalTreeRootCtl::RemoveShowFlags(std::uint32_t bits) {
    if (CTreeCtlData *parent = GetParent())
        parent->RemoveShowFlags(bits);
    else
        showFlags_ &= ~bits;
}

bool CPhysicalTreeRootCtl::InsertIntoTree(CTreeCtlData *data) {
    ItemIdList desktop_id;
    SpecialFolderLocation(CSIDL_DESKTOP, desktop_id);
    // The desktop is the top of the shell namespace, so its own id and its full id are the same
    // list.
    itemIdList_ = std::make_unique<ItemIdList>(desktop_id);
    shellFolder_ = ShellDesktopFolder();
    if (!shellFolder_) return false;
    fullItemIdList_ = std::make_unique<ItemIdList>(desktop_id);
    return CParentTreeCtlItem::InsertIntoTree(data);
}

// A location that cannot be found counts as no match. The caller must have checked shellFolder_,
// which is used here without a test.
bool CPhysicalTreeRootCtl::IsSpecialFolder(const ItemIdList &id, int csidl) {
    ItemIdList special;
    if (FAILED(SpecialFolderLocation(csidl, special))) return false;
    return shellFolder_->CompareIDs(0, id, special) == 0;
}

// Returns 1 if a node went into the tree and 0 in every other case, so RefreshChildren can add up
// the results.
int CPhysicalTreeRootCtl::AddChild(const ItemIdList &id, std::pmr::memory_resource *allocator) {
    if (!shellFolder_) return 0;
    std::uint32_t attributes = DESKTOP_CHILD_ATTRIBUTES;
    if (FAILED(shellFolder_->GetAttributesOf(id, attributes))) return 0;
    if (!(attributes & SFGAO_FOLDER)) return 0;
    char text[SHELL_NAME_CHARS];
    if (!GetShellItemDisplayName(shellFolder_.get(), id, SHGDN_NORMAL, text)) return 0;
    const QString name = QString::fromLocal8Bit(text);
    // Goes by the display name alone: a real folder called "old.zip" is left out as well.
    if (IsCompressedFolderName(name)) return 0;

    const std::uint32_t show = GetShowFlags();
    CPhysicalTreeCtlItem *child = nullptr;
    // The first matching branch wins. An item whose own flag is off can still reach the last
    // branch, which takes general desktop folders but refuses the recycle bin.
    if ((show & SHOW_COMPUTER) && IsSpecialFolder(id, CSIDL_DRIVES)) {
        child =
            make_desktop_child(DesktopChildKind::Computer, this, name, id, allocator, attributes);
    } else if ((show & SHOW_NETWORK) && IsSpecialFolder(id, CSIDL_NETWORK)) {
        child =
            make_desktop_child(DesktopChildKind::Network, this, name, id, allocator, attributes);
    } else if ((show & SHOW_RECYCLE) && IsSpecialFolder(id, CSIDL_BITBUCKET)) {
        // The recycle bin gets these bits whatever the shell answered.
        child = make_desktop_child(DesktopChildKind::Recycle, this, name, id, allocator,
                                   attributes | RECYCLE_ADDED_ATTRIBUTES);
    } else if (show & SHOW_DESKTOP_FOLDERS) {
        ItemIdList documents;
        // If the documents folder cannot be resolved, the item is dropped, whichever folder it is.
        if (FAILED(shellFolder_->ParseDisplayName(QString::fromLatin1(DOCUMENTS_PARSING_NAME),
                                                  documents)))
            return 0;
        const bool listed_kind = id.kind() == ItemKind::Folder || id.kind() == ItemKind::Link ||
                                 id.kind() == ItemKind::Virtual;
        // The documents folder is accepted before the test of the item kind, so it appears
        // whatever kind its id has.
        if (shellFolder_->CompareIDs(0, id, documents) == 0)
            child = make_desktop_child(DesktopChildKind::DesktopFolder, this, name, id, allocator,
                                       attributes);
        else if (!IsSpecialFolder(id, CSIDL_INTERNET) && !IsSpecialFolder(id, CSIDL_BITBUCKET) &&
                 listed_kind)
            child = make_desktop_child(DesktopChildKind::DesktopFolder, this, name, id, allocator,
                                       attributes);
    }
    if (!child) return 0;
    // An item the tree refused still belongs to this method and is deleted; after success it is
    // left to the tree.
    if (child->InsertIntoTree(child)) return 1;
    delete child;
    return 0;
}

void CPhysicalTreeRootCtl::RefreshChildren() {
    TreeControl *tree = GetTreeCtrl();
    if (!tree || !treeItem_ || !shellFolder_) return;
    // A node that was never opened is left to Expand, and the comparison below is skipped.
    if (!tree->WasExpandedOnce(treeItem_)) {
        Expand();
        return;
    }
    RedrawHold hold(tree);
    QStringList seen;
    for (QTreeWidgetItem *node = tree->FirstChild(treeItem_); node;) {
        // Fetched first, because the node may be deleted before the loop moves on.
        QTreeWidgetItem *next = tree->NextSibling(node);
        CTreeCtlData *item = TreeControl::Data(node);
        const QString parsing = item ? item->GetDisplayName(SHGDN_FORPARSING) : QString();
        // A node without data or without a parsing name cannot be compared and stays as it is.
        if (!parsing.isEmpty()) {
            auto *shell_item = dynamic_cast<CPhysicalTreeCtlItem *>(item);
            // The first node of a name is kept if its item still exists; a second node with the
            // same name is removed even then.
            if (!seen.contains(parsing) && shell_item && shell_item->StillExists()) {
                seen.append(parsing);
                item->RefreshText();
            } else {
                item->DeleteChildren();
                tree->DeleteNode(node);
            }
        }
        node = next;
    }
    // The button and SFGAO_HASSUBFOLDER change together, here and below. Both go off when no child
    // survived and come back if the listing adds one.
    if (seen.isEmpty() && tree->HasChildrenButton(treeItem_)) {
        SetChildrenButton(false);
        attributes_ &= ~SFGAO_HASSUBFOLDER;
    }
    std::vector<ItemIdList> ids;
    int added = 0;
    // Nodes that survived the loop are found by their id, so they are not added twice. A failed
    // listing adds nothing but leaves the survivors in place.
    if (SUCCEEDED(shellFolder_->EnumObjects(enumFlags_, ids)))
        for (const ItemIdList &id : ids)
            if (!FindChildNodeByItemIdList(id))
                added += AddChild(id, std::pmr::get_default_resource());
    if (!tree->HasChildrenButton(treeItem_) && (!seen.isEmpty() || added > 0)) {
        SetChildrenButton(true);
        attributes_ |= SFGAO_HASSUBFOLDER;
    }
    SortChildren();
}

int CPhysicalTreeRootCtl::GetIconIndex(std::uint32_t flags) {
    return GetFileIconIndex(nullptr, itemIdList_.get(), fullItemIdList_.get(), flags);
}

std::string CPhysicalTreeRootCtl::GetDesktopDirectoryPath() {
    char path[SHELL_NAME_CHARS] = {};
    if (FAILED(GetSpecialFolderParsingName(path, CSIDL_DESKTOPDIRECTORY))) return {};
    return path;
}
