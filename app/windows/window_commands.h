// Window commands: texts that act on a window ("wait 500", "lock", "show", ...).
#pragma once

struct CPR_WIN;

// 1 when the text was a window command that applied; 0 otherwise and for a closed window.
int KelCommandParser(CPR_WIN *window, const char *command);
