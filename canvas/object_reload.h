// An object rebuilt from its definition in its own place: same z-order position, selection,
// groups and raised flag; the objects it owned follow it when it moved.
#pragma once

struct CPR_WIN;
struct GpkObject;

// 1, also when the object's type has no reader (unchanged) or the reader made no object (the
// old one kept). Afterwards the old record must not be used.
int ReloadObject(CPR_WIN *window, GpkObject *object);
