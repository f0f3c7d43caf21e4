// The one registry of window message numbers. The numbers are the ones the program's
// window procedures, scripts and stored files exchange, so they are kept exactly.
#pragma once

#include <cstdint>

using MessageId = std::uint32_t;

constexpr MessageId WM_NULL = 0x0000;
constexpr MessageId WM_CREATE = 0x0001;
constexpr MessageId WM_DESTROY = 0x0002;
constexpr MessageId WM_MOVE = 0x0003;
constexpr MessageId WM_SIZE = 0x0005;
constexpr MessageId WM_ACTIVATE = 0x0006;
constexpr MessageId WM_SETFOCUS = 0x0007;
constexpr MessageId WM_KILLFOCUS = 0x0008;
constexpr MessageId WM_SETTEXT = 0x000C;
constexpr MessageId WM_GETTEXT = 0x000D;
constexpr MessageId WM_GETTEXTLENGTH = 0x000E;
constexpr MessageId WM_PAINT = 0x000F;
constexpr MessageId WM_CLOSE = 0x0010;
constexpr MessageId WM_QUERYENDSESSION = 0x0011;
constexpr MessageId WM_QUIT = 0x0012;
constexpr MessageId WM_ERASEBKGND = 0x0014;
constexpr MessageId WM_SYSCOLORCHANGE = 0x0015;
constexpr MessageId WM_SHOWWINDOW = 0x0018;
constexpr MessageId WM_SETTINGCHANGE = 0x001A;
constexpr MessageId WM_ACTIVATEAPP = 0x001C;
constexpr MessageId WM_SETCURSOR = 0x0020;
constexpr MessageId WM_DRAWITEM = 0x002B;
constexpr MessageId WM_MEASUREITEM = 0x002C;
constexpr MessageId WM_SETFONT = 0x0030;
constexpr MessageId WM_GETFONT = 0x0031;
constexpr MessageId WM_QUERYDRAGICON = 0x0037;
constexpr MessageId WM_WINDOWPOSCHANGED = 0x0047;
constexpr MessageId WM_NOTIFY = 0x004E;
constexpr MessageId WM_NCHITTEST = 0x0084;
constexpr MessageId WM_NCPAINT = 0x0085;
constexpr MessageId WM_NCACTIVATE = 0x0086;
constexpr MessageId WM_GETDLGCODE = 0x0087;
constexpr MessageId WM_KEYDOWN = 0x0100;
constexpr MessageId WM_KEYUP = 0x0101;
constexpr MessageId WM_CHAR = 0x0102;
constexpr MessageId WM_SYSKEYDOWN = 0x0104;
constexpr MessageId WM_SYSKEYUP = 0x0105;
constexpr MessageId WM_SYSCHAR = 0x0106;
constexpr MessageId WM_INITDIALOG = 0x0110;
constexpr MessageId WM_COMMAND = 0x0111;
constexpr MessageId WM_SYSCOMMAND = 0x0112;
constexpr MessageId WM_TIMER = 0x0113;
constexpr MessageId WM_HSCROLL = 0x0114;
constexpr MessageId WM_VSCROLL = 0x0115;
constexpr MessageId WM_INITMENUPOPUP = 0x0117;
constexpr MessageId WM_MENUSELECT = 0x011F;
constexpr MessageId WM_MENUCHAR = 0x0120;
constexpr MessageId WM_CTLCOLOR = 0x0019;
constexpr MessageId WM_MOUSEMOVE = 0x0200;
constexpr MessageId WM_LBUTTONDOWN = 0x0201;
constexpr MessageId WM_LBUTTONUP = 0x0202;
constexpr MessageId WM_LBUTTONDBLCLK = 0x0203;
constexpr MessageId WM_RBUTTONDOWN = 0x0204;
constexpr MessageId WM_RBUTTONUP = 0x0205;
constexpr MessageId WM_RBUTTONDBLCLK = 0x0206;
constexpr MessageId WM_MBUTTONDOWN = 0x0207;
constexpr MessageId WM_MBUTTONUP = 0x0208;
constexpr MessageId WM_MBUTTONDBLCLK = 0x0209;
constexpr MessageId WM_MOUSEWHEEL = 0x020A;
constexpr MessageId WM_MDIACTIVATE = 0x0222;
constexpr MessageId WM_EXITMENULOOP = 0x0212;
constexpr MessageId WM_DROPFILES = 0x0233;
constexpr MessageId WM_DESTROYCLIPBOARD = 0x0307;
constexpr MessageId MM_MCINOTIFY = 0x03B9; // a sound or video device finished
constexpr MessageId WM_QUERYNEWPALETTE = 0x030F;
constexpr MessageId WM_PALETTECHANGED = 0x0311;
// Frame messages of the window framework that the program's windows handle.
constexpr MessageId WM_SETMESSAGESTRING = 0x0362;
constexpr MessageId WM_IDLEUPDATECMDUI = 0x0363;
constexpr MessageId WM_INITIALUPDATE = 0x0364;

