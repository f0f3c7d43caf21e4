#include "platform/shell/shell_drives.h"

#include <QStorageInfo>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <string>
#include <system_error>
#include <utility>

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

// Device path -> file system UUID, from the links the system keeps of them.
std::map<std::string, std::string> device_uuids() {
    std::map<std::string, std::string> uuids;
    std::error_code error;
    for (const auto &link : std::filesystem::directory_iterator("/dev/disk/by-uuid", error)) {
        const std::filesystem::path device = std::filesystem::canonical(link.path(), error);
        if (!error) uuids[device.string()] = link.path().filename().string();
    }
    return uuids;
}

std::vector<MountEntry> system_mounts() {
    std::vector<MountEntry> mounts;
    const std::map<std::string, std::string> uuids = device_uuids();
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes()) {
        const std::string device = volume.device().toStdString();
        const auto uuid = uuids.find(device);
        mounts.push_back({volume.rootPath().toStdString(), volume.fileSystemType().toStdString(),
                          volume.name().toStdString(), is_removable_device(device), device,
                          uuid == uuids.end() ? std::string() : uuid->second});
    }
    // Inside a chroot the mount table may not list the root itself; every path still lies on
    // the root file system.
    if (std::none_of(mounts.begin(), mounts.end(),
                     [](const MountEntry &m) { return m.root == "/"; }))
        mounts.push_back({"/", "rootfs", {}, false, {}, {}});
    return mounts;
}

std::mutex drives_lock;

MountTable &mount_table() {
    static MountTable table;
    return table;
}

// Each root keeps the index it was first given.
int index_of_root(const std::string &root) {
    static std::map<std::string, int> indices;
    auto [at, added] = indices.emplace(root, int(indices.size()));
    return at->second;
}

bool root_holds(const std::string &root, const std::string &path) {
    if (root == "/") return !path.empty() && path[0] == '/';
    return path.compare(0, root.size(), root) == 0 &&
           (path.size() == root.size() || path[root.size()] == '/');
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

bool RemoteSourceParts(const std::string &source, std::string &host, std::string &share) {
    std::string path;
    if (source.rfind("//", 0) == 0) {
        const std::size_t slash = source.find('/', 2);
        host = source.substr(2, slash == std::string::npos ? std::string::npos : slash - 2);
        path = slash == std::string::npos ? std::string() : source.substr(slash);
    } else {
        const std::size_t colon = source.find(':');
        if (colon == std::string::npos || source.find('/') < colon) return false;
        host = source.substr(0, colon);
        const std::size_t at = host.rfind('@');
        if (at != std::string::npos) host.erase(0, at + 1);
        path = source.substr(colon + 1);
    }
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    const std::size_t last = path.rfind('/');
    share = last == std::string::npos ? path : path.substr(last + 1);
    if (share.empty()) share = "/";
    return !host.empty() && host.find('/') == std::string::npos;
}

void SetMountTable(MountTable table) {
    std::lock_guard<std::mutex> hold(drives_lock);
    mount_table() = std::move(table);
}

std::vector<ShellDrive> shell_drives() {
    std::lock_guard<std::mutex> hold(drives_lock);
    const std::vector<MountEntry> mounts = mount_table() ? mount_table()() : system_mounts();
    std::vector<ShellDrive> drives;
    for (const MountEntry &mount : mounts) {
        const int type = DriveTypeOf(mount.fileSystem, mount.removable);
        if (type == DRIVE_UNKNOWN || mount.root.empty() || mount.root[0] != '/') continue;
        // A path mounted over again shows once, as its last mount.
        auto same = std::find_if(drives.begin(), drives.end(),
                                 [&](const ShellDrive &d) { return d.root == mount.root; });
        if (same != drives.end()) drives.erase(same);
        drives.push_back({mount.root, mount.label, type, 0, mount.source, mount.uuid});
    }
    std::sort(drives.begin(), drives.end(),
              [](const ShellDrive &a, const ShellDrive &b) { return a.root < b.root; });
    for (ShellDrive &drive : drives)
        drive.index = index_of_root(drive.root);
    return drives;
}

bool DriveOfPath(const std::string &path, ShellDrive &drive) {
    return DriveOfPath(path, shell_drives(), drive);
}

bool DriveOfPath(const std::string &path, const std::vector<ShellDrive> &drives,
                 ShellDrive &drive) {
    bool found = false;
    for (const ShellDrive &d : drives) {
        if (!root_holds(d.root, path) || (found && d.root.size() <= drive.root.size())) continue;
        drive = d;
        found = true;
    }
    return found;
}
