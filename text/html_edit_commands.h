// The document command ids of the HTML element's edit verbs and queries, and the labels of
// the undo units its tree changes are grouped in.
#pragma once

enum : int {
    IDM_FONTNAME = 18,
    IDM_FONTSIZE = 19,
    IDM_SELECTALL = 31,
    IDM_JUSTIFYFULL = 50,
    IDM_BACKCOLOR = 51,
    IDM_BOLD = 52,
    IDM_FORECOLOR = 55,
    IDM_ITALIC = 56,
    IDM_JUSTIFYCENTER = 57,
    IDM_JUSTIFYLEFT = 59,
    IDM_JUSTIFYRIGHT = 60,
    IDM_UNDERLINE = 63,
    IDM_FONT = 90,
    IDM_HYPERLINK = 2124,
    IDM_UNLINK = 2125,
    IDM_HORIZONTALLINE = 2150,
    IDM_IMAGE = 2168,
    IDM_PARAGRAPH = 2180,
    IDM_ORDERLIST = 2184,
    IDM_UNORDERLIST = 2185,
    IDM_INDENT = 2186,
    IDM_OUTDENT = 2187,
    IDM_GETBLOCKFMTS = 2233,
    IDM_BLOCKFMT = 2234
};

constexpr float HTML_EDIT_LEVEL = 5.0f;

constexpr const char *UNDO_LABEL_ATTRIBUTE = "Attribute";
constexpr const char *UNDO_LABEL_CLASS_NAME = "Class Name";
constexpr const char *UNDO_LABEL_CLEANUP = "Cleanup Phrase";
constexpr const char *UNDO_LABEL_MODIFY_TABLE = "Modify Table";
