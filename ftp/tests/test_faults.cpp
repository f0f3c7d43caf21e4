/*
 * Runs the FTP engine against a server that misbehaves in one chosen way per mode, and checks the
 * result code, the time taken and what is left on disk. Most tests call start first, which brings
 * up the server, logs in and selects passive transfers, and then work on the fixture's engine and
 * its target path. Tests that loop over several modes use a fresh server and client for each case
 * instead. Many end with one more command, which shows whether the control connection is still
 * usable.
 */
#include "engine_fixture.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Members are destroyed in reverse order, so the engine goes while its server is still running.
class Faults : public testing::Test {
protected:
    // Starts the fault server in the mode and logs in with passive transfers.
    void start(const std::string &mode, long timeout_ms = test_timeout_ms) {
        // The ASSERT macros return from the function they stand in without a value, which is why
        // start is void.
        ASSERT_TRUE(server.start_fault(mode));
        ASSERT_EQ(log_in(engine, server, "u", "p", timeout_ms), ftp_result::ok);
        engine.SetPassiveTransfer(1);
    }

    FtpServer server;
    CUT_FTPClient engine;
    TempFolder local;
    // Built from local, so it must stay declared after it. The file itself does not exist until a
    // test or a download creates it.
    std::string target = local.file("target");
};

} // namespace

TEST_F(Faults, DroppedDownloadLeavesTheOldFile) {
    start("drop-retr");
    write_file(target, "the old content");
    EXPECT_LT(engine.ReceiveFile("payload.bin", target.c_str()), 0);
    EXPECT_EQ(read_file(target), "the old content");
    // The exact list also rules out a partial or temporary file left beside the target.
    EXPECT_EQ(folder_names(local.path()), std::vector<std::string>{"target"});
    // The server went away, and the engine knows it.
    EXPECT_EQ(engine.ChDir("/"), ftp_result::cannot_connect);
}

TEST_F(Faults, StalledDownloadEndsAtTheTimeOut) {
    start("stall-retr", 1000);
    auto started = Clock::now();
    EXPECT_EQ(engine.ReceiveFile("payload.bin", target.c_str()), ftp_result::transfer_timed_out);
    // The time-out is 1000 ms, so the limit leaves 1.5 seconds for a slow machine but would catch
    // a wait of three time-outs.
    EXPECT_LT(Clock::now() - started, std::chrono::milliseconds(2500));
    EXPECT_TRUE(folder_names(local.path()).empty());
}

TEST_F(Faults, SlowListingEndsAtTheTimeOut) {
    start("slow-list", 1000);
    auto started = Clock::now();
    int result = engine.GetDirInfo(nullptr);
    // Either code is accepted; what the test pins down is the time limit and the empty list.
    EXPECT_TRUE(result == ftp_result::transfer_timed_out || result == ftp_result::no_answer)
        << result;
    // Less than two time-outs of 1000 ms, so the engine may not wait a full one twice in a row.
    EXPECT_LT(Clock::now() - started, std::chrono::milliseconds(1500));
    EXPECT_EQ(engine.GetDirInfoCount(), 0);
}

TEST_F(Faults, BadGreetingsAreRefused) {
    struct Case {
        const char *mode;
        int result;
    } cases[] = {{"garbage-greeting", ftp_result::general_error},
                 {"long-greeting", ftp_result::general_error},
                 {"busy-greeting", ftp_result::service_closing}};
    for (const Case &c : cases) {
        // Each case needs its own pair, because a server runs in one mode and a refused greeting
        // leaves the client without a connection.
        FtpServer faulty;
        ASSERT_TRUE(faulty.start_fault(c.mode));
        CUT_FTPClient client;
        EXPECT_EQ(client.ConnectToFirewall("127.0.0.1", "u", faulty.process.port(), test_timeout_ms,
                                           firewall_mode_none, "", 0, "", "", "anonymous"),
                  c.result)
            << c.mode;
        char message[4096];
        EXPECT_EQ(client.GetLastMessage(message, sizeof message), ftp_result::ok);
        EXPECT_GT(std::string(message).size(), 0u) << c.mode;
        EXPECT_EQ(client.ChDir("/"), ftp_result::cannot_connect) << c.mode;
    }
}

TEST_F(Faults, UploadFailuresAreNeverSuccess) {
    struct Case {
        const char *mode;
        int result;
    } cases[] = {{"stor-452", ftp_result::insufficient_storage},
                 {"stor-552", ftp_result::storage_exceeded},
                 {"drop-stor", ftp_result::connection_closed}};
    std::string source = local.file("source");
    // The fixed seed makes each run upload the same 100000 bytes.
    write_file(source, random_bytes(100000, 1));
    for (const Case &c : cases) {
        FtpServer faulty;
        ASSERT_TRUE(faulty.start_fault(c.mode));
        CUT_FTPClient client;
        ASSERT_EQ(log_in(client, faulty), ftp_result::ok);
        client.SetPassiveTransfer(1);
        // 452 and 552 are the FTP reply codes for insufficient storage and exceeded allocation,
        // and each must come back as its own result. The dropped connection has no such reply to
        // report.
        EXPECT_EQ(client.SendFile(source.c_str(), "up.bin"), c.result) << c.mode;
        // Unless the server went away, the connection goes on.
        EXPECT_EQ(client.ChDir("/"), c.result == ftp_result::connection_closed
                                         ? ftp_result::cannot_connect
                                         : ftp_result::ok)
            << c.mode;
    }
}

