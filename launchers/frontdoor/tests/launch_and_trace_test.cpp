// Programs the page starts, and the traces a monitor receives from the launcher program.
#include "launchers/frontdoor/program_launch.h"
#include "launchers/frontdoor/trace_monitor.h"

#include "testing/child_process.h"
#include "testing/temp_folder.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <utime.h>

namespace fs = std::filesystem;

namespace {

// A program that writes the folder it runs in and its arguments to a file of that folder.
void write_recorder(const std::string &path) {
    // The output is written to ran.tmp and renamed afterwards, so a reader that waits for ran.txt
    // to appear finds it complete.
    std::ofstream(path) << "#!/bin/sh\n{ pwd; echo \"$@\"; } > ran.tmp && mv ran.tmp ran.txt\n";
    ::chmod(path.c_str(), 0755);
}

// Runs the event loop for up to 10 seconds until the file exists. If it never appears the stream
// does not open and the result is an empty string, so the caller's comparison fails instead of
// hanging.
std::string wait_for_file(const std::string &path) {
    QElapsedTimer clock;
    clock.start();
    while (!fs::exists(path) && clock.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A monitor listening where the launcher looks: the runtime folder the test points it at.
struct Monitor {
    // The path has to match the one monitor_path() builds from XDG_RUNTIME_DIR.
    explicit Monitor(const std::string &runtime) {
        // Must be set before listen(): it gives the socket owner-only access, without which the
        // launcher refuses to connect.
        server.setSocketOptions(QLocalServer::UserAccessOption);
        EXPECT_TRUE(server.listen(QString::fromStdString(runtime + "/TMonitor")));
    }
    // Every line received within a short while.
    std::string received(int milliseconds = 300) {
        // Runs for the whole time given even when text has already come, so that a wrongly sent
        // trace is also caught. The text adds up over calls; a test that wants only the new lines
        // clears it in between.
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < milliseconds) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            // The server stays the parent of these sockets and deletes them, so the list holds
            // plain pointers. Clients that have hung up stay listed, since their last bytes may
            // still be unread.
            while (QLocalSocket *s = server.nextPendingConnection())
                clients.push_back(s);
            for (QLocalSocket *s : clients) {
                s->waitForReadyRead(5);
                text += s->readAll().toStdString();
            }
        }
        return text;
    }
    QLocalServer server;
    std::vector<QLocalSocket *> clients;
    std::string text;
};

} // namespace

TEST(LauncherExecute, RunsTheProgramWithTheCodeInItsFolder) {
    testing_support::TempFolder cwd;
    fs::create_directory(cwd.path() / "bin");
    write_recorder(cwd.file("bin/setupENU.exe"));
    // The code replaces only the first "%l%" of each text: the program becomes "setupENU.exe" and
    // the arguments "-l ENU %l%".
    EXPECT_TRUE(ExecuteProgram("setup%l%.exe", "-l %l% %l%", "bin", 1, "ENU", cwd.path().string()));
    EXPECT_EQ(wait_for_file(cwd.file("bin/ran.txt")), cwd.file("bin") + "\n-l ENU %l%\n");

    write_recorder(cwd.file("here.sh"));
    EXPECT_TRUE(ExecuteProgram("here.sh", "", "", 1, "ENU", cwd.path().string()));
    EXPECT_FALSE(wait_for_file(cwd.file("ran.txt")).empty()); // an empty folder joins none

    // The name becomes "missingENU.exe", which is not in bin, and the failed start is reported to
    // the caller.
    EXPECT_FALSE(ExecuteProgram("missing%l%.exe", "", "bin", 1, "ENU", cwd.path().string()));
    EXPECT_EQ(working_folder_for("bin", "/cd"), "/cd/bin");
    EXPECT_EQ(working_folder_for("bin", "/"), "/bin");
    // An absolute folder is taken as it is, and so is the folder of a single letter below.
    EXPECT_EQ(working_folder_for("/opt/x", "/cd"), "/opt/x");
    EXPECT_EQ(working_folder_for("b", "/cd"), "b");
}

#ifdef FRONTDOOR_TRACES

