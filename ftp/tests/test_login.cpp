/*
 * Checks logging in: the results of connecting and sending the password, what the trace and the
 * last message reveal, and the commands sent through each kind of firewall. A login takes two
 * steps: ConnectToFirewall sends the user name and returns password_wanted, then SendPswd finishes
 * it. Some tests use a real FTP server, others the scripted fault server, whose command log shows
 * what reached the other side.
 */
#include "engine_fixture.h"

#include <cstring>

TEST(Login, UserAndPasswordAgainstPyftpd) {
    FtpServer server;
    ASSERT_TRUE(server.start_pyftpd());
    CUT_FTPClient engine;
    EXPECT_EQ(engine.ConnectToFirewall("127.0.0.1", "u", server.process.port(), test_timeout_ms,
                                       firewall_mode_none, "", 0, "", "", "anonymous"),
              ftp_result::password_wanted);
    // The second argument is the account, which matters only to a server that asks for one.
    EXPECT_EQ(engine.SendPswd("p", "anonymous"), ftp_result::ok);
    char buffer[64];
    EXPECT_EQ(engine.GetCurDir(buffer, sizeof buffer), ftp_result::ok);
    EXPECT_STREQ(buffer, "/");
    // A one-line login reply is not a multi-line one.
    EXPECT_NE(engine.GetMultiLineResponse(buffer, sizeof buffer), ftp_result::ok);
    EXPECT_EQ(engine.Close(), ftp_result::ok);

    // The same engine connects again after Close, so nothing of the first session may stand in the
    // way.
    EXPECT_EQ(engine.ConnectToFirewall("127.0.0.1", "u", server.process.port(), test_timeout_ms,
                                       firewall_mode_none, "", 0, "", "", "anonymous"),
              ftp_result::password_wanted);
    EXPECT_EQ(engine.SendPswd("wrong", "anonymous"), ftp_result::password_refused);
}

TEST(Login, UnreachableAndUnknownHosts) {
    CUT_FTPClient engine;
    // The port was free a moment ago, so the connection is refused at once and the time-out plays
    // no part.
    EXPECT_EQ(engine.ConnectToFirewall("127.0.0.1", "u", free_loopback_port(), test_timeout_ms,
                                       firewall_mode_none, "", 0, "", "", "anonymous"),
              ftp_result::cannot_connect);
    // The .invalid domain is reserved and never resolves, so this fails at the name lookup, before
    // any connection.
    EXPECT_EQ(engine.ConnectToFirewall("nonexistent.invalid", "u", 21, test_timeout_ms,
                                       firewall_mode_none, "", 0, "", "", "anonymous"),
              ftp_result::cannot_resolve);
    // Nothing is connected, so every operation says so.
    char buffer[16];
    EXPECT_EQ(engine.ChDir("/"), ftp_result::cannot_connect);
    EXPECT_EQ(engine.GetDirInfo(nullptr), ftp_result::cannot_connect);
    EXPECT_EQ(engine.GetCurDir(buffer, sizeof buffer), ftp_result::cannot_connect);
    // Closing without a connection counts as success, so callers need not keep track of it.
    EXPECT_EQ(engine.Close(), ftp_result::ok);
}

TEST(Login, TraceShowsEveryLineButNeverThePassword) {
    FtpServer server;
    ASSERT_TRUE(server.start_pyftpd("127.0.0.1", {"--user", "tracer:s3cret-word:elr"}));
    CUT_FTPClient engine;
    TraceRecorder trace;
    trace.attach(engine);
    ASSERT_EQ(log_in(engine, server, "tracer", "s3cret-word"), ftp_result::ok);
    ASSERT_EQ(engine.ChDir("/"), ftp_result::ok);
    // Guards the fixed indexes below: greeting, USER, its reply, PASS and its reply.
    ASSERT_GE(trace.lines.size(), 5u);
    EXPECT_EQ(trace.lines[0].second, trace_received);
    // rfind with position 0 matches only at the start, so this tests for the prefix "220".
    EXPECT_EQ(trace.lines[0].first.rfind("220", 0), 0u);
    EXPECT_EQ(trace.lines[1], std::make_pair(std::string("USER tracer"), trace_sent));
    EXPECT_EQ(trace.lines[2].first.rfind("331", 0), 0u);
    EXPECT_EQ(trace.lines[3], std::make_pair(std::string("PASS ****"), trace_sent));
    EXPECT_EQ(trace.lines[4].second, trace_received);
    // Looks for the part that the right and the wrong password have in common, so the same check
    // serves both logins.
    EXPECT_FALSE(trace.contains("s3cret"));
    char message[4096];
    EXPECT_EQ(engine.GetLastMessage(message, sizeof message), ftp_result::ok);
    // The last message is the reply to ChDir, no longer the one to the login.
    EXPECT_EQ(std::string(message).rfind("250", 0), 0u);

    // A refused password is not in the trace or the message either.
    EXPECT_EQ(log_in(engine, server, "tracer", "s3cret-wrong"), ftp_result::password_refused);
    EXPECT_FALSE(trace.contains("s3cret"));
    EXPECT_EQ(engine.GetLastMessage(message, sizeof message), ftp_result::ok);
    EXPECT_EQ(std::string(message).find("s3cret"), std::string::npos);
}

