/*
 * Checks how a mount table turns into drives, network computers and shares, and how the Desktop
 * orders its folders. Tests that need their own mounts hand SetMountTable a callable, then look at
 * the result through shell_drives, DriveOfPath or folders bound step by step from the Desktop. The
 * table is asked again on later calls, so a test can change the mounts midway. ShellHome resets
 * the table around each test.
 */
#include "platform/shell/tests/shell_fixture.h"

#include "platform/shell/shell_drives.h"

#include "platform/shell/shell_folder.h"

#include <algorithm>
#include <map>
#include <vector>

namespace {

std::vector<MountEntry> machine_mounts() {
    // The values are the mount point, the file system type, the label and a flag; the network test
    // adds the mounted source as a fifth.
    return {{"/", "ext4", "", false},
            {"/proc", "proc", "", false},
            {"/sys", "sysfs", "", false},
            {"/media/u/MYDISC", "iso9660", "MYDISC", true},
            {"/net/share", "nfs4", "", false},
            {"/mnt/smb", "cifs", "", false},
            {"/mnt/ssh", "fuse.sshfs", "", false},
            {"/run/user/1000", "tmpfs", "", false},
            {"/media/u/STICK", "vfat", "STICK", true}};
}

} // namespace

class ShellDrives : public ShellHome {};

TEST_F(ShellDrives, EachMountOfAKnownKindIsADriveOfItsType) {
    SetMountTable(machine_mounts);
    std::map<std::string, int> types;
    for (const ShellDrive &drive : shell_drives())
        types[drive.root] = drive.type;
    // Nine mounts give seven drives: proc and sysfs yield none. The map sorts by root, so this
    // says nothing of the order shell_drives() returns.
    EXPECT_EQ(types, (std::map<std::string, int>{{"/", DRIVE_FIXED},
                                                 {"/media/u/MYDISC", DRIVE_CDROM},
                                                 {"/media/u/STICK", DRIVE_REMOVABLE},
                                                 {"/mnt/smb", DRIVE_REMOTE},
                                                 {"/mnt/ssh", DRIVE_REMOTE},
                                                 {"/net/share", DRIVE_REMOTE},
                                                 {"/run/user/1000", DRIVE_RAMDISK}}));
    // The map above hides the order, so the root drive's first place is checked apart.
    EXPECT_EQ(shell_drives().front().root, "/");
}

TEST_F(ShellDrives, ComputerListsTheDrivesByRootAndLabel) {
    SetMountTable([] {
        return std::vector<MountEntry>{{"/", "ext4", "", false},
                                       {"/proc", "proc", "", false},
                                       {"/media/u/MYDISC", "iso9660", "MYDISC", true}};
    });
    auto desktop = ShellDesktopFolder();
    ItemIdList computer;
    ASSERT_EQ(desktop->ParseDisplayName(COMPUTER_PARSING_NAME, computer), S_OK);
    std::shared_ptr<ShellFolder> drives;
    ASSERT_EQ(desktop->BindToObject(computer, drives), S_OK);
    // These ids are one level deep and relative to Computer, so they are handed back to drives,
    // not to the Desktop.
    std::vector<ItemIdList> ids;
    ASSERT_EQ(drives->EnumObjects(SHCONTF_FOLDERS | SHCONTF_NONFOLDERS, ids), S_OK);
    std::vector<std::string> roots, shown;
    for (const ItemIdList &id : ids) {
        QString parsing, name;
        drives->GetDisplayNameOf(id, SHGDN_FORPARSING, parsing);
        drives->GetDisplayNameOf(id, SHGDN_NORMAL, name);
        roots.push_back(parsing.toStdString());
        shown.push_back(name.toStdString());
        // The word goes in as the bits asked for and comes back as the bits that hold, so an
        // unchanged value means the drive has both.
        std::uint32_t attributes = SFGAO_FOLDER | SFGAO_FILESYSTEM;
        EXPECT_EQ(drives->GetAttributesOf(id, attributes), S_OK);
        EXPECT_EQ(attributes, SFGAO_FOLDER | SFGAO_FILESYSTEM);
    }
    EXPECT_EQ(roots, (std::vector<std::string>{"/", "/media/u/MYDISC"}));
    // The root mount has no label and shows as "File System"; the disc shows its label, while its
    // parsing name stays the mount point.
    EXPECT_EQ(shown, (std::vector<std::string>{"File System", "MYDISC"}));
}

