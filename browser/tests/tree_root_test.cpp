/*
 * Checks which children the desktop's root node lists, and how a refresh brings them in line with
 * the disk. The fixture puts a recording desktop folder in place of the real one and registers a
 * maker for four kinds of child, so that expanding a root leaves behind the attribute masks it
 * asked with and the kind and attributes of the nodes made. Tests change the show flags or the
 * makers after inserting the root and before expanding it, since the expansion is what reads them.
 * The refresh tests then change folders on disk and call RefreshChildren on the same root.
 */
#include "tree_fixture.h"

#include "platform/shell/special_folders.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>

namespace {

// The real Desktop, with the masks its attributes were asked with written down, and a folder
// that may be listed twice.
class RecordingDesktop : public ShellFolder {
public:
    HRESULT EnumObjects(std::uint32_t flags, std::vector<ItemIdList> &ids) override {
        const HRESULT result = inner->EnumObjects(flags, ids);
        // The count is taken before the loop, so the copies appended at the end are not visited
        // themselves. With "Projects" to be doubled, a list of Apple, Projects, Trash becomes
        // Apple, Projects, Trash, Projects.
        for (std::size_t i = 0, n = ids.size(); i < n; ++i)
            if (ids[i].name() == listedTwice) ids.push_back(ids[i]);
        return result;
    }
    HRESULT GetAttributesOf(const ItemIdList &id, std::uint32_t &attributes) override {
        // The attributes go in as the mask asked for and come back as the answer, so the mask is
        // noted before the inner folder can overwrite it.
        masks.push_back(attributes);
        return inner->GetAttributesOf(id, attributes);
    }
    HRESULT GetDisplayNameOf(const ItemIdList &id, std::uint32_t flags, QString &name) override {
        return inner->GetDisplayNameOf(id, flags, name);
    }
    HRESULT ParseDisplayName(const QString &name, ItemIdList &id) override {
        return inner->ParseDisplayName(name, id);
    }
    HRESULT BindToObject(const ItemIdList &id, std::shared_ptr<ShellFolder> &folder) override {
        return inner->BindToObject(id, folder);
    }
    HRESULT CompareIDs(std::uint32_t column, const ItemIdList &a, const ItemIdList &b) override {
        return inner->CompareIDs(column, a, b);
    }
    HRESULT SetNameOf(const ItemIdList &id, const QString &name, std::uint32_t flags,
                      ItemIdList *renamed) override {
        return inner->SetNameOf(id, name, flags, renamed);
    }

    std::shared_ptr<ShellFolder> inner = ShellDesktopFolder();
    std::vector<std::uint32_t> masks;
    // Name of the child to list twice. It is compared at every listing, so it also doubles the
    // child on a refresh.
    std::string listedTwice;
};

class TreeRootTest : public TreeTest {
protected:
    void SetUp() override {
        TreeTest::SetUp();
        desktop_ = std::make_shared<RecordingDesktop>();
        // The recording folder has to be in place before a test inserts its root, or the root's
        // questions would not be written down.
        SetShellDesktopFolder(desktop_);
        // Each kind made as a plain folder item, its kind and attributes written down.
        for (DesktopChildKind kind : {DesktopChildKind::Computer, DesktopChildKind::Network,
                                      DesktopChildKind::Recycle, DesktopChildKind::DesktopFolder})
            SetDesktopChildMaker(kind, [this, kind](CTreeCtlData *parent, const QString &name,
                                                    ItemIdListPtr id, std::uint32_t attributes) {
                made_[name] = {kind, attributes};
                return new TestFolderItem(parent, name, std::move(id), attributes);
            });
    }

    std::shared_ptr<RecordingDesktop> desktop_;
    // Keyed by the child's name, so a second node of the same name overwrites the first one's
    // entry.
    std::map<QString, std::pair<DesktopChildKind, std::uint32_t>> made_;
};

QStringList sorted(QStringList names) {
    names.sort();
    return names;
}

} // namespace

TEST_F(TreeRootTest, ShowsTheKindsOfTheDesktopButNoFilesOrCompressedFolders) {
    make_folders({"Archive.zip", "TOOLS.CAB", "Projects"});
    std::ofstream(desktop() + "/notes.txt") << "x";
    CPhysicalTreeRootCtl *root = insert_root();
    EXPECT_EQ(root->GetShowFlags(), 0x7FFFC3FFu);
    EXPECT_EQ(root->GetEnumFlags(), 0xE0u);
    root->Expand();
    // Every listed id was asked once with the mask of the Desktop's children.
    std::vector<ItemIdList> listed;
    desktop_->inner->EnumObjects(0xE0, listed);
    // Only calls with exactly this mask are counted, so questions asked with another mask do not
    // disturb the comparison.
    EXPECT_EQ(std::count(desktop_->masks.begin(), desktop_->masks.end(), 0xA0020070u),
              std::ptrdiff_t(listed.size()));

    const QStringList names = child_names(root);
    EXPECT_EQ(sorted(names), sorted({"Computer", "Documents", "Network", "Projects", "Trash"}));
    EXPECT_EQ(made_.at("Computer").first, DesktopChildKind::Computer);
    EXPECT_EQ(made_.at("Network").first, DesktopChildKind::Network);
    EXPECT_EQ(made_.at("Trash").first, DesktopChildKind::Recycle);
    EXPECT_EQ(made_.at("Trash").second & 0x60000022u, 0x60000022u);
    EXPECT_EQ(made_.at("Documents").first, DesktopChildKind::DesktopFolder);
    EXPECT_EQ(made_.at("Projects").first, DesktopChildKind::DesktopFolder);
    // The value combines four bits, and the test is that they are not all set. Projects may still
    // carry some of them, while Trash must have all four.
    EXPECT_NE(made_.at("Projects").second & 0x60000022u, 0x60000022u);
}

