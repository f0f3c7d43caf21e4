/*
 * Keeps a fixed array whose entry at object_depth is the current object. Entry 0 is a base that
 * pops never remove, so at most 255 pushes fit above it.
 */
#include "object_stack.h"

#include "errcodes.h"
#include "history.h"

namespace {
Symbol *objects[object_stack_capacity];
int object_depth = 0;
} // namespace

void clear_current_objects() {
    for (Symbol *&o : objects)
        o = nil_symbol();
    object_depth = 0;
}

Symbol *current_object() {
    // Static entries start out null, so nil is answered even before clear_current_objects has run.
    return objects[object_depth] ? objects[object_depth] : nil_symbol();
}
int current_object_depth() {
    return object_depth;
}

Symbol *reset_current_objects() {
    objects[0] = current_object();
    object_depth = 0;
    return objects[0];
}

Symbol *bi_push_object(Symbol *object) {
    if (object_depth >= object_stack_capacity - 1) {
        report_error(object, nil_symbol(), ERR_OBJECT_STACK_FULL, 2);
        return object;
    }
    objects[++object_depth] = object;
    return object;
}

Symbol *bi_pop_current_object() {
    if (object_depth == 0) return current_object();
    return objects[object_depth--];
}

Symbol *bi_current_object() {
    return current_object();
}

Symbol *bi_shift_object(Symbol *object) {
    objects[object_depth] = object;
    return object;
}

// Searches from the top: with A, B, C at depths 1 to 3, reducing B makes A current. An absent
// object changes nothing.
Symbol *bi_reduce_object(Symbol *object) {
    for (int i = object_depth; i >= 0; --i) {
        if (objects[i] != object) continue;
        object_depth = i > 0 ? i - 1 : 0;
        break;
    }
    return current_object();
}
