// List views ("SysListView32"): items with a text, an image of the view's image lists and a
// data number, shown as icons, small icons, a list or a report. The view asks before any
// item's selection changes (LVN_ITEMCHANGING; a non-zero result refuses the whole change) and
// tells after (LVN_ITEMCHANGED), both as WM_NOTIFY with a ListViewNotify, offered first to the
// view itself reflected (WM_REFLECT_BASE + WM_NOTIFY; a non-zero answer there means it was
// taken, with its result in the record). Clicks notify NM_CLICK as the button is let go and
// double clicks NM_DBLCLK, the same way; files
// dropped from the desktop arrive at the view as WM_DROPFILES with a dropped-files block
// (dropped_files.h), which the view frees after the send.
#pragma once

#include "platform/gui/controls.h"
#include "platform/gui/view_notifications.h"

#include <cstdint>

constexpr const char *LISTVIEW_CLASS = "SysListView32";

// Views, as LVM_SETVIEW takes them and as the low bits of the style give them.
constexpr int LV_VIEW_ICON = 0;
constexpr int LV_VIEW_DETAILS = 1;
constexpr int LV_VIEW_SMALLICON = 2;
constexpr int LV_VIEW_LIST = 3;

constexpr WindowStyle LVS_REPORT = 0x0001;
constexpr WindowStyle LVS_SMALLICON = 0x0002;
constexpr WindowStyle LVS_LIST = 0x0003;
constexpr WindowStyle LVS_TYPEMASK = 0x0003;
constexpr WindowStyle LVS_SINGLESEL = 0x0004;
constexpr WindowStyle LVS_SHOWSELALWAYS = 0x0008;
constexpr WindowStyle LVS_SORTASCENDING = 0x0010;

constexpr MessageId LVM_SETBKCOLOR = 0x1001;
constexpr MessageId LVM_SETIMAGELIST = 0x1003; // wParam LVSIL_*, lParam an ImageList *
constexpr MessageId LVM_GETITEMCOUNT = 0x1004;
constexpr MessageId LVM_GETITEM = 0x1005;    // lParam a ListViewItem *
constexpr MessageId LVM_SETITEM = 0x1006;    // lParam a ListViewItem *
constexpr MessageId LVM_INSERTITEM = 0x1007; // lParam a ListViewItem *; the index or -1
constexpr MessageId LVM_DELETEITEM = 0x1008;
constexpr MessageId LVM_DELETEALLITEMS = 0x1009;
constexpr MessageId LVM_GETNEXTITEM = 0x100C; // wParam the item to start after (-1), lParam LVNI_*
constexpr MessageId LVM_FINDITEM = 0x100D;    // wParam the item to start after, lParam the text
constexpr MessageId LVM_ENSUREVISIBLE = 0x1013;
constexpr MessageId LVM_SETTEXTCOLOR = 0x1024;
constexpr MessageId LVM_SETTEXTBKCOLOR = 0x1026;
constexpr MessageId LVM_SETITEMSTATE = 0x102B; // wParam the item (-1 all), lParam a ListViewItem *
constexpr MessageId LVM_GETITEMSTATE = 0x102C; // wParam the item, lParam the state mask
constexpr MessageId LVM_SETVIEW = 0x108E;
constexpr MessageId LVM_GETVIEW = 0x108F;

constexpr int LVSIL_NORMAL = 0;
constexpr int LVSIL_SMALL = 1;

constexpr unsigned LVIF_TEXT = 0x1;
constexpr unsigned LVIF_IMAGE = 0x2;
constexpr unsigned LVIF_PARAM = 0x4;
constexpr unsigned LVIF_STATE = 0x8;
constexpr unsigned LVIS_SELECTED = 0x2;
constexpr int LVNI_SELECTED = 0x2;

constexpr int LVN_ITEMCHANGING = -100;
constexpr int LVN_ITEMCHANGED = -101;

struct ListViewItem {
    unsigned mask = 0; // LVIF_*: the members given or asked for
    int item = 0;
    unsigned state = 0;
    unsigned stateMask = 0;
    // Set and insert: the ANSI text. Get: a buffer of textMax bytes for it.
    char *text = nullptr;
    int textMax = 0;
    int image = -1; // -1: no image
    std::intptr_t param = 0;
};

struct ListViewNotify {
    NotifyHeader header;
    int item = -1;
    unsigned newState = 0;
    unsigned oldState = 0;
    unsigned changed = 0; // LVIF_STATE for selection changes
    std::intptr_t param = 0;
    LResult result = 0;
};