TEST(Login, MultiLineReplyComesBackWholeAndTheMessageIsBounded) {
    FtpServer server;
    ASSERT_TRUE(server.start_fault("multiline-login"));
    CUT_FTPClient engine;
    TraceRecorder trace;
    trace.attach(engine);
    ASSERT_EQ(log_in(engine, server), ftp_result::ok);
    // The full text has 5466 characters: 32 in the first line, six times 903 and 16 at the end.
    // That is more than the 4096 bytes of message and less than the 16384 of whole, so one call
    // has to cut and the other must not. Each long line has its own letter, so a lost or swapped
    // one would show.
    std::string expected = "230-Welcome to the fault server.";
    for (int i = 0; i < 6; ++i)
        expected += "\r\n " + std::string(900, static_cast<char>('a' + i));
    expected += "\r\n230 Logged in.";
    std::vector<char> whole(16384);
    ASSERT_EQ(engine.GetMultiLineResponse(whole.data(), whole.size()), ftp_result::ok);
    EXPECT_EQ(std::string(whole.data()), expected);
    EXPECT_TRUE(trace.contains("230 Logged in."));

    char message[4096];
    // Filled with a letter so that a zero byte already in the buffer cannot pass for the
    // terminator. A length of 4095 then shows that the engine wrote it into the last byte.
    std::memset(message, 'z', sizeof message);
    ASSERT_EQ(engine.GetLastMessage(message, sizeof message), ftp_result::ok);
    EXPECT_EQ(std::strlen(message), 4095u);
    EXPECT_EQ(std::string(message), expected.substr(0, 4095));
}

// The engine connects to the firewall on loopback, and target.example only appears inside the
// commands. A port other than 21 is appended to the host, as in "SITE target.example:2121", while
// 21 is left out, as in "OPEN target.example". In the user mode the firewall's own name and
// password are not sent.
TEST(Login, FirewallModesSendTheirSequences) {
    struct Case {
        int mode;
        std::uint16_t port;
        std::vector<std::string> commands;
    } cases[] = {
        {firewall_mode_site,
         2121,
         {"USER fw", "PASS fwpass", "SITE target.example:2121", "USER u", "PASS p"}},
        {firewall_mode_logon, 21, {"USER fw", "PASS fwpass", "USER u@target.example", "PASS p"}},
        {firewall_mode_user, 2121, {"USER u@target.example:2121", "PASS p"}},
        {firewall_mode_open,
         21,
         {"USER fw", "PASS fwpass", "OPEN target.example", "USER u", "PASS p"}},
    };
    for (const Case &c : cases) {
        FtpServer firewall;
        ASSERT_TRUE(firewall.start_fault("firewall"));
        CUT_FTPClient engine;
        int result = engine.ConnectToFirewall("target.example", "u", c.port, test_timeout_ms,
                                              static_cast<std::uint16_t>(c.mode), "127.0.0.1",
                                              firewall.process.port(), "fw", "fwpass", "anonymous");
        // By now everything but the final "PASS p" has been sent; SendPswd adds that.
        ASSERT_EQ(result, ftp_result::password_wanted) << c.mode;
        ASSERT_EQ(engine.SendPswd("p", "anonymous"), ftp_result::ok) << c.mode;
        ASSERT_EQ(engine.Close(), ftp_result::ok);
        std::vector<std::string> logged = firewall.logged_commands();
        // pop_back on an empty vector is undefined, so the test stops here if nothing was logged.
        ASSERT_FALSE(logged.empty());
        logged.pop_back(); // QUIT
        EXPECT_EQ(logged, c.commands) << c.mode;
    }
}

TEST(Login, AccountIsSentWhenTheServerAsksForIt) {
    FtpServer server;
    ASSERT_TRUE(server.start_fault("account"));
    CUT_FTPClient engine;
    ASSERT_EQ(engine.ConnectToFirewall("127.0.0.1", "u", server.process.port(), test_timeout_ms,
                                       firewall_mode_none, "", 0, "", "", "anonymous"),
              ftp_result::password_wanted);
    EXPECT_EQ(engine.SendPswd("p", "anonymous"), ftp_result::ok);
    // Connects anew without a Close, on an engine that is still logged in.
    ASSERT_EQ(engine.ConnectToFirewall("127.0.0.1", "u", server.process.port(), test_timeout_ms,
                                       firewall_mode_none, "", 0, "", "", "anonymous"),
              ftp_result::password_wanted);
    EXPECT_EQ(engine.SendPswd("p", "someone"), ftp_result::account_refused);
    // An empty account does not pass silently: the login fails as it does with a wrong one.
    EXPECT_EQ(engine.SendPswd("p", ""), ftp_result::account_refused);
}

TEST(Login, LineBreaksInArgumentsAreRefused) {
    FtpServer server;
    ASSERT_TRUE(server.start_fault("normal"));
    CUT_FTPClient engine;
    ASSERT_EQ(log_in(engine, server), ftp_result::ok);
    // A line break ends an FTP command, so this argument would reach the server as CWD x followed
    // by DELE y. A lone line feed is refused in the same way.
    EXPECT_EQ(engine.ChDir("x\r\nDELE y"), ftp_result::bad_file_name);
    EXPECT_EQ(engine.MkDir("x\nRMD y"), ftp_result::bad_file_name);
    // The refusals happen before anything is sent, so the session is still in step.
    EXPECT_EQ(engine.ChDir("/"), ftp_result::ok);
    engine.Close();
    // The second half of both arguments ends in " y", so finding it in no logged line shows that
    // neither got through.
    for (const std::string &line : server.logged_commands())
        EXPECT_EQ(line.find(" y"), std::string::npos) << line;
}
