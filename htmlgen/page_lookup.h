// Pages and objects the writers look up: page objects, pages by title, the group holding an
// object, and the element chain kept in the objects' selection links.
#pragma once

#include <string_view>

struct CPR_WIN;
struct GpkGroup;
struct GpkObject;
struct Symbol;

// The n-th "page???" slot value of the current window's object, unless it is "no".
Symbol *GetPageObject(Symbol *object, int n);
// The first page whose "title" char value equals the text; 0 when none.
int FindPageByTitle(std::string_view title);
GpkGroup *FindGroupContaining(const CPR_WIN *window, const GpkObject *member,
                              const GpkGroup *excluded);
// Takes the object out of the chain that starts at the window's selection head.
void UnlinkChainedObject(CPR_WIN *window, GpkObject *object);
