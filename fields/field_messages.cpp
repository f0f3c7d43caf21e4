/*
 * Lets a script function answer for a field before the field handles a value itself.
 * RunFieldMessageFunction finds the function by name, calls it while the field counts the nesting
 * depth, and lets the answer decide whether HandleCommand gets that answer, the original value or
 * no call.
 */
#include "fields/field_messages.h"

#include "records/cpr_field.h"

#include "app/windows/cpr_win.h"
#include "app/windows/window_messages.h"
#include "engine/script_values.h"

#include "engine/kelgen.h"
#include "platform/gui/message_box.h"
#include "platform/gui/message_ids.h"
#include "platform/gui/window_handles.h"

#include <cstdio>
#include <cstring>

namespace {
// Restores the depth of the level it guards on every way out, so that a refused inner level
// leaves the outer levels their own count.
class MessageDepthGuard {
public:
    // The reference points into the field, so the field must outlive the guard.
    explicit MessageDepthGuard(CPR_FIELD *field) : depth_(field->messageDepth) { ++depth_; }
    ~MessageDepthGuard() { --depth_; }
    MessageDepthGuard(const MessageDepthGuard &) = delete;
    MessageDepthGuard &operator=(const MessageDepthGuard &) = delete;

private:
    std::int32_t &depth_;
};

Symbol *message_function_of(const CPR_FIELD *field) {
    if (!field->messageFunction) return nullptr;
    Symbol *function = find_variable(field->messageFunction.get());
    // A name that belongs to something other than a function counts as no function.
    return function != nil_symbol() && function->kind == KIND_FUNCTION ? function : nullptr;
}
} // namespace

int RunFieldMessageFunction(CPR_FIELD *field, Symbol *value) {
    Symbol *function = message_function_of(field);
    if (!function || !field->window) return field->HandleCommand(value);
    // The test comes before this level is counted, and each level beyond the limit asks again.
    if (field->messageDepth >= field_message_depth_limit) {
        int answer = MessageBox(handle_of(field->window->frame),
                                "Message function called from itself.Continue ?", nullptr,
                                MB_YESNO | MB_ICONQUESTION);
        if (answer == IDNO) return 0;
    }
    Symbol *answer = nullptr;
    {
        // The block ends the level before the answer is handled, so HandleCommand runs at the
        // outer depth.
        MessageDepthGuard level(field);
        answer = CallWithEventArgs(field->window, function, 0, 0, value, field->object);
    }
    if (answer == nil_symbol()) return field->HandleCommand(value);
    int result = 0;
    // An ordinary value replaces the original one; a logical answer or MUSYM keeps the original,
    // unless is_no_answer holds and the result stays 0.
    if (!(answer->flags & FLAG_LOGICAL) && answer != MUSYM)
        result = field->HandleCommand(answer);
    else if (!is_no_answer(answer))
        result = field->HandleCommand(value);
    free_value(answer);
    return result;
}
