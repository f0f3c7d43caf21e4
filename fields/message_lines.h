// The lines of the multi-line forms of list and combo box messages.
#pragma once

#include <string>
#include <vector>

// The lines of an "insert " or "data " rest: a line ends at a carriage return, a line feed
// right after it is skipped, a lone line feed stays in the line, and a last line without an
// end counts when it is not empty.
std::vector<std::string> CarriageReturnLines(const char *text);
