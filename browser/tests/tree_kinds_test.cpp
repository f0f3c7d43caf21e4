/*
 * Checks the folder tree's node kinds end to end: drives, folders, discs, trashes, network
 * computers and desktop folders. The fixture hands the shell a callback that returns its own list
 * of mounts, so a test changes what is mounted by editing that list and then refreshing or
 * expanding a node. Nodes are reached by their text from the Desktop node downwards, and each step
 * expands the parent first, because children exist only after that. Drags land in a list of the
 * fixture instead of starting, and requests to watch a drive arrive as posted messages, so they
 * are seen only after the message loop is pumped.
 */
#include "browser/document/browser_settings.h"
#include "browser/tree/desktop_items.h"
#include "browser/tree/local_items.h"
#include "browser/tree/network_items.h"
#include "browser/tree/system_icons.h"
#include "browser/tree/tree_kinds.h"
#include "platform/base/movable_memory.h"
#include "platform/gui/message_ids.h"
#include "platform/gui/message_loop.h"
#include "platform/gui/window.h"
#include "platform/gui/window_handles.h"
#include "platform/shell/fake_shell_folder.h"
#include "platform/shell/shell_drives.h"
#include "tree_fixture.h"

#include <QTest>
#include <QWidget>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <utility>

namespace {

// The tree's kinds over a mount table the test holds: the root file system, a fixed drive, a
// stick, a share of "nas", a disc and a RAM disk, each a folder of the test's home.
class KindsTest : public TreeTest {
protected:
    // The base fixture goes first, since the folders and mounts below are built under the home it
    // provides. The kinds are registered before a test can insert the Desktop node.
    void SetUp() override {
        TreeTest::SetUp();
        RegisterFolderTreeKinds();
        for (const char *folder : {"fixed", "usb", "nas", "media/u/MYDISC", "ram", "Documents"})
            std::filesystem::create_directories(home() + "/" + folder);
        // Mount order differs from display order on purpose: the tree sorts drives by text. A
        // removable stick with a label shows that label, while the entries without one show their
        // folder's name, and "/" shows as "File System".
        mounts_ = {{"/", "ext4", "", false},
                   {home() + "/fixed", "ext4", "", false},
                   {home() + "/usb", "vfat", "STICK", true},
                   {home() + "/nas", "cifs", "", false, "//nas/photos"},
                   {home() + "/media/u/MYDISC", "iso9660", "MYDISC", true},
                   {home() + "/ram", "tmpfs", "", false}};
        // The callback reads the list anew at every call, so a later push or erase counts from the
        // next query on without setting the table again.
        SetMountTable([this] { return mounts_; });
        // Recording the path and the allowed effects stands in for a real drag, which would wait
        // for mouse input.
        SetTreeDragStarter([this](const QString &path, std::uint32_t effects) {
            drags_.emplace_back(path, effects);
        });
        // Kept for the comparison at the end of the test.
        ASSERT_NE(getcwd(cwd_, sizeof cwd_), nullptr);
    }
    void TearDown() override {
        // Nothing here ever changes the process's current directory.
        char now[4096] = {};
        EXPECT_NE(getcwd(now, sizeof now), nullptr);
        EXPECT_STREQ(now, cwd_);
        // The starter captures this fixture, so it is cleared before the fixture goes away.
        SetTreeDragStarter({});
        TreeTest::TearDown();
    }

    // The child of that text, the parent expanded first.
    CTreeCtlData *open(CTreeCtlData *parent, const QString &text) {
        // A null parent gives null back, so calls can be nested and one check on the final result
        // covers the whole chain.
        if (!parent) return nullptr;
        parent->Expand();
        for (CTreeCtlData *child = parent->GetFirstChild(); child; child = child->GetNextSibling())
            if (child->GetName() == text) return child;
        return nullptr;
    }
    // The Desktop node, inserted once.
    CPhysicalTreeRootCtl *root() {
        // Later calls return the same node; a second insertion would put a second Desktop into the
        // tree.
        if (!root_) root_ = insert_root();
        return root_;
    }
    // The Computer node, expanded.
    CTreeCtlData *computer() {
        // Looking the node up expands only the Desktop, so Computer itself needs its own expansion
        // for its drives to appear.
        CTreeCtlData *node = open(root(), QStringLiteral("Computer"));
        if (node) node->Expand();
        return node;
    }
    CTreeCtlData *fixed_drive() { return open(computer(), QStringLiteral("fixed")); }
    // Gives the number the shell assigned to the drive mounted at that root, or -1 when no current
    // drive has it. A mount must therefore be in the list when this is asked.
    int index_of(const std::string &root) const {
        for (const ShellDrive &drive : shell_drives())
            if (drive.root == root) return drive.index;
        return -1;
    }

