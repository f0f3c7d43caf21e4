/*
 * Connects through the library's public calls to local test servers and checks what follows from
 * the arguments and the server's replies: the commands sent through a firewall, the filtered
 * listing flag, the state after a refused password, and the log. The flag lives in the shared
 * library object, so the tests set it before each case.
 */
#include "library_fixture.h"

#include "zarnftp/zarn_ftp.h"

#include <algorithm>

namespace {

// Compares whole lines, so "USER fw" does not match a longer command.
bool has_line(const std::vector<std::string> &lines, const std::string &line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

} // namespace

TEST_F(LibraryTest, FirewallTypeTextIsCaseSensitive) {
    struct Case {
        const char *type;
        bool through_site;
    } cases[] = {{"site", true}, {"Site", false}};
    for (const Case &c : cases) {
        // A new server for each case gives each its own log, so commands of the first case cannot
        // satisfy the second.
        FtpServer firewall;
        ASSERT_TRUE(firewall.start_fault("firewall"));
        // The firewall is also the target, so a direct login reaches it as well.
        FTP_Connect(0, "127.0.0.1", "u", "p", firewall.process.port(), 30, c.type, "127.0.0.1",
                    firewall.process.port(), "fw", "fwpass", 1);
        FTP_Close();
        std::vector<std::string> logged = firewall.logged_commands();
        std::string site = "SITE 127.0.0.1:" + std::to_string(firewall.process.port());
        EXPECT_EQ(has_line(logged, site), c.through_site) << c.type;
        EXPECT_EQ(has_line(logged, "USER fw"), c.through_site) << c.type;
        EXPECT_TRUE(has_line(logged, "USER u")) << c.type;
    }
}

// 0 and 118 count as multiples of 59 too. 65,596 leaves 47, and its low 16 bits, 60, leave 1, so
// that case keeps the flag either way.
TEST_F(LibraryTest, TimeoutsThatAreMultiplesOf59TurnFilteredListingsOff) {
    start_server();
    struct Case {
        std::uint32_t timeout;
        bool filtered_after;
    } cases[] = {{59, false}, {118, false}, {0, false}, {60, true}, {0x10000 + 60, true}};
    for (const Case &c : cases) {
        // Set again for each case, or a flag turned off by one case would carry over into the
        // next.
        ftp_library().FilteredListing = true;
        EXPECT_EQ(connect("p", c.timeout), ftp_result::ok) << c.timeout;
        EXPECT_EQ(ftp_library().FilteredListing, c.filtered_after) << c.timeout;
        FTP_Close();
    }
}

// Only a received line that starts with 220 counts, either as a single line or as the first of
// several, and the name is looked for from index 4 on. The bare "220" is shorter than that and
// must be handled too.
TEST_F(LibraryTest, GreetingRuleNeedsAServerLineNamingTheServer) {
    struct Case {
        const char *line;
        int kind;
        bool filtered_after;
    } cases[] = {
        {"220 Matrix FTP ready", trace_received, false},
        {"220-Welcome to Matrix FTP", trace_received, false},
        {"220 Matrix FTP ready", trace_sent, true},
        {"230 Matrix FTP ready", trace_received, true},
        {"220Matrix FTP", trace_received, true}, // the name starts before the fifth character
        {"220", trace_received, true},
    };
    for (const Case &c : cases) {
        ftp_library().FilteredListing = true;
        apply_greeting_rule(c.line, c.kind);
        EXPECT_EQ(ftp_library().FilteredListing, c.filtered_after) << c.line << " " << c.kind;
    }
    // A real greeting reaches the rule through the library's trace.
    start_server({"--banner", "Matrix FTP server ready."});
    ftp_library().FilteredListing = true;
    EXPECT_EQ(connect(), ftp_result::ok);
    EXPECT_FALSE(ftp_library().FilteredListing);
}

TEST_F(LibraryTest, WrongPasswordFailsAndClosesTheConnection) {
    start_server();
    EXPECT_EQ(connect("wrong"), ftp_result::password_refused);
    char folder[256];
    // A refused login leaves no half-open session: the query fails as if never connected, and a
    // new connect works.
    EXPECT_EQ(GetRemoteCurrentDir(folder), ftp_result::cannot_connect);
    EXPECT_EQ(connect("p"), ftp_result::ok);
    EXPECT_EQ(GetRemoteCurrentDir(folder), ftp_result::ok);
    EXPECT_STREQ(folder, "/");
}

TEST_F(LibraryTest, ConnectLogsToTheClientDialog) {
    start_server();
    record_log();
    ASSERT_EQ(connect(), ftp_result::ok);
    ASSERT_FALSE(dialog.lines.empty());
    EXPECT_EQ(dialog.lines.front(), std::make_pair(std::string("Connecting..."), 0));
    EXPECT_EQ(dialog.lines.back(), std::make_pair(std::string("Connected."), 0));
    EXPECT_TRUE(dialog.sent("USER u"));
    EXPECT_TRUE(dialog.sent("PASS ****"));
}
