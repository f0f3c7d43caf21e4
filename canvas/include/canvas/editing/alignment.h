// Operations on the whole selection at once: aligning it to its first entry and moving it to
// the top or the bottom of the z-order.
#pragma once

struct CPR_WIN;

// Side words, compared exactly: "left", "right", "top", "bottom". 1 when aligned; 0 for an
// empty selection, a single object, an empty group or another word. A group selected alone
// aligns its members to its first member. Grid snap is off for the step.
int AlignSelection(CPR_WIN *window, const char *side);
// Every selected object and group member to the top (the entry met last ends on top) or the
// bottom (the entry met last ends lowest); containers keep their place.
void RaiseSelection(CPR_WIN *window);
void LowerSelection(CPR_WIN *window);
