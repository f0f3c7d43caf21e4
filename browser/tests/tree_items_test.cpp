/*
 * Tests the folder tree's items and the TreeControl beneath them: finding by path and name,
 * filling, inserting, sorting, redraw holds and property sheets. Some tests use real folders under
 * the fixture's Desktop, where asking the root for a child fills the tree from disk. Others hang
 * small item classes on a FakeShellFolder, so that the test decides how names compare and which
 * folders can be bound. Tests that use the control alone insert bare nodes with no item behind
 * them.
 */
#include "tree_fixture.h"

#include "platform/shell/fake_shell_folder.h"

#include <QDialog>

#include <map>
#include <utility>
#include <vector>

namespace {

QString on_desktop(const TreeTest &, const std::string &desktop, const char *relative) {
    return QString::fromStdString(desktop + "/" + relative);
}

} // namespace

TEST_F(TreeTest, FindItemByPathOpensOnlyTheBranchThatLedToTheHit) {
    // A holds two levels that cannot match, giving the search a wrong branch to enter and leave.
    // Photos and photos are two folders, so the temporary folder has to be on a file system that
    // tells case apart.
    make_folders({"A/Deep/Deeper", "T/Pictures/p1", "T/Pictures/p2", "T/Photos", "T/photos"});
    CPhysicalTreeRootCtl *root = insert_root();
    // The last part is a wildcard, so p1 and p2 both match and the first in tree order is the
    // answer.
    CTreeCtlData *hit = root->FindItemByPath(on_desktop(*this, desktop(), "T/Pictures/*"));
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->GetName(), QStringLiteral("p1"));
    CTreeCtlData *t = hit->GetParent()->GetParent();
    EXPECT_EQ(t->GetName(), QStringLiteral("T"));
    EXPECT_TRUE(t->IsExpanded());
    EXPECT_TRUE(hit->GetParent()->IsExpanded());
    CTreeCtlData *a = root->FindChildByName(QStringLiteral("A"));
    ASSERT_NE(a, nullptr);
    // The search had to fill A to look inside it, and that mark stays. The branch itself is closed
    // again because it led nowhere.
    EXPECT_TRUE(a->WasExpandedOnce());
    EXPECT_FALSE(a->IsExpanded());
    EXPECT_FALSE(a->FindChildByName(QStringLiteral("Deep"))->IsExpanded());
    EXPECT_FALSE(t->FindChildByName(QStringLiteral("Photos"))->IsExpanded());

    // Exact paths, and no folding of the query's case.
    EXPECT_EQ(root->FindItemByPath(on_desktop(*this, desktop(), "T/Pictures/p2"))->GetName(),
              QStringLiteral("p2"));
    // The folders exist as T/Pictures, so a search that ignored case would find p1 here.
    EXPECT_EQ(root->FindItemByPath(on_desktop(*this, desktop(), "t/pictures/*")), nullptr);
    EXPECT_EQ(root->FindItemByPath(on_desktop(*this, desktop(), "T/PICTURES/P1")), nullptr);
}

TEST_F(TreeTest, FindChildByNameComparesExactly) {
    make_folders({"T/Photos", "T/photos"});
    CPhysicalTreeRootCtl *root = insert_root();
    CTreeCtlData *t = root->FindChildByName(QStringLiteral("T"));
    ASSERT_NE(t, nullptr);
    CTreeCtlData *upper = t->FindChildByName(QStringLiteral("Photos"));
    CTreeCtlData *lower = t->FindChildByName(QStringLiteral("photos"));
    ASSERT_NE(upper, nullptr);
    ASSERT_NE(lower, nullptr);
    // Two names that differ only in case must give two nodes. A lookup that folded case would
    // return the same one twice.
    EXPECT_NE(upper, lower);
    EXPECT_EQ(upper->GetName(), QStringLiteral("Photos"));
    EXPECT_EQ(lower->GetName(), QStringLiteral("photos"));
    EXPECT_EQ(t->FindChildByName(QStringLiteral("PHOTOS")), nullptr);
    EXPECT_EQ(root->FindChildByName(QStringLiteral("t")), nullptr);
}

