/*
 * Checks script arguments and passes them on to an open window's record, to the root window's
 * timers, or to a port that delivers nothing. A window call first looks up the record, then tests
 * the value's type and range, and stores last, so a refused setting leaves the old one in place.
 * For the settings, an unknown answer means no window was found and a no means the value was
 * refused. Timer calls need no window: they turn a name into a variable symbol and hand it to the
 * root window.
 */
#include "builtins/mode_timer_builtins.h"

#include "app/root_window.h"
#include "app/windows/cpr_win.h"
#include "app/windows/window_list.h"
#include "builtins/builtin_arguments.h"
#include "engine/kelgen.h"
#include "engine/script_values.h"

#include <QThread>

#include <cstdint>
#include <cstring>

namespace {

// The null test must come first, since the kind is read through the pointer. The int and text
// checks build on this one, so a null argument fails them too.
bool is_value_argument(Symbol *v) {
    return v && (is_variable(v) || v->kind == KIND_VALUE);
}

bool is_int_argument(Symbol *v) {
    return is_value_argument(v) && value_type(v) == TYPE_INT;
}

// A char or text value that is no truth word.
bool is_plain_text_argument(Symbol *v) {
    return is_value_argument(v) && is_text_argument(v) && !(v->flags & FLAG_LOGICAL);
}

// An int of the window's settings within [low, high]: YES set, NO refused, MUSYM not open.
Symbol *set_int_setting(Symbol *window, Symbol *value, int low, int high,
                        std::int32_t CPR_WIN::*setting) {
    // The window is looked up before the value is judged, so a bad value for a window that isn't
    // open answers unknown, not no. With the range 1 to 500, 500 is stored and 501 is refused.
    // Nothing is clamped.
    CPR_WIN *w = FindWindowRecord(window);
    if (!w) return MUSYM;
    if (!is_int_argument(value)) return NOSYM;
    const std::int32_t n = value_int(value);
    if (n < low || n > high) return NOSYM;
    w->*setting = n;
    return YESSYM;
}

// Also used negated as a lower bound. That gives -2147483647, which fits an int, and leaves the
// smallest int just outside the range.
constexpr int kAnyInt = INT32_MAX;

// Sends nothing: the port reaches no one. YES for a destination, NO for an empty one.
Symbol *send_nowhere(Symbol *message, Symbol *destination) {
    if (!is_plain_text_argument(message) || !is_plain_text_argument(destination)) return MUSYM;
    const char *to = value_text(destination);
    // A destination whose text pointer is null counts as empty.
    return to && *to ? YESSYM : NOSYM;
}

} // namespace

Symbol *bi_w_mode(Symbol *layout, Symbol *window) {
    CPR_WIN *w = FindWindowRecord(window);
    if (!w) return MUSYM;
    if (!is_plain_text_argument(layout)) return NOSYM;
    const char *word = value_text(layout);
    if (!word) return NOSYM;
    // The words are compared exactly, so "Tree" is refused and the mode stays as it was.
    if (std::strcmp(word, "tree") == 0)
        w->mode = 1;
    else if (std::strcmp(word, "network") == 0)
        w->mode = 2;
    else
        return NOSYM;
    return YESSYM;
}

Symbol *bi_w_scalex(Symbol *percent, Symbol *window) {
    return set_int_setting(window, percent, 1, 500, &CPR_WIN::zoomX);
}

Symbol *bi_w_scaley(Symbol *percent, Symbol *window) {
    return set_int_setting(window, percent, 1, 500, &CPR_WIN::zoomY);
}

Symbol *bi_w_xdelta(Symbol *delta, Symbol *window) {
    return set_int_setting(window, delta, 1, 500, &CPR_WIN::graphStepX);
}

Symbol *bi_w_ydelta(Symbol *delta, Symbol *window) {
    return set_int_setting(window, delta, 1, 500, &CPR_WIN::graphStepY);
}

Symbol *bi_w_clutter_level(Symbol *level, Symbol *window) {
    return set_int_setting(window, level, -kAnyInt, kAnyInt, &CPR_WIN::clutterLevel);
}

Symbol *bi_w_tree_level(Symbol *level, Symbol *window) {
    return set_int_setting(window, level, 0, kAnyInt, &CPR_WIN::treeLevel);
}

Symbol *bi_w_clutter_mask(Symbol *pattern, Symbol *window) {
    CPR_WIN *w = FindWindowRecord(window);
    if (!w) return MUSYM;
    if (!is_plain_text_argument(pattern)) return NOSYM;
    const char *text = value_text(pattern);
    // An empty pattern is refused, so this call cannot blank a mask that is already set.
    if (!text || !*text) return NOSYM;
    // The window keeps its own copy: a shared constant, as its definition gives it.
    w->clutterMask = make_constant(TYPE_CHAR, 0, 0, text);
    return YESSYM;
}

Symbol *bi_w_addtimer(Symbol *milliseconds, Symbol *name) {
    if (!is_int_argument(milliseconds) || !is_plain_text_argument(name)) return NOSYM;
    const std::int32_t time = value_int(milliseconds);
    const char *text = value_text(name);
    if (!text) return NOSYM;
    // Tested before the variable lookup, so a variable of this name can't be started as a timer
    // here. The sleep blocks the calling thread; zero or a negative time returns at once with yes.
    if (std::strcmp(text, "sleep") == 0) {
        // No message is handled meanwhile.
        if (time > 0) QThread::msleep(static_cast<unsigned long>(time));
        return YESSYM;
    }
    Symbol *procedure = find_variable(text);
    CMeroRoot *root = RootWindow();
    if (procedure == nil_symbol() || !root) return NOSYM;
    // A negative time becomes 0 before the cast. Without that, -5 would turn into 4294967291
    // milliseconds, almost fifty days.
    return root->StartTimer(procedure, static_cast<std::uint32_t>(time < 0 ? 0 : time)) ? YESSYM
                                                                                        : NOSYM;
}

Symbol *bi_w_killtimer(Symbol *name) {
    if (!is_plain_text_argument(name)) return NOSYM;
    const char *text = value_text(name);
    // A null text takes the same path as an unknown name: both give the nil symbol and are refused
    // below.
    Symbol *procedure = text ? find_variable(text) : nil_symbol();
    CMeroRoot *root = RootWindow();
    if (procedure == nil_symbol() || !root) return NOSYM;
    return root->StopTimer(procedure) ? YESSYM : NOSYM;
}

Symbol *bi_w_wait(Symbol *what, Symbol *window) {
    CPR_WIN *w = FindWindowRecord(window);
    if (!w || !is_plain_text_argument(what)) return MUSYM;
    const char *condition = value_text(what);
    // Wait gets a real pointer even when the value has no text. Its outcome isn't passed on: the
    // answer is yes once it returns.
    w->Wait(condition ? condition : "");
    return YESSYM;
}

Symbol *bi_com_init() {
    return YESSYM;
}

Symbol *bi_com_term() {
    return YESSYM;
}

Symbol *bi_com_sync() {
    return YESSYM;
}

// No port is ever opened: a proper name answers no, and any other argument answers unknown.
Symbol *bi_com_open(Symbol *name) {
    return is_plain_text_argument(name) ? NOSYM : MUSYM;
}

Symbol *bi_com_send(Symbol *message, Symbol *destination) {
    return send_nowhere(message, destination);
}

Symbol *bi_com_broadcast(Symbol *message, Symbol *destination) {
    return send_nowhere(message, destination);
}
