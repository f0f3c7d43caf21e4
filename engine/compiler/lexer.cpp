/*
 * Turns characters from a text, a file or the console into the parser's tokens. Characters pass
 * through read_raw_char, which also tracks the position and feeds the source capture, then through
 * read_char, which joins continued lines, and scan_token picks the routine for the first
 * character. next_token wraps this and publishes the line and column for error reports. Nested
 * compilations call save_scanner, then begin_nested_names, and finish with restore_scanner. The
 * file also shows the console prompt and puts the compiler back in order after errors.
 */
#include "lexer.h"

#include "code.h"
#include "compile_state.h"
#include "context.h"
#include "convert.h"
#include "debug.h"
#include "errcodes.h"
#include "forms.h"
#include "history.h"
#include "kelmath.h"
#include "kelmem.h"
#include "ktree.h"
#include "object_stack.h"
#include "resource.h"
#include "space.h"
#include "stack.h"
#include "strtst.h"
#include "symbol.h"
#include "uint.h"
#include "value.h"
#include "wellknown.h"
#include "xtmain.h"

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

// Holds a symbol number for names, constants and keywords, but a 1-based table index for
// TOKEN_ARGREF and TOKEN_LOCALREF. Tokens that are plain characters leave the old value in place.
int token_value = 0;

enum class Source { None, Text, File, Console };

// Everything a nested compilation saves and puts back.
struct ScannerState {
    Source source = Source::None;
    std::string text;
    std::size_t text_position = 0;
    std::FILE *file = nullptr;
    std::string input_name;
    char line_text[line_text_size + 1] = {};
    // A copy of the line just ended, because line_text is already empty when a line feed is
    // reported.
    char finished_line[line_text_size + 1] = {};
    int line_length = 0;
    int column = 0;
    int input_line = 1;
    // Column at the last line feed, kept so that putting the line feed back can restore it. It
    // covers one line feed, not two in a row.
    int previous_line_end = 0;
    int token_line = 0;
    int token_column = 0;
    bool newline_significant = true;
    bool track_widest = false;
    int widest_column = 0;
    bool prompt_suppress = false;
    bool declaring_args = false;
    bool declaring_locals = false;
    bool procedure_names_mode = false;
    bool inside_procedure = false;
    int last_token = 0;
    int compiler_line = 1;
    int scan_start_column = 0;
    int arg_base = 0; // name-table bases of the compilation that was interrupted
    int local_base = 0;
};

