/*
 * Gives the tree tests a private desktop on disk and a folder node that fills itself from the
 * shell folder behind it. SetUp points the home variables at the temporary folder, replaces the
 * process-wide mount table and child makers, and only then creates the TreeControl; TearDown drops
 * the control before clearing those settings. When a node fills, PopulateChildren lists the ids
 * and hands them to AddChild, which puts a new TestFolderItem in the tree for an id that proves to
 * be a folder.
 */
#include "tree_fixture.h"

#include "browser/tree/local_items.h"
#include "platform/shell/shell_drives.h"

#include <cstdlib>
#include <filesystem>

int TestFolderItem::AddChild(const ItemIdList &id, std::pmr::memory_resource *allocator) {
    std::uint32_t attributes = SFGAO_FOLDER | SFGAO_HASSUBFOLDER | SFGAO_CANRENAME;
    // The variable goes in holding the three flags of interest and is read back as the answer. An
    // item without SFGAO_FOLDER gets no node, so plain files stay out of the tree.
    if (FAILED(shellFolder_->GetAttributesOf(id, attributes)) || !(attributes & SFGAO_FOLDER))
        return 0;
    QString name;
    if (FAILED(shellFolder_->GetDisplayNameOf(id, SHGDN_NORMAL, name))) return 0;
    // The id is copied because the caller's list ends with PopulateChildren, while the node lives
    // on.
    auto *child = new TestFolderItem(this, name, CopyItemId(allocator, &id), attributes);
    // A node that fails to insert still belongs to this method and is deleted here. The 1 or 0 is
    // what PopulateChildren adds up.
    if (child->InsertIntoTree(child)) return 1;
    delete child;
    return 0;
}

int TestFolderItem::PopulateChildren() {
    std::vector<ItemIdList> ids;
    // No bound folder and a failed listing both give 0, the same answer as an empty folder.
    if (!shellFolder_ || FAILED(shellFolder_->EnumObjects(GetEnumFlags(), ids))) return 0;
    int added = 0;
    for (const ItemIdList &id : ids)
        added += AddChild(id, std::pmr::get_default_resource());
    return added;
}

QString TestFolderItem::GetDisplayName(std::uint32_t flags) {
    QString name;
    // An item id has meaning only within its parent's folder, so the parent is asked. Without one
    // the name stays empty.
    if (ShellFolder *folder = ParentFolder()) folder->GetDisplayNameOf(*itemIdList_, flags, name);
    return name;
}

QString TestFolderItem::GetPath(const QString &, std::uint32_t) {
    return GetDisplayName(SHGDN_FORPARSING);
}

void TestFolderItem::Rename(const QString &name) {
    QString renamed;
    ShellFolder *folder = ParentFolder();
    ItemIdList id;
    // GetPath reads itemIdList_, so the old id must stay in place until the disk rename is done.
    // The new name can be parsed only once the folder bears it.
    if (!folder || !RenameFolderOnDisk(GetPath(TREE_PATH_SEPARATOR, 0), name, renamed) ||
        FAILED(folder->ParseDisplayName(name, id)))
        return;
    itemIdList_ = std::make_unique<ItemIdList>(id);
    CPhysicalTreeCtlItem::Rename(name);
}

void TreeTest::SetUp() {
    ::setenv("HOME", home().c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (home() + "/.config").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (home() + "/.local/share").c_str(), 1);
    std::filesystem::create_directories(desktop());
    SetMountTable([] { return std::vector<MountEntry>{{"/", "ext4", "", false}}; });
    SetShellDesktopFolder(nullptr);
    const DesktopChildMaker folder_maker = [](CTreeCtlData *parent, const QString &name,
                                              ItemIdListPtr id, std::uint32_t attributes) {
        return new TestFolderItem(parent, name, std::move(id), attributes);
    };
    // Clearing the kinds first leaves DesktopFolder as the only one with a maker. A test that
    // wants Computer sets its own before inserting the root.
    for (DesktopChildKind kind : {DesktopChildKind::Computer, DesktopChildKind::Network,
                                  DesktopChildKind::Recycle, DesktopChildKind::DesktopFolder})
        SetDesktopChildMaker(kind, nullptr);
    SetDesktopChildMaker(DesktopChildKind::DesktopFolder, folder_maker);
    control_ = std::make_unique<TreeControl>(&widget_);
}

void TreeTest::TearDown() {
    // The control goes first, while widget_ and the settings it was built under still exist.
    control_.reset();
    for (DesktopChildKind kind : {DesktopChildKind::Computer, DesktopChildKind::Network,
                                  DesktopChildKind::Recycle, DesktopChildKind::DesktopFolder})
        SetDesktopChildMaker(kind, nullptr);
    SetMountTable({});
    SetShellDesktopFolder(nullptr);
}

void TreeTest::make_folders(const std::vector<std::string> &relative) const {
    for (const std::string &path : relative)
        std::filesystem::create_directories(desktop() + "/" + path);
}

CPhysicalTreeRootCtl *TreeTest::insert_root(std::uint32_t attributes) {
    auto *root = new CPhysicalTreeRootCtl(control_.get(), nullptr, QStringLiteral("Desktop"),
                                          nullptr, attributes, 0xE0);
    // ASSERT_TRUE needs a void function, so a failed insertion is recorded here and the root is
    // returned all the same.
    EXPECT_TRUE(root->InsertIntoTree(root));
    return root;
}

QStringList TreeTest::child_names(CTreeCtlData *item) const {
    QStringList names;
    // This walks the widget's nodes through the control, not the items' GetFirstChild, which would
    // fill a node that was never expanded.
    for (QTreeWidgetItem *node = control_->FirstChild(item->GetTreeItem()); node;
         node = control_->NextSibling(node))
        names.append(control_->Text(node));
    return names;
}
