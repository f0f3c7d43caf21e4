// The freedesktop trash: deleting into it, and reading what it holds. An entry is a file in a
// trash's "files" folder, described by its ".trashinfo" file in "info"; a missing or broken
// description leaves the entry listed under its own file name.
#pragma once

#include <QDateTime>
#include <QString>

#include <string>
#include <string_view>
#include <vector>

struct TrashInfo {
    std::string originalPath; // absolute, decoded; empty when the description gives none
    QDateTime deletionDate;   // invalid when the description gives none
};

struct TrashEntry {
    std::string path;         // the entry's path in the trash
    std::string shownName;    // the original's name, else the entry's file name
    std::string originalPath; // empty when unknown
    QDateTime deletionDate;
};

// Reads a description: its "[Trash Info]" section's Path (percent-encoded, absolute only) and
// DeletionDate. False when the text has no such section.
bool ParseTrashInfo(std::string_view text, TrashInfo &info);
// The description of a trash entry by its path; empty when there is none or it is broken.
TrashInfo ReadTrashInfo(const std::string &entry_path);
// Where the description of a trash entry lies: the ".trashinfo" file in the "info" folder beside
// the trash's "files" folder; empty for a path directly in no "files" folder.
std::string TrashInfoPath(const std::string &entry_path);
// The trashes of the user: the home trash, and the trash folder of each drive that has one.
std::vector<std::string> trash_folders();
std::vector<TrashEntry> ReadTrash();
// Moves a path into the trash; false with nothing moved when it cannot.
bool MoveToTrash(const std::string &path);
// Whether a path lies in a trash's files folder.
bool IsInTrash(const std::string &path);