namespace {

constexpr std::size_t capture_step = 64000;
constexpr std::size_t number_text_limit = 255;
constexpr std::size_t history_limit = 511;
constexpr std::size_t prompt_limit = 32;

ScannerState scanner;

// Console line state lives outside the saved state: a nested run never reads the console.
std::vector<char> console_line;
std::size_t console_read = 0, console_length = 0;
std::vector<int> console_pushback;
std::string history_line;
std::string prompt;
int prompt_line = 0;

// Entries from base up to count belong to the current compilation, and those below base to the
// ones it interrupted. The table owns its strings and frees them with kel_free.
struct NameTable {
    char *names[procedure_name_limit] = {};
    int count = 0;
    int base = 0;
};
NameTable arg_names, local_names;
// A stack of definitions being recorded; the characters read go to the last one.
std::vector<std::string> captures;

// The pointers lead into the scanner's own buffers, so this must run again whenever the scanner is
// replaced or its input name changes.
void sync_compile_state() {
    CompileState &cs = compile_state();
    cs.input_name = scanner.input_name.c_str();
    // A report at a line feed is about the line it ends.
    cs.line_text = scanner.last_token == TOKEN_NEWLINE ? scanner.finished_line : scanner.line_text;
    cs.compiler_line = scanner.compiler_line;
    cs.scan_start_column = scanner.scan_start_column;
}

void advance_compiler_line() {
    ++scanner.compiler_line;
    compile_state().compiler_line = scanner.compiler_line;
}

std::size_t console_line_size() {
    int language = get_system_language();
    return language == LANG_JAPANESE || language == LANG_KOREAN || language == LANG_CHINESE ? 1536
                                                                                            : 512;
}

// A line starting with ! is replaced by the previous line, which is echoed so the user sees what
// runs. The result is false for an empty line, and the reader then treats it as the end of input.
bool fill_console_line() {
    console_line.assign(console_line_size(), 0);
    read_console_line(console_line.data(), static_cast<int>(console_line.size()));
    std::string line = console_line.data();
    if (!line.empty() && line[0] == '!') {
        line = history_line;
        console_write(1, line.c_str());
    } else {
        history_line = line.substr(0, history_limit);
    }
    // The recalled or typed line must leave room for the closing zero in the buffer.
    if (line.size() >= console_line.size()) line.resize(console_line.size() - 1);
    std::memcpy(console_line.data(), line.c_str(), line.size() + 1);
    console_read = 0;
    console_length = line.size();
    return console_length > 0;
}

// End of input resets the position for the next source.
void track_position(int c) {
    if (c == -1) {
        scanner.column = 0;
        scanner.input_line = 1;
        return;
    }
    if (c == '\t') {
        // Tab stops are eight apart: column 3 moves to 8, and column 8 to 16.
        scanner.column = (scanner.column & ~7) + 8;
    } else if (c == '\n') {
        ++scanner.input_line;
        if (scanner.track_widest && scanner.column > scanner.widest_column)
            scanner.widest_column = scanner.column;
        scanner.previous_line_end = scanner.column;
        std::memcpy(scanner.finished_line, scanner.line_text, sizeof scanner.line_text);
        scanner.column = 0;
        scanner.line_length = 0;
        scanner.line_text[0] = 0;
        return;
    } else {
        ++scanner.column;
    }
    // Characters beyond the buffer are left out of the stored line, though the column keeps
    // counting.
    if (scanner.line_length < line_text_size) {
        scanner.line_text[scanner.line_length++] = static_cast<char>(c);
        scanner.line_text[scanner.line_length] = 0;
    }
}

int read_raw_char() {
    int c = -1;
    switch (scanner.source) {
    case Source::None:
        break;
    case Source::Text:
        if (scanner.text_position < scanner.text.size())
            c = static_cast<unsigned char>(scanner.text[scanner.text_position++]);
        break;
    case Source::File: {
        int b = std::fgetc(scanner.file);
        c = b == EOF ? -1 : b;
        break;
    }
    case Source::Console:
        if (!console_pushback.empty()) {
            c = console_pushback.back();
            console_pushback.pop_back();
        } else if (console_read < console_length || fill_console_line()) {
            c = static_cast<unsigned char>(console_line[console_read++]);
        }
        // Character 4, Ctrl-D, ends console input; in files and texts it is an ordinary character.
        if (c == 4) c = -1;
        break;
    }
    // Recording happens at this lowest level, so comments and continuation marks are kept in a
    // definition's source.
    if (c != -1 && !captures.empty()) captures.back() += static_cast<char>(c);
    track_position(c);
    return c;
}

void untrack_position(int c) {
    if (c == '\t') {
        scanner.column = (scanner.column & 7) ? (scanner.column & ~7) : scanner.column - 8;
    } else if (c == '\n') {
        --scanner.input_line;
        scanner.column = scanner.previous_line_end;
        return;
    } else {
        --scanner.column;
    }
    if (scanner.line_length > 0) scanner.line_text[--scanner.line_length] = 0;
}

bool is_digit(int c) {
    return c >= '0' && c <= '9';
}

// Accepts one decimal point, so 1.2.3 yields 1.2 and leaves .3 unread. Digits past the limit are
// consumed but dropped, which keeps them from being scanned as another number.
std::string read_number_text() {
    std::string text;
    bool dot = false;
    for (int c = read_char();; c = read_char()) {
        if (is_digit(c) || (c == '.' && !dot)) {
            dot = dot || c == '.';
            if (text.size() < number_text_limit) text += static_cast<char>(c);
        } else {
            unread_char(c);
            return text;
        }
    }
}

// Text without a number, such as a lone point or nothing at all, counts as 0.
double number_of(const std::string &text) {
    double v = 0;
    return std::sscanf(text.c_str(), "%lf", &v) == 1 ? v : 0.0;
}

int constant_token(std::uint16_t type, double v, const char *text) {
    token_value = static_cast<int>(find_or_make_constant(KIND_VALUE, type, v, text)->number);
    return TOKEN_CONSTANT;
}

// Must be called right after the token's first character was read; the column has then moved one
// past it, hence the step back.
void record_token_position() {
    scanner.token_line = scanner.input_line;
    scanner.token_column = scanner.column > 0 ? scanner.column - 1 : 0;
}

// The rest of the line is dropped before the report, so that compiling can go on with the next
// line.
[[noreturn]] void range_error(int code) {
    skip_rest_of_line();
    report_fatal_error(nil_symbol(), nil_symbol(), code);
}

// The whole part is summed as a double, so a long run of digits reaches the range check without
// integer overflow. A point makes the number a float: for 12.5 the sum is 12, the point is put
// back and .5 is read and added. Even 12. with nothing after it is a float.
int scan_number(int first) {
    record_token_position();
    double v = first - '0';
    int c;
    while (is_digit(c = read_char()))
        v = v * 10 + (c - '0');
    if (c == '.') {
        unread_char(c);
        v += number_of(read_number_text());
        if (v > float_limit) range_error(ERR_FLOAT_RANGE);
        return constant_token(TYPE_FLOAT, v, nullptr);
    }
    unread_char(c);
    if (v > integer_limit) range_error(ERR_INT_RANGE);
    return constant_token(TYPE_INT, v, nullptr);
}

int scan_dollar() {
    record_token_position();
    double v = number_of(read_number_text());
    if (v > float_limit) range_error(ERR_FLOAT_RANGE);
    // Cents are cut off, not rounded, so 1.239 becomes 1.23. The small addition covers binary
    // fractions: 0.29 times 100 falls just under 29 and would otherwise lose a cent.
    return constant_token(TYPE_DOLLAR, std::floor((v + 1e-7) * 100) / 100, nullptr);
}

int scan_yen() {
    double v = number_of(read_number_text());
    // Yen have no fraction, so the amount is rounded to a whole number: 12.5 becomes 13.
    auto amount = static_cast<std::int32_t>(v >= 0 ? v + 0.5 : v - 0.5);
    return constant_token(TYPE_YEN, amount, nullptr);
}

// Comments nest; a "}" with none open is reported and skipped.
int skip_comment() {
    // Counts the open braces, so { a { b } c } ends at the last one. Line feeds inside still
    // advance the line number, or later messages would name the wrong line.
    int depth = 1;
    while (depth > 0) {
        int c = read_char();
        if (c == -1) {
            report_error(nil_symbol(), nil_symbol(), ERR_COMMENT, 2);
            return -1;
        }
        if (c == '{')
            ++depth;
        else if (c == '}')
            --depth;
        else if (c == '\n')
            advance_compiler_line();
    }
    return 0;
}

// Returns -1 for a letter that is no escape; the caller then keeps the percent sign as text.
int escaped(int c) {
    switch (c) {
    case 'b':
        return 8;
    case 'f':
        return 12;
    case 'n':
        return '\n';
    case 'r':
        return '\r';
    case 't':
        return '\t';
    case 'e':
        return 27;
    default:
        return -1;
    }
}

// Line feeds are stored as a carriage return and line feed pair. Input that already has the return
// does not get a second one.
void store_line_feed(std::string &text) {
    if (text.empty() || text.back() != '\r') text += '\r';
    text += '\n';
}

// The string ends at the same quote character that opened it, so the other two kinds can stand
// inside. It may span lines. The result has the text type if it holds a line feed, whether typed
// or written as %n, and otherwise the character type.
int scan_string(int quote) {
    record_token_position();
    scanner.track_widest = true;
    scanner.widest_column = 0;
    std::string text;
    bool line_feed = false;
    for (;;) {
        int c = read_char();
        if (c == -1) {
            scanner.track_widest = false;
            report_fatal_error(nil_symbol(), nil_symbol(), ERR_STRING_NOT_CLOSED);
        }
        if (c == quote) break;
        if (c == '%') {
            int next = read_char();
            int e = escaped(next);
            if (e < 0) {
                // The character is put back and read again in the normal way, so in "100%" the
                // quote after the percent sign still closes the string.
                unread_char(next);
                text += '%';
                continue;
            }
            c = e;
        } else if (c == '\n') {
            // A typed line feed counts as a source line, while one made by %n does not.
            advance_compiler_line();
        } else if (is_multibyte_system() && is_mbcs_lead_byte(c)) {
            text += static_cast<char>(c);
            // The second byte is read raw and stored unexamined, since it may have the same value
            // as a quote, a percent sign or the continuation mark.
            int trail = read_raw_char();
            if (trail != -1) text += static_cast<char>(trail);
            continue;
        }
        if (c == '\n') {
            store_line_feed(text);
            line_feed = true;
        } else {
            text += static_cast<char>(c);
        }
    }
    scanner.track_widest = false;
    return constant_token(line_feed ? TYPE_TEXT : TYPE_CHAR, 0, text.c_str());
}

// Returns the 1-based position within the current compilation, or 0 when absent; names of
// interrupted compilations are not seen.
int find_name(const NameTable &t, const char *text) {
    for (int i = t.base; i < t.count; ++i)
        if (std::strcmp(t.names[i], text) == 0) return i - t.base + 1;
    return 0;
}

int add_name(NameTable &t, const char *text, int full_error) {
    if (t.count >= procedure_name_limit) report_fatal_error(nil_symbol(), nil_symbol(), full_error);
    t.names[t.count] = kel_strdup(text);
    // When memory for the copy runs out, a placeholder is tried so that the entry still counts and
    // later indexes stay right.
    if (!t.names[t.count]) t.names[t.count] = kel_strdup("?");
    ++t.count;
    return t.count - t.base;
}

// A declared name: added to its own table, refused when it is in the other one.
int declare_name(NameTable &own, NameTable &other, const char *word, int clash_error,
                 int full_error, int token) {
    if (find_name(other, word)) {
        // Both modes are switched off before the error, or the next statement's words would be
        // taken as declarations.
        scanner.declaring_args = scanner.declaring_locals = false;
        skip_rest_of_line();
        report_fatal_error(nil_symbol(), nil_symbol(), clash_error);
    }
    // Declaring a name twice in one list gives back its first index, not a second entry.
    int index = find_name(own, word);
    if (!index) index = add_name(own, word, full_error);
    token_value = index;
    return token;
}

// Inside a procedure, arguments are looked up first, then locals, then the symbol table, so a
// declared name hides a symbol or keyword spelled the same. A word found nowhere is defined at
// once as undefined and comes back as TOKEN_NAME. For known symbols the kind is the token, so
// while yields 280.
int classify_word(const std::string &word) {
    if (scanner.procedure_names_mode) {
        if (scanner.declaring_args)
            return declare_name(arg_names, local_names, word.c_str(), ERR_ARGUMENT_IS_LOCAL,
                                ERR_TOO_MANY_ARGUMENT_NAMES, TOKEN_ARGREF);
        if (scanner.declaring_locals)
            return declare_name(local_names, arg_names, word.c_str(), ERR_LOCAL_IS_ARGUMENT,
                                ERR_TOO_MANY_LOCAL_NAMES, TOKEN_LOCALREF);
        if (int i = find_name(arg_names, word.c_str())) {
            token_value = i;
            return TOKEN_ARGREF;
        }
        if (int i = find_name(local_names, word.c_str())) {
            token_value = i;
            return TOKEN_LOCALREF;
        }
    }
    Symbol *s = lookup_symbol(word.c_str());
    if (s == nil_symbol()) s = define_symbol(word.c_str(), KIND_UNDEFINED, TYPE_CHAR, 0, nullptr);
    token_value = static_cast<int>(s->number);
    return s->kind == KIND_UNDEFINED ? int(TOKEN_NAME) : int(s->kind);
}

// The end-of-input value must be refused first, and the test below 128 keeps isalpha to plain
// ASCII.
bool starts_name(int c) {
    if (c < 0) return false;
    if ((c < 128 && std::isalpha(c)) || c == '_') return true;
    if (!is_multibyte_system()) return false;
    return is_mbcs_lead_byte(c) ||
           (get_system_language() == LANG_JAPANESE && is_halfwidth_katakana(c));
}

int scan_name(int first) {
    record_token_position();
    std::string word;
    for (int c = first;; c = read_char()) {
        if (c >= 0 && is_multibyte_system() && is_mbcs_lead_byte(c)) {
            word += static_cast<char>(c);
            // Read raw because a trailing byte may look like the continuation mark or a character
            // that ends names.
            int trail = read_raw_char();
            if (trail == -1) break;
            word += static_cast<char>(trail);
        } else if (c >= 0 &&
                   ((c < 128 && std::isalnum(c)) || c == '_' || (c >= 128 && is_name_char(c)))) {
            word += static_cast<char>(c);
        } else {
            unread_char(c);
            break;
        }
    }
    return classify_word(word);
}

// Lets a name hold blanks and punctuation. Both # signs stay in the name, so #a b# and a plain
// word never meet in the symbol table.
int scan_hash_name() {
    record_token_position();
    std::string word = "#";
    for (;;) {
        int c = read_char();
        if (c == -1) {
            report_error(nil_symbol(), nil_symbol(), ERR_HASH_NAME, 2);
            return TOKEN_END;
        }
        word += static_cast<char>(c);
        if (c == '#') return classify_word(word);
        if (c == '\n') advance_compiler_line();
    }
}

// Tests for the two-byte yen sign. On a match both bytes are consumed; otherwise the second is put
// back so that scan_name can read it.
bool is_yen_lead(int c) {
    if (get_system_language() != LANG_JAPANESE || !is_mbcs_lead_byte(c)) return false;
    static const std::string yen = message_text("jap", 1);
    int trail = read_raw_char();
    if (yen.size() == 2 && static_cast<unsigned char>(yen[0]) == c &&
        static_cast<unsigned char>(yen[1]) == trail)
        return true;
    unread_char(trail);
    return false;
}

int scan_token() {
    if (scanner.source == Source::None) return TOKEN_END;
    for (;;) {
        // Taken before the blanks are skipped, so it marks where the search for the token began.
        scanner.scan_start_column = scanner.column;
        int c;
        do
            c = read_char();
        while (c == ' ' || c == '\t' || c == '\r');
        // Character 26, Ctrl-Z, ends the input from any source.
        if (c == -1 || c == 26) return TOKEN_END;
        if (c == '{') {
            if (skip_comment() < 0) return TOKEN_END;
            continue;
        }
        if (c == '}') {
            report_error(nil_symbol(), nil_symbol(), ERR_COMMENT, 2);
            continue;
        }
        if (c == ';') {
            while (c != '\n' && c != -1)
                c = read_char();
            // The line feed is put back so that it still ends the statement. The comment is read
            // through read_char, so a trailing & carries it on to the next line.
            unread_char(c);
            continue;
        }
        if (c == '.') {
            // A look at the next character tells .5, a float, from a point standing alone.
            int next = read_char();
            unread_char(next);
            if (is_digit(next)) {
                unread_char(c);
                record_token_position();
                double v = number_of(read_number_text());
                return constant_token(TYPE_FLOAT, v, nullptr);
            }
            return c;
        }
        if (c < 128 && is_digit(c)) return scan_number(c);
        if (c == '$') return scan_dollar();
        // Must come before the name test, as the yen sign begins with a byte that could also start
        // a name.
        if (is_yen_lead(c)) return scan_yen();
        if (c == '#') return scan_hash_name();
        if (c == '"' || c == '\'' || c == '`') return scan_string(c);
        if (c == '<' || c == '>' || c == '|' || c == '!') {
            // The form compiler takes a field's right edge from the column of these marks.
            record_token_position();
            return c;
        }
        if (c == '\n') {
            advance_compiler_line();
            // The column is already 0 here, so the token is placed at the end of the line it
            // closes.
            scanner.scan_start_column = scanner.previous_line_end;
            scanner.token_line = scanner.input_line;
            scanner.token_column = 0;
            if (scanner.newline_significant) return TOKEN_NEWLINE;
            continue;
        }
        if (starts_name(c)) return scan_name(c);
        return c;
    }
}

} // namespace

