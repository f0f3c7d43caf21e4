// The shell's menu of the items a browser view has selected, shared by the thumbnail view and
// the details view.
#pragma once

#include <QPoint>

#include <functional>

class QMenu;
class QWidget;
class ThumbnailViewAccess;

// The command range of the shell's part of the menu.
inline constexpr int FIRST_SHELL_COMMAND = 1, LAST_SHELL_COMMAND = 30000;

// Shows the shell's menu of the view's selection at the screen point through `track`, which
// answers the chosen command (0 for none), runs that command and has the view refresh itself
// a little later. False when nothing ran: nothing selected, no shell folder, no choice.
bool RunSelectionShellMenu(ThumbnailViewAccess &view, QWidget *owner, QPoint screen,
                           const std::function<int(QMenu &menu, QPoint screen)> &track);
