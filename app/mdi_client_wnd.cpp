/*
 * Attaches a Qt MDI area to the window-message layer under a class registered once, whose
 * procedure leaves each message to the default handling; a null area or a failed attachment gives
 * false.
 */
#include "app/mdi_client_wnd.h"

#include <QMdiArea>

namespace {

constexpr const char *MDI_CLIENT_CLASS = "CMeroMDIClientWnd";

LResult mdi_client_proc(WindowHandle window, MessageId message, WParam wparam, LParam lparam) {
    return DefWindowProc(window, message, wparam, lparam);
}

const char *mdi_client_class() {
    static const bool registered = RegisterWindowClass(MDI_CLIENT_CLASS, mdi_client_proc);
    (void)registered;
    return MDI_CLIENT_CLASS;
}

} // namespace

bool CMeroMDIClientWnd::SubclassWindow(QMdiArea *area) {
    window_ = area ? attach_window(area, mdi_client_class()) : 0;
    return window_ != 0;
}
