// The standard controls as windows: buttons, check boxes, radio buttons, group boxes, statics,
// edits, list boxes, combo boxes, scroll bars and tab controls over the toolkit's widgets.
// Each answers the control messages of its class (BM_, EM_, LB_, CB_, SBM_, TCM_ and the
// window-text messages) and tells its parent of user actions with WM_COMMAND notifications
// (WM_NOTIFY for tabs, WM_HSCROLL and WM_VSCROLL for scroll bars).
//
// Texts in messages are the engine's bytes in the ANSI code page, terminated by a zero; a
// buffer given to a GET message is filled with at most its size less one bytes and a zero.
// Multi-line edits count each line break as the two characters CR LF, as their text holds.
#pragma once

#include "platform/gui/window.h"
#include "platform/gui/window_styles.h"

#include <QRect>
#include <QString>

#include <cstdint>
#include <string>
#include <vector>

class QPainter;
class QWidget;

// Window class names of the controls; dialog templates may name them instead of an atom.
constexpr const char *BUTTON_CLASS = "Button";
constexpr const char *EDIT_CLASS = "Edit";
constexpr const char *STATIC_CLASS = "Static";
constexpr const char *LISTBOX_CLASS = "ListBox";
constexpr const char *SCROLLBAR_CLASS = "ScrollBar";
constexpr const char *COMBOBOX_CLASS = "ComboBox";
constexpr const char *TABCONTROL_CLASS = "SysTabControl32";

// The class name of a template atom; nullptr for an atom that names no control class.
const char *control_class_of_atom(std::uint16_t atom);

// Makes a control of the class as a visible (WS_VISIBLE) or hidden child of the parent, at
// the rectangle in the parent's client pixels; 0 for an unknown class or a stale parent.
WindowHandle CreateControl(const char *class_name, WindowStyle style, const QString &text,
                           const QRect &rect, WindowHandle parent, int id);

// What WM_NOTIFY carries in lParam; valid during the send only.
struct NotifyHeader {
    WindowHandle from = 0;
    int id = 0;
    int code = 0;
};

// What WM_DRAWITEM carries in lParam for an owner-drawn button, valid during the send only.
// The button first receives it reflected (WM_REFLECT_BASE + WM_DRAWITEM); a zero answer
// there passes it to the parent. The painter draws on the button's own surface.
constexpr int ODA_DRAWENTIRE = 0x1;
struct DrawItemInfo {
    int action = ODA_DRAWENTIRE;
    WindowHandle item = 0;
    QRect rect;
    QPainter *painter = nullptr;
};

// Adds the texts (ANSI) at the end of a combo box's list as CB_ADDSTRING does one by one, a
// sorted box putting each in its place, in one change of the list; the index of the last
// text added, or CB_ERR when the window is no combo box.
LResult AddComboStrings(WindowHandle combo, const std::vector<std::string> &texts);

// The same for a list box (LB_ADDSTRING); the index of the last text added, or LB_ERR.
LResult AddListStrings(WindowHandle list, const std::vector<std::string> &texts);

// LB_SETTABSTOPS: wParam the number of stops, lParam a pointer to that many ints in dialog
// units (a quarter of the average character width); none gives a stop every 32 units. An
// item's text is cut at tabs into columns that start at the stops.
// LB_GETSELITEMS: wParam the room, lParam a pointer to ints for the selected indexes.

// TCM_INSERTITEM: wParam the index, lParam a pointer to the tab's text (ANSI).

// Window texts of any window: a control's text, a frame's or dialog's title.
bool SetWindowText(WindowHandle window, const QString &text);
QString GetWindowText(WindowHandle window);

// Edit offsets as the program counts them (line breaks two characters) and as the toolkit's
// plain text counts them (one).
int edit_offset_from_plain(const QString &plain, int plain_offset);
int plain_offset_from_edit(const QString &plain, int edit_offset);