    CPhysicalTreeRootCtl *root_ = nullptr;
    std::vector<MountEntry> mounts_;
    std::vector<std::pair<QString, std::uint32_t>> drags_;
    char cwd_[4096] = {};
};

// The message the frame receives when a drive asks to be watched.
std::vector<std::pair<std::string, int>> watched;

// The receiver owns the memory block that comes in wparam: it locks it, copies the root out,
// unlocks and frees it. The drive's index travels in lparam. Other messages go to the default
// handling.
LResult frame_proc(WindowHandle window, MessageId message, WParam wparam, LParam lparam) {
    if (message != WM_BROWSER_WATCH_DRIVE) return DefWindowProc(window, message, wparam, lparam);
    const auto block = MemHandle(wparam);
    const char *text = static_cast<const char *>(mem_lock_for_reading(block));
    // The length is bounded by the block's size, so text that fills the block without a terminator
    // is not read past its end; a failed lock records an empty root.
    watched.emplace_back(text ? std::string(text, strnlen(text, mem_size(block))) : "",
                         int(lparam));
    mem_unlock(block);
    mem_free(block);
    return 0;
}

} // namespace

// The expected order ignores case: "File System", "fixed", "MYDISC", "nas", "ram", "STICK". The
// disc's text also carries its mount path.
TEST_F(KindsTest, ComputerShowsEachDriveKindThatItsFlagsAllow) {
    CTreeCtlData *node = computer();
    ASSERT_NE(node, nullptr);
    EXPECT_TRUE(dynamic_cast<CPhysicalLocalRootCtl *>(node));
    EXPECT_EQ(child_names(node),
              (QStringList{"File System", "fixed",
                           "MYDISC (" + QString::fromStdString(home()) + "/media/u/MYDISC)", "nas",
                           "ram", "STICK"}));
    // The disc is taken by position, third in the list just checked.
    CTreeCtlData *disc = node->GetFirstChild()->GetNextSibling()->GetNextSibling();
    EXPECT_TRUE(dynamic_cast<CCDRomTreeCtlItem *>(disc));
    auto *stick = dynamic_cast<CDriveTreeCtlItem *>(open(node, QStringLiteral("STICK")));
    ASSERT_NE(stick, nullptr);
    EXPECT_TRUE(stick->IsRemovable());
    EXPECT_FALSE(stick->CanRename());
    // The path is the mount's folder, not the label that the node shows.
    EXPECT_EQ(stick->GetPath(TREE_PATH_SEPARATOR, 0).toStdString(), home() + "/usb");
}

// Flags are set before Computer is first expanded, so its first fill already follows them. Without
// the disc flag the disc's node is gone while the other drives stay.
TEST_F(KindsTest, ShowFlagsDecideDiscsPrintersAndControlPanel) {
    // This mount is a real folder with the name of a cabinet archive, and the expected list below
    // has no node for it.
    mounts_.push_back({home() + "/Setup.Cab", "ext4", "", false});
    std::filesystem::create_directories(home() + "/Setup.Cab");
    CPhysicalTreeRootCtl *root = this->root();
    // Printers and Control Panel exist only when the shell has them; it has neither.
    root->AddShowFlags(SHOW_PRINTERS | SHOW_CONTROL_PANEL);
    root->RemoveShowFlags(SHOW_CDROM_DRIVES);
    CTreeCtlData *node = computer();
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(child_names(node), (QStringList{"File System", "fixed", "nas", "ram", "STICK"}));
}

// The folders are made out of order and in mixed case. Comparing bytes would give A1, B1, C1, a2,
// b2, c3; the shell's order gives A1, a2, B1, b2, C1, c3.
TEST_F(KindsTest, AFolderFillsInTheShellsOrderNamesWithoutCase) {
    for (const char *name : {"b2", "A1", "c3", "B1", "a2", "C1/inner"})
        std::filesystem::create_directories(home() + "/fixed/Sorted/" + name);
    auto *drive = dynamic_cast<CDriveTreeCtlItem *>(fixed_drive());
    ASSERT_NE(drive, nullptr);
    drive->Expand();
    CTreeCtlData *sorted = drive->FindChildByName(QStringLiteral("Sorted"));
    ASSERT_NE(sorted, nullptr);
    sorted->Expand();
    EXPECT_EQ(child_names(sorted), (QStringList{"A1", "a2", "B1", "b2", "C1", "c3"}));
    // Each node in the tree, with its own item and button.
    for (CTreeCtlData *child = sorted->GetFirstChild(); child; child = child->GetNextSibling()) {
        ASSERT_NE(child->GetTreeItem(), nullptr);
        EXPECT_EQ(child->GetTreeItem()->parent(), sorted->GetTreeItem());
        // The link runs both ways: the node knows its item, and the item's data leads back to that
        // same node.
        EXPECT_EQ(TreeControl::Data(child->GetTreeItem()), child);
        // Only C1 was given a sub-folder, so it alone reports children.
        EXPECT_EQ(child->HasChildren(), child->GetName() == QStringLiteral("C1"));
    }
}

