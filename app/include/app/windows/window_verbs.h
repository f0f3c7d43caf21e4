// The verb table of the window command language, and the verbs that act on the window as a
// whole (its menu bar, border, scroll bars, label, focus, panel, text view, tooltips, waits).
#pragma once

struct CPR_WIN;

// The verbs in their fixed order; 1 for a verb carried out, else 0.
int RunVerbTable(CPR_WIN *window, const char *command);

// The page verbs that need no canvas objects (window_page_commands.cpp); each gets the text
// after its verb.
int PageSizeCommand(CPR_WIN *window, const char *argument);
int PageOrientationCommand(CPR_WIN *window, const char *argument);
int ExteriorCommand(CPR_WIN *window, const char *argument);
int EffectCommand(CPR_WIN *window, const char *argument);
// The canvas view of the window's mode recomputes its scroll sizes; the frame is invalidated.
void RecomputePage(CPR_WIN *window);
// The frame is invalidated without erasing, or the dialog bar of a window without a frame.
void InvalidatePage(CPR_WIN *window);

// A decimal integer that is the whole text (blanks around allowed); false for anything else.
bool ReadDecimal(const char *text, int &out);
