// The parts of a field object's definition that the field painters draw from: its corners,
// caption, picture, subtype and scroll bar marks.
#pragma once

struct CPR_WIN;
struct GpkObject;

// Without a window the geometry stays as it is. Objects other than fields with a definition
// are left alone.
void ReadFieldObjectAttributes(CPR_WIN *window, GpkObject *object);
