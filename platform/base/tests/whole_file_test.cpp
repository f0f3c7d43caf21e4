// The whole-file writer: the target is replaced whole or left as it was, links lead to their
// final target, hard links and modes are kept, and nothing of a write stays behind.
#include "platform/base/whole_file.h"
#include "testing/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

class WholeFile : public ::testing::Test {
protected:
    // Puts the path into the failure message, since one test reads several files.
    std::string read(const std::string &path) {
        std::string bytes;
        EXPECT_TRUE(read_file_whole(path, bytes)) << path;
        return bytes;
    }
    // Only the names the test made: no temporary is left beside them.
    int entries() { return int(std::distance(fs::directory_iterator(temp.path()), {})); }
    testing_support::TempFolder temp{"whole-file-test"};
};

TEST_F(WholeFile, ReplacesOrCreatesTheFileAndLeavesNoTemporary) {
    const std::string file = temp.file("page.txt");
    ASSERT_TRUE(write_file_whole(file, "first"));
    // The explicit length of 3 keeps the zero byte; built from the literal alone, the string would
    // end after "a".
    ASSERT_TRUE(write_file_whole(file, std::string("a\0b", 3)));
    EXPECT_EQ(read(file), std::string("a\0b", 3));
    // Empty content is a valid write: it leaves an empty file, not a missing one.
    EXPECT_TRUE(write_file_whole(file, ""));
    EXPECT_EQ(read(file), "");
    EXPECT_EQ(entries(), 1);
    // Missing parent folders are not created, and the failed attempt leaves nothing in the test
    // folder either.
    EXPECT_FALSE(write_file_whole(temp.file("no/such/folder/page.txt"), "x"));
    EXPECT_EQ(entries(), 1);
}

TEST_F(WholeFile, FollowsLinksToTheirTargetAndRefusesALoop) {
    const std::string target = temp.file("target.txt"), link = temp.file("link.txt");
    ASSERT_TRUE(write_file_whole(target, "old"));
    // Two links in a row, both with relative targets: these count from the folder of the link, not
    // from the current folder of the process.
    fs::create_symlink("link2.txt", link);
    fs::create_symlink("target.txt", temp.file("link2.txt"));
    ASSERT_TRUE(write_file_whole(link, "new"));
    // Replacing the name that was passed in would have turned the link into a plain file.
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(read(target), "new");

    // A dangling link makes its target.
    fs::create_symlink("made.txt", temp.file("dangling.txt"));
    ASSERT_TRUE(write_file_whole(temp.file("dangling.txt"), "made"));
    EXPECT_EQ(read(temp.file("made.txt")), "made");

    fs::create_symlink("loop-b", temp.file("loop-a"));
    fs::create_symlink("loop-a", temp.file("loop-b"));
    // The links name each other, so following them never reaches a file; the writer gives up after
    // its hop limit and touches nothing.
    EXPECT_FALSE(write_file_whole(temp.file("loop-a"), "x"));
    EXPECT_TRUE(fs::is_symlink(temp.file("loop-a")));
}

TEST_F(WholeFile, KeepsHardLinksAndModes) {
    const std::string first = temp.file("first.txt"), second = temp.file("second.txt");
    ASSERT_TRUE(write_file_whole(first, "old"));
    fs::create_hard_link(first, second);
    // Both names stand for one file. Renaming a new file over "first.txt" would leave "second.txt"
    // with the old bytes, so this case has to be written in place.
    ASSERT_TRUE(write_file_whole(first, "both"));
    EXPECT_EQ(read(second), "both");
    EXPECT_EQ(fs::hard_link_count(first), 2u);

    const std::string kept = temp.file("kept.txt");
    ASSERT_TRUE(write_file_whole(kept, "old"));
    // This is 0640. A new file under the common umask 022 would get 0644, so the check shows that
    // the mode was carried over.
    const fs::perms mode = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
    fs::permissions(kept, mode);
    ASSERT_TRUE(write_file_whole(kept, "new"));
    // The mask limits the comparison to the permission bits for owner, group and others.
    EXPECT_EQ(fs::status(kept).permissions() & fs::perms::all, mode);
}

} // namespace
