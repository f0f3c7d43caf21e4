// Drives: each mount point of a known kind of file system is a drive whose root is the mount
// path, typed from its file system and whether its device is removable, with an index that
// stays the drive's own for the whole process (what the drive messages carry).
#pragma once

#include <functional>
#include <string>
#include <vector>

// The drive type codes; unknown drives (pseudo file systems) are left out of every list.
enum DriveType {
    DRIVE_UNKNOWN = 0,
    DRIVE_NO_ROOT_DIR = 1,
    DRIVE_REMOVABLE = 2,
    DRIVE_FIXED = 3,
    DRIVE_REMOTE = 4,
    DRIVE_CDROM = 5,
    DRIVE_RAMDISK = 6
};

struct MountEntry {
    std::string root;       // the mount path
    std::string fileSystem; // "ext4", "iso9660", ...
    std::string label;      // the volume's name, maybe empty
    bool removable = false; // the block device says so
};

struct ShellDrive {
    std::string root;
    std::string label;
    int type = DRIVE_UNKNOWN;
    int index = 0;
};

// The type of a mounted file system; `removable` when its block device says so.
int DriveTypeOf(const std::string &file_system, bool removable);

// The drives of known type, sorted by root, so the root file system comes first.
std::vector<ShellDrive> shell_drives();
// The drive whose root is the longest one that holds the absolute path; false when none does.
bool DriveOfPath(const std::string &path, ShellDrive &drive);

// Where the mounts come from: the system's mounted volumes, or a table a test gives; an empty
// function brings back the system's.
using MountTable = std::function<std::vector<MountEntry>()>;
void SetMountTable(MountTable table);