TEST_F(ShellDrives, AnIndexStaysWithItsDrive) {
    std::vector<MountEntry> mounts = {{"/", "ext4", "", false}, {"/srv", "xfs", "", false}};
    // Captured by reference, so the push_back below reaches the next shell_drives() call. The
    // table must not be read after this body ends, when mounts is gone.
    SetMountTable([&] { return mounts; });
    const std::vector<ShellDrive> before = shell_drives();
    mounts.push_back({"/a-new-disk", "ext4", "", true});
    const std::vector<ShellDrive> after = shell_drives();
    // Drives come sorted by root: "/", "/a-new-disk", "/srv". The new disk therefore takes the
    // position /srv had, but not its index.
    ASSERT_EQ(after.size(), 3u);
    EXPECT_EQ(after[0].root, "/");
    EXPECT_EQ(after[0].index, before[0].index);
    EXPECT_EQ(after[2].index, before[1].index); // /srv sorts after the new disk now
    // The new drive must get an index neither older drive holds, or something that remembers a
    // drive by index would land on another one.
    EXPECT_NE(after[1].index, before[0].index);
    EXPECT_NE(after[1].index, before[1].index);
}

TEST_F(ShellDrives, APathBelongsToTheLongestMountHoldingIt) {
    SetMountTable(machine_mounts);
    struct Case {
        const char *path;
        const char *root;
    };
    // A mount holds a path only at a whole component: "/media/u/MYDISCX/a" starts with the disc's
    // root as text, yet goes to "/". "/proc/self" goes there too, since proc is mounted but is no
    // drive.
    const Case cases[] = {{"/media/u/MYDISC/a.jpg", "/media/u/MYDISC"},
                          {"/media/u/MYDISC", "/media/u/MYDISC"},
                          {"/media/u/MYDISCX/a", "/"},
                          {"/proc/self", "/"},
                          {"/", "/"}};
    for (const Case &c : cases) {
        ShellDrive drive;
        ASSERT_TRUE(DriveOfPath(c.path, drive)) << c.path;
        EXPECT_EQ(drive.root, c.root) << c.path;
    }
    ShellDrive drive;
    // A relative path belongs to no drive, even with "/" mounted.
    EXPECT_FALSE(DriveOfPath("relative/path", drive));
}

TEST_F(ShellDrives, ARemoteSourceNamesItsComputerAndShare) {
    struct Case {
        const char *source, *host, *share;
        bool named;
    };
    // Two spellings name a computer: "//host/share" and "host:path" with an optional "user@" that
    // is dropped. The share is the path's last component, so "/export/photos" gives "photos"; a
    // bare "/" stays "/". A device path or "//" without a host names none.
    for (const Case &c :
         {Case{"//nas/photos", "nas", "photos", true}, Case{"//nas/photos/", "nas", "photos", true},
          Case{"nas:/export/photos", "nas", "photos", true},
          Case{"user@box:/home/u", "box", "u", true}, Case{"box:/", "box", "/", true},
          Case{"/dev/sda1", "", "", false}, Case{"//", "", "", false}}) {
        std::string host, share;
        EXPECT_EQ(RemoteSourceParts(c.source, host, share), c.named) << c.source;
        // The outputs are compared only on success; what they hold after a refusal is left open.
        if (c.named) {
            EXPECT_EQ(host, c.host) << c.source;
            EXPECT_EQ(share, c.share) << c.source;
        }
    }
}