TEST_F(TreeTest, CollectExpandedPathsListsTheDeepestOpenFolderOnly) {
    // SetUp leaves Computer without a maker, so this must come before the root is inserted and
    // filled. TearDown clears it again.
    SetDesktopChildMaker(
        DesktopChildKind::Computer,
        [](CTreeCtlData *parent, const QString &name, ItemIdListPtr id, std::uint32_t attributes) {
            return new TestFolderItem(parent, name, std::move(id), attributes);
        });
    make_folders({"Closed/Inner"});
    CPhysicalTreeRootCtl *root = insert_root();
    QStringList paths;
    // With no folder open the call returns true and adds nothing; once it has listed a path, as at
    // the end of this test, it returns false.
    EXPECT_TRUE(root->CollectExpandedPaths(paths));
    EXPECT_TRUE(paths.isEmpty());

    // Each level is opened before its child is asked for, which leaves the Desktop, Computer and
    // the drive all expanded.
    root->Expand();
    CTreeCtlData *computer = root->FindChildByName(QStringLiteral("Computer"));
    ASSERT_NE(computer, nullptr);
    computer->Expand();
    // The fixture's mount table has one entry, "/", so the first child is the only drive.
    CTreeCtlData *drive = computer->GetFirstChild();
    ASSERT_NE(drive, nullptr);
    drive->Expand();
    ASSERT_TRUE(drive->IsExpanded());
    EXPECT_FALSE(root->CollectExpandedPaths(paths));
    // Three nodes are open but one path is listed: the drive is the deepest, and the nodes above
    // it are implied by it.
    EXPECT_EQ(paths, QStringList{QStringLiteral("/")});
}

TEST_F(TreeTest, ChildlessAndNeverExpandedNodes) {
    make_folders({"Empty", "Full/One", "Full/Two"});
    CPhysicalTreeRootCtl *root = insert_root();
    CTreeCtlData *empty = root->FindChildByName(QStringLiteral("Empty"));
    CTreeCtlData *full = root->FindChildByName(QStringLiteral("Full"));
    ASSERT_NE(empty, nullptr);
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(empty->DeleteChildren(), 0);

    EXPECT_FALSE(full->WasExpandedOnce());
    // Asking for the first child fills a node that was never expanded. It counts as expanded once
    // from then on, yet stays closed on screen.
    CTreeCtlData *first = full->GetFirstChild();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetName(), QStringLiteral("One"));
    EXPECT_FALSE(full->IsExpanded());
    EXPECT_TRUE(full->WasExpandedOnce());
    EXPECT_EQ(first->GetNextSibling()->GetName(), QStringLiteral("Two"));
    EXPECT_EQ(first->GetNextSibling()->GetNextSibling(), nullptr);
    // The result is the number of children removed, here One and Two.
    EXPECT_EQ(full->DeleteChildren(), 2);
    // Both folders are still on disk, so null here means that an emptied node is not filled a
    // second time.
    EXPECT_EQ(full->GetFirstChild(), nullptr);
}

TEST_F(TreeTest, InsertPutsANodeWithoutParentAtTheRootAndFirstAmongSiblings) {
    CPhysicalTreeRootCtl *root = insert_root();
    ASSERT_NE(root->GetTreeItem(), nullptr);
    EXPECT_EQ(widget_.topLevelItem(0), root->GetTreeItem());
    EXPECT_EQ(TreeControl::Data(root->GetTreeItem()), root);
    // A node without a parent has nothing to put before its name, so its path is the name alone,
    // with no separator.
    EXPECT_EQ(root->GetPath(QStringLiteral("/"), 0), QStringLiteral("Desktop"));
    root->Rename(QStringLiteral("Top"));
    EXPECT_EQ(control_->Text(root->GetTreeItem()), QStringLiteral("Top"));
    // Inserting and renaming must release any redraw hold they take; one left over would keep the
    // widget from painting.
    EXPECT_EQ(control_->RedrawHolds(), 0);
    EXPECT_TRUE(widget_.updatesEnabled());
}

TEST_F(TreeTest, ABatchInsertsItsNodesAtItsEndInTheOrderSingleInsertionsGive) {
    QTreeWidgetItem *top = control_->InsertFirst(nullptr, "top", nullptr);
    control_->InsertFirst(top, "before", nullptr);
    {
        // The batch lasts as long as this scope, and its nodes reach the widget when the scope
        // ends.
        const InsertBatch batch(control_.get(), top);
        // One batch at a time.
        EXPECT_FALSE(control_->BeginInsertBatch(top));
        for (const char *name : {"a", "b", "c"})
            control_->InsertFirst(top, name, nullptr);
        // Another parent's node goes in at once.
        control_->InsertFirst(nullptr, "other", nullptr);
        // The two top nodes are "top" and "other". Under "top" only "before" is present, as a, b
        // and c are still waiting.
        EXPECT_EQ(widget_.topLevelItemCount(), 2);
        EXPECT_EQ(top->childCount(), 1);
    }
    QStringList names;
    for (int i = 0; i < top->childCount(); ++i)
        names.append(top->child(i)->text(0));
    // Each insertion goes in front of the last, so a, b, c come out as c, b, a, ahead of the node
    // that was there before.
    EXPECT_EQ(names, (QStringList{"c", "b", "a", "before"}));
    // The first batch ended with its scope, so a new one may begin. It receives no nodes, and
    // ending it must leave the four children as they were.
    EXPECT_TRUE(control_->BeginInsertBatch(top));
    control_->EndInsertBatch();
    EXPECT_EQ(top->childCount(), 4);
}

