// What a file pane asks of the client dialog that owns it: the window its messages belong to,
// the active and target panes, the busy state and progress panel, and the transfer progress.
#pragma once

#include <QString>

#include <cstdint>

// The panes' questions are OK and Cancel boxes; 1 is OK.
constexpr std::uint32_t question_ok_cancel = 1;
constexpr int answer_ok = 1;

class CFtpFileList;
class QWidget;

class FtpPaneOwner {
public:
    virtual ~FtpPaneOwner() = default;

    // The window that owns message boxes and input dialogs.
    virtual QWidget *OwnerWindow() = 0;
    virtual void SetActivePane(CFtpFileList *pane) = 0;
    // The pane other than the active one; null when there is none.
    virtual CFtpFileList *TargetPane() = 0;
    // A drag of rows ended over the window (null over none of the dialog's windows).
    virtual void DropOnPane(QWidget *window) = 0;
    // Lists the other pane again when it shows the same folder.
    virtual void RefreshTwinPane() = 0;

    // Shows the progress panel with its Stop button and disables the other controls, or back.
    virtual void SetBusy(bool on) = 0;
    // Handles waiting events; nonzero when the user asked to stop.
    virtual int PumpMessages() = 0;
    virtual int OnTransferProgress(std::uint32_t bytes, int state) = 0;
    virtual void SetProgressRange(int low, int high, int step) = 0;
    virtual void SetProgressPosition(int position) = 0;
    virtual void SetStatusText(const QString &text) = 0;
    virtual void SetFileLine(const QString &text) = 0;
    virtual void SetSizeLine(const QString &text) = 0;

    // The exclamation beep.
    virtual void Beep() = 0;
};