int next_token() {
    int t = scan_token();
    note_rule_keyword(t);
    // Names, constants, functions and builtins are reported as references of the rule being
    // compiled; for these tokens token_value is a symbol number.
    if (t == TOKEN_NAME || t == TOKEN_CONSTANT || t == KIND_FUNCTION ||
        (t >= KIND_BUILTIN0 && t <= KIND_BUILTIN4))
        record_rule_reference(symbol_by_number(token_value));
    // Must be set before the sync, which uses it to choose between the current and the finished
    // line.
    scanner.last_token = t;
    sync_compile_state();
    return t;
}

int last_token() {
    return scanner.last_token;
}

int last_token_column() {
    return scanner.token_column;
}

int scanner_column() {
    return scanner.column;
}

void set_compiler_line(int line) {
    scanner.compiler_line = line;
    compile_state().compiler_line = line;
}

// An & at the end of a line joins it to the next, and carriage returns between them are ignored.
// The joined line still advances the line number. Any other & is returned as itself, with the
// character after it put back.
int read_char() {
    int c = read_raw_char();
    if (c != '&') return c;
    int next;
    do
        next = read_raw_char();
    while (next == '\r');
    if (next == '\n') {
        advance_compiler_line();
        return read_char();
    }
    unread_char(next);
    return '&';
}

