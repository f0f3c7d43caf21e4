// Entries of a folder found by name in any letter case. A folder's names are listed once and
// listed again only after the folder changes, so that looking up missing pictures in a folder
// of thousands of files does not read the whole folder each time.
#pragma once

#include <filesystem>
#include <string>

// The entry of `folder` whose name equals `name` in any letter case, or "" (also when the
// folder cannot be read). `probes` counts the entries tested.
std::string FolderEntryInAnyCase(const std::filesystem::path &folder, const std::string &name,
                                 long &probes);
