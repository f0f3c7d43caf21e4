/*
 * Keeps one pointer to the table in use, never null.
 */
#include "app/window_list.h"

namespace {

void mark_none(bool (*)(const WindowTraits &)) {}
void nothing() {}
bool none_pending() {
    return false;
}
bool may_close() {
    return true;
}

const WindowListOps empty_list = {mark_none, nothing, nothing, none_pending, nothing, may_close};
// Constant-initialized, so even static constructors in other files find the empty table here.
const WindowListOps *installed = &empty_list;

} // namespace

void set_window_list(const WindowListOps *ops) {
    installed = ops ? ops : &empty_list;
}

const WindowListOps &window_list() {
    return *installed;
}

void CloseMarkedWindows() {
    installed->close_marked();
}