// Undoes the read in the source, in the position and in the capture alike. For a text the index
// just steps back, so the argument must be the character read last. End of input is ignored, which
// lets callers put back whatever stopped them.
void unread_char(int c) {
    if (c == -1) return;
    switch (scanner.source) {
    case Source::Text:
        if (scanner.text_position > 0) --scanner.text_position;
        break;
    case Source::File:
        std::ungetc(c, scanner.file);
        break;
    case Source::Console:
        console_pushback.push_back(c);
        break;
    case Source::None:
        return;
    }
    untrack_position(c);
    if (!captures.empty() && !captures.back().empty()) captures.back().pop_back();
}

// The text is copied, so the caller may free its own afterwards; null counts as empty.
void set_text_source(const char *text) {
    scanner.source = Source::Text;
    scanner.text = text ? text : "";
    scanner.text_position = 0;
}

// The file stays the caller's to close and must remain open while it is the source. The name must
// not be null.
void set_file_source(std::FILE *file, const char *name) {
    scanner.source = Source::File;
    scanner.file = file;
    scanner.input_name = name;
}

void set_console_source() {
    scanner.source = Source::Console;
}
void clear_source() {
    scanner.source = Source::None;
}
bool reading_console() {
    return scanner.source == Source::Console;
}

void skip_to_end_of_input() {
    console_pushback.clear();
    console_read = console_length = 0;
    if (scanner.source == Source::File) std::fseek(scanner.file, 0, SEEK_END);
    if (scanner.source == Source::Text) scanner.text_position = scanner.text.size();
}

