/*
 * Transfers files through the library's exported functions and checks three things: the TYPE
 * command sent, the bytes that arrive and the result codes. The parameterised tests run once on
 * each of two servers, and TransferServer hides where each server lets files be written. The
 * recorded command log is the evidence for the transfer type, so recording starts before the
 * connection is made. The last test uses the plain fixture and covers how names in the caller's
 * buffers are rewritten and limited.
 */
#include "library_fixture.h"

#include "transfer_type.h"
#include "zarnftp/zarn_ftp.h"

#include <sys/stat.h>

#include <cstring>

namespace {

// The type command the library sent last before the transfer of the name.
std::string type_before(const RecordingClientDialog &dialog, const std::string &command) {
    // Walks the log in order, remembering the latest TYPE until the command turns up. A transfer
    // that needs no new TYPE therefore reports the one sent for an earlier transfer. The result is
    // empty if no TYPE came before the command, and "no RETR x" if the command was not sent at
    // all, so a failed comparison shows which it was.
    std::string type;
    for (const auto &[line, kind] : dialog.lines) {
        if (kind != trace_sent) continue;
        if (line.rfind("TYPE ", 0) == 0) type = line;
        if (line == command) return type;
    }
    return "no " + command;
}

// The same transfers on both servers: a server keeps the type the library last asked for.
struct TransferServer {
    FtpServer server;
    std::string folder; // the writable folder on the server, "" for the root
    bool pyftpd;

    std::string remote(const std::string &name) const {
        return folder.empty() ? name : folder + "/" + name;
    }
    // Has to lead to the same file as remote(): with the folder "up", a.htm is up/a.htm to the
    // server and root/up/a.htm on disk.
    std::string on_disk(const std::string &name) const {
        return server.root + (folder.empty() ? "" : "/" + folder) + "/" + name;
    }
};

class Transfers : public LibraryTest, public testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        LibraryTest::SetUp();
        target.pyftpd = GetParam();
        FtpServer &s = target.server;
        ::mkdir(s.root.c_str(), 0755);
        if (target.pyftpd) {
            // A fatal failure in SetUp keeps gtest from running the test body, so the tests may
            // count on a connected server.
            ASSERT_TRUE(s.start_pyftpd());
        } else {
            ASSERT_TRUE(s.process.start_vsftpd(s.folder.path(), s.root));
            target.folder = "up";
        }
        record_log(); // from the start, so the type left by the connection is seen too
        std::string user = target.pyftpd ? "u" : "anonymous";
        ASSERT_EQ(FTP_Connect(0, "127.0.0.1", user.c_str(), target.pyftpd ? "p" : "guest@",
                              s.process.port(), 30, "none", "", 0, "", "", 1),
                  ftp_result::ok);
    }

    TransferServer target;
    TempFolder local;
};

} // namespace

TEST_P(Transfers, DownloadTypeFollowsTheRemoteNameCaseSensitively) {
    struct Case {
        const char *name;
        const char *type;
    } cases[] = {
        {"a.htm", "TYPE A"}, {"A.HTM", "TYPE I"}, {"readme", "TYPE I"}, {"x.cpp", "TYPE A"}};
    // This content comes back the same under either type, so the log and not the file shows which
    // type was used.
    for (const Case &c : cases) {
        write_file(target.on_disk(c.name), "line one\nline two\n");
        std::string remote = target.remote(c.name);
        std::string path = local.file(c.name);
        EXPECT_EQ(FTP_GetFile(path.data(), remote.data()), ftp_result::ok) << c.name;
        EXPECT_EQ(type_before(dialog, "RETR " + remote), c.type) << c.name;
        EXPECT_EQ(read_file(path), "line one\nline two\n") << c.name;
    }
}

TEST_P(Transfers, UploadTypeFollowsThePictureNamesThenTheContent) {
    // The picture's name decides before its content is looked at. For the other names a byte 0xff,
    // a CR without LF or a NUL makes the file binary, while CR LF, a bare LF and an empty file
    // stay text. Strings holding a NUL need the explicit length, or they would end at it.
    struct Case {
        const char *name;
        std::string content;
        const char *type;
    } cases[] = {
        {"p.GIF", "plain text that would go as text", "TYPE I"},
        {"high.txt", std::string("ab\xff", 3), "TYPE I"},
        {"cr.txt", "a\rb", "TYPE I"},
        {"lines.txt", "a\r\nb\n", "TYPE A"},
        {"empty.txt", "", "TYPE A"},
        {"nul.txt", std::string("a\0b", 3), "TYPE I"},
    };
    for (const Case &c : cases) {
        std::string path = local.file(c.name);
        write_file(path, c.content);
        std::string remote = target.remote(c.name);
        EXPECT_EQ(FTP_PutFile(path.data(), remote.data()), ftp_result::ok) << c.name;
        EXPECT_EQ(type_before(dialog, "STOR " + remote), c.type) << c.name;
        EXPECT_TRUE(file_exists(target.on_disk(c.name))) << c.name;
        // A text transfer may rewrite line ends, as in "a\r\nb\n", so the bytes are compared for
        // binary uploads alone.
        if (std::strcmp(c.type, "TYPE I") == 0) {
            EXPECT_TRUE(read_file(target.on_disk(c.name)) == c.content) << c.name;
        }
    }
}

