#include "platform/shell/tests/shell_fixture.h"

#include "platform/shell/shell_drives.h"

#include <map>

namespace {

std::vector<MountEntry> machine_mounts() {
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
    EXPECT_EQ(types, (std::map<std::string, int>{{"/", DRIVE_FIXED},
                                                 {"/media/u/MYDISC", DRIVE_CDROM},
                                                 {"/media/u/STICK", DRIVE_REMOVABLE},
                                                 {"/mnt/smb", DRIVE_REMOTE},
                                                 {"/mnt/ssh", DRIVE_REMOTE},
                                                 {"/net/share", DRIVE_REMOTE},
                                                 {"/run/user/1000", DRIVE_RAMDISK}}));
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
    std::vector<ItemIdList> ids;
    ASSERT_EQ(drives->EnumObjects(SHCONTF_FOLDERS | SHCONTF_NONFOLDERS, ids), S_OK);
    std::vector<std::string> roots, shown;
    for (const ItemIdList &id : ids) {
        QString parsing, name;
        drives->GetDisplayNameOf(id, SHGDN_FORPARSING, parsing);
        drives->GetDisplayNameOf(id, SHGDN_NORMAL, name);
        roots.push_back(parsing.toStdString());
        shown.push_back(name.toStdString());
        std::uint32_t attributes = SFGAO_FOLDER | SFGAO_FILESYSTEM;
        EXPECT_EQ(drives->GetAttributesOf(id, attributes), S_OK);
        EXPECT_EQ(attributes, SFGAO_FOLDER | SFGAO_FILESYSTEM);
    }
    EXPECT_EQ(roots, (std::vector<std::string>{"/", "/media/u/MYDISC"}));
    EXPECT_EQ(shown, (std::vector<std::string>{"File System", "MYDISC"}));
}

TEST_F(ShellDrives, AnIndexStaysWithItsDrive) {
    std::vector<MountEntry> mounts = {{"/", "ext4", "", false}, {"/srv", "xfs", "", false}};
    SetMountTable([&] { return mounts; });
    const std::vector<ShellDrive> before = shell_drives();
    mounts.push_back({"/a-new-disk", "ext4", "", true});
    const std::vector<ShellDrive> after = shell_drives();
    ASSERT_EQ(after.size(), 3u);
    EXPECT_EQ(after[0].root, "/");
    EXPECT_EQ(after[0].index, before[0].index);
    EXPECT_EQ(after[2].index, before[1].index); // /srv sorts after the new disk now
    EXPECT_NE(after[1].index, before[0].index);
    EXPECT_NE(after[1].index, before[1].index);
}

TEST_F(ShellDrives, APathBelongsToTheLongestMountHoldingIt) {
    SetMountTable(machine_mounts);
    struct Case {
        const char *path;
        const char *root;
    };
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
    EXPECT_FALSE(DriveOfPath("relative/path", drive));
}
