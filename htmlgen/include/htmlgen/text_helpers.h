// Small text and path helpers of the generator. Texts are the engine's bytes; paths are POSIX
// and are cut at "/". Positions are byte offsets, std::string::npos for none.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The characters that end a word: blanks and the operators of page and script text.
extern const std::string_view WORD_DELIMITERS;
bool is_word_delimiter(char c);

int CharReplace(std::string &text, char from, char to);
// Occurrences after the first character.
int CharCount(std::string_view text, char c);
// Appends the text, in single quotes when it holds a bracket.
void QuoteIfBrackets(std::string_view text, std::string &out);
// The "~]" closing the "[~" block in which the position lies, nested blocks skipped.
std::size_t FindInlineCodeEnd(std::string_view text, std::size_t position);
// The content of the n-th top-level "[~" ... "~]" block, from 1.
bool GetInlineCode(int n, std::string_view text, std::string &out);
// The length of an empty element's tag start ("<br" 3 ... "<input" 6) at the text's start.
int EmptyElementTagLength(std::string_view text);
// The word as a whole token ignoring case, never inside quotes.
std::size_t FindWordNoCase(std::string_view text, std::string_view word);
inline bool text_holds_word(std::string_view text, std::string_view word) {
    return FindWordNoCase(text, word) != std::string_view::npos;
}
void ToUrlPath(std::string &text);
// For an absolute path its last part, else the path.
std::string FileNameOnly(std::string_view path);
// Split at the last "/"; without one the folder is empty and the name the whole path.
void SplitFolderAndName(std::string_view path, std::string &folder, std::string &name);
// The n-th token (from 1): skip-set characters skipped before each, ended by a delimiter.
std::string GetToken(std::string_view delimiters, std::string_view skip, int n,
                     std::string_view text);
// Appends the text for a double-quoted attribute: "&" as "&amp;", a double quote as "&#34;" and
// "<" as "&lt;", which every build mode's document type knows (XML refuses a bare "<" there).
// Every attribute value the generator writes goes through it.
void append_attribute_escaped(std::string &out, std::string_view text);
std::string attribute_escaped(std::string_view text);
// "&", "<" and ">" as entities: a plain text shows as typed.
std::string escape_plain_text(std::string_view text);
// The same and the double quote as "&quot;", for XML attribute values.
std::string xml_escaped(std::string_view text);
void to_lower_ascii(std::string &text);
std::string lower_ascii(std::string_view text);
// Blanks, tabs and line ends removed from both ends.
std::string_view trim_blanks(std::string_view text);
