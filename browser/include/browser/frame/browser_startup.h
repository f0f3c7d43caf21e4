// The browser as the host's docking bar starts it: the document, the frame with its splitter,
// the folder, history and favorites trees and the thumbnail view, their first update, and the
// two switches the host sets on the running browser.
#pragma once

#include <QRect>
#include <QString>

class FavoritesHost;
class QWidget;

// The frame as a shown child of the bar; null when its panes cannot be made.
QWidget *CreateBrowserWindow(QWidget *bar, const QString &title, const QRect &rect);
// The trees' and the thumbnail view's first update: the folder tree gets its Desktop node.
void BrowserInitialUpdate(QWidget *window);
// The thumbnail view of the registered frame shows the start folder; false without one.
bool OpenBrowserDefaultFolder();
// The tool-tips switch (1 on, 0 off); 0 when the window is no browser frame.
int BrowserWindowAction(QWidget *window, int code);
// A key with the focus inside the frame, before the host's accelerators; true when claimed.
bool BrowserShortcutKey(QWidget *window, int virtualKey, bool alt);
// The drive-monitoring option word of the frame.
void SetBrowserWindowOption(QWidget *window, int value);
// The favorites of the registered frame; null without one.
FavoritesHost *BrowserFavoritesHost();
// The options dialog's "Organize Favorites" page over those favorites.
void InstallFavoritesOptionsPage();