// The launcher's monitor state lives as long as the process, so each test gets a runtime folder of
// its own and forgets the lookup before and after it runs.
class LauncherTraces : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("XDG_RUNTIME_DIR", runtime.path().c_str(), 1);
        ResetTraceMonitor();
    }
    void TearDown() override { ResetTraceMonitor(); }
    testing_support::TempFolder runtime{"frontdoor-run"};
};

// The first trace finds no socket and records that it looked. The second returns at once, although
// a monitor is listening by then.
TEST_F(LauncherTraces, WithoutAMonitorAtTheFirstTraceNothingIsEverSent) {
    TraceToMonitor("first %d", 1);
    Monitor monitor(runtime.path().string());
    TraceToMonitor("second %d", 2);
    EXPECT_EQ(monitor.received(), "");
}

TEST_F(LauncherTraces, ASocketOthersMayOpenIsNotUsed) {
    Monitor monitor(runtime.path().string());
    ::chmod((runtime.path() / "TMonitor").c_str(), 0777);
    // This is the first trace, so the lookup happens now and sees mode 0777, whose group and other
    // bits rule the socket out.
    TraceToMonitor("secret");
    EXPECT_EQ(monitor.received(), "");
}

TEST_F(LauncherTraces, OneLinePerTraceWithTheProgramsNameAndDate) {
    Monitor monitor(runtime.path().string());
    // The line break inside the text becomes a space, giving "a x b", so the monitor can split its
    // input at line ends.
    TraceToMonitor("a %s\nb", "x");
    TraceToMonitor("%s", std::string(3000, 'y').c_str());
    const std::string text = monitor.received();
    const std::string first = text.substr(0, text.find('\n'));
    // These 21 characters are the bracket, the 15 of the test program's own file name, " - " and
    // the first two digits of the year.
    EXPECT_EQ(first.substr(0, 21), "[frontdoor_tests - 20");
    EXPECT_EQ(first.substr(first.size() - 7), "] a x b");
    const std::string second = text.substr(first.size() + 1);
    EXPECT_EQ(second.size(), 1024u); // 1023 bytes and the line's end
}

// The program itself, copied under other names and dated by the test.
TEST_F(LauncherTraces, TheProgramTracesHowFarItReadItsSettings) {
    testing_support::TempFolder folder;
    Monitor monitor(runtime.path().string());
    for (const char *name : {"frontdoor", "start"}) {
        const fs::path copy = folder.path() / name;
        fs::copy_file(FRONTDOOR_PROGRAM, copy, fs::copy_options::overwrite_existing);
        struct tm day {};
        // Years count from 1900 and months from 0, so 105, 2 and 4 are 2005/03/04. The time is
        // read as UTC below because the prefix shows the date in UTC.
        day.tm_year = 105, day.tm_mon = 2, day.tm_mday = 4, day.tm_hour = 12;
        const struct utimbuf times { timegm(&day), timegm(&day) };
        ASSERT_EQ(::utime(copy.c_str(), &times), 0);
        // Each copy reads the INI file named after itself. Writing it after utime() leaves the
        // program file's date alone.
        std::ofstream(copy.string() + ".ini") << "[Startup]\nw=800\n";
        testing_support::ChildRun run;
        run.argv = {copy.string()};
        run.environment = {"XDG_RUNTIME_DIR=" + runtime.path().string(),
                           "QT_QPA_PLATFORM=offscreen",
                           "LD_LIBRARY_PATH=" + fs::path(FRONTDOOR_PROGRAM).parent_path().string()};
        // Missing "h": no window, exit code 0.
        EXPECT_TRUE(testing_support::run_child(run).exited_with(0));
        // The child has ended by now, but its connection and bytes wait in the listening socket
        // until they are accepted here.
        const std::string text = monitor.received();
        const std::string prefix = std::string("[") + name + " - 2005/03/04] ";
        EXPECT_NE(text.find(prefix + "InitInstance() : reading <" + copy.string() + ".ini>...\n"),
                  std::string::npos)
            << text;
        EXPECT_NE(text.find(prefix + "InitInstance() : <" + copy.string() + ".ini> : w = 800\n"),
                  std::string::npos);
        EXPECT_EQ(text.find(" : h = "), std::string::npos);
        // Without this the second program's checks would also search the first one's lines.
        monitor.text.clear();
    }
}

#endif
