/*
 * Sends files through the engine to a server started by the test and compares the bytes where they
 * come to rest: the local source, the server's folder and the downloaded target. A test logs in
 * first, then sets the mode and transfer type, which stay in force for the transfers that follow.
 * Text conversion is checked both on the captured wire bytes and directly on AsciiFromWire,
 * without a server. The throttled tests record the progress callback and use its return value to
 * stop a transfer.
 */
#include "engine_fixture.h"
#include "local_file.h"

#include <chrono>
#include <string>
#include <utility>

namespace {

// Uploads content under name and downloads it again; the downloaded bytes.
std::string round_trip(CUT_FTPClient &engine, const TempFolder &local, const std::string &content,
                       const char *name) {
    std::string source = local.file("source"), target = local.file("target");
    write_file(source, content);
    // These are EXPECT checks because a fatal ASSERT can be used only in functions that return
    // void. After a failure the function goes on and returns whatever the target holds.
    EXPECT_EQ(engine.SendFile(source.c_str(), name), ftp_result::ok);
    EXPECT_EQ(engine.ReceiveFile(name, target.c_str()), ftp_result::ok);
    return read_file(target);
}

struct Route {
    const char *address;
    bool passive;
};

// GoogleTest finds this overload through the namespace of Route and uses it to show the parameter
// in its messages.
void PrintTo(const Route &route, std::ostream *out) {
    *out << route.address << (route.passive ? " passive" : " active");
}

class TransferRoutes : public testing::TestWithParam<Route> {};

} // namespace

TEST_P(TransferRoutes, BinaryRoundTripIsByteIdentical) {
    FtpServer server;
    ASSERT_TRUE(server.start_pyftpd(GetParam().address));
    CUT_FTPClient engine;
    TraceRecorder trace;
    trace.attach(engine);
    ASSERT_EQ(log_in(engine, server), ftp_result::ok);
    engine.SetPassiveTransfer(GetParam().passive);
    engine.SetTransferType(transfer_binary);
    TempFolder local;
    // 1 << 20 is 1048576 bytes.
    std::string content = random_bytes(1 << 20, 7);
    // Comparing inside EXPECT_TRUE keeps a mismatch from printing two strings of a megabyte, as
    // EXPECT_EQ would.
    EXPECT_TRUE(round_trip(engine, local, content, "random.bin") == content);
    EXPECT_TRUE(read_file(server.root + "/random.bin") == content);
    // The trace proves that the requested mode was really used. The extended commands are expected
    // on IPv4 routes too, not just on IPv6.
    EXPECT_TRUE(trace.contains(GetParam().passive ? "EPSV" : "EPRT"));
    // Only the finished file is left beside the target.
    std::vector<std::string> names = folder_names(local.path());
    // Sorting makes the comparison independent of the order in which the folder is read.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"source", "target"}));
}

INSTANTIATE_TEST_SUITE_P(Loopback, TransferRoutes,
                         testing::Values(Route{"127.0.0.1", true}, Route{"127.0.0.1", false},
                                         Route{"::1", true}, Route{"::1", false}),
                         [](const testing::TestParamInfo<Route> &info) {
                             // Test names may hold only letters, digits and underscores, so an
                             // address cannot be used as it is. Route{"::1", false} becomes
                             // "ipv6_active".
                             return std::string(info.param.address[0] == ':' ? "ipv6" : "ipv4") +
                                    (info.param.passive ? "_passive" : "_active");
                         });

TEST(Transfers, AsciiRoundTripKeepsLineFeeds) {
    FtpServer server;
    ASSERT_TRUE(server.start_pyftpd());
    CUT_FTPClient engine;
    ASSERT_EQ(log_in(engine, server), ftp_result::ok);
    engine.SetPassiveTransfer(1);
    engine.SetTransferType(transfer_ascii);
    TempFolder local;
    // The blank line and the missing final line feed must both survive: nothing may be merged or
    // added at the end.
    std::string text = "first line\nsecond line\n\nlast line without end";
    EXPECT_EQ(round_trip(engine, local, text, "text.txt"), text);
}

