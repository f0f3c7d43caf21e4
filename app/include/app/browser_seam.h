// What the docking bar of the media browser needs of the browser. The browser fills the
// table once at start-up; until it does, the bar holds an empty frame that takes no action,
// and the current resource module is one the bar keeps itself.
#pragma once

#include <QRect>
#include <QString>

#include <string>

class QWidget;

struct BrowserSeam {
    // Settings and shell, before the browser's window exists.
    void (*initialize)();
    // The browser's frame window, a visible child of the bar.
    QWidget *(*createWindow)(QWidget *bar, const QString &title, const QRect &rect);
    // The folder tree, history, favorites and thumbnail views' first update.
    void (*initialUpdate)(QWidget *window);
    bool (*isInitialFolderShown)();
    void (*showInitialFolder)();
    void (*setStatusBar)(QWidget *status_bar);
    // The browser's answer to an action code; 0 when it refuses.
    int (*action)(QWidget *window, int code);
    void (*setOption)(QWidget *window, int value);
    // A key pressed with the focus inside the browser's window, before the host's accelerators:
    // true when the browser claims it (no accelerator then runs).
    bool (*shortcutKey)(QWidget *window, int virtualKey, bool alt);
    // The module whose resources are loaded when none is named.
    std::string (*resourceModule)();
    void (*setResourceModule)(const std::string &module);
};

BrowserSeam &BrowserHooks();

// The option word the empty frame keeps; -1 for a window that is no empty frame.
int EmptyBrowserOption(const QWidget *window);