TEST_F(ShellDrives, TheNetworkHoldsOneComputerPerHostWithItsMountedShares) {
    // The mount points are real folders in the test's home; only the table says they are remote,
    // so no network is needed.
    make_folder("p/inside");
    make_folder("q");
    const std::string p = path("p"), q = path("q"), r = path("r");
    make_folder("r");
    SetMountTable([=] {
        return std::vector<MountEntry>{{"/", "ext4", "", false},
                                       {p, "cifs", "", false, "//nas/photos"},
                                       {q, "nfs4", "", false, "nas:/export/music"},
                                       {r, "fuse.sshfs", "", false, "me@box:/srv"}};
    });
    std::shared_ptr<ShellFolder> desktop = ShellDesktopFolder(), network, nas, photos;
    ItemIdList network_id;
    ASSERT_EQ(desktop->ParseDisplayName(QString::fromLatin1(NETWORK_PARSING_NAME), network_id),
              S_OK);
    ASSERT_EQ(desktop->BindToObject(network_id, network), S_OK);
    std::vector<ItemIdList> hosts;
    ASSERT_EQ(network->EnumObjects(SHCONTF_FOLDERS, hosts), S_OK);
    std::vector<QString> names;
    for (const ItemIdList &id : hosts) {
        QString name;
        network->GetDisplayNameOf(id, SHGDN_FORPARSING | SHGDN_INFOLDER, name);
        names.push_back(name);
    }
    // Two mounts from nas, one cifs and one nfs4, make a single computer. The order follows the
    // table and is not alphabetical.
    EXPECT_EQ(names, (std::vector<QString>{"nas", "box"}));
    QString full;
    // Without SHGDN_INFOLDER the parsing name carries the leading slashes; with it, as above, it
    // is the bare host.
    network->GetDisplayNameOf(hosts[0], SHGDN_FORPARSING, full);
    EXPECT_EQ(full, "//nas");

    ASSERT_EQ(network->BindToObject(hosts[0], nas), S_OK);
    std::vector<ItemIdList> shares;
    ASSERT_EQ(nas->EnumObjects(SHCONTF_FOLDERS, shares), S_OK);
    ASSERT_EQ(shares.size(), 2u);
    QString shown, mounted;
    nas->GetDisplayNameOf(shares[0], SHGDN_NORMAL, shown);
    nas->GetDisplayNameOf(shares[0], SHGDN_FORPARSING, mounted);
    EXPECT_EQ(shown, "photos");
    // The share's parsing name is the local mount point, not "//nas/photos", so it can be opened
    // as an ordinary path.
    EXPECT_EQ(mounted.toStdString(), p);
    std::uint32_t attributes = SFGAO_FOLDER | SFGAO_FILESYSTEM | SFGAO_HASSUBFOLDER;
    ASSERT_EQ(nas->GetAttributesOf(shares[0], attributes), S_OK);
    // SFGAO_HASSUBFOLDER holds because p contains inside/.
    EXPECT_EQ(attributes, SFGAO_FOLDER | SFGAO_FILESYSTEM | SFGAO_HASSUBFOLDER);
    // A share's folders are the file system's, with real paths.
    ASSERT_EQ(nas->BindToObject(shares[0], photos), S_OK);
    std::vector<ItemIdList> inside;
    ASSERT_EQ(photos->EnumObjects(SHCONTF_FOLDERS, inside), S_OK);
    ASSERT_EQ(inside.size(), 1u);
    QString inner;
    photos->GetDisplayNameOf(inside[0], SHGDN_FORPARSING, inner);
    EXPECT_EQ(inner.toStdString(), p + "/inside");
    // A network path parses to the same place; a computer or share keeps its name.
    ItemIdList parsed;
    ASSERT_EQ(network->ParseDisplayName(QStringLiteral("//nas/photos/inside"), parsed), S_OK);
    // The levels are counted from Network: the computer, the share and the folder inside it.
    EXPECT_EQ(parsed.depth(), 3u);
    // No mount in the table comes from "other", so the path is not found; parsing does not make up
    // a computer.
    EXPECT_EQ(network->ParseDisplayName(QStringLiteral("//other/x"), parsed),
              HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND));
    EXPECT_EQ(network->SetNameOf(hosts[0], QStringLiteral("x"), SHGDN_NORMAL, nullptr), E_FAIL);
    EXPECT_EQ(nas->SetNameOf(shares[0], QStringLiteral("x"), SHGDN_NORMAL, nullptr), E_FAIL);
}

TEST_F(ShellDrives, TheDesktopOrdersItsOwnFoldersFirstInTheirOrder) {
    // With a Desktop folder in the home, its entries are what stands on the Desktop beside the
    // namespace folders.
    make_folder("Desktop/Aardvark");
    std::shared_ptr<ShellFolder> desktop = ShellDesktopFolder();
    std::vector<ItemIdList> ids;
    ASSERT_EQ(desktop->EnumObjects(SHCONTF_FOLDERS, ids), S_OK);
    // Sorting goes through CompareIDs because the enumeration order alone would not show that the
    // comparison ranks these folders.
    std::sort(ids.begin(), ids.end(), [&](const ItemIdList &a, const ItemIdList &b) {
        return CompareIdsOrder(desktop->CompareIDs(0, a, b)) < 0;
    });
    std::vector<QString> names;
    for (const ItemIdList &id : ids) {
        QString name;
        desktop->GetDisplayNameOf(id, SHGDN_NORMAL, name);
        names.push_back(name);
    }
    // By name Aardvark would come first; the four namespace folders go ahead of it and keep a
    // fixed order that is not alphabetical.
    EXPECT_EQ(names,
              (std::vector<QString>{"Documents", "Computer", "Network", "Trash", "Aardvark"}));
}
