// The list of open script windows, newest first. Records marked closed stay listed until the
// idle clean-up destroys them, but are never found again.
#pragma once

#include "app/windows/cpr_win.h"

#include <vector>

class QWidget;
struct CPR_FIELD;
struct Symbol;

// Null when no node can be allocated.
CPR_WIN *CreateWindowRecord(Symbol *object);
// The open record of the object (compared by symbol number), or null.
CPR_WIN *FindWindowRecord(Symbol *object);
// The field of any listed window, closed ones included, whose object or bound variable is the
// value (by symbol number); null when none.
CPR_FIELD *FindFieldOfObject(Symbol *value);
// The field whose control is the widget, a calc field's grid view standing for its control;
// null when none.
CPR_FIELD *FindFieldByControl(const QWidget *control);
// Destroys the records marked closed, except the application's main window; 1. A destroyed
// record is forgotten by every window that redirected its drawing to it.
int CloseMarkedWindows();
// The windows that drawing into the window is redirected to, in order: its redirect target,
// that one's, and so on, each once. The chain ends before a window already in it (the window
// itself included) and at a closed window.
std::vector<CPR_WIN *> RedirectTargets(const CPR_WIN *window);

// The record of the application's own main window, which the clean-up keeps.
void SetMainWindowRecord(CPR_WIN *record);
CPR_WIN *MainWindowRecord();