// A folder's children as the tree shows them: whether a child holds sub-folders (its button)
// and its own icon are asked when its row is first painted or the button asked about; a child
// without a description file takes its parent's, a link to a folder is no child.
TEST_F(KindsTest, AFolderShowsEachChildsButtonAndOwnIcon) {
    const std::string kinds = home() + "/fixed/Kinds";
    for (const char *folder : {"plain", "parent/inner", "files", "described/inner"})
        std::filesystem::create_directories(kinds + "/" + folder);
    // A plain file must not earn the folder a button; only sub-folders count.
    std::ofstream(kinds + "/files/note.txt") << "x";
    // The parent's description names icon 3 and the one in "described" names icon 5, so an
    // inherited icon can be told from an own one.
    std::ofstream(kinds + "/tsDir.ini") << "[Icon]\nResource=3\n";
    std::ofstream(kinds + "/described/tsDir.ini") << "[Icon]\nResource=5\n";
    // The link points to a folder with content, so its absence from the children below comes from
    // being a link.
    std::filesystem::create_directory_symlink(kinds + "/parent", kinds + "/link");
    ASSERT_TRUE(InitSystemImageLists());
    control_->SetImageList(GetSystemImageList());
    widget_.resize(320, 600);
    widget_.show();
    // Rows are painted only in a window that is on screen, and painting is what settles the
    // buttons here.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget_));
    CTreeCtlData *folder = open(fixed_drive(), QStringLiteral("Kinds"));
    ASSERT_NE(folder, nullptr);
    folder->Expand();
    ASSERT_EQ(child_names(folder), (QStringList{"described", "files", "parent", "plain"}));
    // One expected row: the child's name, whether it has a button, and its icon counted from the
    // end of the spare system icons. "described" with 5 must show the image SystemIconSpareEnd() +
    // 5, "files" with the inherited 3 the image SystemIconSpareEnd() + 3.
    struct Case {
        const char *name;
        bool button;
        int ownIcon;
    };
    const Case cases[] = {
        {"described", true, 5}, {"files", false, 3}, {"parent", true, 3}, {"plain", false, 3}};
    // Uses the found node unchecked, so the name must already be known to exist; the checks on the
    // child names before each use see to that.
    const auto child = [folder](const char *name) {
        return folder->FindChildByName(QString::fromLatin1(name))->GetTreeItem();
    };
    // Painted rows show their buttons without being asked.
    widget_.scrollToItem(folder->GetTreeItem(), QAbstractItemView::PositionAtTop);
    // Grabbing renders the widget at once. The indicator policy is read straight after it, before
    // any HasChildrenButton call, because such a call would settle the button by itself and hide a
    // paint that did not.
    widget_.grab();
    for (const Case &c : cases)
        EXPECT_EQ(child(c.name)->childIndicatorPolicy() == QTreeWidgetItem::ShowIndicator, c.button)
            << c.name;
    for (const Case &c : cases) {
        EXPECT_EQ(control_->HasChildrenButton(child(c.name)), c.button) << c.name;
        EXPECT_EQ(control_->Image(child(c.name)), SystemIconSpareEnd() + c.ownIcon) << c.name;
    }
    // A child that a refresh brings, asked before any paint, answers the same.
    widget_.hide();
    // With the widget hidden no paint can come between the refresh and the question, so the answer
    // has to be worked out on demand. The new folder has no description file and takes icon 3 from
    // its parent.
    std::filesystem::create_directories(kinds + "/later/inner");
    folder->RefreshChildren();
    ASSERT_NE(folder->FindChildByName(QStringLiteral("later")), nullptr);
    EXPECT_TRUE(control_->HasChildrenButton(child("later")));
    EXPECT_EQ(control_->Image(child("later")), SystemIconSpareEnd() + 3);
    FreeSystemImageLists();
}

