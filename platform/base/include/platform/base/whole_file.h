// Files written whole or not at all: the new bytes go to a temporary file beside the target,
// are flushed, and replace the target by rename; the folder is synced after, so the new name
// survives a crash too. A failure midway leaves the old file.
// A chain of symbolic links is followed and its final target written (a loop is refused); an
// existing file keeps its mode, and one the caller may not write is refused. A file with
// several hard links is written in place instead, so that every name still shows it.
#pragma once

#include <string>
#include <string_view>

bool write_file_whole(const std::string &path, std::string_view bytes);
// The file's bytes, or false when it cannot be read.
bool read_file_whole(const std::string &path, std::string &bytes);