void set_newline_significant(bool on) {
    scanner.newline_significant = on;
}
void set_declaring_args(bool on) {
    scanner.declaring_args = on;
}
void set_declaring_locals(bool on) {
    scanner.declaring_locals = on;
}
void set_procedure_names_mode(bool on) {
    scanner.procedure_names_mode = on;
}
void set_inside_procedure(bool on) {
    scanner.inside_procedure = on;
}
bool inside_procedure() {
    return scanner.inside_procedure;
}

int add_argument_name(const char *text) {
    return add_name(arg_names, text, ERR_TOO_MANY_ARGUMENT_NAMES);
}
int add_local_name(const char *text) {
    return add_name(local_names, text, ERR_TOO_MANY_LOCAL_NAMES);
}
int find_argument_name(const char *text) {
    return find_name(arg_names, text);
}
int find_local_name(const char *text) {
    return find_name(local_names, text);
}

// Stops at base, so names of an interrupted compilation survive.
void drop_procedure_names() {
    for (NameTable *t : {&arg_names, &local_names}) {
        while (t->count > t->base) {
            kel_free(t->names[--t->count]);
            t->names[t->count] = nullptr;
        }
    }
}

// Unlike drop_procedure_names, this also removes the names of interrupted compilations, which
// suits a full reset.
void clear_name_tables() {
    for (NameTable *t : {&arg_names, &local_names}) {
        for (char *&n : t->names) {
            kel_free(n);
            n = nullptr;
        }
        t->count = t->base = 0;
    }
}

