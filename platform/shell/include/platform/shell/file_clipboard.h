// The file clipboard as desktop file managers share it: text/uri-list, and
// "x-special/gnome-copied-files" ("copy" or "cut", then one URL a line), with
// "application/x-kde-cutselection" "1" for a cut. Our own windows also write the 32-bit
// "Preferred DropEffect" (5 copy, 2 move) under the program's private MIME name.
#pragma once

#include <string>
#include <vector>

class QMimeData;

// A new data object for the paths; the caller gives it to the clipboard.
QMimeData *MakeFileClipboardData(const std::vector<std::string> &paths, bool cut);

struct ClipboardFiles {
    std::vector<std::string> paths; // local files, in the data's order
    bool move = false;              // the data asks for a move
};

// The local files of the data and whether another program asked for a move: the GNOME list's
// first line, the KDE mark or the effect's move bit (2).
ClipboardFiles ReadFileClipboard(const QMimeData &data);
