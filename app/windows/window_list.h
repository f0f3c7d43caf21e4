// The list of open script windows, newest first. Records marked closed stay listed until the
// idle clean-up destroys them, but are never found again.
#pragma once

#include "app/windows/cpr_win.h"

// Null when no node can be allocated.
CPR_WIN *CreateWindowRecord(Symbol *object);
// The open record of the object (compared by symbol number), or null.
CPR_WIN *FindWindowRecord(Symbol *object);
// The field of any listed window, closed ones included, whose object or bound variable is the
// value (by symbol number); null when none.
CPR_FIELD *FindFieldOfObject(Symbol *value);
// The field whose control is the widget; null when none.
CPR_FIELD *FindFieldByControl(const QWidget *control);
// Destroys the records marked closed, except the application's main window; 1.
int CloseMarkedWindows();

// The record of the application's own main window, which the clean-up keeps.
void SetMainWindowRecord(CPR_WIN *record);
CPR_WIN *MainWindowRecord();