// Hides the names so far by moving the bases up. save_scanner must run before this, since it
// records the old bases.
void begin_nested_names() {
    arg_names.base = arg_names.count;
    local_names.base = local_names.count;
}

void begin_source_capture(const char *keyword, int number) {
    Symbol *s = symbol_by_number(number);
    // The keyword and name were read before the capture began, so they are written in by hand.
    captures.push_back(std::string(keyword) + " " + (s->name ? s->name : ""));
    captures.back().reserve(capture_step);
    if (s != nil_symbol()) s->space = current_space();
}

// The capture is popped before the symbol is checked, so the stack stays balanced even if there is
// nowhere to store the text. The symbol owns its source, and a redefinition frees the old one.
void end_source_capture(int number) {
    if (captures.empty()) return;
    std::string text = std::move(captures.back());
    captures.pop_back();
    if (text.empty() || text.back() != '\n') text += '\n';
    Symbol *s = symbol_by_number(number);
    if (s == nil_symbol()) return;
    kel_free(s->source);
    s->source = kel_strdup(text.c_str());
    s->flags |= FLAG_SOURCE;
}

void drop_source_captures() {
    captures.clear();
}

void set_prompt_text(const char *text) {
    prompt = text ? std::string(text).substr(0, prompt_limit) : "";
}
const char *prompt_text() {
    return prompt.c_str();
}

