// The resizable docking bar of the main frame that hosts the media browser: creating it
// creates the browser's frame window inside it and starts the browser. Clicks on the bar's
// own area neither float nor dock it.
#pragma once

#include "platform/gui/control_bars.h"

#include <QSize>
#include <QString>

class QMainWindow;

class CVistroneBar : public ControlBar {
public:
    // A bar of the frame docked at the bottom, default size width by height.
    CVistroneBar(QMainWindow *frame, const QString &title, QSize default_size, int id);

    // 0 by the bar's height while it is a visible window, else 0 by 0.
    QSize GetVisibleHeight() const;
    int BrowserAction(int code);
    int SetBrowserOption(int value);
    QWidget *BrowserWindow() const { return m_browser; }
    QSize DefaultSize() const { return m_defaultSize; }

    LResult WindowProc(MessageId message, WParam wparam, LParam lparam);

private:
    int OnCreate();

    QMainWindow *m_frame;
    QSize m_defaultSize;
    QWidget *m_browser = nullptr;
};
