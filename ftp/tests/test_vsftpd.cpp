/*
 * Runs the engine against a real vsftpd server. After one anonymous login, the same listing,
 * upload and download are done in passive and then in active mode over the same connection. An
 * upload outside the writable folder must then be refused. The fixture fills the served folder
 * before it starts the server.
 */
#include "engine_fixture.h"

#include <map>
#include <sys/stat.h>

namespace {

class Vsftpd : public testing::Test {
protected:
    void SetUp() override {
        ::mkdir(server.root.c_str(), 0755);
        // The listing has to report this length, 1234, as the file size.
        write_file(server.root + "/hello.txt", std::string(1234, 'h'));
        ASSERT_TRUE(server.process.start_vsftpd(server.folder.path(), server.root));
    }

    FtpServer server;
    CUT_FTPClient engine;
};

} // namespace

TEST_F(Vsftpd, LogsInListsAndTransfers) {
    // The login takes two steps: connecting stops at password_wanted, and SendPswd completes it.
    ASSERT_EQ(engine.ConnectToFirewall("127.0.0.1", "anonymous", server.process.port(),
                                       test_timeout_ms, firewall_mode_none, "", 0, "", "",
                                       "anonymous"),
              ftp_result::password_wanted);
    ASSERT_EQ(engine.SendPswd("guest@", "anonymous"), ftp_result::ok);
    for (int passive : {1, 0}) {
        engine.SetPassiveTransfer(passive);
        ASSERT_EQ(engine.ChDir("/"), ftp_result::ok);
        ASSERT_EQ(engine.GetDirInfo(nullptr), ftp_result::ok);
        // Keyed by name, so the order of the server's listing does not matter.
        std::map<std::string, CUT_DIRINFOTag> entries;
        for (int i = 0; i < engine.GetDirInfoCount(); ++i) {
            CUT_DIRINFOTag entry{};
            ASSERT_EQ(engine.GetDirEntry(i, &entry), ftp_result::ok);
            entries[entry.fileName] = entry;
        }
        // The entries are hello.txt and up. Uploads go inside up, so the second pass still finds
        // two.
        ASSERT_EQ(entries.size(), 2u) << passive;
        EXPECT_EQ(entries["hello.txt"].fileSize, 1234);
        EXPECT_EQ(entries["hello.txt"].isDir, dir_entry_file);
        EXPECT_NE(entries["up"].isDir, dir_entry_file);

        TempFolder local;
        std::string source = local.file("source"), target = local.file("target");
        std::string content = random_bytes(1 << 20, 11 + passive);
        write_file(source, content);
        std::string name = passive ? "/up/passive.bin" : "/up/active.bin";
        ASSERT_EQ(engine.SendFile(source.c_str(), name.c_str()), ftp_result::ok);
        ASSERT_EQ(engine.ReceiveFile(name.c_str(), target.c_str()), ftp_result::ok);
        EXPECT_TRUE(read_file(target) == content) << passive;
        EXPECT_TRUE(read_file(server.root + name) == content) << passive;
    }
    // Anonymous users may not write outside the upload folder; this server says so with 553.
    TempFolder local;
    write_file(local.file("source"), "x");
    // The leading slash aims at the root of the served folder, beside hello.txt, not at up.
    EXPECT_EQ(engine.SendFile((local.file("source")).c_str(), "/refused.txt"),
              ftp_result::bad_file_name);
    EXPECT_FALSE(file_exists(server.root + "/refused.txt"));
}