constexpr MessageId WM_USER = 0x0400;
constexpr MessageId WM_ANIMATION_FRAME = WM_USER + 1; // next frame of an animated picture
constexpr MessageId WM_ENGINE_OUTPUT = WM_USER + 10;  // engine output text for the console
// The browser's drive messages: a drive changed (to the thumbnail view, another window than the
// console's, so the number may be shared), and a drive to watch (to the browser frame).
constexpr MessageId WM_BROWSER_DRIVE_CHANGED = WM_USER + 10;
constexpr MessageId WM_BROWSER_WATCH_DRIVE = WM_USER + 11;

// A child's notification reflected back to the child before its parent sees it.
constexpr MessageId WM_REFLECT_BASE = 0x2000;

// Numbers handed out by RegisterWindowMessage.
constexpr MessageId WM_REGISTERED_FIRST = 0xC000;
constexpr MessageId WM_REGISTERED_LAST = 0xFFFF;

// Control messages: buttons, edits, list boxes, combo boxes, scroll bars and tab controls.
constexpr MessageId EM_GETSEL = 0x00B0;
constexpr MessageId EM_SETSEL = 0x00B1;
constexpr MessageId EM_GETLINECOUNT = 0x00BA;
constexpr MessageId EM_LINEINDEX = 0x00BB;
constexpr MessageId EM_LINELENGTH = 0x00C1;
constexpr MessageId EM_REPLACESEL = 0x00C2;
constexpr MessageId EM_LIMITTEXT = 0x00C5;
constexpr MessageId EM_LINEFROMCHAR = 0x00C9;
constexpr MessageId EM_SETREADONLY = 0x00CF;
constexpr MessageId SBM_SETPOS = 0x00E0;
constexpr MessageId SBM_GETPOS = 0x00E1;
constexpr MessageId SBM_SETRANGE = 0x00E2;
constexpr MessageId SBM_GETRANGE = 0x00E3;
constexpr MessageId BM_GETCHECK = 0x00F0;
constexpr MessageId BM_SETCHECK = 0x00F1;
constexpr MessageId BM_GETSTATE = 0x00F2;
constexpr MessageId BM_SETSTATE = 0x00F3;
constexpr MessageId BM_SETSTYLE = 0x00F4;
constexpr MessageId BM_CLICK = 0x00F5;
constexpr MessageId CB_ADDSTRING = 0x0143;
constexpr MessageId CB_DELETESTRING = 0x0144;
constexpr MessageId CB_GETCOUNT = 0x0146;
constexpr MessageId CB_GETCURSEL = 0x0147;
constexpr MessageId CB_GETLBTEXT = 0x0148;
constexpr MessageId CB_GETLBTEXTLEN = 0x0149;
constexpr MessageId CB_INSERTSTRING = 0x014A;
constexpr MessageId CB_RESETCONTENT = 0x014B;
constexpr MessageId CB_SETCURSEL = 0x014E;
constexpr MessageId CB_SHOWDROPDOWN = 0x014F;
constexpr MessageId CB_GETDROPPEDSTATE = 0x0157;
constexpr MessageId CB_GETITEMDATA = 0x0150;
constexpr MessageId CB_SETITEMDATA = 0x0151;
constexpr MessageId CB_SETITEMHEIGHT = 0x0153;
constexpr MessageId CB_FINDSTRINGEXACT = 0x0158;
constexpr MessageId LB_ADDSTRING = 0x0180;
constexpr MessageId LB_INSERTSTRING = 0x0181;
constexpr MessageId LB_DELETESTRING = 0x0182;
constexpr MessageId LB_RESETCONTENT = 0x0184;
constexpr MessageId LB_SETSEL = 0x0185;
constexpr MessageId LB_SETCURSEL = 0x0186;
constexpr MessageId LB_GETSEL = 0x0187;
constexpr MessageId LB_GETCURSEL = 0x0188;
constexpr MessageId LB_GETTEXT = 0x0189;
constexpr MessageId LB_GETTEXTLEN = 0x018A;
constexpr MessageId LB_GETCOUNT = 0x018B;
constexpr MessageId LB_SELECTSTRING = 0x018C;
constexpr MessageId LB_GETTOPINDEX = 0x018E;
constexpr MessageId LB_GETSELCOUNT = 0x0190;
constexpr MessageId LB_GETSELITEMS = 0x0191;
constexpr MessageId LB_SETTABSTOPS = 0x0192;
constexpr MessageId LB_SETHORIZONTALEXTENT = 0x0194;
constexpr MessageId LB_SETTOPINDEX = 0x0197;
constexpr MessageId LB_GETITEMDATA = 0x0199;
constexpr MessageId LB_SETITEMDATA = 0x019A;
constexpr MessageId LB_GETITEMHEIGHT = 0x01A1;
constexpr MessageId LB_FINDSTRINGEXACT = 0x01A2;
constexpr MessageId TCM_GETITEMCOUNT = 0x1304;
constexpr MessageId TCM_INSERTITEM = 0x1307;
constexpr MessageId TCM_DELETEITEM = 0x1308;
constexpr MessageId TCM_GETCURSEL = 0x130B;
constexpr MessageId TCM_SETCURSEL = 0x130C;
constexpr int LB_ERR = -1;
constexpr int LB_ERRSPACE = -2;
constexpr int CB_ERR = -1;

