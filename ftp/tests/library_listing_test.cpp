#include "library_fixture.h"

#include "listing_text.h"
#include "time_offset.h"
#include "zarnftp/zarn_ftp.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <regex>
#include <vector>

namespace {

// The records of a buffer, each with its line end, in name order (servers list in any order).
std::vector<std::string> sorted_records(const std::string &text) {
    std::vector<std::string> records;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = text.find("\r\n", at);
        if (end == std::string::npos) {
            records.push_back("unterminated " + text.substr(at));
            break;
        }
        records.push_back(text.substr(at, end - at));
        at = end + 2;
    }
    std::sort(records.begin(), records.end());
    return records;
}

class Listing : public LibraryTest {
protected:
    void SetUp() override {
        LibraryTest::SetUp();
        ::mkdir(server.root.c_str(), 0755);
        write_file(server.root + "/b.txt", std::string(1234, 'b'));
        ::mkdir((server.root + "/sub").c_str(), 0755);
        write_file(server.root + "/sub/f", "f");
        ::mkdir((server.root + "/sub/deeper").c_str(), 0755);
        write_file(server.root + "/sub/deeper/g", "g");
        start_server();
        ASSERT_EQ(connect(), ftp_result::ok);
    }

    int list(const char *format, std::uint32_t folders_size = 16384) {
        std::memset(folders.data(), 'x', folders.size());
        std::memset(files.data(), 'x', files.size());
        return FTP_List(format, folders.data(), folders_size, files.data(), 32767);
    }

    std::string current_folder() {
        char folder[256];
        EXPECT_EQ(FTP_ChangeDir(nullptr, folder, sizeof folder), ftp_result::ok);
        return folder;
    }

    std::vector<char> folders = std::vector<char>(65536);
    std::vector<char> files = std::vector<char>(32767);
};

} // namespace

TEST_F(Listing, RecordsFollowTheFormat) {
    ASSERT_EQ(list("attr name size"), ftp_result::ok);
    EXPECT_STREQ(files.data(), "- b.txt       1,234\r\n");
    std::string folder_text = folders.data();
    EXPECT_EQ(folder_text.rfind("d sub ", 0), 0u) << folder_text;
    EXPECT_EQ(folder_text.substr(folder_text.size() - 2), "\r\n");

    ASSERT_EQ(list("update time"), ftp_result::ok);
    EXPECT_TRUE(std::regex_match(std::string(files.data()),
                                 std::regex("up\\d{4}/\\d{2}/\\d{2} \\d{2}:\\d{2}\r\n")))
        << files.data();
}

TEST_F(Listing, SubnameListsFirstLevelFilesAndComesBack) {
    char start[256];
    ASSERT_EQ(FTP_ChangeDir("/", start, sizeof start), ftp_result::ok);
    ASSERT_EQ(list("subname"), ftp_result::ok);
    EXPECT_EQ(sorted_records(files.data()), (std::vector<std::string>{"b.txt", "sub/f"}));
    EXPECT_STREQ(folders.data(), "sub\r\n");
    EXPECT_EQ(current_folder(), "/");

    // Started inside a folder, the walk still returns there.
    ASSERT_EQ(FTP_ChangeDir("sub", start, sizeof start), ftp_result::ok);
    ASSERT_EQ(list("subname"), ftp_result::ok);
    EXPECT_EQ(sorted_records(files.data()), (std::vector<std::string>{"deeper/g", "f"}));
    EXPECT_EQ(current_folder(), "/sub");
}

TEST_F(Listing, BufferSizesCountInSixteenBitsAndRecordsMustFit) {
    ASSERT_EQ(list("attr name", 65536), ftp_result::ok);
    EXPECT_EQ(folders[0], 'x'); // nothing written, not even the terminator
    EXPECT_STREQ(files.data(), "- b.txt\r\n");
    // A record needs the format, the name and 20 more bytes of room.
    ASSERT_EQ(list("name", 3 + 4 + 20 + 1), ftp_result::ok);
    EXPECT_STREQ(folders.data(), "sub\r\n");
    ASSERT_EQ(list("name", 3 + 4 + 20), ftp_result::ok);
    EXPECT_STREQ(folders.data(), "");
}

TEST_F(Listing, EmptyFolderGivesEmptyBuffers) {
    ::mkdir((server.root + "/empty").c_str(), 0755);
    char folder[256];
    ASSERT_EQ(FTP_ChangeDir("empty", folder, sizeof folder), ftp_result::ok);
    ASSERT_EQ(list("name"), ftp_result::ok);
    EXPECT_STREQ(folders.data(), "");
    EXPECT_STREQ(files.data(), "");
}

TEST(ListingText, SizeTextGroupsDigitsInElevenColumns) {
    struct Case {
        std::int32_t size;
        const char *text;
    } cases[] = {
        {0, "          0"},
        {999, "        999"},
        {1000, "      1,000"},
        {1234567, "  1,234,567"},
        {2147483647, "2,147,483,647"},
        {-1234, "     -1,234"},
        {-2147483647 - 1, "-2,147,483,648"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FormatSizeText(c.size), c.text) << c.size;
}

TEST(ListingText, EntryTimesTakeMissingPartsFromNow) {
    std::tm now_tm{};
    now_tm.tm_year = 2026 - 1900;
    now_tm.tm_mon = 0;
    now_tm.tm_mday = 10;
    now_tm.tm_hour = 12;
    std::int64_t now = ::timegm(&now_tm);
    auto date_of = [&](int day, int month, int year, int hour) {
        CUT_DIRINFOTag entry{};
        entry.day = day;
        entry.month = month;
        entry.year = year;
        entry.hour = hour;
        entry.minute = 5;
        time_t seconds =
            static_cast<time_t>((entry_filetime(entry, now) - filetime_unix_epoch) / 10000000);
        std::tm when{};
        ::gmtime_r(&seconds, &when);
        char text[32];
        std::strftime(text, sizeof text, "%Y/%m/%d %H:%M", &when);
        return std::string(text);
    };
    EXPECT_EQ(date_of(3, 1, 0, 8), "2026/01/03 08:05");
    EXPECT_EQ(date_of(11, 1, 0, 8), "2026/01/11 08:05");  // less than a day ahead
    EXPECT_EQ(date_of(20, 12, 0, 8), "2025/12/20 08:05"); // a year-less date in the future
    EXPECT_EQ(date_of(20, 12, 2024, 24), "2024/12/20 00:05");
    EXPECT_EQ(date_of(0, 0, 0, 1), "2026/01/01 01:05");
}
