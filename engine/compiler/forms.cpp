// The form compiler: a picture of a screen drawn in the source text becomes a section form
// with one field frame per variable and one background field holding the picture's texts.
#include "forms.h"
#include "assign.h"
#include "contree.h"
#include "errcodes.h"
#include "history.h"
#include "kelmem.h"
#include "lexer.h"
#include "symbol.h"
#include "value.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// These must equal the codes that the keyword table gives to begin and end.
constexpr int token_begin = 284;
constexpr int token_end = 285;

// The field being read, whose right edge and depth can still grow until a mark, another token or
// the line's end closes it.
struct OpenField {
    bool open = false;
    int variable = 0;
    int row = 0;
    int column = 0;
    int right_edge = 0;
    int depth = 1;
    bool has_bar = false;
    char justification = 'l';
};

struct PictureField {
    int variable;
    int row;
    int column;
    int width;
    int depth;
    char justification;
};

// Collects the whole picture before any frame is built, so a token error inside it creates no
// field frames.
struct Picture {
    std::vector<PictureField> fields;
    std::string background;
    int background_row = -1;
    int background_line_column = 0; // column reached on the background's last line
    int background_last_row = 0;
    int background_width = 0;
    int widest = 0;
    int lines = 0;
};

// Does nothing when no field is open, so callers need not check. Both edges count: a field from
// column 4 to 15 is 12 wide.
void close_field(OpenField &open, Picture &picture) {
    if (!open.open) return;
    open.open = false;
    int width = open.right_edge + 1 - open.column;
    if (width < 1) return;
    picture.fields.push_back(
        {open.variable, open.row, open.column, width, std::max(open.depth, 1), open.justification});
    picture.widest = std::max(picture.widest, open.right_edge + 1);
}

// Pieces must arrive in reading order, since text is only ever appended. Rows are counted from the
// first piece, so empty rows above it are not stored, while those between pieces become line
// feeds.
void add_background_piece(Picture &picture, const char *text, int row, int column) {
    std::string &bg = picture.background;
    if (picture.background_row < 0) {
        picture.background_row = row;
        picture.background_last_row = row;
    }
    for (; picture.background_last_row < row; ++picture.background_last_row) {
        bg += '\n';
        picture.background_line_column = 0;
    }
    // Blanks bring the line up to the piece's column. With 5 columns filled and a piece at column
    // 8, three are added; if the line already reaches past the column, the piece follows directly.
    int blanks = std::max(column - picture.background_line_column, 0);
    std::size_t length = std::strlen(text);
    if (bg.size() + blanks + length + 1 > picture_background_limit)
        report_fatal_error(nil_symbol(), nil_symbol(), ERR_PICTURE_BACKGROUND_TOO_LONG);
    bg.append(blanks, ' ');
    bg += text;
    picture.background_line_column += blanks + static_cast<int>(length);
    picture.background_width = std::max(picture.background_width, picture.background_line_column);
    picture.widest = std::max(picture.widest, picture.background_line_column);
}

// The name is built from the form's name and the field's number, for example order_fld2. Compiling
// the same form again therefore finds the earlier frames and refills them.
Symbol *field_frame_named(Symbol *form, int number) {
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, "_fld%d", number);
    std::string name = std::string(form->name ? form->name : "") + suffix;
    Symbol *frame = lookup_symbol(name.c_str());
    // Values of one slot merge when their texts are equal, so each field frame holds its
    // own name.
    if (frame == nil_symbol())
        frame = define_symbol(name.c_str(), KIND_VALUE, TYPE_CHAR, 0, name.c_str());
    return frame;
}

// The nil packet is a shared marker and must not be freed. The flags go as well, so the frame does
// not claim slots it has lost.
void clear_slots(Symbol *frame) {
    if (frame->slots != nil_slot_packet()) free_slot_tree(frame->slots);
    frame->slots = nil_slot_packet();
    frame->flags &= ~(FLAG_SLOTS | FLAG_SLOTS_NOT_LOADED);
}

void add_int_slot(Symbol *frame, const char *name, int value) {
    add_slot(frame, name, new_int_value(nullptr, value), nullptr, nullptr, nullptr);
}

