#include "concat.h"

#include "assign.h"
#include "code.h"
#include "context.h"
#include "convert.h"
#include "exec.h"
#include "kelmath.h"
#include "kelmem.h"
#include "opcodes.h"
#include "stack.h"
#include "symbol.h"
#include "value.h"
#include "wellknown.h"

#include <cstring>

namespace {

// The text of one piece and its length: a string's own text is read in place, any other
// value's text form is made (and freed with the piece).
class Piece {
public:
    explicit Piece(Symbol *v) : owned_(is_string_type(v->type) ? nullptr : value_to_string(v)) {
        const char *text = owned_ ? owned_ : (is_string_type(v->type) ? v->value.string : nullptr);
        text_ = text ? text : "";
        length_ = std::strlen(text_);
    }
    ~Piece() { kel_free(owned_); }
    Piece(const Piece &) = delete;
    Piece &operator=(const Piece &) = delete;
    const char *text() const { return text_; }
    std::size_t length() const { return length_; }

private:
    char *owned_;
    const char *text_;
    std::size_t length_;
};

Symbol *new_empty_string(std::uint16_t type) {
    return type == TYPE_TEXT ? new_text_value(nullptr, nullptr) : new_char_value(nullptr, nullptr);
}

// The statement `name = name + piece` (add, then varpush name, assign, popfree) when nothing
// can look at name until the assignment: the assignment stores into name at once, no event
// procedure receives the operands and no step hook sees the instructions between.
bool appends_to_own_variable(Symbol *left, Symbol *right) {
    const CodeWord *next = vm_pc();
    return symbol_by_number(next[1]) == left && next[2] == OP_ASSIGN && next[3] == OP_POPFREE &&
           left != right && left->kind == KIND_VALUE && !vm_stepping() &&
           !event_defined(ADDEVENT) && assignment_stores_plainly(left);
}

// A text about to grow gets half as much room again as it needs, so that a text built by n
// appends is copied about log n times rather than n times.
char *with_room(char *text, std::size_t length, std::size_t needed) {
    auto *grown = static_cast<char *>(kel_mem_alloc(needed + needed / 2));
    if (!grown) grown = static_cast<char *>(kel_alloc(needed));
    if (length) std::memcpy(grown, text, length);
    kel_free(text);
    return grown;
}

// A new temporary of the given type whose text is owner's followed by the added piece: owner's
// block moves into it, grown where it has no room left, and owner is left without text.
Symbol *moved_and_appended(Symbol *owner, const Piece &added, std::uint16_t type) {
    Symbol *r = new_empty_string(type);
    if (r == nil_symbol()) return r;
    char *text = owner->value.string;
    owner->value.string = nullptr;
    std::size_t length = text ? std::strlen(text) : 0, total = length + added.length();
    if (total == 0) {
        kel_free(text);
        return r;
    }
    if (kel_mem_block_size(text) < total + 1) text = with_room(text, length, total + 1);
    std::memcpy(text + length, added.text(), added.length());
    text[total] = 0;
    r->value.string = text;
    return r;
}

// An add whose next instruction assigns: the variable's text moves into the result when the
// statement appends to it, and the assignment that follows moves it back. Out of line, so
// that every other add stays as short as before.
[[gnu::noinline]] Symbol *add_before_assignment(Symbol *left, Symbol *right) {
    if (!appends_to_own_variable(left, right)) return op_add(left, right);
    std::uint16_t type = result_type(left, right);
    Symbol *r = moved_and_appended(left, Piece(right), type);
    release_value(right);
    return r;
}

} // namespace

void exec_add() {
    Symbol *left, *right;
    vm_pop_pair(left, right);
    bool may_append = is_string_type(left->type) && *vm_pc() == OP_VARPUSH;
    vm_push(may_append ? add_before_assignment(left, right) : op_add(left, right));
}

Symbol *concatenate(std::uint16_t type, Symbol *left, Symbol *right) {
    // op_add releases a temporary left operand next, unless the add event is to receive it:
    // the left text then grows into the result instead of being copied.
    if (left->storage == STORAGE_TEMPORARY && left != right && is_string_type(left->type) &&
        !event_defined(ADDEVENT))
        return moved_and_appended(left, Piece(right), type);
    Piece a(left), b(right);
    Symbol *r = new_empty_string(type);
    std::size_t length = a.length() + b.length();
    // An empty string is held as no text at all.
    if (length == 0 || r == nil_symbol()) return r;
    auto *joined = static_cast<char *>(kel_alloc(length + 1));
    std::memcpy(joined, a.text(), a.length());
    std::memcpy(joined + a.length(), b.text(), b.length());
    joined[length] = 0;
    r->value.string = joined;
    return r;
}