void suppress_next_prompt() {
    scanner.prompt_suppress = true;
}

// Shows the prompt at most once per source line, and just for console input. A pending suppression
// is used up by this call, whether or not a prompt would have appeared.
void show_prompt() {
    if (scanner.source != Source::Console || prompt.empty() || scanner.prompt_suppress ||
        prompt_line == scanner.compiler_line) {
        scanner.prompt_suppress = false;
        return;
    }
    // Output that left its line open would run into the prompt.
    if (!console_at_line_start()) console_write(1, "\r\n");
    if (event_defined(PROMPTEVENT)) {
        // Comparing the stack depth shows whether the event function left an answer. If it did,
        // the answer must be popped and released, or the stack would grow with each prompt.
        int depth = vm_depth();
        call_function(1, PROMPTEVENT, new_char_value(nullptr, prompt.c_str()));
        if (vm_depth() > depth) {
            Symbol *answer = vm_pop();
            if (is_string_type(answer->type) && answer->value.string)
                console_write(1, answer->value.string);
            release_value(answer);
        }
    } else {
        console_write(1, prompt.c_str());
        console_flush(1);
    }
    prompt_line = scanner.compiler_line;
    std::fflush(stdout);
    scanner.prompt_suppress = false;
}

void show_prompt_again() {
    // Lines count from 1, so -1 cannot match the current one and the prompt is shown.
    prompt_line = -1;
    scanner.prompt_suppress = false;
    show_prompt();
}