TEST_P(Transfers, FolderExportsMapTheirResults) {
    std::string folder = target.remote("full");
    std::string file = folder + "/inside.txt";
    ASSERT_EQ(FTP_MakeDir(folder.data()), ftp_result::ok);
    write_file(local.file("inside.txt"), "x");
    std::string source = local.file("inside.txt");
    ASSERT_EQ(FTP_PutFile(source.data(), file.data()), ftp_result::ok);
    // The folder still holds inside.txt, so the server refuses and the refusal arrives as -17.
    EXPECT_EQ(FTP_RemoveDir(folder.data()), -17);

    // Emptied so that the CWD check below sees just the commands of the next call.
    dialog.clear();
    char buffer[64];
    // With every byte preset to 'x', the zeros found after "/" must have been written by the call:
    // it clears the buffer to its full size.
    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_EQ(FTP_ChangeDir("", buffer, sizeof buffer), ftp_result::ok);
    EXPECT_STREQ(buffer, "/");
    for (std::size_t i = 1; i < sizeof buffer; ++i)
        ASSERT_EQ(buffer[i], '\0') << i;
    // An empty name asks for the current folder, so no command starting with CWD may go out.
    for (const auto &entry : dialog.lines)
        EXPECT_NE(entry.first.rfind("CWD", 0), 0u) << entry.first;

    // The file goes first, since the folder can be removed only once it is empty.
    EXPECT_EQ(FTP_RemoveFile(file.data()), ftp_result::ok);
    EXPECT_EQ(FTP_RemoveDir(folder.data()), ftp_result::ok);
    EXPECT_FALSE(file_exists(target.on_disk("full")));
}

INSTANTIATE_TEST_SUITE_P(OnBothServers, Transfers, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool> &info) {
                             return info.param ? "Pyftpdlib" : "Vsftpd";
                         });

TEST_F(LibraryTest, PathsAreNormalisedInTheCallersBuffersAndRenamedAsGiven) {
    start_server();
    ::mkdir((server.root + "/sub").c_str(), 0755);
    write_file(server.root + "/sub/old.txt", "content");
    ASSERT_EQ(connect(), ftp_result::ok);
    TempFolder local;
    // Passed as writable data because the library turns the backslash into a slash in place; path
    // itself holds the new form afterwards and is reused by the sends below.
    std::string path = local.path().string() + "\\fetched.txt";
    std::string expected_path = local.path().string() + "/fetched.txt";
    char remote[] = "sub\\old.txt";
    EXPECT_EQ(FTP_GetFile(path.data(), remote), ftp_result::ok);
    EXPECT_STREQ(path.c_str(), expected_path.c_str());
    EXPECT_STREQ(remote, "sub/old.txt");
    EXPECT_EQ(read_file(expected_path), "content");

    // Both names reach the server whole, so the file in the named folder is the one renamed.
    char old_name[] = "sub/old.txt", new_name[] = "sub/new.txt";
    EXPECT_EQ(FTP_Rename(old_name, new_name), ftp_result::ok);
    EXPECT_TRUE(file_exists(server.root + "/sub/new.txt"));
    EXPECT_FALSE(file_exists(server.root + "/new.txt"));

    // FTP_RemoveFile refuses 256 characters and lets 255 through, while FTP_SendFile already
    // refuses a remote name of 255.
    std::string long_path(256, 'a');
    EXPECT_EQ(FTP_RemoveFile(long_path.data()), ftp_result::bad_file_name);
    EXPECT_EQ(FTP_SendFile(path.data(), std::string(255, 'b').c_str()), ftp_result::bad_file_name);
    // No such file exists, so the call may still fail; it just must not fail on the name's length.
    std::string fits(255, 'c');
    EXPECT_NE(FTP_RemoveFile(fits.data()), ftp_result::bad_file_name);

    // Sending by name lands in the current remote folder.
    char listing[256];
    ASSERT_EQ(FTP_ChangeDir("sub", listing, sizeof listing), ftp_result::ok);
    EXPECT_STREQ(listing, "/sub");
    EXPECT_EQ(FTP_SendFile(path.data(), "sent.txt"), ftp_result::ok);
    EXPECT_EQ(read_file(server.root + "/sub/sent.txt"), "content");
    std::string back = local.file("back.txt");
    EXPECT_EQ(FTP_ReceiveFile(back.data(), "sent.txt"), ftp_result::ok);
    EXPECT_EQ(read_file(back), "content");
}
