// Files written whole or not at all: the new bytes go to a temporary file beside the target,
// are flushed, and replace the target by rename, so a failure midway leaves the old file.
// A symbolic link is followed and its target replaced; an existing file keeps its mode.
#pragma once

#include <string>
#include <string_view>

bool write_file_whole(const std::string &path, std::string_view bytes);
// The file's bytes, or false when it cannot be read.
bool read_file_whole(const std::string &path, std::string &bytes);
