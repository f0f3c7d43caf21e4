/*
 * Checks listing, changing, creating, renaming and removing folders against a real FTP server
 * whose root is a local folder. Each test prepares or inspects that root directly on disk, so the
 * engine's answers are compared with the file system and not with themselves. Names with blanks
 * and quotes run through all the tests, since they are easily cut or misread in commands and
 * replies.
 */
#include "engine_fixture.h"

#include <map>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Collects the last listing by name, because the server's order is not part of the test. Entries
// that GetDirEntry refuses are left out and a repeated name keeps its last entry, so the map can
// be smaller than GetDirInfoCount.
std::map<std::string, CUT_DIRINFOTag> listing(CUT_FTPClient &engine) {
    std::map<std::string, CUT_DIRINFOTag> entries;
    for (int i = 0; i < engine.GetDirInfoCount(); ++i) {
        CUT_DIRINFOTag entry{};
        if (engine.GetDirEntry(i, &entry) == ftp_result::ok) entries[entry.fileName] = entry;
    }
    return entries;
}

} // namespace

TEST(Folders, ListingGivesNamesSizesAndKinds) {
    FtpServer server;
    ASSERT_TRUE(server.start_pyftpd());
    write_file(server.root + "/a b.txt", std::string(1234, 'x'));
    ASSERT_EQ(::mkdir((server.root + "/sub dir").c_str(), 0755), 0);
    // The link's text is relative, so it resolves inside the root. Its entry must be named "link",
    // without the arrow and target that a Unix listing appends.
    ASSERT_EQ(::symlink("a b.txt", (server.root + "/link").c_str()), 0);
    CUT_FTPClient engine;
    ASSERT_EQ(log_in(engine, server), ftp_result::ok);
    engine.SetPassiveTransfer(1);
    ASSERT_EQ(engine.GetDirInfo(nullptr), ftp_result::ok);
    auto entries = listing(engine);
    ASSERT_EQ(entries.size(), 3u);
    // Checked before the lookups because operator[] on a map would insert a zeroed entry for a
    // missing name and hide the cause.
    ASSERT_TRUE(entries.count("a b.txt"));
    EXPECT_EQ(entries["a b.txt"].fileSize, 1234);
    EXPECT_EQ(entries["a b.txt"].isDir, dir_entry_file);
    ASSERT_TRUE(entries.count("sub dir"));
    // A folder is tested as neither file nor link, which leaves its exact value open.
    EXPECT_NE(entries["sub dir"].isDir, dir_entry_file);
    EXPECT_NE(entries["sub dir"].isDir, dir_entry_link);
    ASSERT_TRUE(entries.count("link"));
    EXPECT_EQ(entries["link"].isDir, dir_entry_link);
    // Entries of this year carry a time and no year.
    EXPECT_EQ(entries["a b.txt"].year, 0);
    EXPECT_GE(entries["a b.txt"].month, 1);

    CUT_DIRINFOTag entry{};
    // Three entries have the indexes 0 to 2, so 3 is the first one past the end.
    EXPECT_EQ(engine.GetDirEntry(3, &entry), ftp_result::general_error);
    EXPECT_EQ(engine.GetDirEntry(-1, &entry), ftp_result::general_error);
    // The filter goes with the listing command.
    ASSERT_EQ(engine.GetDirInfo("a b.txt"), ftp_result::ok);
    ASSERT_EQ(engine.GetDirInfoCount(), 1);
    ASSERT_EQ(engine.GetDirEntry(0, &entry), ftp_result::ok);
    EXPECT_STREQ(entry.fileName, "a b.txt");
}

TEST(Folders, CurrentFolderWithBlanksAndQuotes) {
    FtpServer server;
    ASSERT_TRUE(server.start_pyftpd());
    ASSERT_EQ(::mkdir((server.root + "/sub dir").c_str(), 0755), 0);
    ASSERT_EQ(::mkdir((server.root + "/a\"b").c_str(), 0755), 0);
    CUT_FTPClient engine;
    ASSERT_EQ(log_in(engine, server), ftp_result::ok);
    char folder[256];
    ASSERT_EQ(engine.ChDir("/sub dir"), ftp_result::ok);
    ASSERT_EQ(engine.GetCurDir(folder, sizeof folder), ftp_result::ok);
    EXPECT_STREQ(folder, "/sub dir");
    ASSERT_EQ(engine.ChDir("/a\"b"), ftp_result::ok);
    ASSERT_EQ(engine.GetCurDir(folder, sizeof folder), ftp_result::ok);
    // FTP doubles a quote inside the quoted path of the reply, so "/a""b" on the wire has to come
    // back with a single one.
    EXPECT_STREQ(folder, "/a\"b");
    // A buffer too small for the folder gets nothing rather than a cut name.
    char small[4] = "xyz";
    // The folder /a"b needs four characters and a terminator, one byte more than the buffer has.
    // The old "xyz" must not survive either, or a caller could take it for a folder.
    EXPECT_NE(engine.GetCurDir(small, sizeof small), ftp_result::ok);
    EXPECT_STREQ(small, "");
    EXPECT_EQ(engine.ChDir("/missing"), ftp_result::action_not_taken);
}

TEST(Folders, MakeRenameDeleteAndRemove) {
    FtpServer server;
    ASSERT_TRUE(server.start_pyftpd());
    CUT_FTPClient engine;
    ASSERT_EQ(log_in(engine, server), ftp_result::ok);
    ASSERT_EQ(engine.MkDir("new folder"), ftp_result::ok);
    EXPECT_TRUE(file_exists(server.root + "/new folder"));
    // Written straight to disk, so the rename is tested without depending on an upload.
    write_file(server.root + "/new folder/old.txt", "text");
    ASSERT_EQ(engine.ChDir("new folder"), ftp_result::ok);
    ASSERT_EQ(engine.RenameFile("old.txt", "renamed.txt"), ftp_result::ok);
    EXPECT_EQ(read_file(server.root + "/new folder/renamed.txt"), "text");
    EXPECT_EQ(engine.RenameFile("absent.txt", "x.txt"), ftp_result::action_not_taken);
    // Back to the root, since the names below are relative to it and a folder is better not
    // removed from within.
    ASSERT_EQ(engine.ChDir("/"), ftp_result::ok);
    // A folder that still holds a file is not removed.
    EXPECT_EQ(engine.RmDir("new folder"), ftp_result::action_not_taken);
    ASSERT_EQ(engine.DeleteFileA("new folder/renamed.txt"), ftp_result::ok);
    // The second delete of the same file must fail, which shows that the first one really removed
    // it.
    EXPECT_EQ(engine.DeleteFileA("new folder/renamed.txt"), ftp_result::action_not_taken);
    ASSERT_EQ(engine.RmDir("new folder"), ftp_result::ok);
    EXPECT_FALSE(file_exists(server.root + "/new folder"));
}
