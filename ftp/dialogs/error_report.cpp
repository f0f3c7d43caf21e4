/*
 * Turns result codes and string ids into text and shows it in message boxes that all go through
 * show_box. For a result code, error_message_id picks the explanation and reply_lines adds the
 * server's reply from the library's shared buffer. Reading that buffer consumes it, so a reply is
 * reported once.
 */
#include "error_report.h"

#include "ftp_library.h"
#include "ftp_strings.h"

#include "platform/gui/ansi_text.h"
#include "platform/gui/message_box.h"

#include <cstring>

namespace {

constexpr std::size_t longest_reply_line = 64;
constexpr int shown_part_of_long_line = 60;
constexpr int most_cut_lines = 16;
constexpr int socket_errors_low = -700;
constexpr int socket_errors_high = -500;

struct CodeMessage {
    int code;
    int string_id;
};
// Codes may share a string, as -21 and -20 do. A code that is not listed, such as -5, falls
// through to general_error_message.
const CodeMessage code_messages[] = {
    {-31, 98},  {-30, 97},  {-29, 96}, {-28, 95}, {-27, 90}, {-26, 126}, {-25, 124}, {-24, 123},
    {-23, 122}, {-22, 121}, {-21, 86}, {-20, 86}, {-19, 85}, {-18, 85},  {-17, 84},  {-16, 83},
    {-15, 82},  {-14, 81},  {-13, 80}, {-12, 79}, {-11, 78}, {-10, 77},  {-4, 94},
};
constexpr int general_error_message = 82;
constexpr int socket_error_message = 125;

int show_box(std::uint32_t parent, const QString &text, std::uint32_t type) {
    return MessageBox(parent, text.toUtf8().constData(),
                      ftp_qstring(string_library_title).toUtf8().constData(), type);
}

// The server's reply as one text of indented lines; over-long lines are shortened in place.
QString reply_lines(char *buffer, std::size_t size) {
    // Ends the text inside the buffer whatever was stored there, so size must be at least 1; the
    // caller checks that.
    buffer[size - 1] = '\0';
    QString reply;
    int cut = 0;
    char *rest = nullptr;
    // strtok_r writes terminators into the buffer and treats a run of CR and LF as one break, so
    // blank lines vanish.
    for (char *line = strtok_r(buffer, "\r\n", &rest); line;
         line = strtok_r(nullptr, "\r\n", &rest)) {
        if (std::strlen(line) > longest_reply_line) {
            // Sixteen long lines are shortened; a seventeenth ends the reply there, dropping it
            // and the lines after it.
            if (cut == most_cut_lines) break;
            ++cut;
            // The line has at least 65 characters, so the dots and terminator at 60 to 63 stay
            // inside it. A line of 64 is kept whole.
            std::strcpy(line + shown_part_of_long_line, "...");
        }
        reply += "    " + ansi_to_qstring(line);
    }
    return reply;
}

} // namespace

// The socket range is tested first, both ends included: -600 gives string 125, while -22 is looked
// up in the table and gives 121.
int error_message_id(int code) {
    if (code >= socket_errors_low && code <= socket_errors_high) return socket_error_message;
    for (const CodeMessage &entry : code_messages)
        if (entry.code == code) return entry.string_id;
    return general_error_message;
}

QString error_report_text(int code, char *last_message, std::size_t size) {
    QString text = ftp_format(string_error_report, ftp_qstring(error_message_id(code)));
    if (last_message && size > 0) {
        QString reply = reply_lines(last_message, size);
        if (!reply.isEmpty()) text += "\n\n" + ftp_format(string_server_reply, reply);
        // Emptied even when no reply was shown, so the next report can't repeat old lines.
        last_message[0] = '\0';
    }
    return text;
}

int FtpQuestionBox(std::uint32_t parent, int string_id, const QString &first, const QString &second,
                   std::uint32_t buttons) {
    return show_box(parent, ftp_format(string_id, first, second), buttons | MB_ICONQUESTION);
}

int FtpErrorBoxNaming(std::uint32_t parent, int string_id, const QString &name) {
    show_box(parent, ftp_qstring(string_id) + QStringLiteral("\n\n  ") + name, MB_ICONSTOP | MB_OK);
    return 0;
}

int FtpErrorBox(std::uint32_t parent, int string_id, const QString &first, const QString &second) {
    show_box(parent, ftp_format(string_id, first, second), MB_ICONSTOP | MB_OK);
    return 0;
}

int ReportFtpError(std::uint32_t parent, int code) {
    FtpLibraryState &state = ftp_library();
    show_box(parent, error_report_text(code, state.LastServerMessage, last_message_size),
             MB_ICONSTOP | MB_OK);
    return 0;
}