// Starting from A and B, the disk loses B and gains C while the tree gains a second A. After one
// refresh the tree shows A, B, C: the twin is dropped, the new folder is added, and B keeps its
// node although its folder is gone.
TEST_F(KindsTest, AFolderRefreshKeepsAGoneFolderAndDropsADuplicate) {
    std::filesystem::create_directories(home() + "/fixed/A");
    std::filesystem::create_directories(home() + "/fixed/B");
    auto *drive = dynamic_cast<CDriveTreeCtlItem *>(fixed_drive());
    ASSERT_NE(drive, nullptr);
    drive->Expand();
    ASSERT_EQ(child_names(drive), (QStringList{"A", "B"}));
    std::filesystem::remove(home() + "/fixed/B");
    // A second node for A's folder.
    ItemIdList a_id;
    ASSERT_EQ(drive->GetShellInfo()->ParseDisplayName(QStringLiteral("A"), a_id), S_OK);
    // The twin gets its own copy of the id list and hangs under the same drive, so it names the
    // same folder as the existing A. Once inserted, it belongs to the tree.
    auto *twin = new CPhysicalLocalCtlItem(drive, QStringLiteral("A"),
                                           std::make_unique<ItemIdList>(a_id), SFGAO_FOLDER);
    ASSERT_TRUE(twin->InsertIntoTree(twin));
    std::filesystem::create_directories(home() + "/fixed/C");
    drive->RefreshChildren();
    EXPECT_EQ(child_names(drive), (QStringList{"A", "B", "C"}));
}

// Unlike a folder, which keeps the node of a vanished sub-folder on refresh, Computer drops the
// node of a mount that went away.
TEST_F(KindsTest, ComputerFollowsMountsThatGoAndCome) {
    CTreeCtlData *node = computer();
    ASSERT_NE(node, nullptr);
    ASSERT_TRUE(child_names(node).contains("nas"));
    std::erase_if(mounts_, [&](const MountEntry &m) { return m.root == home() + "/nas"; });
    std::filesystem::create_directories(home() + "/late");
    mounts_.push_back({home() + "/late", "nfs4", "", false, "box:/late"});
    node->RefreshChildren();
    EXPECT_FALSE(child_names(node).contains("nas"));
    EXPECT_TRUE(child_names(node).contains("late"));
}

// One call for the changed drive does two things: it refreshes that drive's children, and it adds
// nodes for drives that were not there before, even though the index names another drive.
TEST_F(KindsTest, ADriveChangeRefreshesThatDriveAndAddsNewOnes) {
    auto *node = dynamic_cast<CPhysicalLocalRootCtl *>(computer());
    ASSERT_NE(node, nullptr);
    CTreeCtlData *drive = open(node, QStringLiteral("fixed"));
    ASSERT_NE(drive, nullptr);
    drive->Expand();
    EXPECT_TRUE(child_names(drive).isEmpty());
    std::filesystem::create_directories(home() + "/fixed/New");
    std::filesystem::create_directories(home() + "/stick2");
    mounts_.push_back({home() + "/stick2", "vfat", "TWO", true});
    node->OnDriveChanged(index_of(home() + "/fixed"), false);
    EXPECT_EQ(child_names(drive), (QStringList{"New"}));
    EXPECT_TRUE(child_names(node).contains("TWO"));
    // The index is fetched while the stick is still mounted; after the entry is removed the lookup
    // would find no such root and return -1.
    const int stick = index_of(home() + "/stick2");
    mounts_.pop_back();
    // True reports that the drive is gone, and its node leaves the tree.
    node->OnDriveChanged(stick, true);
    EXPECT_FALSE(child_names(node).contains("TWO"));
}

// A change must not fill a node the user never opened, since the first expansion reads the drives
// anyway.
TEST_F(KindsTest, ANeverExpandedComputerIgnoresDriveChanges) {
    root()->Expand();
    // Computer is the second child under the Desktop, after Documents. It is taken from the
    // control directly because the computer() helper would expand it and spoil the case.
    auto *node = dynamic_cast<CPhysicalLocalRootCtl *>(
        TreeControl::Data(control_->NextSibling(control_->FirstChild(root()->GetTreeItem()))));
    ASSERT_NE(node, nullptr);
    node->OnDriveChanged(index_of("/"), false);
    EXPECT_EQ(node->GetTreeItem()->childCount(), 0);
    EXPECT_FALSE(node->WasExpandedOnce());
}

