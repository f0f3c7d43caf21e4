// The drives of the machine as lines of a script's drive list: each drive of the shell
// namespace (a mount point) with its root, type and label.
#pragma once

#include "platform/shell/shell_drives.h"

#include <string>
#include <vector>

struct DriveRecord {
    std::string root;  // the mount path
    std::string label; // the volume's name, maybe empty
    int type = DRIVE_UNKNOWN;
};

// "Removable", "Fixed", "Remote", "CD-ROM" or "RAM"; empty for an unknown type.
const char *DriveTypeName(int type);
// One line of a drive list: "drive" gives the root, "type" its type name, "label" its
// volume name; every other character stands as it is.
std::string ExpandDriveFormat(const std::string &format, const DriveRecord &drive);

// The mounted volumes of known type, sorted by mount path, so the root file system comes
// first.
std::vector<DriveRecord> MountedDrives();
