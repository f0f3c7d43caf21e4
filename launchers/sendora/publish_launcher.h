// sendora's launcher: one instance per user and display; an invisible owner window that, once
// the event loop runs, hands the command line's site folder to the publishing wizard and ends
// the program when the wizard closes.
#pragma once

#include "platform/gui/message_ids.h"
#include "platform/gui/message_params.h"
#include "platform/gui/window_handles.h"

#include <string>

// The private message that starts the wizard.
constexpr MessageId WM_START_PUBLISHING = WM_USER + 100;
constexpr const char *LAUNCHER_CLASS = "SendoraClass-Tembrook";
constexpr const char *LAUNCHER_TITLE = "Fennrow Publisher";

// The part of the command line after the program name: the arguments joined by blanks.
std::string launcher_command_line(int argc, char **argv);
// Removes every double quote, in place.
void StripQuotes(std::string &text);

// 1 after a wizard run, 0 when another instance runs (it was asked to come forward) or the
// launcher window could not be made (after a message saying so).
int PublishLauncherMain(const std::string &command_line);
// Registers the launcher's class and makes its window; false when either fails.
bool CreateLauncherWindow();
LResult PublishLauncherWndProc(WindowHandle window, MessageId message, WParam wparam,
                               LParam lparam);