// Expanding Computer makes its drives post their roots to the frame, and pumping delivers them to
// the window procedure above.
TEST_F(KindsTest, ADriveAsksTheFrameToWatchItsRoot) {
    QWidget frame;
    const WindowHandle handle = attach_window(&frame, WINDOW_CLASS);
    SetWindowProc(handle, frame_proc);
    theBrowserApp().m_browserWindow = &frame;
    // The list is shared by the whole program run, so entries from earlier use are cleared.
    watched.clear();
    // This root has 301 characters, too many for the block, so its drive sends no request: seven
    // mounts give six messages.
    mounts_.push_back({"/" + std::string(300, 'x'), "ext4", "LONG", false});
    computer();
    pump_pending_messages();
    // The frame lives on this test's stack, so the application must forget it before the test
    // returns.
    theBrowserApp().m_browserWindow = nullptr;
    // Every drive but the one whose root does not fit the frame's block.
    EXPECT_EQ(watched.size(), 6u);
    EXPECT_NE(std::find(watched.begin(), watched.end(),
                        std::make_pair(home() + "/fixed", index_of(home() + "/fixed"))),
              watched.end());
}

// A posted block belongs to its message until the window procedure takes it. If the window dies
// first, pumping the queue has to release the block, or it would leak.
TEST_F(KindsTest, ADriveBlockGoesWithAFrameThatDiedBeforeItCame) {
    auto *frame = new QWidget;
    attach_window(frame, WINDOW_CLASS);
    theBrowserApp().m_browserWindow = frame;
    const std::size_t before = mem_live_blocks();
    computer();
    theBrowserApp().m_browserWindow = nullptr;
    // One block for each of the six mounts is waiting, which also shows that the messages are
    // posted and not handled at once.
    EXPECT_EQ(mem_live_blocks(), before + 6);
    // The handles are dropped before the widget is deleted, so the queued messages find no window
    // when they are pumped.
    forget_handles(frame);
    delete frame;
    pump_pending_messages();
    EXPECT_EQ(mem_live_blocks(), before);
}

// A successful rename changes the folder on disk, the item's text and the node's parsing name
// together; a refused one changes none of them.
TEST_F(KindsTest, RenamingAFolderKeepsItsCaseAndNeverReplaces) {
    for (const char *folder : {"Old", "Taken", "Photos.ZIP", "Keep"})
        std::filesystem::create_directories(home() + "/fixed/" + folder);
    std::ofstream(home() + "/fixed/file.txt") << "x";
    CTreeCtlData *drive = fixed_drive();
    ASSERT_NE(drive, nullptr);
    drive->Expand();
    // Photos.ZIP is a folder and file.txt a plain file, and neither becomes a node.
    EXPECT_EQ(child_names(drive), (QStringList{"Keep", "Old", "Taken"}));
    CTreeCtlData *old_node = open(drive, QStringLiteral("Old"));
    ASSERT_NE(old_node, nullptr);
    EXPECT_TRUE(old_node->CanRename());
    old_node->Rename(QStringLiteral("NewName"));
    EXPECT_TRUE(std::filesystem::is_directory(home() + "/fixed/NewName"));
    EXPECT_FALSE(std::filesystem::exists(home() + "/fixed/Old"));
    EXPECT_EQ(control_->Text(old_node->GetTreeItem()), "NewName");
    // The node's id must follow the rename; with the old id it would still lead to a folder that
    // no longer exists.
    EXPECT_EQ(old_node->GetDisplayName(SHGDN_FORPARSING).toStdString(), home() + "/fixed/NewName");

    CTreeCtlData *keep = open(drive, QStringLiteral("Keep"));
    ASSERT_NE(keep, nullptr);
    // The refused names are one already in use, an empty one, one with a path separator and one
    // that means the parent folder. The last two would move the folder rather than rename it.
    for (const QString &bad :
         {QStringLiteral("Taken"), QString(), QStringLiteral("a/b"), QStringLiteral("..")}) {
        keep->Rename(bad);
        EXPECT_EQ(control_->Text(keep->GetTreeItem()), "Keep") << bad.toStdString();
        EXPECT_TRUE(std::filesystem::is_directory(home() + "/fixed/Keep"));
    }
    EXPECT_TRUE(std::filesystem::is_directory(home() + "/fixed/Taken"));
}

