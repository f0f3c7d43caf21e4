// The server pane against pyftpdlib, vsftpd and the fault server.
#include "engine_fixture.h"
#include "panes_fixture.h"

#include "ftp_library.h"
#include "ftp_strings.h"
#include "pane_hooks.h"
#include "remote_file_list.h"
#include "time_offset.h"

#include "zarnftp/zarn_ftp.h"

#include <QFile>

#include <sys/stat.h>

#include <algorithm>
#include <ctime>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Used as divisors: a time with no remainder lies exactly on a minute, or on midnight UTC for the
// day constant below.
constexpr std::int64_t server_units_per_minute = 60 * filetime_units_per_second;
constexpr std::int64_t server_units_per_day = 86400 * filetime_units_per_second;

// Joins a real FTP server, a server pane and a local pane on one owner window. A test fills the
// server's root folder, starts the server and connects, lists, runs a pane command, then compares
// both disks, the boxes and the server's command log. The engine and its settings are shared by
// the whole process, so they are reset on both sides of each test.
class RemotePane : public PaneTest {
protected:
    void SetUp() override {
        PaneTest::SetUp();
        ftp_library().engine.Close();
        ftp_library().time_offset = 0;
        ftp_library().FilteredListing = true;
    }
    void TearDown() override {
        // Runs while the server member still exists, since members are destroyed after TearDown;
        // the next test then starts without an open connection.
        ftp_library().engine.Close();
        ftp_library().time_offset = 0;
        PaneTest::TearDown();
    }

    // The result of mkdir is ignored because many tests have already made the root to fill it. A
    // failed assertion here ends this helper and not the test that called it.
    void start_pyftpd() {
        ::mkdir(server.root.c_str(), 0755);
        ASSERT_TRUE(server.start_pyftpd("127.0.0.1", {"--log", server.log}));
        connect_as("u", "p");
    }
    // Reads the port from the running process, so a server must have been started first. Zero
    // means connected.
    void connect_as(const char *user, const char *password) {
        ASSERT_EQ(FTP_Connect(0, server.host, user, password, server.process.port(), 30, "none", "",
                              0, "", "", 1),
                  0);
    }
    void list_remote(const QString &where) {
        // Must be set before the listing, which would otherwise be taken for one of a local
        // folder.
        remote.m_bRemote = 1;
        list(remote, where);
    }
    // Gives the log from the first line that starts with the text to the end, or nothing when no
    // line does. This cuts off the commands of the connection and the first listing.
    std::vector<std::string> commands_from(const std::string &first_verb) const {
        std::vector<std::string> logged = server.logged_commands();
        auto start = std::find_if(logged.begin(), logged.end(), [&](const std::string &line) {
            return line.rfind(first_verb, 0) == 0;
        });
        return {start, logged.end()};
    }

    // Declared before the panes, so it is destroyed after them.
    FtpServer server;
    CFtpRemoteFileList remote{&owner.window};
    CFtpFileList local{&owner.window};
};