TEST_F(TreeRootTest, WithoutTheDesktopFoldersFlagOnlyTheThreeKindsRemain) {
    make_folders({"Projects"});
    CPhysicalTreeRootCtl *root = insert_root();
    root->RemoveShowFlags(SHOW_DESKTOP_FOLDERS);
    // The flags before were 0x7FFFC3FF; the difference is 0x10000, so that one bit is gone and the
    // others are untouched.
    EXPECT_EQ(root->GetShowFlags(), 0x7FFEC3FFu);
    root->Expand();
    EXPECT_EQ(sorted(child_names(root)), sorted({"Computer", "Network", "Trash"}));
}

TEST_F(TreeRootTest, AKindNobodyRegisteredMakesNoNode) {
    // A null maker takes back what SetUp registered for this kind. The other kinds keep theirs,
    // which the check for Computer confirms.
    SetDesktopChildMaker(DesktopChildKind::Network, nullptr);
    CPhysicalTreeRootCtl *root = insert_root();
    root->Expand();
    EXPECT_FALSE(child_names(root).contains("Network"));
    EXPECT_TRUE(child_names(root).contains("Computer"));
}

TEST_F(TreeRootTest, ANeverExpandedRootOnlyExpands) {
    make_folders({"Projects"});
    CPhysicalTreeRootCtl *root = insert_root();
    // With no earlier listing to compare against, the refresh acts as the first expansion and
    // Projects is listed once.
    root->RefreshChildren();
    EXPECT_TRUE(root->IsExpanded());
    EXPECT_TRUE(root->WasExpandedOnce());
    EXPECT_EQ(child_names(root).count("Projects"), 1);
}

TEST_F(TreeRootTest, RefreshDropsDuplicatesAndGoneFoldersAndSortsNewOnes) {
    make_folders({"Cherry", "Apple", "Projects"});
    desktop_->listedTwice = "Projects";
    CPhysicalTreeRootCtl *root = insert_root();
    // Without their own flags the computer and the network are folders of the desktop; the
    // trash is not.
    root->RemoveShowFlags(SHOW_COMPUTER | SHOW_NETWORK | SHOW_RECYCLE);
    root->Expand();
    EXPECT_EQ(made_.at("Computer").first, DesktopChildKind::DesktopFolder);
    EXPECT_EQ(made_.count("Trash"), 0u);
    // The first listing made two nodes of one folder.
    EXPECT_EQ(child_names(root).count("Projects"), 2);

    // Cherry leaves and Banana arrives between two listings. The desktop still lists Projects
    // twice at the refresh, yet one node of it remains, and Banana ends up between Apple and
    // Projects instead of at the end.
    std::filesystem::remove(desktop() + "/Cherry");
    make_folders({"Banana"});
    root->RefreshChildren();
    EXPECT_EQ(child_names(root),
              (QStringList{"Documents", "Computer", "Network", "Apple", "Banana", "Projects"}));
}

TEST_F(TreeRootTest, RefreshWithNothingLeftTakesTheButtonAway) {
    make_folders({"Only"});
    CPhysicalTreeRootCtl *root = insert_root(SFGAO_HASSUBFOLDER);
    // Taking the folders' flag away and adding it back leaves it set, while the other three kinds
    // stay off.
    root->RemoveShowFlags(SHOW_COMPUTER | SHOW_NETWORK | SHOW_RECYCLE | SHOW_DESKTOP_FOLDERS);
    root->AddShowFlags(SHOW_DESKTOP_FOLDERS);
    SetDesktopChildMaker(DesktopChildKind::DesktopFolder,
                         [](CTreeCtlData *parent, const QString &name, ItemIdListPtr id,
                            std::uint32_t attributes) -> CPhysicalTreeCtlItem * {
                             // Returning null makes no node for this child. Documents, Computer
                             // and Network are turned away here, so the root can really run out of
                             // children.
                             if (name != "Only" && name != "Back") return nullptr;
                             return new TestFolderItem(parent, name, std::move(id), attributes);
                         });
    root->Expand();
    ASSERT_EQ(child_names(root), QStringList{"Only"});
    EXPECT_TRUE(control_->HasChildrenButton(root->GetTreeItem()));

    std::filesystem::remove(desktop() + "/Only");
    root->RefreshChildren();
    EXPECT_TRUE(child_names(root).isEmpty());
    EXPECT_FALSE(control_->HasChildrenButton(root->GetTreeItem()));
    // The button and the attribute bit change together: both go when the last child goes, and both
    // return once Back is listed.
    EXPECT_EQ(root->Attributes() & SFGAO_HASSUBFOLDER, 0u);

    make_folders({"Back"});
    root->RefreshChildren();
    EXPECT_EQ(child_names(root), QStringList{"Back"});
    EXPECT_TRUE(control_->HasChildrenButton(root->GetTreeItem()));
    EXPECT_EQ(root->Attributes() & SFGAO_HASSUBFOLDER, SFGAO_HASSUBFOLDER);
}

TEST_F(TreeRootTest, TheDesktopDirectoryIsTheNodesFolder) {
    EXPECT_EQ(CPhysicalTreeRootCtl::GetDesktopDirectoryPath(), desktop());
}
