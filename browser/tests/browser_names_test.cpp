// Browser item names: the parts of a path, bare names made absolute, shortcuts and the empty name.
#include "browser/items/browser_names.h"

#include "testing/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

// The folder comes without its trailing slash, and of several dots the last one counts:
// "archive.tar.gz" gives "gz". The root path "/" has neither file nor folder name. With false as
// second argument the path itself is kept unchanged.
TEST(BrowserNames, PartsOfAPath) {
    const struct {
        const char *path, *extension, *file, *folder;
    } cases[] = {
        {"/Photos/beach.JPG", "JPG", "beach.JPG", "/Photos"},
        {"/my.dir/README", "dir/README", "README", "/my.dir"},
        {"report", "", "report", ""},
        {"/", "", "", ""},
        {"archive.tar.gz", "gz", "archive.tar.gz", ""},
    };
    for (const auto &c : cases) {
        const CBrowserFileName name(c.path, false);
        EXPECT_EQ(name.GetExtension(), c.extension) << c.path;
        EXPECT_EQ(name.GetFileName(), c.file) << c.path;
        EXPECT_EQ(name.GetFolderName(), c.folder) << c.path;
        EXPECT_EQ(name.GetFullName(), c.path);
        EXPECT_EQ(name.GetFilePath(), c.path);
    }
    // Joining the four parts lets one comparison show that each of them is empty.
    const CBrowserEmptyName empty;
    EXPECT_EQ(empty.GetExtension() + empty.GetFileName() + empty.GetFolderName() +
                  empty.GetFilePath(),
              "");
}

TEST(BrowserNames, BareNamesOfTheCurrentFolderAndShortcuts) {
    testing_support::TempFolder folder;
    std::ofstream(folder.file("report")) << "r";
    std::ofstream(folder.file("target.jpg")) << "t";
    fs::create_symlink(folder.file("target.jpg"), folder.file("link.jpg"));
    // Creating a symlink does not need its target to exist, so this makes a shortcut that leads
    // nowhere. Resolving it below gives back its own path.
    fs::create_symlink(folder.file("gone.jpg"), folder.file("broken.jpg"));
    const fs::path before = fs::current_path();
    // The current folder belongs to the whole process, so it is changed just while the two names
    // are constructed and put back before any check. The full path must therefore be fixed at
    // construction. "absent" names no file there and stays bare.
    fs::current_path(folder.path());
    const CBrowserFileName report("report", true);
    const CBrowserFileName missing("absent", true);
    fs::current_path(before);
    EXPECT_EQ(report.GetFullName(), folder.file("report"));
    EXPECT_EQ(report.GetFolderName(), folder.path().string());
    EXPECT_EQ(missing.GetFullName(), "absent");
    EXPECT_EQ(CBrowserFileName(folder.file("link.jpg"), false).GetResolvedName(0),
              folder.file("target.jpg"));
    EXPECT_EQ(CBrowserFileName(folder.file("broken.jpg"), false).GetResolvedName(1),
              folder.file("broken.jpg"));
    EXPECT_EQ(CBrowserFileName(folder.file("target.jpg"), false).GetResolvedName(0),
              folder.file("target.jpg"));
}
