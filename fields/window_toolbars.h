// Toolbars of a window definition: its "tabar*" objects become tab headers, image buttons
// with their companions, separators and labels, each a field of the window with a script
// object of its own.
#pragma once

struct CPR_FIELD;
struct CPR_WIN;
struct Symbol;

// Runs while the definition is read, when the definition has a "toolbar" slot of its own.
void BuildWindowToolbars(CPR_WIN *window, Symbol *definition);

// Every setting of the template in the target, which keeps its list links and its own box
// (with the template's box contents); what belongs to one field only is cleared.
void CopyFieldTemplate(CPR_FIELD *target, const CPR_FIELD *source);

// The imaging layer measures a button's image; without it buttons keep the 16 by 16 icon.
using ToolbarImageMeasure = bool (*)(const char *image, int *width, int *height);
void SetToolbarImageMeasure(ToolbarImageMeasure measure);