// Reads the picture's tokens up to "end".
Picture read_picture() {
    Picture picture;
    OpenField open;
    int row = 0;
    for (;;) {
        int token = next_token();
        int column = last_token_column();
        if (token == TOKEN_END)
            report_fatal_error(nil_symbol(), nil_symbol(), ERR_PICTURE_END_OF_INPUT);
        if (token == token_end) {
            close_field(open, picture);
            break;
        }
        switch (token) {
        case TOKEN_NEWLINE:
            // A field with a bar must be finished by <, > or ! on its own line; a bare name may
            // end with the line.
            if (open.open && open.has_bar)
                report_fatal_error(nil_symbol(), nil_symbol(), ERR_PICTURE_NEWLINE_IN_FIELD);
            close_field(open, picture);
            ++row;
            break;
        case TOKEN_NAME:
            close_field(open, picture);
            open = OpenField{};
            open.open = true;
            open.variable = token_value;
            open.row = row;
            open.column = column;
            // Until a mark follows, the field is as wide as its name: abc at column 4 leaves the
            // scanner at 7, so the right edge is 6 and the width 3.
            open.right_edge = scanner_column() - 1;
            break;
        case TOKEN_CONSTANT: {
            close_field(open, picture);
            Symbol *c = symbol_by_number(token_value);
            // Only character and text constants can be drawn; numbers and other values are
            // refused.
            if (c->kind != KIND_VALUE || (c->type != TYPE_CHAR && c->type != TYPE_TEXT))
                report_fatal_error(c, c, ERR_PICTURE_TOKEN);
            add_background_piece(picture, c->value.string ? c->value.string : "", row, column);
            break;
        }
        case '|':
        case '<':
        case '>':
        case '!':
            if (!open.open)
                report_fatal_error(nil_symbol(), nil_symbol(), ERR_PICTURE_CLOSE_WITHOUT_FIELD);
            // The mark itself belongs to the field, so its column becomes the right edge.
            open.right_edge = column;
            if (token == '|') {
                // One bar makes the field two lines deep, two bars three, and the field stays open
                // for more.
                ++open.depth;
                open.has_bar = true;
                break;
            }
            open.justification = token == '<' ? 'l' : token == '>' ? 'r' : 'c';
            close_field(open, picture);
            break;
        default:
            report_fatal_error(nil_symbol(), nil_symbol(), ERR_PICTURE_TOKEN);
        }
    }
    picture.lines = row;
    return picture;
}

} // namespace

// Slots are written just for values that differ from the defaults, which are width 1, left
// justification and depth 1. Old slots are cleared first, so a default value cannot leave an
// earlier slot behind.
void set_field_slots(Symbol *field_frame, Symbol *variable, int row, int column, int width,
                     char justification, int depth) {
    clear_slots(field_frame);
    add_slot(field_frame, "var", variable, nullptr, nullptr, nullptr);
    add_int_slot(field_frame, "row", row);
    add_int_slot(field_frame, "col", column);
    if (width != 1) add_int_slot(field_frame, "width", width);
    if (justification != 'l') {
        char just[2] = {justification, 0};
        add_slot(field_frame, "just", new_char_value(nullptr, just), nullptr, nullptr, nullptr);
    }
    if (depth != 1) add_int_slot(field_frame, "depth", depth);
}

Symbol *compile_screen_form(Symbol *form) {
    for (;;) {
        int token = next_token();
        if (token == TOKEN_NEWLINE) continue;
        // The test consumes the token after begin, which must be a line feed because picture rows
        // are counted from the next line.
        if (token == token_begin && next_token() == TOKEN_NEWLINE) break;
        if (token == TOKEN_END)
            report_fatal_error(nil_symbol(), nil_symbol(), ERR_PICTURE_END_OF_INPUT);
        report_fatal_error(nil_symbol(), nil_symbol(), ERR_PICTURE_BEFORE_BEGIN);
    }
    form = resolve_undefined(form);
    // Clearing first keeps a recompiled form from gathering the fields of its former picture.
    clear_slots(form);
    Picture picture = read_picture();
    int number = 0;
    for (const PictureField &f : picture.fields) {
        Symbol *frame = field_frame_named(form, ++number);
        set_field_slots(frame, symbol_by_number(f.variable), f.row, f.column, f.width,
                        f.justification, f.depth);
        add_slot(form, "fgnd", frame, nullptr, nullptr, nullptr);
    }
    if (picture.background_row >= 0) {
        // The background takes the number after the last field, so with three fields it is _fld4.
        Symbol *frame = field_frame_named(form, ++number);
        const std::string &text = picture.background;
        // Text with a line feed needs the text type; a single line is stored as a character value.
        Symbol *value = text.find('\n') == std::string::npos
                            ? new_char_value(nullptr, text.c_str())
                            : new_text_value(nullptr, text.c_str());
        store_value(frame, value);
        release_value(value);
        int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
        // The background frame is its own variable and holds the text to show. Its column is 0
        // because the leading blanks are already part of that text.
        set_field_slots(frame, frame, picture.background_row, 0, picture.background_width, 'l',
                        lines);
        add_slot(form, "bgnd", frame, nullptr, nullptr, nullptr);
    }
    // A picture without rows or fields still gets a size of 1 by 1.
    add_int_slot(form, "depth", std::max(picture.lines, 1));
    add_int_slot(form, "width", std::max(picture.widest, 1));
    add_slot(form, "name", new_char_value(nullptr, form->name ? form->name : ""), nullptr, nullptr,
             nullptr);
    return YESSYM;
}
