// The state the file dialog built-ins share with the dialogs they run: the folder the last
// confirmed dialog ended in, and the filter, initial name and script procedure of the dialog
// now open. The process's own current folder is never changed by a dialog.
#pragma once

#include <QString>

struct Symbol;

struct FileDialogState {
    QString last_folder = QStringLiteral("."); // "." for none yet
    bool first_use = true;
    QString filter;              // "desc|pattern|...||", or empty
    QString initial_file;        // the name the dialog starts with, or empty
    Symbol *procedure = nullptr; // asked about each confirmed path, or none
    QString chosen_folder;       // what the folder dialog last recorded
};

FileDialogState &TheFileDialogState();

// The pattern of the filter pair counted from 1; empty when the filter has no such pair.
QString FilterPattern(const QString &filter, int pair);
// The characters after the first "|" up to the next "|" or the end; "*.*" without a "|".
QString FirstFilterPattern(const QString &filter);
// What the file-name box shows once another pair is picked: the typed name with the
// pattern's extension when the pattern has exactly one "." and a name was typed, else the
// pattern itself.
QString NameForFilter(const QString &filter, int pair, const QString &typed);
// The pair, counted from 1, whose pattern holds the extension of the name (its first four
// characters; the whole name without a "."); 0 when none does.
int FilterPairForName(const QString &filter, const QString &name);
// The folder part of a path chosen in the folder dialog: up to its last "/", the root kept;
// empty without a "/".
QString FolderOfChosenPath(const QString &path);
