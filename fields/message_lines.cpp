/*
 * Splits message text into lines and finds an item by its data, asking the control through the two
 * messages the caller names.
 */
#include "fields/message_lines.h"

#include "platform/gui/window.h"

std::vector<std::string> CarriageReturnLines(const char *text) {
    std::vector<std::string> lines;
    std::string line;
    for (const char *p = text; *p; ++p) {
        if (*p != '\r') {
            line += *p;
            continue;
        }
        // Empty lines in the middle are kept: "a\r\r\nb" gives "a", an empty line and "b".
        lines.push_back(line);
        line.clear();
        if (p[1] == '\n') ++p;
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

int ItemWithData(WindowHandle control, MessageId count_message, MessageId data_message,
                 LResult wanted) {
    const int count = int(SendMessage(control, count_message, 0, 0));
    for (int i = 0; i < count; ++i)
        if (SendMessage(control, data_message, WParam(i), 0) == wanted) return i;
    return -1;
}