TEST_F(Faults, PassiveAddressOfTheReplyIsNotTrusted) {
    start("foreign-pasv");
    ASSERT_EQ(engine.GetDirInfo(nullptr), ftp_result::ok);
    ASSERT_EQ(engine.GetDirInfoCount(), 1);
    ASSERT_EQ(engine.ReceiveFile("payload.bin", target.c_str()), ftp_result::ok);
    EXPECT_EQ(read_file(target).size(), 1u << 20);
    engine.Close();
    std::vector<std::string> logged = server.logged_commands();
    // One PASV for the listing and one for the download. Both transfers succeeded, yet the log
    // holds no connection to the address that the server named.
    EXPECT_EQ(std::count(logged.begin(), logged.end(), "PASV"), 2);
    EXPECT_EQ(std::count(logged.begin(), logged.end(), "FOREIGN CONNECTION"), 0);
}

TEST_F(Faults, ActiveDataFromAnotherHostIsRefused) {
    start("foreign-active");
    // Undoes the passive setting made by start, so that the server opens the data connection.
    engine.SetPassiveTransfer(0);
    ASSERT_EQ(engine.ReceiveFile("payload.bin", target.c_str()), ftp_result::ok);
    // 1u << 20 is 1048576 bytes: the whole file arrives although a stranger was turned away during
    // the transfer.
    EXPECT_EQ(read_file(target).size(), 1u << 20);
    engine.Close();
    std::vector<std::string> logged = server.logged_commands();
    EXPECT_EQ(std::count(logged.begin(), logged.end(), "STRANGER REFUSED"), 1);
}

TEST_F(Faults, ListedNamesThatLeaveTheFolderAreRefused) {
    start("hostile-names");
    ASSERT_EQ(engine.GetDirInfo(nullptr), ftp_result::ok);
    // plain.txt, the eight hostile names, last.txt: every line stays an entry.
    ASSERT_EQ(engine.GetDirInfoCount(), 10);
    std::vector<std::string> plain;
    // A refused name keeps its index and is reported by GetDirEntry, so the loop has to go through
    // all ten and sort them by result.
    for (int i = 0; i < engine.GetDirInfoCount(); ++i) {
        CUT_DIRINFOTag entry{};
        int result = engine.GetDirEntry(i, &entry);
        if (result == ftp_result::ok)
            plain.emplace_back(entry.fileName);
        else
            EXPECT_EQ(result, ftp_result::bad_file_name) << i;
    }
    EXPECT_EQ(plain, (std::vector<std::string>{"plain.txt", "last.txt"}));
}

TEST_F(Faults, AReplyDrippingByteByByteEndsWithinOneTimeOut) {
    start("drip-reply", 1000);
    char folder[256];
    auto started = Clock::now();
    // Each byte arrives well in time, so a time-out that restarted with every byte would not end
    // this; it has to cover the whole reply.
    EXPECT_EQ(engine.GetCurDir(folder, sizeof folder), ftp_result::no_answer);
    // The server would go on for fifty seconds.
    EXPECT_LT(Clock::now() - started, std::chrono::seconds(3));
}

TEST_F(Faults, AListingDrippingByteByByteEndsWithinFourTimeOuts) {
    start("drip-list", 1000);
    auto started = Clock::now();
    EXPECT_EQ(engine.GetDirInfo(nullptr), ftp_result::transfer_timed_out);
    // Four time-outs of 1000 ms make 4 seconds; the other three are slack.
    EXPECT_LT(Clock::now() - started, std::chrono::seconds(7));
    EXPECT_EQ(engine.GetDirInfoCount(), 0);
}

TEST_F(Faults, AListingReportsProgressAndStopsWhenAsked) {
    start("plain");
    std::vector<std::pair<std::uint32_t, int>> calls;
    // A return value other than 0 asks the engine to stop. The callback writes to a local vector
    // while the engine belongs to the fixture, so it has to be removed before the vector goes.
    engine.SetCallback([&](std::uint32_t bytes, int state) {
        calls.emplace_back(bytes, state);
        return 1;
    });
    EXPECT_EQ(engine.GetDirInfo(nullptr), ftp_result::cancelled);
    // Exactly one call: after being told to stop, the engine does not report again.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_GT(calls[0].first, 0u);
    EXPECT_EQ(calls[0].second, progress_receiving);
    EXPECT_EQ(engine.GetDirInfoCount(), 0);
    // The control connection is in step again.
    engine.SetCallback(nullptr);
    // Succeeds only if the replies to the cancelled listing were consumed; a leftover one would be
    // taken for the answer to this command.
    ASSERT_EQ(engine.GetDirInfo(nullptr), ftp_result::ok);
    EXPECT_EQ(engine.GetDirInfoCount(), 1);
}

TEST_F(Faults, ADownloadShorterThanAnnouncedFailsAndKeepsTheOldFile) {
    start("short-retr");
    write_file(target, "the old content");
    EXPECT_EQ(engine.ReceiveFile("payload.bin", target.c_str()), ftp_result::transfer_timed_out);
    EXPECT_EQ(read_file(target), "the old content");
    EXPECT_EQ(folder_names(local.path()), std::vector<std::string>{"target"});
    // Unlike after a dropped connection, the server is still there and the session goes on.
    EXPECT_EQ(engine.ChDir("/"), ftp_result::ok);
}

TEST_F(Faults, AnUnaskedReplyIsDroppedBeforeTheNextCommand) {
    start("extra-reply");
    EXPECT_EQ(engine.ChDir("/"), ftp_result::ok);
    char folder[256];
    EXPECT_EQ(engine.GetCurDir(folder, sizeof folder), ftp_result::ok);
    // If the unasked reply were kept, each later command would read the answer to the one before
    // it, and no folder would come out here. The second round below checks that the two sides stay
    // in step.
    EXPECT_STREQ(folder, "/");
    EXPECT_EQ(engine.ChDir("/"), ftp_result::ok);
    EXPECT_EQ(engine.GetCurDir(folder, sizeof folder), ftp_result::ok);
}
