// The history file, Default.hst: one folder path a line, each line ended by one LF, nothing
// else. Text after the last LF is no line; a CR before an LF belongs to the path.
#pragma once

#include "browser/document/navigation_history.h"

#include <string>
#include <string_view>
#include <vector>

std::vector<std::string> ReadHistoryLines(std::string_view bytes);
// Each path once, where it was visited last, oldest first: loading the file again gives the
// same order of recency.
std::string HistoryFileBytes(const CNavigationHistory &history);
// The file's lines added to the history in file order; false when the file cannot be read.
bool LoadHistoryFile(const std::string &file, CNavigationHistory &history);
// Written whole under a temporary name and renamed; false when it cannot be written.
bool SaveHistoryFile(const std::string &file, const CNavigationHistory &history);
