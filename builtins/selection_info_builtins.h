// What the user has on a canvas, for the application knowledge base: the selected objects'
// definitions, copies of them for pasting onto another page, the definitions by z-order, the
// current drawing style and the groups. Answers are new int values carrying one slot per
// object, named "10001" upward (a running count) or 10000 plus the object's z-order position
// from the bottom; groups of copies are "GR%.5d" slots. The arguments arrive last script
// argument first.
#pragma once

#include <string>

struct Symbol;

// The slot name of a running count or a z-order position: 10000 plus it, in its low 16 bits.
std::string PositionSlotName(int number);

Symbol *bi_w_from_select(Symbol *window);
Symbol *bi_page_from_select(Symbol *window);
Symbol *bi_order_from_select(Symbol *window);
Symbol *bi_w_from_context(Symbol *window);
Symbol *bi_w_from_group(Symbol *window);
