#include "builtins/profile/drive_list.h"

const char *DriveTypeName(int type) {
    switch (type) {
    case DRIVE_REMOVABLE:
        return "Removable";
    case DRIVE_FIXED:
        return "Fixed";
    case DRIVE_REMOTE:
        return "Remote";
    case DRIVE_CDROM:
        return "CD-ROM";
    case DRIVE_RAMDISK:
        return "RAM";
    default:
        return "";
    }
}

std::string ExpandDriveFormat(const std::string &format, const DriveRecord &drive) {
    std::string line;
    for (std::size_t i = 0; i < format.size();) {
        if (format.compare(i, 5, "drive") == 0) {
            line += drive.root;
            i += 5;
        } else if (format.compare(i, 5, "label") == 0) {
            line += drive.label;
            i += 5;
        } else if (format.compare(i, 4, "type") == 0) {
            line += DriveTypeName(drive.type);
            i += 4;
        } else {
            line += format[i++];
        }
    }
    return line;
}

std::vector<DriveRecord> MountedDrives() {
    std::vector<DriveRecord> drives;
    for (const ShellDrive &drive : shell_drives())
        drives.push_back({drive.root, drive.label, drive.type});
    return drives;
}
