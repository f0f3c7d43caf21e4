// Style changes of canvas objects with undo, and binding objects and pages to style classes.
#pragma once

#include <cstdint>

struct CPR_WIN;
struct GpkObject;
struct Symbol;

// The mask's items in the order text colour, colour, line width, line style, font, each
// recorded for undo with its old value (a font with a text colour is one undo step); in
// design mode a field's definition gets the matching slot.
void ApplyStyleChange(CPR_WIN *window, std::uint32_t mask, GpkObject *object, int ignored,
                      const char *text, int number);
// The definition's first value of the slot removed, with force or when the class supplies it
// (a "page " slot looked up in the class without the prefix); 0 for a null definition.
int ClearStyleSlot(Symbol *definition, Symbol *style_class, const char *slot, bool force);
// The definition (of the object, or of the page for a null object) bound to the class, its
// own values of what the class supplies removed and its attributes applied again.
int ApplyStyleClass(CPR_WIN *window, Symbol *definition, GpkObject *object, Symbol *style_class,
                    int force);