// The text is the label, one space and the mount path in brackets. Trailing blanks of the label
// are cut, so "MYDISC " reads like "MYDISC", and an empty label leaves the text starting with the
// space.
TEST_F(KindsTest, ADiscShowsItsLabelAndMountPath) {
    struct Case {
        const char *label, *root, *text;
    };
    for (const Case &c : {Case{"MYDISC", "/media/u/MYDISC", "MYDISC (/media/u/MYDISC)"},
                          Case{"MYDISC ", "/media/u/MYDISC", "MYDISC (/media/u/MYDISC)"},
                          Case{"", "/media/u/x", " (/media/u/x)"}})
        EXPECT_EQ(DiscNodeText(QString::fromLatin1(c.label), QString::fromLatin1(c.root)), c.text);
    // An optical drive without a disc has no mount and no node; the disc's mount brings one.
    std::erase_if(mounts_, [](const MountEntry &m) { return m.fileSystem == "iso9660"; });
    CTreeCtlData *node = computer();
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(child_names(node).filter(QStringLiteral("MYDISC")).size(), 0);
    // The disc comes back without a label this time, so the refreshed node is looked up by a text
    // that starts with a space.
    mounts_.push_back({home() + "/media/u/MYDISC", "iso9660", "", true});
    node->RefreshChildren();
    EXPECT_TRUE(
        child_names(node).contains(" (" + QString::fromStdString(home()) + "/media/u/MYDISC)"));
}

// Covers the Desktop's trash and a drive's own trash folder. Both use the same kind, which shows
// no button and ignores a rename.
TEST_F(KindsTest, TrashesHaveNoChildrenAndKeepTheirNames) {
    CPhysicalTreeRootCtl *root = this->root();
    CTreeCtlData *trash = open(root, QStringLiteral("Trash"));
    ASSERT_NE(trash, nullptr);
    EXPECT_TRUE(dynamic_cast<CRecycleTreeCtlItem *>(trash));
    EXPECT_FALSE(control_->HasChildrenButton(trash->GetTreeItem()));
    EXPECT_EQ(trash->GetPath(TREE_PATH_SEPARATOR, 0), "Trash");
    trash->Rename(QStringLiteral("Bin"));
    EXPECT_EQ(control_->Text(trash->GetTreeItem()), "Trash");
    // A drive's own trash folder is its trash.
    const std::string own = home() + "/fixed/" + OwnTrashFolderName().toStdString();
    // The trash folder holds a real sub-folder, so the missing button comes from the node's kind
    // and not from an empty folder.
    std::filesystem::create_directories(own + "/files");
    std::filesystem::create_directories(home() + "/fixed/Work");
    CTreeCtlData *drive = open(open(root, QStringLiteral("Computer")), QStringLiteral("fixed"));
    CTreeCtlData *drive_trash = open(drive, OwnTrashFolderName());
    ASSERT_NE(drive_trash, nullptr);
    EXPECT_TRUE(dynamic_cast<CRecycleTreeCtlItem *>(drive_trash));
    EXPECT_EQ(drive_trash->GetDisplayName(0).toStdString(), own);
    EXPECT_FALSE(control_->HasChildrenButton(drive_trash->GetTreeItem()));
    // An ordinary folder beside the trash still gets the ordinary kind.
    EXPECT_TRUE(dynamic_cast<CPhysicalLocalCtlItem *>(open(drive, QStringLiteral("Work"))));
}

// Computers are derived from the sources of the mounts: "//nas/photos" gives computer "nas" with
// share "photos", and "other:/data" gives "other". The source "//FTP.x/pub" gives no computer.
TEST_F(KindsTest, TheNetworkShowsTheComputersOfMountedShares) {
    std::filesystem::create_directories(home() + "/nas/Album/Inner");
    std::filesystem::create_directories(home() + "/ftp");
    std::filesystem::create_directories(home() + "/other");
    mounts_.push_back({home() + "/ftp", "cifs", "", false, "//FTP.x/pub"});
    mounts_.push_back({home() + "/other", "nfs", "", false, "other:/data"});
    CTreeCtlData *network = open(root(), QStringLiteral("Network"));
    ASSERT_NE(network, nullptr);
    EXPECT_TRUE(dynamic_cast<CPhysicalRemoteRootCtl *>(network));
    network->Expand();
    EXPECT_EQ(child_names(network), (QStringList{"nas", "other"}));
    CTreeCtlData *nas = open(network, QStringLiteral("nas"));
    EXPECT_EQ(nas->GetDisplayName(0), "//nas");
    CTreeCtlData *share = open(nas, QStringLiteral("photos"));
    ASSERT_NE(share, nullptr);
    // A share leads to the local folder where it is mounted, so the nodes below it work on
    // ordinary paths.
    EXPECT_EQ(share->GetPath(TREE_PATH_SEPARATOR, 0).toStdString(), home() + "/nas");
    CTreeCtlData *album = open(share, QStringLiteral("Album"));
    ASSERT_NE(album, nullptr);
    EXPECT_TRUE(dynamic_cast<CPhysicalRemoteCtlItem *>(album));
    // Dragging the share starts nothing, so the single recorded drag is the album's. A network
    // folder offers copy and move but no link.
    share->BeginDrag();
    album->BeginDrag();
    ASSERT_EQ(drags_.size(), 1u);
    EXPECT_EQ(drags_[0].first.toStdString(), home() + "/nas/Album");
    EXPECT_EQ(drags_[0].second, DROPEFFECT_COPY | DROPEFFECT_MOVE);
    // An empty name is ignored; the real one after it renames the folder inside the mount.
    album->Rename(QString());
    EXPECT_EQ(control_->Text(album->GetTreeItem()), "Album");
    album->Rename(QStringLiteral("Holiday"));
    EXPECT_TRUE(std::filesystem::is_directory(home() + "/nas/Holiday"));
    EXPECT_EQ(control_->Text(album->GetTreeItem()), "Holiday");
}

