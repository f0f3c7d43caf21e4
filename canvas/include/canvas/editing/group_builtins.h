// The script built-ins of groups; arguments arrive last script argument first.
#pragma once

struct Symbol;

// "w_create_group" (window, names blank-separated): the new group's definition, or NOSYM
// when fewer than two named objects were found.
Symbol *bi_w_create_group(Symbol *names, Symbol *window);
// "w_member_of" (window, object or group definition): for an object, its group's definition;
// for a group, YESSYM when at least two of its drawn members lie exactly on one another.
Symbol *bi_w_member_of(Symbol *object, Symbol *window);
// "w_child_of" (window, object): the definition of the container that owns the object.
Symbol *bi_w_child_of(Symbol *object, Symbol *window);
