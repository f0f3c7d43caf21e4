// Private to the controls: the widgets of each control class and the helpers their window
// procedures share.
#pragma once

#include "platform/gui/controls.h"

#include <QAbstractSlider>

#include <string>

class QWidget;

// The ANSI text a message's lParam points at; empty for a null pointer.
QString message_text(LParam lparam);
// Copies text into a buffer of buffer_size bytes as WM_GETTEXT does; the bytes copied.
LResult copy_text_out(const QString &text, WParam buffer_size, LParam buffer);
// Copies text with its zero into a buffer the caller sized by the matching length message.
LResult copy_item_text(const QString &text, LParam buffer);
// The length in ANSI bytes, as the length messages answer.
LResult ansi_length(const QString &text);

// The window-text messages common to all controls; the rest goes to DefWindowProc.
LResult control_default(WindowHandle window, MessageId message, WParam wparam, LParam lparam);

// The widget of each control class and its window procedure (control_<class>.cpp).
QWidget *make_button(WindowStyle style, QWidget *parent);
QWidget *make_edit(WindowStyle style, QWidget *parent);
QWidget *make_static(WindowStyle style, QWidget *parent);
QWidget *make_list_box(WindowStyle style, QWidget *parent);
QWidget *make_scroll_bar(WindowStyle style, QWidget *parent);
QWidget *make_combo_box(WindowStyle style, QWidget *parent);
QWidget *make_tab_control(WindowStyle style, QWidget *parent);
QWidget *make_track_bar(WindowStyle style, QWidget *parent);
QWidget *make_list_view(WindowStyle style, QWidget *parent);
QWidget *make_tree_view(WindowStyle style, QWidget *parent);
LResult button_proc(WindowHandle window, MessageId message, WParam wparam, LParam lparam);
LResult edit_proc(WindowHandle window, MessageId message, WParam wparam, LParam lparam);
LResult static_proc(WindowHandle window, MessageId message, WParam wparam, LParam lparam);
LResult list_box_proc(WindowHandle window, MessageId message, WParam wparam, LParam lparam);
LResult scroll_bar_proc(WindowHandle window, MessageId message, WParam wparam, LParam lparam);
LResult combo_box_proc(WindowHandle window, MessageId message, WParam wparam, LParam lparam);
LResult tab_control_proc(WindowHandle window, MessageId message, WParam wparam, LParam lparam);
LResult track_bar_proc(WindowHandle window, MessageId message, WParam wparam, LParam lparam);
LResult list_view_proc(WindowHandle window, MessageId message, WParam wparam, LParam lparam);
LResult tree_view_proc(WindowHandle window, MessageId message, WParam wparam, LParam lparam);

// Connects the widget's user actions to notifications once it is a window.
void connect_button(QWidget *widget, WindowHandle window, WindowStyle style);
void connect_edit(QWidget *widget, WindowHandle window, WindowStyle style);
void connect_list_box(QWidget *widget, WindowHandle window, WindowStyle style);
void connect_scroll_bar(QWidget *widget, WindowHandle window, WindowStyle style);
void connect_combo_box(QWidget *widget, WindowHandle window, WindowStyle style);
void connect_tab_control(QWidget *widget, WindowHandle window, WindowStyle style);
void connect_track_bar(QWidget *widget, WindowHandle window, WindowStyle style);
void connect_list_view(QWidget *widget, WindowHandle window, WindowStyle style);
void connect_tree_view(QWidget *widget, WindowHandle window, WindowStyle style);

// The move of a scroll bar's or track bar's key; SliderNoAction for other keys.
QAbstractSlider::SliderAction slider_key_action(int key);
// A scroll move of a scroll bar or track bar: reflected to the control first, then to its
// parent unless the control consumed it.
void send_scroll_move(WindowHandle control, bool vertical, int code, int position);

// Statics show "&x" as the mnemonic x and "&&" as one ampersand.
QString without_mnemonics(const QString &text);

// Window texts of the edit widgets; false when the widget is of another kind.
bool set_edit_text(QWidget *widget, const QString &text);
bool edit_text(const QWidget *widget, QString &out);
