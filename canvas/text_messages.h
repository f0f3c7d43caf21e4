// The verbs of text objects beyond the common ones: justification, vertical alignment,
// rotation, the text itself, anti-aliasing, orientation, in-place editing, the fills and the
// switch between plain and HTML text.
#pragma once

struct CPR_WIN;
struct GpkObject;

// 1 when applied; 0 for another type, an unknown verb, and the verbs that act and still
// answer 0 ("rotate ", "3drotate ", "input").
int HandleTextMessage(CPR_WIN *window, GpkObject *object, const char *text, int write_back);