// The children go to the places given; rows missing, repeated or out of range move nothing.
TEST_F(TreeTest, ArrangeChildrenPutsEachChildAtItsGivenPlaceOrLeavesAllWhereTheyAre) {
    QTreeWidgetItem *top = control_->InsertFirst(nullptr, "top", nullptr);
    // Inserted from last to first, because each node goes to the front; the rows then read a, b,
    // c, d.
    for (const char *name : {"d", "c", "b", "a"})
        control_->InsertFirst(top, name, nullptr);
    const auto names = [top] {
        QStringList shown;
        for (int i = 0; i < top->childCount(); ++i)
            shown.append(top->child(i)->text(0));
        return shown;
    };
    ASSERT_EQ(names(), (QStringList{"a", "b", "c", "d"}));
    // In turn: one row short, row 1 given twice, row 4 past the last row 3, a negative row, and
    // one row too many.
    for (const std::vector<int> &bad : std::vector<std::vector<int>>{
             {3, 2, 1}, {3, 2, 1, 1}, {3, 2, 1, 4}, {3, 2, 1, -1}, {3, 2, 1, 0, 0}}) {
        control_->ArrangeChildren(top, bad);
        EXPECT_EQ(names(), (QStringList{"a", "b", "c", "d"}));
    }
    // The entry at each place is the old row of the child that goes there: row 2 (c) comes first,
    // then row 0 (a), row 3 (d) and row 1 (b).
    control_->ArrangeChildren(top, {2, 0, 3, 1});
    EXPECT_EQ(names(), (QStringList{"c", "a", "d", "b"}));
    // A later plain sort is unaffected by the places.
    control_->SortChildren(top, [](CTreeCtlData *, CTreeCtlData *) { return 0; });
    // A comparison that calls all children equal must keep their present order, so the sort has to
    // be stable.
    EXPECT_EQ(names(), (QStringList{"c", "a", "d", "b"}));
}

TEST_F(TreeTest, RedrawSwitchNests) {
    control_->EnableRedraw(false);
    control_->EnableRedraw(false);
    EXPECT_FALSE(widget_.updatesEnabled());
    // Two holds were taken, so the first release leaves one and the widget still does not paint.
    control_->EnableRedraw(true);
    EXPECT_FALSE(widget_.updatesEnabled());
    control_->EnableRedraw(true);
    EXPECT_TRUE(widget_.updatesEnabled());
    // A release without a hold must not take the count below zero, or the next hold would fail to
    // stop painting.
    control_->EnableRedraw(true);
    EXPECT_EQ(control_->RedrawHolds(), 0);
    EXPECT_TRUE(widget_.updatesEnabled());
}

namespace {

// A folder whose comparisons the test scripts by the two names; others fail.
class ScriptedOrderFolder : public FakeShellFolder {
public:
    // The key is the ordered pair of names, so each direction of a comparison needs its own entry.
    HRESULT CompareIDs(std::uint32_t, const ItemIdList &a, const ItemIdList &b) override {
        const auto found = answers.find({std::string(a.name()), std::string(b.name())});
        return found == answers.end() ? E_FAIL : found->second;
    }
    std::map<std::pair<std::string, std::string>, HRESULT> answers;
};

// A top node with a given folder. It has no parent to reach the control through, so it hands out
// the one it was given, and it adds no children itself: the tree holds just what a test inserts.
class ScriptedTop : public CPhysicalTreeCtlItem {
public:
    ScriptedTop(TreeControl *tree, std::shared_ptr<ShellFolder> folder) : tree_(tree) {
        shellFolder_ = std::move(folder);
    }
    TreeControl *GetTreeCtrl() override { return tree_; }
    int AddChild(const ItemIdList &, std::pmr::memory_resource *) override { return 0; }

private:
    TreeControl *tree_;
};

class LeafItem : public CPhysicalTreeCtlItem {
public:
    using CPhysicalTreeCtlItem::CPhysicalTreeCtlItem;
    int AddChild(const ItemIdList &, std::pmr::memory_resource *) override { return 0; }
};

// An item that the shell does not back.
class PlainItem : public CParentTreeCtlItem {
public:
    using CParentTreeCtlItem::CParentTreeCtlItem;
    void GetIconIndices(int &image, int &selected, bool) override { image = selected = 0; }
    int PopulateChildren() override { return 0; }
    std::uint32_t CanDelete() override { return 0; }
    void RefreshChildren() override {}
    bool HasChildren() override { return false; }
    QString GetDisplayName(std::uint32_t) override { return GetName(); }
    bool NotifyChanged() override { return true; }
    // The item deletes itself, so it must be made with new and not touched after this call.
    void Destroy() override { delete this; }
};

} // namespace

