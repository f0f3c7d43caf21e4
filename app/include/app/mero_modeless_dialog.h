// The dialog bar of a dialog-kind script window that docks to a frame or floats beside it: the
// window's map and unmap notifications follow the bar's showing with its frame, a "fixed" bar
// stays where it is, and the close box of the bar's floating frame runs the window's unmap and
// close notifications. Mouse input and tooltips are the dialog form's.
#pragma once

#include "app/mero_dialog.h"

#include "platform/gui/control_bars.h"
#include "platform/gui/message_ids.h"
#include "platform/gui/message_params.h"
#include "platform/gui/window_handles.h"

#include <QPointer>

#include <vector>

struct CPR_WIN;
class QMainWindow;

class CMeroModelessDialog : public ControlBar {
public:
    // The bar holds the dialog made from the window's template; its child id is taken from the
    // control id pool.
    CMeroModelessDialog(CPR_WIN *window, QMainWindow *frame, QWidget *content, BarStyle style);
    ~CMeroModelessDialog() override;

    // The bar whose content is the widget, or null.
    static CMeroModelessDialog *OfContent(const QWidget *content);
    // The content dialog's procedure for the messages the bar takes; true when taken.
    static bool ContentProcedure(WindowHandle content, MessageId message, WParam wparam,
                                 LParam lparam);

    // The open notification, once the bar stands in its frame.
    void OnCreate();
    // status: 0 when the bar itself was shown or hidden, else its frame's reason.
    void OnShowWindow(bool shown, int status);
    // A floating bar's frame is watched for its close box, once.
    void SubclassMiniFrame();
    // The close box of the floating frame: unmap and close notifications.
    void OnMiniFrameClose();

    CPR_WIN *m_window = nullptr;
    int m_controlId = 0;
    int m_fixed = 0;
    QPointer<QWidget> m_miniFrame;
    int m_skipOwners = 0;

protected:
    // Watches the floating frame's close box and paints the content's page off screen.
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    DialogSurfaceImage surface_;
};

// The bars whose floating frames are watched.
extern std::vector<CMeroModelessDialog *> FloatingDialogBars;
