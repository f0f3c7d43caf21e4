// Drives: each mount point of a known kind of file system is a drive whose root is the mount
// path, typed from its file system and whether its device is removable, with an index that
// stays the drive's own for the whole process (what the drive messages carry).
#pragma once

#include <functional>
#include <string>
#include <utility>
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
    MountEntry() = default;
    MountEntry(std::string root, std::string fileSystem, std::string label, bool removable,
               std::string source = {}, std::string uuid = {})
        : root(std::move(root)), fileSystem(std::move(fileSystem)), label(std::move(label)),
          removable(removable), source(std::move(source)), uuid(std::move(uuid)) {}

    std::string root;       // the mount path
    std::string fileSystem; // "ext4", "iso9660", ...
    std::string label;      // the volume's name, maybe empty
    bool removable = false; // the block device says so
    std::string source;     // what is mounted: "/dev/sda1", "//nas/photos", "nas:/export"
    std::string uuid;       // the file system's UUID, maybe empty
};

struct ShellDrive {
    std::string root;
    std::string label;
    int type = DRIVE_UNKNOWN;
    int index = 0;
    std::string source;
    std::string uuid;
};

// The type of a mounted file system; `removable` when its block device says so.
int DriveTypeOf(const std::string &file_system, bool removable);

// The drives of known type, sorted by root, so the root file system comes first.
std::vector<ShellDrive> shell_drives();
// The drive whose root is the longest one that holds the absolute path; false when none does.
bool DriveOfPath(const std::string &path, ShellDrive &drive);
// The same among the drives given, for many paths at a time.
bool DriveOfPath(const std::string &path, const std::vector<ShellDrive> &drives, ShellDrive &drive);

// The computer and the share of a remote drive's source: "//nas/photos" (cifs), "nas:/export/
// photos" (nfs) and "user@nas:/photos" (sshfs) give "nas" and "photos"; a share of the host's
// root is "/". False when the source names no host.
bool RemoteSourceParts(const std::string &source, std::string &host, std::string &share);

// Where the mounts come from: the system's mounted volumes, or a table a test gives; an empty
// function brings back the system's.
using MountTable = std::function<std::vector<MountEntry>()>;
void SetMountTable(MountTable table);