// The names under the folder, relative, walked without following links.
std::vector<std::string> tree_of(const fs::path &root) {
    std::vector<std::string> names;
    for (const auto &entry : fs::recursive_directory_iterator(root))
        names.push_back(fs::relative(entry.path(), root).string());
    // The order in which a directory is walked is unspecified, so it is sorted to compare with
    // fixed lists.
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

TEST_F(RemotePane, ListsFoldersLinksAndAParentRowOfToday) {
    ::mkdir(server.root.c_str(), 0755);
    fs::create_directory(server.root + "/sub");
    write_file(server.root + "/sub/inner.txt", "x");
    write_file(server.root + "/a.gif", std::string(1234, 'g'));
    fs::create_directory_symlink(server.root + "/sub", server.root + "/link");
    start_pyftpd();
    // Set after connecting and before the listing whose times it shifts.
    ftp_library().time_offset = 3 * 3600 * filetime_units_per_second;
    list_remote("/");
    // The root has no parent, so no ".." row is added; the listing of /sub below does get one.
    EXPECT_EQ(row_of(remote, ".."), -1);
    const FtpFileItem *gif = remote.ItemAt(row_of(remote, "a.gif"));
    ASSERT_TRUE(gif);
    EXPECT_EQ(gif->kind, KIND_IMAGE);
    EXPECT_EQ(gif->sizeText, "      1,234");
    // pyftpdlib lists times in UTC, to the minute; the measured offset is added.
    struct stat info;
    ASSERT_EQ(::stat((server.root + "/a.gif").c_str(), &info), 0);
    // Whole-number division drops the seconds: 125 becomes 2 and then 120.
    std::int64_t listed =
        (info.st_mtime / 60 * 60) * filetime_units_per_second + filetime_unix_epoch;
    EXPECT_EQ(gif->time, listed + ftp_library().time_offset);
    int link_row = row_of(remote, "link");
    ASSERT_NE(link_row, -1);
    EXPECT_EQ(remote.ItemAt(link_row)->kind, KIND_LINK);
    EXPECT_EQ(remote.ItemAt(link_row)->sizeText, "<link>");
    EXPECT_EQ(remote.ItemAt(0)->kind, KIND_LINK); // links sort before folders

    remote.ChangeFolder("/sub");
    ASSERT_GE(remote.RowCount(), 2);
    const FtpFileItem *parent = remote.ItemAt(0);
    EXPECT_EQ(parent->name, "..");
    std::int64_t now = std::time(nullptr);
    // The server sends no time for this row, so it gets today's midnight in UTC. For example
    // 1700000000 leaves 80000 after whole days and becomes 1699920000.
    EXPECT_EQ(parent->time, (now - now % 86400) * filetime_units_per_second + filetime_unix_epoch);
    // The offset of three hours set above would leave a remainder here, so it is not added to the
    // parent row.
    EXPECT_EQ(parent->time % server_units_per_day, 0);
    // Sorting by date must not move the parent row, whatever its own date is.
    remote.SortByColumn(2);
    EXPECT_EQ(remote.ItemAt(0)->name, "..");
    EXPECT_TRUE(remote.m_bListed);
    EXPECT_EQ(remote.m_bBlankTestDone, 0);
}

TEST(ServerEntryTime, MissingPartsComeFromTheClock) {
    std::time_t now = 1700000000; // 2023-11-14 22:13:20 UTC
    struct Case {
        int day, month, year, hour, minute;
        const char *expected; // UTC
    };
    // Day 0 becomes the first of the month, hour 24 becomes hour 0 of the same day, and year 0 is
    // taken from the clock, here 2023.
    const Case cases[] = {
        {0, 3, 2020, 5, 6, "2020-03-01 05:06"},
        {7, 3, 2020, 24, 6, "2020-03-07 00:06"},
        {7, 3, 0, 10, 30, "2023-03-07 10:30"},
    };
    for (const Case &c : cases) {
        CUT_DIRINFOTag entry{};
        entry.day = c.day;
        entry.month = c.month;
        entry.year = c.year;
        entry.hour = c.hour;
        entry.minute = c.minute;
        std::int64_t seconds =
            (entry_filetime(entry, now) - filetime_unix_epoch) / filetime_units_per_second;
        std::time_t when = static_cast<std::time_t>(seconds);
        std::tm parts{};
        ::gmtime_r(&when, &parts);
        char text[32];
        std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &parts);
        EXPECT_STREQ(text, c.expected);
        // The clock stands at 20 seconds past the minute; none of that may leak into the result.
        EXPECT_EQ((entry_filetime(entry, now) % server_units_per_minute), 0);
    }
}

