// The folder tree's tests: a home of their own whose Desktop the test fills, the root file
// system as the one drive, a tree widget under a TreeControl, and a folder kind that lists the
// folders of its folder, as the local folder kinds will.
#pragma once

#include "browser/tree/tree_control.h"
#include "browser/tree/tree_root.h"
#include "platform/shell/shell_folder.h"
#include "testing/temp_folder.h"

#include <gtest/gtest.h>

#include <QTreeWidget>

#include <memory>
#include <string>
#include <vector>

// A folder that answers its parsing name as its path, lists the folders it holds and renames
// itself on disk; its expand button shows whether it holds any.
class TestFolderItem : public CPhysicalTreeCtlItem {
public:
    using CPhysicalTreeCtlItem::CPhysicalTreeCtlItem;

    int AddChild(const ItemIdList &id, std::pmr::memory_resource *allocator) override;
    int PopulateChildren() override;
    bool HasChildren() override { return Attributes() & SFGAO_HASSUBFOLDER; }
    QString GetDisplayName(std::uint32_t flags) override;
    QString GetPath(const QString &separator, std::uint32_t flags) override;
    void Rename(const QString &name) override;
};

class TreeTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::string home() const { return folder_.path().string(); }
    std::string desktop() const { return home() + "/Desktop"; }
    void make_folders(const std::vector<std::string> &relative) const;
    // The Desktop node over the tree, inserted; its folders made as TestFolderItem.
    CPhysicalTreeRootCtl *insert_root(std::uint32_t attributes = 0);
    // The names of a node's children in their order.
    QStringList child_names(CTreeCtlData *item) const;

    testing_support::TempFolder folder_{"tessary-tree"};
    QTreeWidget widget_;
    std::unique_ptr<TreeControl> control_;
};
