/*
 * Checks how a library error code becomes the text of a report and how that report reaches the
 * user. The first two tests call error_message_id and error_report_text directly; the third goes
 * through ReportFtpError with a recorder in place of the message box. The server's last message
 * ties them together: building a report uses it up, so the order of calls decides what a later
 * report contains.
 */
#include "error_report.h"
#include "ftp_library.h"
#include "ftp_strings.h"

#include "platform/gui/message_box.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

std::vector<std::string> shown;

int record_report_box(WindowHandle, const char *text, const char *caption, std::uint32_t type) {
    shown.push_back(std::string(caption) + "|" + text);
    return 1;
}

QString expected_report(int message_id) {
    return "An error has occurred for the FTP operation:\n  " + ftp_qstring(message_id);
}

} // namespace

TEST(ErrorReport, CodesChooseTheirMessages) {
    // Codes from -700 to -500 share message 125, both ends included; their neighbours -499 and
    // -701 fall back to 82, as 0 does.
    struct Case {
        int code;
        int message;
    } cases[] = {{-600, 125}, {-500, 125}, {-700, 125}, {-499, 82}, {-701, 82}, {-4, 94}, {-31, 98},
                 {-21, 86},   {-20, 86},   {-17, 84},   {-10, 77},  {-7, 82},   {-3, 82}, {0, 82}};
    for (const Case &c : cases)
        EXPECT_EQ(error_message_id(c.code), c.message) << c.code;
    char empty[8] = "";
    EXPECT_EQ(error_report_text(-4, empty, sizeof empty),
              "An error has occurred for the FTP operation:\n  Operation cancelled.");
}

TEST(ErrorReport, ServerLinesAreIndentedAndShortened) {
    char buffer[4096];
    // The blank third line adds nothing, and each kept line loses its CR LF and gains four spaces.
    std::strcpy(buffer, "l1\r\nl2\r\n\r\nl3\r\n");
    EXPECT_EQ(error_report_text(-15, buffer, sizeof buffer),
              expected_report(82) +
                  "\n\nThe last message from the server was:\n    l1    l2    l3");
    EXPECT_EQ(buffer[0], '\0');

    std::string long_line(100, 'z');
    std::strcpy(buffer, long_line.c_str());
    EXPECT_EQ(error_report_text(-15, buffer, sizeof buffer),
              expected_report(82) + "\n\nThe last message from the server was:\n    " +
                  QString(60, u'z') + "...");

    // After sixteen shortened lines no further lines are taken.
    std::string many;
    // 18 lines of 102 bytes plus the tail come to 1840 bytes, so the 16 counted below are the line
    // limit and not the end of the buffer.
    for (int i = 0; i < 18; ++i)
        many += long_line + "\r\n";
    many += "tail";
    std::strcpy(buffer, many.c_str());
    QString text = error_report_text(-15, buffer, sizeof buffer);
    EXPECT_EQ(text.count("..."), 16);
    EXPECT_FALSE(text.contains("tail"));

    // A buffer without a terminator is read only up to its end.
    std::memset(buffer, 'q', sizeof buffer);
    text = error_report_text(-15, buffer, sizeof buffer);
    EXPECT_TRUE(text.endsWith(QString(60, u'q') + "..."));
}

TEST(ErrorReport, SecondReportHasNoServerPart) {
    MessageBoxHook previous = set_message_box_hook(record_report_box);
    shown.clear();
    std::strcpy(ftp_library().LastServerMessage, "550 No such file.");
    ReportFtpError(0, -16);
    ReportFtpError(0, -16);
    // The hook goes back before the first ASSERT, which on failure would leave the test early with
    // the recorder still installed.
    set_message_box_hook(previous);
    ASSERT_EQ(shown.size(), 2u);
    std::string title = ftp_string(string_library_title);
    std::string first =
        (expected_report(83) + "\n\nThe last message from the server was:\n    550 No such file.")
            .toStdString();
    EXPECT_EQ(shown[0], title + "|" + first);
    EXPECT_EQ(shown[1], title + "|" + expected_report(83).toStdString());
}