// Opening a computer can be slow on a real network, so a search must expand only the one that the
// path belongs to.
TEST_F(KindsTest, FindingANetworkPathOpensOnlyTheComputerItLiesOn) {
    std::filesystem::create_directories(home() + "/nas/Album/Inner");
    std::filesystem::create_directories(home() + "/other");
    mounts_.push_back({home() + "/other", "nfs", "", false, "other:/data"});
    CTreeCtlData *network = open(root(), QStringLiteral("Network"));
    ASSERT_NE(network, nullptr);
    network->Expand();
    CTreeCtlData *other = open(network, QStringLiteral("other"));
    ASSERT_NE(other, nullptr);
    // Both spellings name the same folder, once by its mount path and once by its network source,
    // and both must end at the same name.
    for (const QString &path : {QString::fromStdString(home() + "/nas/Album/Inner"),
                                QStringLiteral("//nas/photos/Album/Inner")}) {
        CTreeCtlData *found = network->FindItemByPath(path);
        ASSERT_NE(found, nullptr) << path.toStdString();
        EXPECT_EQ(found->GetName(), "Inner");
    }
    EXPECT_FALSE(other->WasExpandedOnce());
    // A computer that is not in the tree gives null, and the others are not opened to look for it.
    EXPECT_EQ(network->FindItemByPath(QStringLiteral("//nobody/x")), nullptr);
    EXPECT_FALSE(other->WasExpandedOnce());
}

// Two kinds of node are built over the same fake folder, so any difference in their children comes
// from the kind alone: the desktop folder leaves out the link, the special folder keeps it.
TEST_F(KindsTest, DesktopFoldersLeaveOutLinksAndSpecialFoldersKeepThem) {
    auto inner = std::make_shared<FakeShellFolder>();
    const auto empty = std::make_shared<FakeShellFolder>();
    inner->items = {{"Linked", SFGAO_FOLDER | SFGAO_LINK, {}, empty},
                    {"Plain", SFGAO_FOLDER, {}, empty}};
    auto desktop = std::make_shared<FakeShellFolder>();
    desktop->items = {{"Place", SFGAO_FOLDER | SFGAO_HASSUBFOLDER, {}, inner}};
    SetShellDesktopFolder(desktop);
    CPhysicalTreeRootCtl *root = this->root();
    // This node is given the rename attribute and must still refuse, which shows that the kind
    // decides and not the shell's flag.
    auto *folder = new CPhysicalDesktopCtlItem(root, QStringLiteral("Place"),
                                               std::make_unique<ItemIdList>(desktop->IdOf("Place")),
                                               SFGAO_FOLDER | SFGAO_HASSUBFOLDER | SFGAO_CANRENAME);
    ASSERT_TRUE(folder->InsertIntoTree(folder));
    auto *special = new CPhysicalSpecialCtlItem(
        root, QStringLiteral("Special"), std::make_unique<ItemIdList>(desktop->IdOf("Place")),
        SFGAO_FOLDER | SFGAO_HASSUBFOLDER);
    ASSERT_TRUE(special->InsertIntoTree(special));
    folder->Expand();
    special->Expand();
    EXPECT_EQ(child_names(folder), (QStringList{"Plain"}));
    EXPECT_EQ(child_names(special), (QStringList{"Linked", "Plain"}));
    // Neither renames nor deletes; only the desktop folder drags.
    for (CTreeCtlData *item :
         {static_cast<CTreeCtlData *>(folder), static_cast<CTreeCtlData *>(special)}) {
        EXPECT_FALSE(item->CanRename());
        item->Rename(QStringLiteral("Other"));
        item->DeleteFromDisk();
        item->BeginDrag();
    }
    EXPECT_EQ(control_->Text(folder->GetTreeItem()), "Place");
    EXPECT_EQ(control_->Text(special->GetTreeItem()), "Special");
    // Both nodes were asked to drag, and the one entry offers link besides copy and move.
    ASSERT_EQ(drags_.size(), 1u);
    EXPECT_EQ(drags_[0].second, DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK);
    // The fake records the calls made to it. No entry may begin with "SetNameOf", so the refused
    // renames did not even reach the shell.
    for (const std::string &call : desktop->calls)
        EXPECT_EQ(call.rfind("SetNameOf", 0), std::string::npos) << call;
}

