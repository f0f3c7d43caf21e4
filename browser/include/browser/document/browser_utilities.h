// Free functions several browser classes call: a library's version, a path shortened to fit a
// window, shortcut targets, the desktop's list of recent documents, a new folder with a unique
// name, and the browser's help.
#pragma once

#include "platform/base/result_codes.h"
#include "util/file_string.h"

#include <QByteArray>
#include <QDateTime>

#include <cstdint>
#include <string>

class QWidget;

// The version a library reports, major in the high 16 bits; the shell's utility library here
// answers 5.80, what its callers test for.
std::uint32_t GetDllVersion(const char *library);
constexpr std::uint32_t SHELL_UTILITY_VERSION = 0x50050;

// One folder level becomes ".." (or one more level goes after a ".."); false when nothing is
// left to shorten.
bool ShortenPathOnce(mero::FileString &path);
// Shortens until the path fits the window's width; false only without a window.
bool FitPathToWindow(mero::FileString &path, QWidget *window);

// The target of a shortcut (a symbolic link) into `target`, at most 260 bytes; a negative
// result, `target` empty, when the file is no shortcut or its target cannot be had.
HRESULT ResolveShortcut(QWidget *owner, const std::string &shortcut, std::string &target, int flag);

// Adds the file to the desktop's recent documents ($XDG_DATA_HOME/recently-used.xbel, written
// whole); always true, as a failure to note it must not stop the user's work.
bool AddToRecentDocuments(const std::string &path);
// The recent-documents file with the file noted as used now by the program; empty when `xbel`
// is not such a file, which is then left as it was.
QByteArray NoteRecentDocument(const QByteArray &xbel, const std::string &path,
                              const QDateTime &now);

// A new folder "New Folder", else "New Folder (1)" ... "(999)", below the parent; its path, or
// empty when every name is taken or the folder cannot be made.
std::string CreateNewFolder(const std::string &parent);

// Opens the browser's help file beside the program with the desktop's opener.
bool ShowBrowserHelpTopic(int command, int data);
