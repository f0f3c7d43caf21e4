// Tree views ("SysTreeView32"): items with a text, a normal and a selected image of the view's
// image list and a data number, named by handles that end with their items (a stale handle
// names nothing). Before an item is expanded or collapsed by the user the view asks
// (TVN_ITEMEXPANDING; a non-zero result refuses); it tells of selection changes
// (TVN_SELCHANGED), of each item that goes (TVN_DELETEITEM), of double clicks (NM_DBLCLK) and
// right clicks (NM_RCLICK), as WM_NOTIFY with a TreeViewNotify, offered first to the view
// itself reflected (WM_REFLECT_BASE + WM_NOTIFY; a non-zero answer there means it was taken,
// with its result in the record). Files dropped from the desktop arrive as in list views.
#pragma once

#include "platform/gui/controls.h"
#include "platform/gui/view_notifications.h"

#include <cstdint>

constexpr const char *TREEVIEW_CLASS = "SysTreeView32";

using TreeItemHandle = std::uintptr_t; // 0: none
constexpr TreeItemHandle TVI_ROOT = ~TreeItemHandle(0) - 0xFFFF;
constexpr TreeItemHandle TVI_LAST = ~TreeItemHandle(0) - 0xFFFE;
constexpr TreeItemHandle TVI_SORT = ~TreeItemHandle(0) - 0xFFFC;

constexpr WindowStyle TVS_HASBUTTONS = 0x0001;
constexpr WindowStyle TVS_HASLINES = 0x0002;
constexpr WindowStyle TVS_LINESATROOT = 0x0004;
constexpr WindowStyle TVS_EDITLABELS = 0x0008;
constexpr WindowStyle TVS_SHOWSELALWAYS = 0x0020;
constexpr WindowStyle TVS_FULLROWSELECT = 0x1000;

constexpr MessageId TVM_INSERTITEM = 0x1100; // lParam a TreeViewInsert *; the new handle or 0
constexpr MessageId TVM_DELETEITEM = 0x1101; // lParam the item, TVI_ROOT for all
constexpr MessageId TVM_EXPAND = 0x1102;     // wParam TVE_*, lParam the item
constexpr MessageId TVM_GETCOUNT = 0x1105;
constexpr MessageId TVM_SETINDENT = 0x1107;
constexpr MessageId TVM_SETIMAGELIST = 0x1109; // lParam an ImageList *
constexpr MessageId TVM_GETNEXTITEM = 0x110A;  // wParam TVGN_*, lParam the item
constexpr MessageId TVM_SELECTITEM = 0x110B;   // wParam TVGN_CARET, lParam the item (0: none)
constexpr MessageId TVM_GETITEM = 0x110C;      // lParam a TreeViewItem *
constexpr MessageId TVM_SETITEM = 0x110D;      // lParam a TreeViewItem *
constexpr MessageId TVM_HITTEST = 0x1111;      // lParam a QPoint * in the view's pixels; the item
constexpr MessageId TVM_SORTCHILDREN = 0x1113; // lParam the parent, 0 or TVI_ROOT the top
constexpr MessageId TVM_ENSUREVISIBLE = 0x1114;
constexpr MessageId TVM_SETBKCOLOR = 0x111D;
constexpr MessageId TVM_SETTEXTCOLOR = 0x111E;
// This layer's own: lParam a data number; the first item with it, children before their parent
// and siblings in order, or 0. One message instead of several for every item of the tree.
constexpr MessageId TVM_FINDPARAM = 0x1180;

constexpr int TVE_COLLAPSE = 1;
constexpr int TVE_EXPAND = 2;

constexpr int TVGN_ROOT = 0;
constexpr int TVGN_NEXT = 1;
constexpr int TVGN_PREVIOUS = 2;
constexpr int TVGN_PARENT = 3;
constexpr int TVGN_CHILD = 4;
constexpr int TVGN_NEXTVISIBLE = 6;
constexpr int TVGN_PREVIOUSVISIBLE = 7;
constexpr int TVGN_CARET = 9;

constexpr unsigned TVIF_TEXT = 0x1;
constexpr unsigned TVIF_IMAGE = 0x2;
constexpr unsigned TVIF_PARAM = 0x4;
constexpr unsigned TVIF_SELECTEDIMAGE = 0x20;
constexpr unsigned TVIF_CHILDREN = 0x40;

constexpr int TVN_SELCHANGED = -402;
constexpr int TVN_DELETEITEM = -403;
constexpr int TVN_ITEMEXPANDING = -405;

struct TreeViewItem {
    unsigned mask = 0; // TVIF_*
    TreeItemHandle item = 0;
    char *text = nullptr; // set: the ANSI text; get: a buffer of textMax bytes
    int textMax = 0;
    int image = -1;
    int selectedImage = -1;
    std::intptr_t param = 0;
    int children = 0; // get: 1 when the item has children
};

struct TreeViewInsert {
    TreeItemHandle parent = TVI_ROOT;
    TreeItemHandle after = TVI_LAST;
    TreeViewItem item;
};

struct TreeViewNotify {
    NotifyHeader header;
    int action = 0; // TVE_* of TVN_ITEMEXPANDING
    TreeItemHandle item = 0;
    std::intptr_t param = 0;
    LResult result = 0;
};
