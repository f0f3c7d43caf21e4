#include "fields/message_lines.h"

std::vector<std::string> CarriageReturnLines(const char *text) {
    std::vector<std::string> lines;
    std::string line;
    for (const char *p = text; *p; ++p) {
        if (*p != '\r') {
            line += *p;
            continue;
        }
        lines.push_back(line);
        line.clear();
        if (p[1] == '\n') ++p;
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}
