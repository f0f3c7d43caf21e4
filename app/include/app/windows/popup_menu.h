// The pop-up menu a script opened last. At most one lives: it stays after it closes, so its
// items keep their command ids, until the next one replaces it or its window goes.
#pragma once

class QPoint;
class QWidget;
class WindowMenu;
struct CPR_WIN;

// Takes a built pop-up menu, deletes the one before it and shows it at a point of the screen.
// Its commands go to the owner frame, which routes them as the window's menu commands.
void ShowPopupMenu(WindowMenu *menu, QWidget *owner, const QPoint &screen_point);
WindowMenu *CurrentPopupMenu();
// Deletes the current pop-up menu when it belongs to the window.
void ForgetPopupMenuOf(const CPR_WIN *window);
