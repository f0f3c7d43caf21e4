// The desktop services the panes use, each behind a hook so tests see what was asked: opening
// a file or address with the desktop's association, and asking the user for a new name.
#pragma once

#include <QString>
#include <QUrl>

class QWidget;

// as_text: the file is to be shown as plain text whatever its name says.
using ShellOpenHook = bool (*)(const QUrl &url, bool as_text);
ShellOpenHook set_shell_open_hook(ShellOpenHook hook); // the previous hook
bool shell_open(const QUrl &url, bool as_text);

// Runs the name input dialog; true with the typed text on OK.
using NameInputHook = bool (*)(QWidget *owner, const QString &title, const QString &prompt,
                               QString &text);
NameInputHook set_name_input_hook(NameInputHook hook);
bool ask_for_name(QWidget *owner, const QString &title, const QString &prompt, QString &text);

// A folder of this process's own, made once with mkdtemp, for files downloaded for viewing;
// empty when none can be made.
QString viewing_folder();