TEST_F(TreeTest, SortChildrenPutsShellItemsFirstAndReadsTheLowSixteenBitsSigned) {
    auto folder = std::make_shared<ScriptedOrderFolder>();
    // Each entry has a folder of its own, so that the leaves made from it can be bound when they
    // are inserted.
    for (const char *name : {"one", "two", "three"})
        folder->items.push_back({name, SFGAO_FOLDER, {}, std::make_shared<FakeShellFolder>()});
    // 0x0001FFFF reads as -1: "one" before "two"; a wide positive answer as +1.
    folder->answers[{"one", "two"}] = HRESULT(0x0001FFFF);
    // Read at full width both answers are positive, and each name would come after the other. The
    // low half of this one is 0x0001, which agrees with the -1 given for the opposite direction.
    folder->answers[{"two", "one"}] = HRESULT(0x00010001);
    auto *top = new ScriptedTop(control_.get(), folder);
    ASSERT_TRUE(top->InsertIntoTree(top));
    // The plain items go in first and so end up below the leaves, in the order alpha, Beta, which
    // the sort has to reverse.
    for (const char *name : {"Beta", "alpha"}) {
        auto *plain = new PlainItem(top, QString::fromLatin1(name));
        ASSERT_TRUE(plain->InsertIntoTree(plain));
    }
    for (const char *name : {"three", "one", "two"}) {
        auto *leaf = new LeafItem(top, QString::fromLatin1(name),
                                  std::make_unique<ItemIdList>(folder->IdOf(name)), 0);
        ASSERT_TRUE(leaf->InsertIntoTree(leaf));
    }
    // Inserted first each: two, one, three, alpha, Beta.
    EXPECT_EQ(child_names(top), (QStringList{"two", "one", "three", "alpha", "Beta"}));
    top->SortChildren();
    // Failed comparisons with "three" count as equal, so it keeps its place after "one"; the
    // plain items follow, by their names exactly.
    EXPECT_EQ(child_names(top), (QStringList{"one", "two", "three", "Beta", "alpha"}));
}

TEST_F(TreeTest, AnItemWhoseFolderCannotBeBoundGetsNoNode) {
    auto folder = std::make_shared<FakeShellFolder>();
    // The entry is listed as a folder but has none behind it, so its id can be found while binding
    // to it fails.
    folder->items.push_back({"unbound", SFGAO_FOLDER, {}, nullptr});
    auto *top = new ScriptedTop(control_.get(), folder);
    ASSERT_TRUE(top->InsertIntoTree(top));
    auto *leaf = new LeafItem(top, QStringLiteral("unbound"),
                              std::make_unique<ItemIdList>(folder->IdOf("unbound")), 0);
    EXPECT_FALSE(leaf->InsertIntoTree(leaf));
    EXPECT_EQ(leaf->GetTreeItem(), nullptr);
    // A refused item was not taken over by the tree, so the caller still owns it, just as in
    // TestFolderItem::AddChild.
    delete leaf;
    EXPECT_TRUE(child_names(top).isEmpty());
}

TEST_F(TreeTest, PropertiesShowOnlyForItemsWithAPropertySheet) {
    make_folders({"Sheet"});
    CPhysicalTreeRootCtl *root = insert_root();
    auto *sheet =
        dynamic_cast<CPhysicalTreeCtlItem *>(root->FindChildByName(QStringLiteral("Sheet")));
    ASSERT_NE(sheet, nullptr);
    // The flags are kept so that each case below differs from the item's own in this one bit
    // alone.
    const std::uint32_t kept = sheet->Attributes();
    // Attributes() gives access to the item's own flags, so the assignment changes what
    // ShowProperties sees.
    sheet->Attributes() = kept & ~SFGAO_HASPROPSHEET;
    EXPECT_FALSE(sheet->ShowProperties());
    EXPECT_TRUE(widget_.findChildren<QDialog *>().isEmpty());
    sheet->Attributes() = kept | SFGAO_HASPROPSHEET;
    EXPECT_TRUE(sheet->ShowProperties());
    const QList<QDialog *> dialogs = widget_.findChildren<QDialog *>();
    // The dialog is found under the tree widget, and ShowProperties has returned with it still
    // open, so it does not wait for the user.
    ASSERT_EQ(dialogs.size(), 1);
    EXPECT_TRUE(dialogs.front()->isVisible());
    // Deleted here, while the item and the tree it was opened for still exist; Qt also takes it
    // off its parent's list of children.
    delete dialogs.front();
}