// Returns the compiler to its top-level state: stack, calls, unfinished code, name tables,
// captures, debugger, inference and devices. A text source is given up, while a file or the
// console goes on being read.
void reset_compiler() {
    if (scanner.source == Source::Text) scanner.source = Source::None;
    // A file keeps its name for the messages of the statements still to come.
    if (scanner.source != Source::File) scanner.input_name = message_text("src", 14);
    vm_truncate(0);
    unwind_calls(0, 0);
    vm_set_stop(false);
    reset_current_objects();
    set_code_write_position(code_start());
    scanner.newline_significant = true;
    scanner.declaring_args = scanner.declaring_locals = false;
    scanner.procedure_names_mode = scanner.inside_procedure = false;
    clear_name_tables();
    drop_source_captures();
    set_current_space(0);
    leave_debugger();
    reset_inference_state();
    reset_devices(0);
    // Comes last because the input name and the line shown in reports may have changed above.
    sync_compile_state();
}

void skip_rest_of_line() {
    int c;
    do
        c = read_char();
    while (c != '\n' && c != -1);
    if (c == '\n') advance_compiler_line();
}

namespace {
int syntax_errors = 0;
}

int syntax_error_count() {
    return syntax_errors;
}

void syntax_error(const char *) {
    ++syntax_errors;
    CompileState &cs = compile_state();
    // The redeclaration had already changed the symbol's kind, so it is put back before the error
    // is reported.
    if (cs.redeclared_symbol) {
        cs.redeclared_symbol->kind = cs.redeclared_kind;
        cs.redeclared_symbol = nullptr;
    }
    int token = scanner.last_token;
    Symbol *line = new_int_value(nullptr, scanner.compiler_line - 1);
    Symbol *code = new_int_value(nullptr, token);
    report_error(line, code, ERR_SYNTAX, 2);
    release_value(line);
    release_value(code);
    // After a line feed the scanner already stands on the next line, and skipping would lose that
    // statement.
    if (token != TOKEN_END && token != TOKEN_NEWLINE) skip_rest_of_line();
    // Drops the words emitted so far for the failed statement.
    set_code_write_position(code_start());
}

// A return outside a procedure is an ordinary syntax error that yields false, so the caller can
// carry on; other words are fatal.
bool require_procedure_context(const char *word) {
    if (scanner.inside_procedure) return true;
    if (std::strcmp(word, "return") == 0) {
        syntax_error(message_text("src", 6));
        return false;
    }
    Symbol *line = new_int_value(nullptr, scanner.compiler_line - 1);
    Symbol *code = new_int_value(nullptr, scanner.last_token);
    report_fatal_error(line, code, ERR_SYNTAX);
}

// Defined here because destroying the held pointer needs the complete ScannerState.
ScannerSnapshot::ScannerSnapshot() = default;
ScannerSnapshot::~ScannerSnapshot() = default;
ScannerSnapshot::ScannerSnapshot(ScannerSnapshot &&) noexcept = default;

ScannerSnapshot save_scanner() {
    ScannerSnapshot s;
    s.state = std::make_unique<ScannerState>(scanner);
    // The bases live in the name tables, not in the scanner, so they are added to the copy by
    // hand.
    s.state->arg_base = arg_names.base;
    s.state->local_base = local_names.base;
    return s;
}

// Puts back an interrupted compilation; a snapshot without state is ignored.
void restore_scanner(ScannerSnapshot &snapshot) {
    if (!snapshot.state) return;
    scanner = *snapshot.state;
    // Must run while the bases are still the nested ones. Once they are lowered, the same call
    // would free the outer compilation's names too.
    drop_procedure_names();
    arg_names.base = scanner.arg_base;
    local_names.base = scanner.local_base;
    sync_compile_state();
}