// Wherever the wire's bytes are split into reads, only a CR directly before an LF goes.
TEST(Transfers, AsciiFromWireDropsTheCrOfEveryCrLfAcrossAnySplit) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},           {"plain", "plain"}, {"a\r\nb", "a\nb"},   {"a\rb", "a\rb"},
        {"\r\r\n", "\r\n"}, {"x\r", "x\r"},     {"\r\n\r\n", "\n\n"}, {"\n\r\r", "\n\r\r"}};
    for (const auto &[wire, expected] : cases) {
        // Split 0 and split wire.size() make one of the two reads empty. Splitting "a\r\nb" at 2
        // leaves the CR at the end of the first read, so the converter has to hold it until it
        // sees the LF.
        for (std::size_t split = 0; split <= wire.size(); ++split) {
            AsciiFromWire from_wire;
            std::string out, part;
            from_wire.convert(wire.data(), split, part);
            out += part;
            // Each call must leave only its own output in part, because part is added to out every
            // time; text kept from the first call would appear twice.
            from_wire.convert(wire.data() + split, wire.size() - split, part);
            out += part;
            // A CR that ends the input, as in "x\r", has no next byte to decide its fate, so
            // finish has to release it.
            from_wire.finish(part);
            out += part;
            EXPECT_EQ(out, expected) << "split at " << split;
        }
    }
}

TEST(Transfers, AsciiWireCarriesCrLf) {
    FtpServer server;
    ASSERT_TRUE(server.start_fault("capture"));
    CUT_FTPClient engine;
    ASSERT_EQ(log_in(engine, server), ftp_result::ok);
    engine.SetPassiveTransfer(1);
    TempFolder local;
    struct Case {
        int type;
        std::string local, wire, back; // back: the wire bytes downloaded again
    } cases[] = {
        {transfer_ascii, "one\ntwo\n\nthree", "one\r\ntwo\r\n\r\nthree", "one\ntwo\n\nthree"},
        // Line ends that already are CR LF are not doubled; a lone CR is kept both ways.
        {transfer_ascii, "dos\r\nlone\rcr\n", "dos\r\nlone\rcr\r\n", "dos\nlone\rcr\n"},
        {transfer_binary, "raw\nbytes\r\n", "raw\nbytes\r\n", "raw\nbytes\r\n"},
    };
    for (const Case &c : cases) {
        engine.SetTransferType(c.type);
        std::string source = local.file("source");
        write_file(source, c.local);
        ASSERT_EQ(engine.SendFile(source.c_str(), "up.txt"), ftp_result::ok);
        // The capture is read after each upload and must hold that upload alone, with nothing left
        // from the case before.
        EXPECT_EQ(read_file(server.root + "/captured"), c.wire);
        // The expected wire bytes, not the captured ones, are served for the download, so the two
        // directions are checked independently.
        write_file(server.root + "/down.txt", c.wire);
        std::string target = local.file("target");
        ASSERT_EQ(engine.ReceiveFile("down.txt", target.c_str()), ftp_result::ok);
        EXPECT_EQ(read_file(target), c.back);
    }
    engine.SetTransferType(transfer_ascii);
    std::string long_text;
    for (int i = 0; i < 30000; ++i)
        long_text += "line " + std::to_string(i) + "\n";
    std::string source = local.file("source");
    write_file(source, long_text);
    ASSERT_EQ(engine.SendFile(source.c_str(), "up.txt"), ftp_result::ok);
    std::string wire = read_file(server.root + "/captured");
    // Each of the 30000 lines gains one CR and nothing else: 318890 bytes of text become 348890 on
    // the wire. A line end lost or doubled anywhere in the long text would change the sum.
    EXPECT_EQ(wire.size(), long_text.size() + 30000);
}

TEST(Transfers, ReadOnlyUserCannotUpload) {
    FtpServer server;
    ASSERT_TRUE(server.start_pyftpd());
    CUT_FTPClient engine;
    ASSERT_EQ(log_in(engine, server, "ro", "r"), ftp_result::ok);
    engine.SetPassiveTransfer(1);
    TempFolder local;
    std::string source = local.file("source");
    write_file(source, "content");
    // The server's refusal and the missing local source below must give different results:
    // action_not_taken here, local_fault there.
    EXPECT_EQ(engine.SendFile(source.c_str(), "refused.txt"), ftp_result::action_not_taken);
    EXPECT_FALSE(file_exists(server.root + "/refused.txt"));
    EXPECT_EQ(engine.SendFile((local.file("absent")).c_str(), "x.txt"), ftp_result::local_fault);
    // A missing remote file leaves nothing behind locally.
    std::string target = local.file("target");
    EXPECT_EQ(engine.ReceiveFile("absent.txt", target.c_str()), ftp_result::action_not_taken);
    EXPECT_EQ(folder_names(local.path()), std::vector<std::string>{"source"});
    // A command that still succeeds shows that the failed transfers left the session usable and
    // its replies in step.
    EXPECT_EQ(engine.ChDir("/"), ftp_result::ok);
}

