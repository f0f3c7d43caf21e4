// Code pages: the engine's text is bytes in one process-wide ANSI code page chosen by the
// user-interface language, as on the system it was written for. Conversion to and from UTF-16
// happens only at the edges (windows, file names) and goes through iconv, since the toolkit's
// own converters do not guarantee these pages.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

enum CodePage : std::uint32_t {
    CP_WESTERN = 1252,
    CP_JAPANESE = 932,
    CP_KOREAN = 949,
    CP_CHINESE_SIMPLIFIED = 936,
};

// Primary language ids (low 10 bits of a language id) that choose a double-byte page.
constexpr int LANG_CHINESE = 0x04;
constexpr int LANG_ENGLISH = 0x09;
constexpr int LANG_JAPANESE = 0x11;
constexpr int LANG_KOREAN = 0x12;

CodePage code_page_for_language(int primary_language);
// The name web pages and XML declarations give the page's encoding, as browsers know it.
const char *code_page_charset(CodePage page);

// The ANSI code page of the process; cp1252 until set.
CodePage ansi_code_page();
void set_ansi_code_page(CodePage page);

bool IsDBCSLeadByteEx(std::uint32_t code_page, std::uint8_t byte);
bool IsDBCSLeadByte(std::uint8_t byte); // in the ANSI code page

// Bytes that do not form a character become U+FFFD; characters the page lacks become '?'.
std::u16string code_page_to_utf16(std::uint32_t code_page, std::string_view bytes);
std::string utf16_to_code_page(std::uint32_t code_page, std::u16string_view text);

// File names: the file system's names are UTF-8.
std::string code_page_to_utf8(std::uint32_t code_page, std::string_view bytes);
std::string utf8_to_code_page(std::uint32_t code_page, std::string_view utf8);

// The two calls with the classic contract: a length of -1 means "up to and including the
// terminating zero"; an output size of 0 asks for the size needed; the result is the number
// of units written, or 0 when the output is too small or the page is unknown.
constexpr std::uint32_t CP_ACP = 0;
int MultiByteToWideChar(std::uint32_t code_page, std::uint32_t flags, const char *bytes,
                        int byte_count, char16_t *out, int out_size);
int WideCharToMultiByte(std::uint32_t code_page, std::uint32_t flags, const char16_t *text,
                        int text_count, char *out, int out_size);