// Checks the tree as drawn: the order of the nodes, the icon chosen for each kind, and the pixels
// of a picture of the widget.
TEST_F(KindsTest, TheTreeOfTheMountTableAsTheUserSeesIt) {
    std::filesystem::create_directories(home() + "/Documents/Letters");
    ASSERT_TRUE(InitSystemImageLists());
    control_->SetImageList(GetSystemImageList());
    CPhysicalTreeRootCtl *top = root();
    top->Expand();
    CTreeCtlData *documents = open(top, QStringLiteral("Documents"));
    ASSERT_NE(documents, nullptr);
    documents->Expand();
    CTreeCtlData *node = computer();
    ASSERT_NE(node, nullptr);
    widget_.resize(320, 330);
    widget_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget_));

    EXPECT_EQ(child_names(top), (QStringList{"Documents", "Computer", "Network", "Trash"}));
    EXPECT_EQ(child_names(documents), (QStringList{"Letters"}));
    const QString disc = "MYDISC (" + QString::fromStdString(home()) + "/media/u/MYDISC)";
    EXPECT_EQ(child_names(node),
              (QStringList{"File System", "fixed", disc, "nas", "ram", "STICK"}));
    CTreeCtlData *root_drive = open(node, QStringLiteral("File System"));
    CTreeCtlData *disc_drive = open(node, disc);
    ASSERT_NE(root_drive, nullptr);
    ASSERT_NE(disc_drive, nullptr);
    EXPECT_EQ(control_->Image(root_drive->GetTreeItem()),
              ShellIconIndex(QStringLiteral("drive-harddisk")));
    EXPECT_EQ(control_->Image(disc_drive->GetTreeItem()),
              ShellIconIndex(QStringLiteral("drive-optical")));
    EXPECT_EQ(control_->Image(open(top, QStringLiteral("Trash"))->GetTreeItem()),
              ShellIconIndex(QStringLiteral("user-trash")));

    const QImage shot = widget_.grab().toImage();
    // When this variable names a folder, the picture is saved there for a person to look at; the
    // checks do not depend on it.
    if (const char *keep = std::getenv("TESSARY_KEEP_PICTURES"))
        shot.save(QString::fromLocal8Bit(keep) + "/folder_tree_kinds.png");
    // Each row's icon is drawn, and rows go down in the tree's order.
    int last_top = -1;
    // The items are listed from top to bottom as they should appear, and each row must start lower
    // than the one before. Starting from -1 lets the first row sit at 0.
    for (CTreeCtlData *item :
         {static_cast<CTreeCtlData *>(top), documents, node, root_drive, disc_drive,
          open(top, QStringLiteral("Network")), open(top, QStringLiteral("Trash"))}) {
        const QRect row = widget_.visualItemRect(item->GetTreeItem());
        ASSERT_TRUE(row.isValid()) << item->GetName().toStdString();
        EXPECT_GT(row.top(), last_top) << item->GetName().toStdString();
        last_top = row.top();
        // Row rectangles are relative to the viewport while the picture shows the whole widget, so
        // the rectangle is shifted by the viewport's position. The cut is the first 16 pixels of
        // the row.
        const QImage icon = shot.copy(
            QRect(row.left(), row.top(), 16, row.height()).translated(widget_.viewport()->pos()));
        bool drawn = false;
        // One pixel that differs from the top left corner is enough to show that something was
        // drawn; a blank area has a single colour. The search stops at the first difference.
        for (int y = 0; y < icon.height() && !drawn; ++y)
            for (int x = 0; x < icon.width() && !drawn; ++x)
                drawn = icon.pixel(x, y) != icon.pixel(0, 0);
        EXPECT_TRUE(drawn) << item->GetName().toStdString();
    }
    // The control was given the system image list, so it goes before that list is freed.
    control_.reset();
    FreeSystemImageLists();
}