namespace {

// 262144 bytes, four times the figure the fixture passes to --throttle.
constexpr std::size_t throttled_size = 256 * 1024;

// Records every progress call and can ask for a stop. The callback keeps a pointer to this object,
// so it must not be moved or destroyed while the engine may still call back.
struct ProgressLog {
    std::vector<std::uint32_t> counts;
    std::vector<int> states;
    int stop_at_call = 0; // 1 stops at the first call, 0 never

    void attach(CUT_FTPClient &engine) {
        engine.SetCallback([this](std::uint32_t bytes, int state) {
            counts.push_back(bytes);
            states.push_back(state);
            // The call is already counted here, so a stop_at_call of 1 returns true on the very
            // first one. Later calls return true as well, since the count never falls.
            return stop_at_call != 0 && counts.size() >= static_cast<std::size_t>(stop_at_call);
        });
    }
    bool strictly_increasing() const {
        for (std::size_t i = 1; i < counts.size(); ++i)
            if (counts[i] <= counts[i - 1]) return false;
        // An empty log fails, so a transfer that never reported progress cannot pass as rising.
        return !counts.empty();
    }
};

class Throttled : public testing::Test {
protected:
    // A failed ASSERT here keeps the test body from running. The progress log is attached last,
    // after the login.
    void SetUp() override {
        ASSERT_TRUE(server.start_pyftpd("127.0.0.1", {"--throttle", "65536"}));
        ASSERT_EQ(log_in(engine, server), ftp_result::ok);
        engine.SetPassiveTransfer(1);
        write_file(source, random_bytes(throttled_size, 3));
        write_file(server.root + "/remote.bin", random_bytes(throttled_size, 4));
        progress.attach(engine);
    }

    FtpServer server;
    CUT_FTPClient engine;
    TempFolder local;
    // These are built from local and must stay declared below it, because members are initialized
    // in declaration order.
    std::string source = local.file("source"), target = local.file("target");
    ProgressLog progress;
};

} // namespace

TEST_F(Throttled, UploadProgressRisesToTheSize) {
    ASSERT_EQ(engine.SendFile(source.c_str(), "up.bin"), ftp_result::ok);
    EXPECT_TRUE(progress.strictly_increasing());
    EXPECT_EQ(progress.counts.back(), throttled_size);
    // The expected list has as many entries as were recorded, so every call has to report sending.
    EXPECT_EQ(progress.states, std::vector<int>(progress.states.size(), progress_sending));
}

TEST_F(Throttled, DownloadProgressRisesToTheSize) {
    ASSERT_EQ(engine.ReceiveFile("remote.bin", target.c_str()), ftp_result::ok);
    EXPECT_TRUE(progress.strictly_increasing());
    EXPECT_EQ(progress.counts.back(), throttled_size);
    EXPECT_EQ(progress.states, std::vector<int>(progress.states.size(), progress_receiving));
    EXPECT_TRUE(read_file(target) == read_file(server.root + "/remote.bin"));
}

TEST_F(Throttled, StopEndsTransfersAndKeepsTheConnection) {
    progress.stop_at_call = 1;
    auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(engine.SendFile(source.c_str(), "up.bin"), ftp_result::cancelled);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
    // Once the callback has asked for a stop it must not be called again.
    EXPECT_EQ(progress.counts.size(), 1u);
    EXPECT_EQ(engine.ChDir("/"), ftp_result::ok);

    started = std::chrono::steady_clock::now();
    // The log is not cleared in between: it already holds one entry, so the first call of the
    // download meets the stop condition too.
    EXPECT_EQ(engine.ReceiveFile("remote.bin", target.c_str()), ftp_result::cancelled);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
    // Neither the target nor a partial file may remain after the cancelled download.
    EXPECT_EQ(folder_names(local.path()), std::vector<std::string>{"source"});
    EXPECT_EQ(engine.ChDir("/"), ftp_result::ok);
    char folder[16];
    EXPECT_EQ(engine.GetCurDir(folder, sizeof folder), ftp_result::ok);
}
