// The fill messages "gradient ", "tile " and "background ": each removes the object's fill
// first, then sets the new one; an empty argument only removes. Names come from page data:
// images and patterns are looked for in the program's and the page's reference folder only,
// and the window's script may name another image when one is missing.
#pragma once

struct CPR_WIN;
struct GpkObject;

// Longest texts taken: a gradient's colour word, a pattern name, a name the script answers.
constexpr int FILL_COLOUR_WORD_LIMIT = 99;
constexpr int FILL_PATTERN_NAME_LIMIT = 127;
constexpr int FILL_ANSWER_LIMIT = 511;

// Each takes the whole message, verb included; 1 when the fill was set or removed.
int SetObjectGradient(CPR_WIN *window, GpkObject *object, const char *text, int write_back);
int SetObjectTile(CPR_WIN *window, GpkObject *object, const char *text, int write_back);
int SetObjectBackground(CPR_WIN *window, GpkObject *object, const char *text, int write_back);
// Removes the fill (true when there was one); in design mode with write-back the fill slots
// go; with the colour flag the colour slot holds the object's colour.
bool WriteFillSlots(CPR_WIN *window, GpkObject *object, int write_back, bool colour_slot);