TEST_F(RemotePane, SiteFilesOpenAtTheirWebAddress) {
    // These fields are set by hand because nothing is listed: opening by web address needs no
    // server, and the engine is closed here.
    remote.m_pOwner = &owner;
    remote.m_bRemote = 1;
    remote.m_strSiteUrl = "http://site.test/home";
    remote.m_strSiteFolder = "/www/";
    struct Case {
        const char *folder;
        const char *url;
    };
    // The site folder is matched to the site address and the rest of the path is appended.
    // "/www/img" leaves "img", while "/other" lies outside and climbs one level first. A slash at
    // the end of the folder makes no difference and is not doubled.
    const Case cases[] = {
        {"/www/img", "http://site.test/home/img/a.gif"},
        {"/other", "http://site.test/home/../other/a.gif"},
        {"/www", "http://site.test/home/a.gif"},
        {"/www/img/deep/", "http://site.test/home/img/deep/a.gif"},
    };
    for (const Case &c : cases) {
        opened_urls.clear();
        remote.m_strFolder = c.folder;
        EXPECT_EQ(remote.ViewFile("a.gif"), 1) << c.folder;
        ASSERT_EQ(opened_urls.size(), 1u);
        EXPECT_EQ(opened_urls[0].url.toString(), c.url);
        // The shortcut file has a fixed name and is written anew for each file viewed, with CRLF
        // line ends.
        EXPECT_EQ(read_file((viewing_folder() + "/tmp.url").toStdString()),
                  std::string("[InternetShortcut]\r\nURL=") + c.url + "\r\n");
    }
    // When the desktop cannot open the address, the result is 0 instead of 1.
    open_succeeds = false;
    EXPECT_EQ(remote.ViewFile("a.gif"), 0);
}

