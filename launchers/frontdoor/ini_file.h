// The launcher's own reader of its settings and language files: the file is read into memory
// once and parsed into sections and entries, looked up from memory, and closed after one pass of
// lookups. Its rules are not the profile module's: a comment only starts a line, a line holds at
// most 4095 bytes, and only the first section of a name is searched. A file that begins with the
// UTF-16 little-endian byte order mark is decoded and answers in UTF-8; a value of it that begins
// with "#" counts as missing.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

struct IniEntry {
    std::string key;
    std::string value;
};

struct IniSection {
    std::string name;
    std::vector<IniEntry> entries;
};

class CIniFile {
public:
    // A relative path is taken from the running program's folder. False when the file cannot be
    // read or is empty: every lookup then answers its default.
    bool Open(const std::string &path);
    // The value, or the default, cut to out_size - 1 bytes and terminated; the length written.
    // A null key or output writes nothing and answers 0; a null default is the empty text.
    std::size_t GetString(const char *section, const char *key, const char *default_value,
                          char *out, std::size_t out_size) const;
    // The value as UTF-16 (from the system code page, or as the UTF-16 file holds it), at most
    // out_size units with the terminator; a null default is "#". The length of the value.
    std::size_t GetWideString(const char *section, const char *key, const char16_t *default_value,
                              char16_t *out, std::size_t out_size) const;
    void Close();

    bool loaded() const { return loaded_; }
    bool utf16() const { return utf16_; }
    const std::vector<IniSection> &sections() const { return sections_; }

private:
    const IniEntry *Find(const char *section, const char *key) const;

    bool loaded_ = false;
    bool utf16_ = false;
    std::string path_;
    std::vector<IniSection> sections_;
};

// Line parsing, open for tests and the fuzz target: the sections of a file's text.
std::vector<IniSection> parse_ini_text(const std::string &text);
// The text of a UTF-16 little-endian file without its byte order mark, as UTF-8.
std::string utf16le_to_utf8(const std::string &bytes);
