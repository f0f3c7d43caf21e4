// The library's message boxes: questions and errors from the string table, and the report of
// an FTP result code with the server's last reply. The caption is always the library title.
#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>

int FtpQuestionBox(std::uint32_t parent, int string_id, const QString &first, const QString &second,
                   std::uint32_t buttons);
int FtpErrorBox(std::uint32_t parent, int string_id, const QString &first = {},
                const QString &second = {});
// The string followed by the name it is about, on a line of its own.
int FtpErrorBoxNaming(std::uint32_t parent, int string_id, const QString &name);
int ReportFtpError(std::uint32_t parent, int code);

// The string that explains a result code.
int error_message_id(int code);
// The report's text; the server's lines are cut in place in the buffer of `size` bytes,
// which is emptied afterwards.
QString error_report_text(int code, char *last_message, std::size_t size);
