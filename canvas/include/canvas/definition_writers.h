// The definitions of graphic objects: naming a new one, filling it from an object's geometry
// and writing an object's (or the page's) style into it in design mode.
#pragma once

#include <cstdint>

struct CPR_WIN;
struct GpkObject;
struct Symbol;

// The prefix of a type's definition names, null for a type that has none.
const char *DefinitionPrefix(std::uint32_t type);
// A new definition named by the prefix and the time of day "%H%M%S", the first free second
// from now on; the nil symbol for a type without a prefix.
Symbol *NewObjectDefinition(std::uint32_t type);
// The same from a given second of the day (0 to 86399), trying at most `tries` seconds (a
// day's worth from NewObjectDefinition); when all are taken the name gets a counter suffix.
Symbol *NewObjectDefinitionAt(std::uint32_t type, int second_of_day, int tries);

// In design mode: a new definition from the object's geometry, made the object's, with its
// style written; nothing otherwise, so that a page only viewed keeps its saved definitions.
void WriteImageObjectSlots(GpkObject *object, CPR_WIN *window);
void WriteTextObjectSlots(GpkObject *object, CPR_WIN *window);
void WriteLineObjectSlots(GpkObject *object, CPR_WIN *window);
void WriteBoxObjectSlots(GpkObject *object, CPR_WIN *window);
void WritePolyObjectSlots(GpkObject *object, CPR_WIN *window);
void WriteArcObjectSlots(GpkObject *object, CPR_WIN *window, int cx, int cy, int sx, int sy, int ex,
                         int ey);

// With a null object, the window's page and its current drawing style.
void WriteObjectStyleSlots(CPR_WIN *window, Symbol *definition, GpkObject *object);
void CopyObjectAttributes(GpkObject *target, GpkObject *source);
// A duplicate gets a definition of its own from its geometry with the source's attributes
// (without its style class unless kept) and is reloaded from it; the result is the object
// that then stands in the copy's place in the z-order.
GpkObject *RebuildObjectDefinition(CPR_WIN *window, GpkObject *copy, GpkObject *source,
                                   int keep_styleclass);
