// Window commands: texts that act on a window ("wait 500", "lock", "show", ...).
#pragma once

struct CPR_WIN;

// 1 when the text was a window command that applied; 0 otherwise and for a closed window.
// The HTML generator calls it in the program, so it keeps its plain name.
extern "C" int KelCommandParser(CPR_WIN *window, const char *command);
