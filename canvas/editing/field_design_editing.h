// A canvas switches between input mode, where its field objects are live controls, and design
// editing, where they are drawn and edited as graphic objects.
#pragma once

struct CPR_WIN;
struct GpkObject;

// 1 when design editing was switched on; 0 without an object list, while undo replays or
// when it is on already.
int EnterFieldDesignEditing(CPR_WIN *window);
// 1 when it was switched off and the field objects have their controls again; 0 when it
// was not on.
int LeaveFieldDesignEditing(CPR_WIN *window);
// Every live object that lies wholly outside the area of its side (the page, the panel) is
// marked removed.
void RemoveObjectsOutsideViews(CPR_WIN *window);
// The form a field object takes on its canvas: drawn from its attributes during design
// editing, else its field record with the live control.
void CreateFieldControls(CPR_WIN *window, GpkObject *object);
