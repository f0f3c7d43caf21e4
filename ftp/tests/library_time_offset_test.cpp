/*
 * Runs the library against a test server to see how it finds the difference between server time
 * and local time, and that its probe files are gone afterwards. The fixture points TMPDIR at a
 * folder of its own so that leftovers can be looked for there. In one test the offset is measured
 * while connecting; in the other the server refuses the filtered listing, and the measurement
 * succeeds at the next change of folder.
 */
#include "library_fixture.h"

#include "zarnftp/zarn_ftp.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cstdlib>
#include <ctime>

namespace {

// The server lists in UTC; the test's local zone is nine hours ahead of it.
class TokyoClock {
public:
    TokyoClock() {
        const char *old = std::getenv("TZ");
        had_ = old != nullptr;
        // Copied at once, since the setenv call below may invalidate the pointer getenv returned.
        if (had_) old_ = old;
        ::setenv("TZ", "Asia/Tokyo", 1);
        ::tzset();
    }
    ~TokyoClock() {
        if (had_)
            ::setenv("TZ", old_.c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }

private:
    bool had_ = false;
    std::string old_;
};

bool holds_probe(const std::string &folder) {
    for (const std::string &name : folder_names(folder))
        if (name.find("testfile") != std::string::npos ||
            name.find("zarnftp-probe") != std::string::npos)
            return true;
    return false;
}

class TimeOffset : public LibraryTest {
protected:
    void SetUp() override {
        LibraryTest::SetUp();
        ::setenv("TMPDIR", local_temp.path().string().c_str(), 1);
    }
    void TearDown() override {
        ::unsetenv("TMPDIR");
        LibraryTest::TearDown();
    }
    TempFolder local_temp;
};

} // namespace

TEST_F(TimeOffset, MeasuredAgainstAServerThatListsInUtc) {
    TokyoClock tokyo;
    ::mkdir(server.root.c_str(), 0755);
    write_file(server.root + "/testfile.txt", "the user's own file");
    start_server();
    ASSERT_EQ(connect(), ftp_result::ok);
    EXPECT_TRUE(ftp_library().TimeOffsetMeasured);
    // Nine hours are 32,400 seconds, or 324,000,000,000 units of 100 ns; the tolerance is 60
    // seconds.
    EXPECT_NEAR(static_cast<double>(RemoteTimeOffset()), 324000000000.0, 600000000.0);
    // The user's file of the probe's usual name is left alone; no probe stays anywhere.
    EXPECT_EQ(read_file(server.root + "/testfile.txt"), "the user's own file");
    // One name means the user's file alone: a probe left on the server would make it two.
    EXPECT_EQ(folder_names(server.root).size(), 1u);
    EXPECT_FALSE(holds_probe(local_temp.path().string()));
}

TEST_F(TimeOffset, RefusedFilteredListingFailsOnceThenListsWhole) {
    start_server({"--refuse-filtered-list"});
    // The refused listing costs the measurement, not the connection, which still reports ok.
    ASSERT_EQ(connect(), ftp_result::ok);
    EXPECT_FALSE(ftp_library().TimeOffsetMeasured);
    EXPECT_FALSE(ftp_library().FilteredListing);
    EXPECT_TRUE(folder_names(server.root).empty());
    EXPECT_FALSE(holds_probe(local_temp.path().string()));

    char folder[256];
    ASSERT_EQ(FTP_ChangeDir("/", folder, sizeof folder), ftp_result::ok);
    EXPECT_TRUE(ftp_library().TimeOffsetMeasured);
    EXPECT_TRUE(folder_names(server.root).empty());
}
