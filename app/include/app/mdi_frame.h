// The main multiple-document frame of the designer: the frame of a script window of kind
// "frame". Its menu bar and accelerators are the script window menu of the frame or of the
// active child; status texts and tool tips come from the script objects behind menu items
// and controls; size changes go to the window's change procedure; files dropped on it go
// to the window's message procedure.
#pragma once

#include "app/frame_drop_target.h"
#include "app/mdi_client_wnd.h"

#include "platform/gui/accelerators.h"
#include "platform/gui/frames.h"

#include <QString>

#include <vector>

struct CPR_WIN;
class CVistroneBar;
class WindowMenu;

class CMeroMDIFrame : public MdiFrame {
public:
    // The frame of the record: the record's frame becomes this frame, and the record's
    // window menu, when built, its menu.
    explicit CMeroMDIFrame(CPR_WIN *record, QWidget *owner = nullptr);
    ~CMeroMDIFrame() override;

    CPR_WIN *Record() const { return record_; }
    WindowMenu *InstalledMenu() const { return window_menu_; }
    // Installs the window menu with its accelerators; null installs the frame's own.
    void InstallMenu(WindowMenu *menu = nullptr);
    // The frame stays when its record goes (as the application's main window).
    void DetachRecord(CPR_WIN *record);
    // A window menu that is going away: the frame's own menu comes back, or none.
    void ForgetMenu(WindowMenu *menu);
    // 1 when the frame may close: every child's script agrees when the frame's record is
    // already marked closed, else the frame's own script.
    int QueryCloseAll();

    // The media browser's docking bar, made when it is first shown; the calls answer 0
    // while there is none.
    int BrowserAction(int action);
    int SetBrowserOption(int value);
    bool HasBrowserBar() const;
    int ShowBrowserBar(bool show);
    CVistroneBar *BrowserBar() const { return browser_bar_; }
    const CMeroMDIClientWnd &MdiClient() const { return mdi_client_; }
    // The client area below the menu bar, less the visible browser bar.
    QSize ClientSize() const;

    // While set, child activation leaves the installed menu as it is.
    int menu_update_lock = 0;

    LResult WindowProc(MessageId message, WParam wparam, LParam lparam);

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void OnCommand(WParam wparam, LParam lparam);
    void OnMenuHovered(int command, const Menu *popup);
    void OnSize(int kind, int width, int height);
    void OnClose();

    CPR_WIN *record_;
    CMeroMDIClientWnd mdi_client_;
    CVistroneBar *browser_bar_ = nullptr;
    WindowMenu *window_menu_ = nullptr;
    std::vector<Accel> accelerators_;
    CFrameDropTarget drop_target_;
};

// Status bar texts of a record: the first pane's text, or every pane emptied.
void SetStatusText(CPR_WIN *record, const QString &text);
void ClearStatusPanes(CPR_WIN *record);

// The tool tip of a control: its field's "tooltip" text, cut to 79 characters (the request
// buffer holds 80 with the terminator); empty when the control has none or its dialog is
// disabled.
QString ToolTipTextOf(const QWidget *control);

// The private clipboard form of canvas objects, emptied from the clipboard when the main
// window closes.
extern const char *const PRIVATE_CLIPBOARD_MIME;
void RemovePrivateClipboardData();
