// "w_to_select": one command applied to a canvas window's selection (set lines, alignment,
// grouping, z-order moves, hiding round the selection, style classes, else an object
// message to each selected entry); and the window command "reorder". The arguments arrive
// last script argument first.
#pragma once

struct CPR_WIN;
struct GpkObject;
struct Symbol;

Symbol *bi_w_to_select(Symbol *command, Symbol *window);

// The object's text element (when it has one) asks for a new layout.
void MarkObjectTextChanged(GpkObject *object);

// "reorder by columns", "by rows" or "by selection" (the whole command text): the selected
// objects ranked and put at the bottom of the z-order in rank order. 1 when the order word
// was known, else 0 and nothing changes (sort_order.cpp).
int ParseSortOrder(CPR_WIN *window, const char *text);
