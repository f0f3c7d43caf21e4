// Window, dialog and control style bits as dialog templates and the program's window code
// carry them. The numbers are exchanged with stored templates, so they are kept exactly.
#pragma once

#include <cstdint>

using WindowStyle = std::uint32_t;

constexpr WindowStyle WS_POPUP = 0x80000000;
constexpr WindowStyle WS_CHILD = 0x40000000;
constexpr WindowStyle WS_MINIMIZE = 0x20000000;
constexpr WindowStyle WS_VISIBLE = 0x10000000;
constexpr WindowStyle WS_DISABLED = 0x08000000;
constexpr WindowStyle WS_CLIPSIBLINGS = 0x04000000;
constexpr WindowStyle WS_CLIPCHILDREN = 0x02000000;
constexpr WindowStyle WS_MAXIMIZE = 0x01000000;
constexpr WindowStyle WS_CAPTION = 0x00C00000;
constexpr WindowStyle WS_BORDER = 0x00800000;
constexpr WindowStyle WS_DLGFRAME = 0x00400000;
constexpr WindowStyle WS_VSCROLL = 0x00200000;
constexpr WindowStyle WS_HSCROLL = 0x00100000;
constexpr WindowStyle WS_SYSMENU = 0x00080000;
constexpr WindowStyle WS_THICKFRAME = 0x00040000;
constexpr WindowStyle WS_GROUP = 0x00020000;
constexpr WindowStyle WS_TABSTOP = 0x00010000;
constexpr WindowStyle WS_MINIMIZEBOX = 0x00020000;
constexpr WindowStyle WS_MAXIMIZEBOX = 0x00010000;

constexpr WindowStyle DS_SETFONT = 0x40;
constexpr WindowStyle DS_MODALFRAME = 0x80;

// Buttons: the low four bits are the kind.
constexpr WindowStyle BS_TYPEMASK = 0xF;
constexpr WindowStyle BS_PUSHBUTTON = 0x0;
constexpr WindowStyle BS_DEFPUSHBUTTON = 0x1;
constexpr WindowStyle BS_CHECKBOX = 0x2;
constexpr WindowStyle BS_AUTOCHECKBOX = 0x3;
constexpr WindowStyle BS_RADIOBUTTON = 0x4;
constexpr WindowStyle BS_3STATE = 0x5;
constexpr WindowStyle BS_AUTO3STATE = 0x6;
constexpr WindowStyle BS_GROUPBOX = 0x7;
constexpr WindowStyle BS_AUTORADIOBUTTON = 0x9;
constexpr WindowStyle BS_OWNERDRAW = 0xB;

constexpr WindowStyle ES_CENTER = 0x1;
constexpr WindowStyle ES_RIGHT = 0x2;
constexpr WindowStyle ES_MULTILINE = 0x4;
constexpr WindowStyle ES_PASSWORD = 0x20;
constexpr WindowStyle ES_AUTOVSCROLL = 0x40;
constexpr WindowStyle ES_AUTOHSCROLL = 0x80;
constexpr WindowStyle ES_READONLY = 0x800;
constexpr WindowStyle ES_WANTRETURN = 0x1000;

constexpr WindowStyle SS_TYPEMASK = 0x1F;
constexpr WindowStyle SS_LEFT = 0x0;
constexpr WindowStyle SS_CENTER = 0x1;
constexpr WindowStyle SS_RIGHT = 0x2;

constexpr WindowStyle LBS_NOTIFY = 0x1;
constexpr WindowStyle LBS_SORT = 0x2;
constexpr WindowStyle LBS_MULTIPLESEL = 0x8;
constexpr WindowStyle LBS_HASSTRINGS = 0x40;
constexpr WindowStyle LBS_USETABSTOPS = 0x80;
constexpr WindowStyle LBS_NOINTEGRALHEIGHT = 0x100;
constexpr WindowStyle LBS_EXTENDEDSEL = 0x800;

constexpr WindowStyle CBS_TYPEMASK = 0x3;
constexpr WindowStyle CBS_SIMPLE = 0x1;
constexpr WindowStyle CBS_DROPDOWN = 0x2;
constexpr WindowStyle CBS_DROPDOWNLIST = 0x3;
constexpr WindowStyle CBS_SORT = 0x100;

constexpr WindowStyle SBS_VERT = 0x1;

// Tab controls put their tabs at the bottom with this bit.
constexpr WindowStyle TCS_BOTTOM = 0x2;

// The predefined control classes of dialog templates, by atom.
enum ControlAtom : std::uint16_t {
    ATOM_BUTTON = 0x80,
    ATOM_EDIT = 0x81,
    ATOM_STATIC = 0x82,
    ATOM_LISTBOX = 0x83,
    ATOM_SCROLLBAR = 0x84,
    ATOM_COMBOBOX = 0x85,
};
