/*
 * Prepares the home each shell test runs in and puts the shared mount table and Desktop back
 * afterwards, with helpers that make files, parse paths and filter the trash.
 */
#include "platform/shell/tests/shell_fixture.h"

#include "platform/shell/shell_drives.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <utility>

void ShellHome::SetUp() {
    std::filesystem::create_directories(path(".config"));
    std::filesystem::create_directories(path(".local/share"));
    SetMountTable([] { return std::vector<MountEntry>{{"/", "ext4", "", false}}; });
    SetShellDesktopFolder(nullptr);
}

// Runs before folder_ is destroyed, so modes are put right while the tree still exists.
void ShellHome::TearDown() {
    // Drops the test's table, which may refer to locals of a body that has already ended.
    SetMountTable({});
    SetShellDesktopFolder(nullptr);
    // Read-only folders a test made must not stop the removal.
    for (const auto &entry : std::filesystem::recursive_directory_iterator(
             folder_.path(), std::filesystem::directory_options::skip_permission_denied))
        if (entry.is_directory() && !entry.is_symlink()) ::chmod(entry.path().c_str(), 0755);
}

void ShellHome::write(const std::string &relative, const std::string &text) const {
    const std::filesystem::path file = path(relative);
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

void ShellHome::make_folder(const std::string &relative) const {
    std::filesystem::create_directories(path(relative));
}

ItemIdList ShellHome::parse(const std::string &absolute) const {
    ItemIdList id;
    const HRESULT r = ShellDesktopFolder()->ParseDisplayName(QString::fromStdString(absolute), id);
    EXPECT_EQ(r, S_OK) << absolute;
    return id;
}

std::vector<TrashEntry> ShellHome::home_trash() const {
    std::vector<TrashEntry> entries;
    // The compared prefix ends in a slash: with home /tmp/a, an entry under /tmp/ab is left out.
    for (TrashEntry &entry : ReadTrash())
        if (entry.path.compare(0, home().size() + 1, home() + "/") == 0)
            entries.push_back(std::move(entry));
    return entries;
}
