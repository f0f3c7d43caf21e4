// Dialogs made from in-memory templates: the template's font gives the dialog base units that
// turn dialog units into pixels, each item becomes the control of its class, and the dialog
// procedure sees WM_INITDIALOG and then every message before the dialog's own handling.
// A modal run disables the owner until the dialog ends; EndDialog (message_loop.h) may come
// from anywhere, a timer too. A modeless dialog lives until DestroyWindow.
#pragma once

#include "platform/gui/window.h"

#include <QFont>
#include <QRect>
#include <QString>

#include <cstddef>
#include <cstdint>

struct DialogHeader;

// True when the procedure handled the message; otherwise the dialog's own handling runs: the
// close box is the Cancel command, and OK and Cancel end a modal dialog (hide a modeless one).
using DialogProc = bool (*)(WindowHandle dialog, MessageId message, WParam wparam, LParam lparam);

constexpr const char *TEMPLATE_DIALOG_CLASS = "template dialog";

// Horizontal units are a quarter of the font's average letter width, vertical units an
// eighth of its height.
struct DialogBaseUnits {
    int cx = 0;
    int cy = 0;
};
DialogBaseUnits dialog_base_units(const QFont &font);
// The font a template names (DS_SETFONT), else the system font.
QFont dialog_template_font(const DialogHeader &header);
QRect dialog_units_to_pixels(const QRect &units, DialogBaseUnits base);
// The rectangle in the dialog's units as pixels; false for a window not made from a template.
bool MapDialogRect(WindowHandle dialog, QRect &rect);

// The dialog, or 0 when the template does not read or names an unknown control class. A
// WS_CHILD template makes a child of the owner, any other a window of its own over it.
WindowHandle CreateDialogIndirect(const std::uint8_t *data, std::size_t size, WindowHandle owner,
                                  DialogProc proc, LParam init_param = 0);
// Runs the dialog modally; EndDialog's code, or -1 when it could not be made or a quit ended
// the run. The dialog is destroyed before the call returns.
int DialogBoxIndirect(const std::uint8_t *data, std::size_t size, WindowHandle owner,
                      DialogProc proc, LParam init_param = 0);

// True for a dialog made by CreateDialogIndirect that is still a window.
bool is_modeless_dialog(WindowHandle window);

// Answers whether the window was disabled before.
bool EnableWindow(WindowHandle window, bool enable);
// A window's own enabled state, whatever its parents'.
bool IsWindowEnabled(WindowHandle window);

// Tooltips of a dialog's controls, shown only while the dialog's tooltips are active (they
// start active).
bool add_dialog_tool(WindowHandle dialog, WindowHandle control, const QString &text);
void activate_dialog_tools(WindowHandle dialog, bool active);
bool dialog_tools_active(WindowHandle dialog);
