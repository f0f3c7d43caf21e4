#include "builtins/profile/drive_list.h"

#include <QStorageInfo>

#include <algorithm>
#include <cctype>
#include <fstream>

namespace {

bool one_of(const std::string &word, std::initializer_list<const char *> words) {
    return std::any_of(words.begin(), words.end(), [&](const char *w) { return word == w; });
}

// The whole disk of a partition's device: "/dev/sdb1" gives "sdb", "/dev/nvme0n1p2" gives
// "nvme0n1".
std::string disk_of_device(const std::string &device) {
    if (device.rfind("/dev/", 0) != 0) return {};
    std::string name = device.substr(5);
    if (name.find('/') != std::string::npos) return {};
    std::string disk = name;
    while (!disk.empty() && std::isdigit(static_cast<unsigned char>(disk.back())))
        disk.pop_back();
    if (disk.size() > 1 && disk.back() == 'p' &&
        std::isdigit(static_cast<unsigned char>(disk[disk.size() - 2])))
        disk.pop_back();
    return disk.empty() ? name : disk;
}

bool is_removable_device(const std::string &device) {
    const std::string disk = disk_of_device(device);
    if (disk.empty()) return false;
    std::ifstream flag("/sys/block/" + disk + "/removable");
    char c = 0;
    return flag.get(c) && c == '1';
}

} // namespace

int DriveTypeOf(const std::string &file_system, bool removable) {
    if (one_of(file_system, {"nfs", "nfs4", "cifs", "smb3", "smbfs", "fuse.sshfs", "sshfs", "9p",
                             "afs", "ceph", "glusterfs", "davfs", "fuse.davfs2"}))
        return DRIVE_REMOTE;
    if (one_of(file_system, {"iso9660", "udf"})) return DRIVE_CDROM;
    if (one_of(file_system, {"tmpfs", "ramfs"})) return DRIVE_RAMDISK;
    if (file_system.empty() ||
        one_of(file_system, {"proc",     "sysfs",       "devpts",          "devtmpfs",   "cgroup",
                             "cgroup2",  "securityfs",  "pstore",          "bpf",        "debugfs",
                             "tracefs",  "mqueue",      "hugetlbfs",       "configfs",   "fusectl",
                             "autofs",   "binfmt_misc", "efivarfs",        "rpc_pipefs", "nsfs",
                             "squashfs", "selinuxfs",   "fuse.gvfsd-fuse", "fuse.portal"}))
        return DRIVE_UNKNOWN;
    return removable ? DRIVE_REMOVABLE : DRIVE_FIXED;
}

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
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes()) {
        const std::string device = volume.device().toStdString();
        const int type =
            DriveTypeOf(volume.fileSystemType().toStdString(), is_removable_device(device));
        if (type == DRIVE_UNKNOWN) continue;
        drives.push_back({volume.rootPath().toStdString(), volume.name().toStdString(), type});
    }
    std::sort(drives.begin(), drives.end(),
              [](const DriveRecord &a, const DriveRecord &b) { return a.root < b.root; });
    return drives;
}
