// The local file system in the folder tree: the Computer node, which makes one node per drive
// (each mount of a known kind, by its type and the tree's show flags), and the base of the
// drive, disc and folder items below it, whose names and paths are real paths from the shell.
// Paths are used as given and compare exactly; nothing changes the current directory.
#pragma once

#include "browser/tree/folder_info.h"
#include "browser/tree/physical_tree_item.h"

#include <memory>
#include <optional>

class CPhysicalLocalRootCtl : public CPhysicalTreeCtlItem {
public:
    CPhysicalLocalRootCtl(CTreeCtlData *parent, const QString &name, ItemIdListPtr itemIdList,
                          std::uint32_t attributes);

    bool IsComputerOrNetworkKind(int) override { return true; }
    bool ShowProperties() override;
    int PopulateChildren() override { return PopulateFromOwnFolder(); }
    void RefreshChildren() override;
    bool HasChildren() override { return attributes_ & SFGAO_HASSUBFOLDER; }
    QString GetDisplayName(std::uint32_t flags) override { return NameInParent(flags); }
    void SetChildrenButton(bool on) override;
    CTreeCtlData *FindItemByPath(const QString &path) override;
    void Rename(const QString &name) override;
    QString GetPath(const QString &separator, std::uint32_t flags) override;
    int AddChild(const ItemIdList &id, std::pmr::memory_resource *allocator) override;
    // Whether the folder on disk holds a sub-folder.
    virtual bool HasSubFolders();
    // Whether a drop from that source folder may go here: not into the source or below it.
    virtual bool CheckDropSource(const QString &sourceFolder);

    // A drive of that index changed: its node is deleted when it went, else refreshed, and
    // drives that came get nodes. Nothing before the node was first expanded.
    void OnDriveChanged(int driveIndex, bool removed);

protected:
    // The folder refresh of drives and folders: a child gone from disk keeps its node.
    void RefreshFolders();
};

// The Computer's own item, or null: drives and folders below it are of its kind too.
CPhysicalLocalRootCtl *ComputerItemOf(CTreeCtlData *item);

class CDriveTreeCtlItem : public CPhysicalLocalRootCtl {
public:
    std::unique_ptr<TargetInfo> CreateTargetInfo() override;
    CDriveTreeCtlItem(CTreeCtlData *parent, const QString &name, std::uint32_t driveType,
                      ItemIdListPtr itemIdList, std::uint32_t attributes, int driveIndex);

    int BeginDrag() override { return 0; }
    void RefreshChildren() override;
    bool HasChildren() override { return attributes_ & SFGAO_FILESYSTEM; }
    bool CanRename() override { return false; }
    void RefreshText() override;
    bool InsertIntoTree(CTreeCtlData *data) override;
    int AddChild(const ItemIdList &id, std::pmr::memory_resource *allocator) override;

    bool IsCDRom() const { return driveType_ == 5; }
    bool IsRemovable() const { return driveType_ == 2; }
    std::uint32_t GetDriveType() const { return driveType_; }
    // The drive's own index, as the drive messages carry it.
    int GetDriveIndex() const { return driveIndex_; }

private:
    std::uint32_t driveType_;
    int driveIndex_;
};

class CCDRomTreeCtlItem : public CDriveTreeCtlItem {
public:
    std::unique_ptr<TargetInfo> CreateTargetInfo() override;
    CCDRomTreeCtlItem(CTreeCtlData *parent, const QString &name, ItemIdListPtr itemIdList,
                      std::uint32_t attributes, int driveIndex);

    // The disc's label, a blank, and the mount path in parentheses.
    void RefreshText() override;
    bool InsertIntoTree(CTreeCtlData *data) override;
};

// The text of a disc node: "LABEL (root)", the blank not doubled, " (root)" without a label.
QString DiscNodeText(const QString &label, const QString &root);

class CPhysicalLocalCtlItem : public CPhysicalLocalRootCtl {
public:
    std::unique_ptr<TargetInfo> CreateTargetInfo() override;
    CPhysicalLocalCtlItem(CTreeCtlData *parent, const QString &name, ItemIdListPtr itemIdList,
                          std::uint32_t attributes);

    int BeginDrag() override;
    void GetIconIndices(int &image, int &selectedImage, bool small) override;
    void RefreshChildren() override;
    // Whether the folder holds sub-folders, asked of the parent's folder the first time.
    bool HasChildren() override;
    void SetChildrenButton(bool on) override;
    bool CanRename() override { return attributes_ & SFGAO_CANRENAME; }
    void DeleteFromDisk() override;
    // Renames the folder on disk, never over an existing name, then the node.
    void Rename(const QString &name) override;
    int AddChild(const ItemIdList &id, std::pmr::memory_resource *allocator) override;
    int PopulateChildren() override;

    // The folder's description, read when first asked for.
    FolderInfo *GetFolderInfo();

private:
    // The root of the drive or share the folder lies on, from its ancestors; empty below the
    // desktop's folders.
    QString DriveRoot();

    std::unique_ptr<FolderInfo> DescribeFolder();
    // The description file the children take when they have none of their own: looked for
    // once per listing, not upwards from each child.
    const FolderInfo::ParentFile &FileForChildren();

    QString driveRoot_;
    std::unique_ptr<FolderInfo> folderInfo_;
    std::optional<FolderInfo::ParentFile> childrenFile_;
    bool subFoldersKnown_ = false;
};

// Renames the folder at `oldPath` to `name` in the same parent without replacing anything;
// false when the name is not one path component or the file system refuses.
bool RenameFolderOnDisk(const QString &oldPath, const QString &name, QString &newPath);