TEST_F(RemotePane, ViewingWithoutASiteDownloadsIntoAPrivateFolder) {
    ::mkdir(server.root.c_str(), 0755);
    write_file(server.root + "/notes.txt", "some notes");
    write_file(server.root + "/tool.sh", "#!/bin/sh\nrm -rf /\n");
    start_pyftpd();
    list_remote("/");
    // A site address is set on purpose: the platform code below must win over it and force the
    // download.
    remote.m_strSiteUrl = "http://site.test";
    remote.m_strSiteFolder = "/";
    ftp_library().PlatformCode = 1; // such systems always download
    EXPECT_EQ(remote.ViewFile("notes.txt"), 1);
    QString downloaded = viewing_folder() + "/notes.txt";
    ASSERT_EQ(opened_urls.size(), 1u);
    EXPECT_EQ(opened_urls[0].url.toLocalFile(), downloaded);
    EXPECT_EQ(read_file(downloaded.toStdString()), "some notes");
    struct stat info;
    ASSERT_EQ(::stat(QFile::encodeName(viewing_folder()).constData(), &info), 0);
    // The folder is open to its owner alone, so other users cannot read what was downloaded.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    remote.clearSelection();
    remote.SelectRow(row_of(remote, "tool.sh"), true);
    remote.OpenSelected(0, remote.RowCount() - 1);
    EXPECT_EQ(opened_urls.size(), 1u);
    ASSERT_EQ(shown_boxes.size(), 1u);
    EXPECT_EQ(shown_boxes[0].text, box_text(142, "tool.sh"));
    // The script was downloaded but not opened. The copy on disk must carry no execute bit for
    // anyone.
    ASSERT_EQ(::stat((viewing_folder() + "/tool.sh").toLocal8Bit().constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0111, 0u);
}

TEST_F(RemotePane, OnlyTheFirstUploadAfterAListingIsAskedAboutBlanks) {
    write_file(folder.file("my file.txt"), "1");
    write_file(folder.file("other file.txt"), "2");
    write_file(folder.file("a.txt"), "3");
    start_pyftpd();
    list_remote("/");
    // The first upload uses up the question, so the second name with a blank goes through
    // silently.
    EXPECT_EQ(remote.PutFile(home + "/my file.txt", "/my file.txt"), pane_ok);
    EXPECT_EQ(remote.PutFile(home + "/other file.txt", "/other file.txt"), pane_ok);
    ASSERT_EQ(shown_boxes.size(), 1u);
    EXPECT_EQ(shown_boxes[0].text, box_text(173));
    remote.ChangeFolder("/");
    shown_boxes.clear();
    // A name without a blank uses up the check as well, which is why the next upload is not asked
    // about. Listing the folder again is what arms it once more.
    EXPECT_EQ(remote.PutFile(home + "/a.txt", "/a.txt"), pane_ok);
    EXPECT_EQ(remote.PutFile(home + "/my file.txt", "/again.txt"), pane_ok);
    EXPECT_TRUE(shown_boxes.empty());
    // Cancel stops the upload without a further message.
    remote.ChangeFolder("/");
    box_answer = 2;
    // The target name has no blank, yet the question appears, so it is the local name that is
    // checked. The result says a box was already shown, which keeps a caller from adding another.
    EXPECT_EQ(remote.PutFile(home + "/my file.txt", "/no.txt"), pane_failure_shown);
    EXPECT_EQ(shown_boxes.size(), 1u);
    EXPECT_FALSE(file_exists(server.root + "/no.txt"));
    EXPECT_EQ(read_file(server.root + "/my file.txt"), "1");
}

TEST_F(RemotePane, DeletingAFolderRemovesFilesFirstDeepestFirstAndListsAgain) {
    ::mkdir(server.root.c_str(), 0755);
    fs::create_directories(server.root + "/tree/deep/deeper");
    write_file(server.root + "/tree/a", "a");
    write_file(server.root + "/tree/deep/b", "b");
    write_file(server.root + "/tree/deep/deeper/c", "c");
    fs::create_directory(server.root + "/keep");
    write_file(server.root + "/keep/k", "k");
    // Both links point to a folder that must survive. They have to be removed with DELE as links,
    // never entered.
    fs::create_directory_symlink(server.root + "/keep", server.root + "/tree/lnk");
    fs::create_directory_symlink(server.root + "/keep", server.root + "/toplink");
    start_pyftpd();
    list_remote("/");
    remote.clearSelection();
    remote.SelectRow(row_of(remote, "tree"), true);
    remote.SelectRow(row_of(remote, "toplink"), true);
    remote.DeleteSelected(0, remote.RowCount() - 1);
    EXPECT_FALSE(fs::exists(fs::symlink_status(server.root + "/tree")));
    EXPECT_FALSE(fs::exists(fs::symlink_status(server.root + "/toplink")));
    EXPECT_EQ(read_file(server.root + "/keep/k"), "k");
    std::vector<std::string> order;
    // Starts at the first change into the tree and keeps just the deletions, dropping listings and
    // folder changes.
    for (const std::string &line : commands_from("CWD /tree"))
        if (line.rfind("DELE", 0) == 0 || line.rfind("RMD", 0) == 0) order.push_back(line);
    std::vector<std::string> expected_tree = {"DELE /tree/a",
                                              "DELE /tree/deep/b",
                                              "DELE /tree/deep/deeper/c",
                                              "RMD /tree/deep/deeper",
                                              "RMD /tree/deep",
                                              "DELE /tree/lnk",
                                              "RMD /tree"};
    // Within a folder the server's order decides; deeper folders always go first.
    auto position = [&](const std::string &line) {
        // A line that is missing gives the size of the list, so the loop below fails for it. That
        // loop has to come first: the later comparisons alone would accept a missing line on their
        // right side.
        return std::find(order.begin(), order.end(), line) - order.begin();
    };
    for (const std::string &line : expected_tree)
        EXPECT_LT(position(line), order.size()) << line;
    EXPECT_LT(position("DELE /tree/deep/deeper/c"), position("RMD /tree/deep/deeper"));
    EXPECT_LT(position("RMD /tree/deep/deeper"), position("RMD /tree/deep"));
    EXPECT_LT(position("RMD /tree/deep"), position("RMD /tree"));
    EXPECT_LT(position("DELE /tree/a"), position("RMD /tree"));
    // Rows are deleted from the bottom up and links sort above folders, so the link goes after the
    // tree.
    EXPECT_EQ(order.back(), "DELE /toplink");
    EXPECT_EQ(row_of(remote, "tree"), -1);
    EXPECT_EQ(row_of(remote, "toplink"), -1);
    EXPECT_TRUE(shown_boxes.size() == 1u) << "only the question";
}

TEST_F(RemotePane, DownloadsAFolderTreeAndReturnsToTheListedFolder) {
    ::mkdir(server.root.c_str(), 0755);
    fs::create_directories(server.root + "/site/img/small");
    write_file(server.root + "/site/index.htm", "<p>");
    write_file(server.root + "/site/img/a.gif", std::string(5000, 'a'));
    write_file(server.root + "/site/img/small/b.gif", "b");
    // This link points back to its own ancestor; following it would download the tree into itself
    // again and again. It is missing from the expected names below.
    fs::create_directory_symlink(server.root + "/site", server.root + "/site/img/loop");
    start_pyftpd();
    list_remote("/");
    list(local, home);
    owner.target = &local;
    remote.clearSelection();
    remote.SelectRow(row_of(remote, "site"), true);
    remote.m_bDragging = 1; // as from a drop: no question
    remote.TransferSelected(0, remote.RowCount() - 1, &local);
    EXPECT_EQ(tree_of(folder.path() / "site"),
              (std::vector<std::string>{"img", "img/a.gif", "img/small", "img/small/b.gif",
                                        "index.htm"}));
    EXPECT_EQ(read_file(folder.file("site/img/a.gif")), std::string(5000, 'a'));
    EXPECT_NE(row_of(local, "site"), -1);
    std::vector<std::string> after = commands_from("CWD /site");
    // Searches backwards, because the last folder change is the one that counts: the walk must
    // leave the server in the folder the pane shows.
    auto last_cwd = std::find_if(after.rbegin(), after.rend(),
                                 [](const std::string &line) { return line.rfind("CWD", 0) == 0; });
    ASSERT_NE(last_cwd, after.rend());
    EXPECT_EQ(*last_cwd, "CWD /");
    EXPECT_EQ(after.back(), "LIST");
    EXPECT_TRUE(shown_boxes.empty());
}

TEST_F(RemotePane, AFailedDownloadKeepsTheOldLocalFile) {
    ::mkdir(server.root.c_str(), 0755);
    write_file(server.root + "/gone.txt", "new");
    start_pyftpd();
    list_remote("/");
    write_file(folder.file("gone.txt"), "old");
    // Removed after the listing, so the pane still believes the file exists and the failure comes
    // from the server during the download.
    fs::remove(server.root + "/gone.txt");
    // The method has shown its own box, and the single box below proves that it was shown once.
    EXPECT_EQ(remote.GetFile(home + "/gone.txt", "/gone.txt"), pane_failure_shown);
    EXPECT_EQ(read_file(folder.file("gone.txt")), "old");
    EXPECT_EQ(shown_boxes.size(), 1u);
}

TEST_F(RemotePane, HostileNamesInADownloadedTreeWriteNothingOutsideTheChosenFolder) {
    TempFolder disk;
    // The target lies several levels inside the temporary folder, so a name that climbs one or two
    // levels would still land where tree_of can see it.
    fs::path chosen = disk.path() / "a" / "b" / "chosen";
    fs::create_directories(chosen);
    ASSERT_TRUE(server.start_fault("hostile-tree"));
    connect_as("u", "p");
    remote.m_bRemote = 1;
    remote.m_pOwner = &owner;
    remote.m_strFolder = "/";
    list(local, QString::fromStdString(chosen.string()));
    // The download goes into this folder, so it is made beforehand.
    fs::create_directory(chosen / "tree");
    remote.DownloadFolder(local.m_strFolder + "/tree", "/", &local);
    // Two plain names arrive beside the refused ones: a bad name is skipped and does not end the
    // download.
    EXPECT_EQ(tree_of(disk.path()),
              (std::vector<std::string>{"a", "a/b", "a/b/chosen", "a/b/chosen/tree",
                                        "a/b/chosen/tree/last.txt", "a/b/chosen/tree/plain.txt"}));
    std::vector<std::string> refused;
    for (const ShownBox &box : shown_boxes)
        refused.push_back(box.text);
    std::string title = box_text(126) + "\n\n  ";
    // Each refusal gets its own box, in the order met. A slash is refused even without dots, and
    // so is a backslash. A zero byte is shown as the two visible characters \0, so the text does
    // not end there.
    EXPECT_EQ(refused, (std::vector<std::string>{
                           title + "../x", title + "../../x", title + "sub/x", title + "/abs/x",
                           title + "..\\x", title + "nul\\0hidden", title + "../escape-folder"}));
}

TEST_F(RemotePane, ALocalLinkInTheTreeIsNeverWrittenThrough) {
    TempFolder outside;
    ::mkdir(server.root.c_str(), 0755);
    fs::create_directories(server.root + "/tree/sub");
    write_file(server.root + "/tree/sub/f.txt", "server");
    write_file(server.root + "/tree/plain.txt", "server");
    start_pyftpd();
    fs::create_directories(folder.path() / "tree");
    // The server has a real folder of this name with a file in it, so a download that entered the
    // local link would write into the outside folder.
    fs::create_directory_symlink(outside.path(), folder.path() / "tree" / "sub");
    list(local, home);
    remote.m_bRemote = 1;
    remote.m_pOwner = &owner;
    remote.m_strFolder = "/";
    remote.DownloadFolder(home + "/tree", "/tree", &local);
    EXPECT_TRUE(fs::is_empty(outside.path()));
    // The sibling file still arrives; just the subfolder behind the link is left out, with one box
    // naming it.
    EXPECT_EQ(read_file(folder.file("tree/plain.txt")), "server");
    ASSERT_EQ(shown_boxes.size(), 1u);
    EXPECT_EQ(shown_boxes[0].text, box_text(126) + "\n\n  sub");
}

TEST_F(RemotePane, VsftpdListsDownloadsAndTakesUploads) {
    ::mkdir(server.root.c_str(), 0755);
    fs::create_directories(server.root + "/pub/docs");
    write_file(server.root + "/pub/docs/read.me", "hello");
    write_file(server.root + "/pub/top.htm", "<p>");
    ASSERT_TRUE(server.process.start_vsftpd(server.folder.path(), server.root));
    connect_as("anonymous", "guest@");
    // Unlike the root, this folder has a parent, so its first row is "..".
    list_remote("/pub");
    EXPECT_EQ(remote.ItemAt(0)->name, "..");
    EXPECT_EQ(remote.ItemAt(row_of(remote, "docs"))->kind, KIND_FOLDER);
    EXPECT_EQ(remote.ItemAt(row_of(remote, "top.htm"))->kind, KIND_HTML);
    list(local, home);
    remote.clearSelection();
    remote.SelectRow(row_of(remote, "docs"), true);
    remote.SelectRow(row_of(remote, "top.htm"), true);
    remote.TransferSelected(0, remote.RowCount() - 1, &local);
    EXPECT_EQ(read_file(folder.file("docs/read.me")), "hello");
    EXPECT_EQ(read_file(folder.file("top.htm")), "<p>");
    EXPECT_EQ(shown_boxes.size(), 1u); // the question
    remote.ChangeFolder("/up");
    shown_boxes.clear();
    local.clearSelection();
    // The test has not listed the local pane again, so this row exists because the download above
    // refreshed it.
    local.SelectRow(row_of(local, "docs"), true);
    // Treated as a drop, so the upload asks nothing and the box list stays empty.
    local.m_bDragging = 1;
    local.TransferSelected(0, local.RowCount() - 1, &remote);
    EXPECT_EQ(read_file(server.root + "/up/docs/read.me"), "hello");
    EXPECT_TRUE(shown_boxes.empty());
}
