// The drives of the machine as its mounted volumes: each mount point is a drive whose root
// is the mount path, typed from its file system and whether its device is removable.
#pragma once

#include <string>
#include <vector>

// The drive type codes; unknown drives (pseudo file systems) are left out of every list.
enum DriveType {
    DRIVE_UNKNOWN = 0,
    DRIVE_REMOVABLE = 2,
    DRIVE_FIXED = 3,
    DRIVE_REMOTE = 4,
    DRIVE_CDROM = 5,
    DRIVE_RAMDISK = 6
};

struct DriveRecord {
    std::string root;  // the mount path
    std::string label; // the volume's name, maybe empty
    int type = DRIVE_UNKNOWN;
};

// The type of a mounted file system; `removable` when its block device says so.
int DriveTypeOf(const std::string &file_system, bool removable);
// "Removable", "Fixed", "Remote", "CD-ROM" or "RAM"; empty for an unknown type.
const char *DriveTypeName(int type);
// One line of a drive list: "drive" gives the root, "type" its type name, "label" its
// volume name; every other character stands as it is.
std::string ExpandDriveFormat(const std::string &format, const DriveRecord &drive);

// The mounted volumes of known type, sorted by mount path, so the root file system comes
// first.
std::vector<DriveRecord> MountedDrives();
