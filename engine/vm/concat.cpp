#include "concat.h"

#include "convert.h"
#include "kelmem.h"
#include "value.h"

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

} // namespace

Symbol *concatenate(std::uint16_t type, Symbol *left, Symbol *right) {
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