// Check states of BM_GETCHECK and BM_SETCHECK.
constexpr int BST_UNCHECKED = 0;
constexpr int BST_CHECKED = 1;
constexpr int BST_INDETERMINATE = 2;

// Notification codes in WM_COMMAND (high word of wParam) and WM_NOTIFY.
constexpr int BN_CLICKED = 0;
constexpr int LBN_SELCHANGE = 1;
constexpr int LBN_DBLCLK = 2;
constexpr int CBN_SELCHANGE = 1;
constexpr int CBN_DBLCLK = 2;
constexpr int CBN_EDITCHANGE = 5;
constexpr int EN_CHANGE = 0x0300;
constexpr int TCN_SELCHANGE = -551;

// WM_SIZE kinds, and the status of WM_SHOWWINDOW when a parent shows or hides its windows.
constexpr int SIZE_RESTORED = 0;
constexpr int SIZE_MINIMIZED = 1;
constexpr int SIZE_MAXIMIZED = 2;
constexpr int SW_PARENTCLOSING = 1;
constexpr int SW_PARENTOPENING = 3;

// Command ids of the standard dialog buttons; also the answers of message boxes.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// WM_GETDLGCODE answers.
constexpr int DLGC_WANTARROWS = 0x0001;
constexpr int DLGC_WANTTAB = 0x0002;
constexpr int DLGC_WANTALLKEYS = 0x0004;
constexpr int DLGC_WANTMESSAGE = 0x0004;
constexpr int DLGC_WANTCHARS = 0x0080;

// Mouse-message key flags in wParam.
constexpr std::uint64_t MK_LBUTTON = 0x0001;
constexpr std::uint64_t MK_RBUTTON = 0x0002;
constexpr std::uint64_t MK_SHIFT = 0x0004;
constexpr std::uint64_t MK_CONTROL = 0x0008;
constexpr std::uint64_t MK_MBUTTON = 0x0010;

// Virtual key codes (letters and digits are their upper-case ASCII codes).
constexpr int VK_LBUTTON = 0x01;
constexpr int VK_RBUTTON = 0x02;
constexpr int VK_MBUTTON = 0x04;
constexpr int VK_BACK = 0x08;
constexpr int VK_TAB = 0x09;
constexpr int VK_RETURN = 0x0D;
constexpr int VK_SHIFT = 0x10;
constexpr int VK_CONTROL = 0x11;
constexpr int VK_MENU = 0x12;
constexpr int VK_PAUSE = 0x13;
constexpr int VK_CAPITAL = 0x14;
constexpr int VK_ESCAPE = 0x1B;
constexpr int VK_SPACE = 0x20;
constexpr int VK_PRIOR = 0x21;
constexpr int VK_NEXT = 0x22;
constexpr int VK_END = 0x23;
constexpr int VK_HOME = 0x24;
constexpr int VK_LEFT = 0x25;
constexpr int VK_UP = 0x26;
constexpr int VK_RIGHT = 0x27;
constexpr int VK_DOWN = 0x28;
constexpr int VK_INSERT = 0x2D;
constexpr int VK_DELETE = 0x2E;
constexpr int VK_F1 = 0x70;
constexpr int VK_F2 = 0x71;
constexpr int VK_F5 = 0x74;

// Same number for the same name (any case) across the process; 0 for an empty name or when
// the range is used up.
MessageId RegisterWindowMessage(const char *name);
